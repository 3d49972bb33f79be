// Request-reply round trips over loopback through the client's transport (`Network`, with its
// main-thread queue, request list and log lines) against the in-process stand-in connector,
// beside a raw Asio echo of the same number of bytes. Sequential round trips measure latency;
// the pipelined ones keep a window of requests in flight and report requests per second. Every
// side waits without spinning, as the client does: the main thread waits for work in the
// main-thread queue (`Loom::WaitForWork`), which runs the connection on the main thread while it
// waits; the protocol client alone either waits on an atomic for its worker or drives the
// client on the caller's thread (`DrivenByOwner`); the raw echo waits in a blocking read, or in
// an io_context on the caller's thread (the floor of a client that waits in an event loop).
#include <benchmark/benchmark.h>

#include <asio.hpp>
#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/Loom.h"
#include "json/JsonLite.h"
#include "devserver/DevServer.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/Log.h"
#include "net/Network.h"
#include "net/NetworkLog.h"

namespace {

using namespace dova;

constexpr const char* kRoute = "bench.echo";

std::string Payload(std::size_t bytes) {
    return std::string(bytes, 'x');
}

// The request message: {"identity": n, "payload": "xxx..."}.
JsonObjectPtr Message(std::int32_t identity, const std::string& payload) {
    auto message = JsonObject::Create();
    message->Set("identity", identity);
    message->Set("payload", payload);
    return message;
}

// The stand-in connector and one connected transport, shared by the client benchmarks.
struct ClientSide {
    std::unique_ptr<DevServer> server;
    std::unique_ptr<Network> network;
    std::int32_t identity = 1;

    ClientSide() {
        Log::SetEcho(false);
        Loom::Instance();
        DevServerOptions options;
        options.GatePort = 0;
        options.ConnectorPort = 0;
        options.HeartbeatSeconds = 0;
        server = std::make_unique<DevServer>(options);
        std::string error;
        if (!server->Start(&error)) throw std::runtime_error(error);
        server->Connector().Handle(kRoute, [](DevRequest& request) {
            auto reply = JsonObject::Create();
            reply->Set("code", 200);
            reply->Set("payload", request.Message->Get("payload"));
            return reply;
        });
        network = std::make_unique<Network>([](NetworkError, const NetworkRequestPtr&) {});
        bool connected = false;
        network->ConnectSocket("127.0.0.1", server->ConnectorPort(), "bench",
                               [&] { connected = true; });
        while (!connected) WaitAndTick();
    }

    // One frame as soon as there is work for the main thread.
    static void WaitAndTick() {
        (void)Loom::Instance().WaitForWork(1.0);
        FrameLoop::Main().Tick();
    }

    static ClientSide& Get() {
        static ClientSide side;
        return side;
    }

