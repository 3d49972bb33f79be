// Loopback round trips: our Pomelo client against the in-process stand-in connector (one
// request at a time, and pipelined), and a raw Asio echo of the same payload size.
#include <benchmark/benchmark.h>

#include <asio.hpp>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "json/JsonLite.h"
#include "devserver/DevServer.h"
#include "net/PomeloClient.h"
#include "net/protocol/PomeloMessage.h"
#include "net/protocol/PomeloPackageDecoder.h"

namespace {

using namespace dova;

/// Counts replies. The benchmark thread waits for them by spinning for a short while and then
/// sleeping, much as the raw echo's client waits in its blocking read.
class CountingSink : public PomeloClientSink {
public:
    void OnPomeloHandshake(const JsonObjectPtr&) override {
        ready_.store(true);
        Wake();
    }
    void OnPomeloResponse(std::uint32_t, const JsonObjectPtr&) override {
        // fetch_add returns the count before this reply, hence the + 1: with 5 replies in and a
        // target of 6, the sixth gives 5 + 1 and wakes the waiter. Replies short of the target
        // skip the mutex.
        if (replies_.fetch_add(1, std::memory_order_acq_rel) + 1 >= target_.load()) Wake();
    }
    bool WaitReady() {
        return WaitFor([&] { return ready_.load(); });
    }
    /// The next `Wait` returns once `count` more replies than now have come.
    void Expect(std::uint64_t count) { target_.store(replies_.load() + count); }
    bool Wait() {
        return WaitFor([&] { return replies_.load(std::memory_order_acquire) >= target_.load(); });
    }

private:
    template <class F>
    bool WaitFor(F done) {
        // The clock starts at each call, so a reply within about 50 microseconds is met without
        // taking the mutex.
        const auto spinUntil = std::chrono::steady_clock::now() + std::chrono::microseconds(50);
        while (!done()) {
            if (std::chrono::steady_clock::now() < spinUntil) continue;
            // No wake-up can be lost here. The mutex is held from before sleeping_ is set until
            // wait_for releases it, so a Wake() in between blocks and then sees the flag. A Wake()
            // that ran earlier is covered because wait_for tests done first.
            std::unique_lock lock(mutex_);
            sleeping_ = true;
            // Gives the value of done at the end, so false means ten seconds passed without the
            // awaited count or handshake.
            const bool ok = changed_.wait_for(lock, std::chrono::seconds(10), done);
            sleeping_ = false;
            return ok;
        }
        return true;
    }

    // Callers change their atomic before this call; the sleeper's predicate reads those atomics,
    // not anything guarded by the mutex.
    void Wake() {
        std::lock_guard lock(mutex_);
        if (sleeping_) changed_.notify_all();
    }

    std::atomic<bool> ready_{false};
    std::atomic<std::uint64_t> replies_{0};
    // An absolute reply count, not the number still missing.
    std::atomic<std::uint64_t> target_{0};
    std::mutex mutex_;
    std::condition_variable changed_;
    // Guarded by mutex_; true only while the waiter is inside wait_for.
    bool sleeping_ = false;
};

/// The stand-in with an echo route and a connected client.
struct PomeloFixture {
    explicit PomeloFixture() {
        DevServerOptions options;
        // With port 0 the port in use is known only after Start, so clients ask ConnectorPort()
        // for it.
        options.GatePort = 0;
        options.ConnectorPort = 0;
        options.HeartbeatSeconds = 0;
        server = std::make_unique<DevServer>(options);
        std::string error;
        if (!server->Start(&error)) throw std::runtime_error(error);
        server->Connector().Handle("bench.handler.echo", [](DevRequest& r) { return r.Message; });
        client = std::make_unique<PomeloClient>(sink);
        client->Connect("127.0.0.1", server->ConnectorPort(), JsonObject::Create());
        // Returning only after the handshake keeps its cost, and the connection's, out of the
        // timed loops.
        if (!sink->WaitReady()) throw std::runtime_error("no handshake");
    }