    NetworkRequestPtr Send(const std::string& payload, int& answered) {
        auto request = NetworkRequest::Create();
        request->Route = kRoute;
        // Fresh identities: the stand-in replays answers to a repeated one.
        request->Message = Message(identity++, payload);
        request->Timeout = 0;
        request->Responded = [&answered](const NetworkRequestPtr&, const JsonObjectPtr&) {
            ++answered;
        };
        if (!network->Request(request)) throw std::runtime_error("not connected");
        return request;
    }
};

void ClientRoundTrip(benchmark::State& state) {
    auto& side = ClientSide::Get();
    const std::string payload = Payload(static_cast<std::size_t>(state.range(0)));
    int answered = 0;
    for (auto _ : state) {
        int before = answered;
        side.Send(payload, answered);
        while (answered == before) ClientSide::WaitAndTick();
    }
    state.SetItemsProcessed(state.iterations());
}

void ClientPipelined(benchmark::State& state) {
    auto& side = ClientSide::Get();
    const std::string payload = Payload(static_cast<std::size_t>(state.range(0)));
    const int window = static_cast<int>(state.range(1));
    int answered = 0;
    for (auto _ : state) {
        int target = answered + window;
        for (int i = 0; i < window; ++i) side.Send(payload, answered);
        while (answered < target) ClientSide::WaitAndTick();
    }
    state.SetItemsProcessed(state.iterations() * window);
}

// The protocol client alone, without the transport above it: the reply is awaited on an atomic
// counter instead of the main-thread queue. Shows what the transport layer adds.
struct CountingSink : PomeloClientSink {
    std::atomic<int> handshakes{0};
    std::atomic<int> replies{0};
    void OnPomeloHandshake(const JsonObjectPtr&) override {
        ++handshakes;
        handshakes.notify_all();
    }
    void OnPomeloResponse(std::uint32_t, const JsonObjectPtr&) override {
        ++replies;
        replies.notify_all();
    }
};

void ProtocolClientRoundTrip(benchmark::State& state) {
    auto& side = ClientSide::Get();
    auto sink = std::make_shared<CountingSink>();
    PomeloClient client(sink);
    auto user = JsonObject::Create();
    user->Set("tag", "bench");
    client.Connect("127.0.0.1", side.server->ConnectorPort(), user);
    sink->handshakes.wait(0);
    const std::string payload = Payload(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        int before = sink->replies.load();
        (void)client.Request(kRoute, Message(side.identity++, payload));
        sink->replies.wait(before);
    }
    client.SetSink(nullptr);
    client.Disconnect();
    state.SetItemsProcessed(state.iterations());
}

// The protocol client alone, driven on the caller's thread as the transport drives it.
void ProtocolClientDrivenRoundTrip(benchmark::State& state) {
    auto& side = ClientSide::Get();
    auto sink = std::make_shared<CountingSink>();
    PomeloClientOptions options;
    options.DrivenByOwner = true;
    PomeloClient client(sink, options);
    auto user = JsonObject::Create();
    user->Set("tag", "bench");
    client.Connect("127.0.0.1", side.server->ConnectorPort(), user);
    while (sink->handshakes.load() == 0) (void)client.WaitFor(1.0);
    const std::string payload = Payload(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        int before = sink->replies.load();
        (void)client.Request(kRoute, Message(side.identity++, payload));
        while (sink->replies.load() == before) (void)client.WaitFor(1.0);
    }
    client.SetSink(nullptr);
    client.Disconnect();
    state.SetItemsProcessed(state.iterations());
}

// A raw Asio echo server on a thread of its own, and a blocking client socket.
struct EchoSide {
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor{io};
    std::thread thread;
    asio::io_context clientIo;
    asio::ip::tcp::socket client{clientIo};

    struct Session : std::enable_shared_from_this<Session> {
        explicit Session(asio::ip::tcp::socket s) : socket(std::move(s)) {}
        asio::ip::tcp::socket socket;
        std::vector<char> buffer = std::vector<char>(1 << 16);
        void Read() {
            socket.async_read_some(asio::buffer(buffer), [self = shared_from_this()](
                                                             std::error_code ec, std::size_t n) {
                if (ec) return;
                asio::async_write(self->socket, asio::buffer(self->buffer, n),
                                  [self](std::error_code ec, std::size_t) {
                                      if (!ec) self->Read();
                                  });
            });
        }
    };

    EchoSide() {
        asio::ip::tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
        acceptor.open(endpoint.protocol());
        acceptor.bind(endpoint);
        acceptor.listen();
        acceptor.async_accept([this](std::error_code ec, asio::ip::tcp::socket socket) {
            if (ec) return;
            socket.set_option(asio::ip::tcp::no_delay(true));
            std::make_shared<Session>(std::move(socket))->Read();
        });
        thread = std::thread([this] { io.run(); });
        client.connect(acceptor.local_endpoint());
        client.set_option(asio::ip::tcp::no_delay(true));
    }

    ~EchoSide() {
        io.stop();
        if (thread.joinable()) thread.join();
    }