    std::shared_ptr<CountingSink> sink = std::make_shared<CountingSink>();
    std::unique_ptr<DevServer> server;
    // Declared last and so destroyed first, while the server it is connected to still exists.
    std::unique_ptr<PomeloClient> client;
};

/// A message whose JSON text is about `size` bytes; no "identity", so every send is handled.
JsonObjectPtr Payload(std::size_t size) {
    auto message = JsonObject::Create();
    // The wrapper {"data":""} takes 11 characters, so size 64 gives 52 x's and 63 characters
    // without spaces. Sizes up to 12 give a single x, which keeps the unsigned subtraction from
    // wrapping.
    message->Set("data", std::string(size > 12 ? size - 12 : 1, 'x'));
    return message;
}

void BM_PomeloRoundTrip(benchmark::State& state) {
    PomeloFixture f;
    const auto message = Payload(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        // Must come before the request: a reply that arrived before this call would be counted in
        // the baseline, and Wait would then wait for one more.
        f.sink->Expect(1);
        if (f.client->Request("bench.handler.echo", message) == 0) {
            state.SkipWithError("not sent");
            break;
        }
        if (!f.sink->Wait()) {
            state.SkipWithError("no reply");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
// Real time, because the benchmark thread may sleep while other threads work, and its CPU time
// would leave that out.
BENCHMARK(BM_PomeloRoundTrip)->Arg(64)->Arg(1024)->UseRealTime();

void BM_PomeloPipelined(benchmark::State& state) {
    PomeloFixture f;
    const auto message = Payload(64);
    const auto batch = static_cast<std::uint64_t>(state.range(0));
    for (auto _ : state) {
        // One target for the whole batch, set before the first send since replies may arrive while
        // later requests are still going out.
        f.sink->Expect(batch);
        for (std::uint64_t i = 0; i < batch; ++i) {
            if (f.client->Request("bench.handler.echo", message) == 0) {
                state.SkipWithError("not sent");
                return;
            }
        }
        if (!f.sink->Wait()) {
            state.SkipWithError("replies missing");
            return;
        }
    }
    // Items are single requests, so the rate compares with the one-at-a-time benchmark.
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_PomeloPipelined)->Arg(1000)->UseRealTime();

/// The stand-in's share of a round trip: a blocking raw socket speaks Pomelo to it directly.
void BM_StandInRoundTrip(benchmark::State& state) {
    PomeloFixture f;
    asio::io_context io;
    asio::ip::tcp::socket socket(io);
    socket.connect({asio::ip::make_address("127.0.0.1"),
                    static_cast<unsigned short>(f.server->ConnectorPort())});
    socket.set_option(asio::ip::tcp::no_delay(true));
    PomeloPackageDecoder decoder;
    PomeloPackage package;
    std::array<char, 65536> buffer;
    // Asks the decoder before reading, so a package left from an earlier read is used before the
    // socket blocks. A package split over several reads is fed piece by piece until whole.
    auto next = [&] {
        while (decoder.Next(package) != PomeloPackageDecoder::Status::Package) {
            decoder.Feed(std::string_view(buffer.data(), socket.read_some(asio::buffer(buffer))));
        }
    };
    asio::write(
        socket,
        asio::buffer(PomeloPackage::Encode(PackageType::Handshake, R"({"sys":{}})").Value()));
    // Takes the handshake's answer off the stream, so that the loop does not mistake it for an
    // echo.
    next();
    asio::write(socket, asio::buffer(PomeloPackage::Encode(PackageType::HandshakeAck, {}).Value()));
    PomeloMessage request;
    request.Type = MessageType::Request;
    request.Id = 1;
    request.Route = "bench.handler.echo";
    request.Body = JsonLite::SerializeObject(Payload(static_cast<std::size_t>(state.range(0))));
    // Encoded once, with the same id for every send, so the loop times no request encoding.
    const auto wire =
        PomeloPackage::Encode(PackageType::Data, PomeloMessage::Encode(request).Value()).Value();
    for (auto _ : state) {
        asio::write(socket, asio::buffer(wire));
        next();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StandInRoundTrip)->Arg(64)->UseRealTime();

/// A raw loopback echo: the server writes back whatever it reads.
class EchoServer {
public:
    EchoServer() : acceptor_(io_, {asio::ip::make_address("127.0.0.1"), 0}) {
        acceptor_.async_accept([this](std::error_code ec, asio::ip::tcp::socket s) {
            if (ec) return;
            socket_.emplace(std::move(s));
            socket_->set_option(asio::ip::tcp::no_delay(true));
            Read();
        });
        // Started after async_accept has been queued; with nothing pending, run() would return at
        // once.
        thread_ = std::thread([this] { io_.run(); });
    }
    ~EchoServer() {
        // Closing happens on the thread that uses the sockets. It cancels pending operations,
        // whose handlers start nothing new on an error, so run() runs out of work and join
        // returns. If run() has already ended after the client left, join returns directly and the
        // destructors close what remains.
        asio::post(io_, [this] {
            if (socket_) socket_->close();
            acceptor_.close();
        });
        thread_.join();
    }
    unsigned short Port() const { return acceptor_.local_endpoint().port(); }

private:
    void Read() {
        socket_->async_read_some(asio::buffer(buffer_), [this](std::error_code ec, std::size_t n) {
            if (ec) return;
            // The next read starts only once all n bytes are written, so buffer_ is not
            // overwritten while being sent.
            asio::async_write(*socket_, asio::buffer(buffer_, n),
                              [this](std::error_code ec2, std::size_t) {
                                  if (!ec2) Read();
                              });
        });
    }

    asio::io_context io_;
    asio::ip::tcp::acceptor acceptor_;
    std::optional<asio::ip::tcp::socket> socket_;
    std::array<char, 64 * 1024> buffer_{};
    std::thread thread_;
};

void BM_RawAsioEcho(benchmark::State& state) {
    EchoServer server;
    asio::io_context io;
    asio::ip::tcp::socket socket(io);
    socket.connect({asio::ip::make_address("127.0.0.1"), server.Port()});
    socket.set_option(asio::ip::tcp::no_delay(true));
    // The same bytes a Pomelo request of this payload takes: header, flag, id, route, JSON.
    const std::string payload(static_cast<std::size_t>(state.range(0)) + 4 + 1 + 1 + 19, 'x');
    std::string reply(payload.size(), '\0');
    for (auto _ : state) {
        asio::write(socket, asio::buffer(payload));
        // Returns only when reply is full, however many pieces the echo arrives in.
        asio::read(socket, asio::buffer(reply));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RawAsioEcho)->Arg(64)->Arg(1024)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