    static EchoSide& Get() {
        static EchoSide side;
        return side;
    }
    // A connection of its own: asynchronous reads leave a socket non-blocking, which would add
    // a poll to every blocking read of the other echo.
    static EchoSide& GetAsync() {
        static EchoSide side;
        return side;
    }
};

// The bytes a request of this payload puts on the wire: its JSON text plus the route and the
// package and message headers, about what the Pomelo frame carries.
std::size_t WireBytes(std::size_t payload) {
    return JsonLite::SerializeObject(Message(1, Payload(payload))).size() + 4 + 1 + 2 +
           std::char_traits<char>::length(kRoute) + 1;
}

void RawEchoRoundTrip(benchmark::State& state) {
    auto& side = EchoSide::Get();
    std::vector<char> out(WireBytes(static_cast<std::size_t>(state.range(0))), 'x');
    std::vector<char> in(out.size());
    for (auto _ : state) {
        asio::write(side.client, asio::buffer(out));
        asio::read(side.client, asio::buffer(in));
    }
    state.SetItemsProcessed(state.iterations());
}

// The same echo with the client waiting in an io_context on its own thread, as an event-loop
// client does (a read that would block waits in epoll).
void RawEchoAsyncRoundTrip(benchmark::State& state) {
    auto& side = EchoSide::GetAsync();
    std::vector<char> out(WireBytes(static_cast<std::size_t>(state.range(0))), 'x');
    std::vector<char> in(out.size());
    std::size_t received = 0;
    std::function<void()> readMore;
    readMore = [&] {
        side.client.async_read_some(asio::buffer(in.data() + received, in.size() - received),
                                    [&](std::error_code ec, std::size_t n) {
                                        if (ec) throw std::runtime_error(ec.message());
                                        received += n;
                                        if (received < in.size()) readMore();
                                    });
    };
    for (auto _ : state) {
        asio::write(side.client, asio::buffer(out));
        received = 0;
        readMore();
        side.clientIo.restart();
        while (received < in.size()) side.clientIo.run_one();
    }
    state.SetItemsProcessed(state.iterations());
}

void RawEchoPipelined(benchmark::State& state) {
    auto& side = EchoSide::Get();
    const int window = static_cast<int>(state.range(1));
    std::vector<char> one(WireBytes(static_cast<std::size_t>(state.range(0))), 'x');
    std::vector<char> out;
    for (int i = 0; i < window; ++i) out.insert(out.end(), one.begin(), one.end());
    std::vector<char> in(out.size());
    for (auto _ : state) {
        asio::write(side.client, asio::buffer(out));
        asio::read(side.client, asio::buffer(in));
    }
    state.SetItemsProcessed(state.iterations() * window);
}

// What the traffic log lines of one request cost the main thread (sent and answered).
void LogLinesOfOneRequest(benchmark::State& state) {
    Log::SetEcho(false);
    const std::string payload = Payload(static_cast<std::size_t>(state.range(0)));
    auto message = Message(1, payload);
    auto reply = JsonObject::Create();
    reply->Set("code", 200);
    reply->Set("payload", payload);
    auto sent = NetworkLog::Now();
    for (auto _ : state) {
        NetworkLog::Request(kRoute, sent, message);
        NetworkLog::Response(kRoute, sent, reply, message);
    }
}

BENCHMARK(LogLinesOfOneRequest)->Arg(64)->Arg(1024);
BENCHMARK(ClientRoundTrip)->Arg(64)->Arg(1024)->UseRealTime()->Repetitions(5);
BENCHMARK(ProtocolClientRoundTrip)->Arg(64)->Arg(1024)->UseRealTime()->Repetitions(5);
BENCHMARK(ProtocolClientDrivenRoundTrip)->Arg(64)->Arg(1024)->UseRealTime()->Repetitions(5);
BENCHMARK(RawEchoRoundTrip)->Arg(64)->Arg(1024)->UseRealTime()->Repetitions(5);
BENCHMARK(RawEchoAsyncRoundTrip)->Arg(64)->Arg(1024)->UseRealTime()->Repetitions(5);
BENCHMARK(ClientPipelined)->Args({64, 100})->Args({1024, 100})->UseRealTime()->Repetitions(5);
BENCHMARK(RawEchoPipelined)->Args({64, 100})->Args({1024, 100})->UseRealTime()->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
