/*
 * Checks how the HTTP front treats requests that are malformed or painfully slow. Raw sockets send
 * bytes that a normal client library would not produce, and an ordinary client confirms that the
 * gate still answers beside them. Refused requests must not reach the gate, which is seen from its
 * record of forms. The last test calls the head check directly, without a server.
 */
#include "devserver/DevHttpFront.h"

#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "devserver/DevServer.h"

namespace dova {
namespace {

using namespace std::chrono_literals;

/// A raw loopback connection for requests no well-behaved client would send.
class RawClient {
public:
    // A constructor cannot use fatal assertions, so the result of connecting is kept for the
    // caller to check.
    explicit RawClient(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        // Bounds each receive at 5 seconds, so a server that neither answers nor closes cannot
        // hang the test.
        timeval timeout{5, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    }
    ~RawClient() { ::close(fd_); }
    bool Connected() const { return connected_; }
    bool Send(std::string_view bytes) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error; without it SIGPIPE
        // could end the whole test program. A partial write also counts as failure.
        return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(bytes.size());
    }
    /// Everything until the server closes (or 5 s of silence).
    std::string ReadAll() {
        std::string out;
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            // Zero means the server closed and a negative value means an error or the timeout;
            // either way the bytes so far are returned.
            if (n <= 0) return out;
            out.append(buffer, static_cast<std::size_t>(n));
        }
    }

private:
    int fd_;
    bool connected_ = false;
};

class DevHttpFrontTest : public ::testing::Test {
protected:
    void SetUp() override {
        DevServerOptions options;
        options.GatePort = 0;
        options.ConnectorPort = 0;
        options.HeartbeatSeconds = 0;
        server_ = std::make_unique<DevServer>(options);
        std::string error;
        ASSERT_TRUE(server_->Start(&error)) << error;
    }
    // Uses a fresh connection for each request, so bytes left over from a malformed one cannot
    // spoil the next.
    std::string Exchange(const std::string& request) {
        RawClient client(server_->GatePort());
        EXPECT_TRUE(client.Connected());
        client.Send(request);
        return client.ReadAll();
    }
    std::unique_ptr<DevServer> server_;
};

TEST_F(DevHttpFrontTest, MalformedHeadsAreRefusedWith400) {
    const std::string form = "app=dova";
    const std::string good = "POST /gate/entry HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                             "Content-Type: application/x-www-form-urlencoded\r\n"
                             "Content-Length: 8\r\n\r\n" + form;
    // The streamed Exchange runs only if the check fails, so a passing run sends the good request
    // once. The count at the end of the test relies on that.
    EXPECT_TRUE(Exchange(good).starts_with("HTTP/1.1 200")) << Exchange(good);
    // Each entry breaks one rule of the head: a line without a colon, a zero byte, a repeated
    // length (equal or different), a length that is no number, an empty or spaced name, a request
    // line without a version, and an oversized head. The zero byte is built apart because a
    // literal would end there when turned into a string.
    const std::string bad[] = {
        "POST /gate/entry HTTP/1.1\r\nHost: 127.0.0.1\r\nNoColonHere\r\nContent-Length: 8\r\n\r\n" +
            form,
        "POST /gate/entry HTTP/1.1\r\nHost: 127.0.0.1\r\nX-A: a" + std::string(1, '\0') +
            "b\r\nContent-Length: 8\r\n\r\n" + form,
        "POST /gate/entry HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 8\r\n"
        "Content-Length: 8\r\n\r\n" + form,
        "POST /gate/entry HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 8\r\n"
        "Content-Length: 0\r\n\r\n" + form,
        "POST /gate/entry HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: x\r\n\r\n",
        "POST /gate/entry HTTP/1.1\r\n: empty name\r\nContent-Length: 0\r\n\r\n",
        "POST /gate/entry HTTP/1.1\r\nBad Name: x\r\nContent-Length: 0\r\n\r\n",
        "POST /gate/entry\r\nHost: x\r\n\r\n",
        "GET /x HTTP/1.1\r\nHost: " + std::string(20000, 'a') + "\r\n\r\n",
    };
    for (const auto& request : bad) {
        // Shortened because the last request is over 20000 bytes long.
        SCOPED_TRACE(request.substr(0, 80));
        EXPECT_TRUE(Exchange(request).starts_with("HTTP/1.1 400")) << Exchange(request);
    }
    // Just the good request was recorded, so the gate saw none of the refused ones.
    EXPECT_EQ(server_->Gate().Requests().size(), 1u);
}

TEST_F(DevHttpFrontTest, SlowClientsDoNotStarveTheGate) {
    // More trickling clients than a worker pool would have threads, each keeping its head open
    // with a byte now and then.
    const int slow = static_cast<int>(std::thread::hardware_concurrency()) * 2 + 16;
    // Pointers let the vector grow without copying a client, whose destructor closes its socket.
    std::vector<std::unique_ptr<RawClient>> clients;
    for (int i = 0; i < slow; ++i) {
        clients.push_back(std::make_unique<RawClient>(server_->GatePort()));
        ASSERT_TRUE(clients.back()->Connected());
        clients.back()->Send("P");
    }
    std::atomic<bool> done{false};
    std::thread trickle([&] {
        while (!done) {
            for (auto& client : clients) client->Send("O");
            std::this_thread::sleep_for(300ms);
        }
    });
    // Gives the server time to take up the slow connections before the real request arrives.
    std::this_thread::sleep_for(100ms);
    httplib::Client http("127.0.0.1", server_->GatePort());
    http.set_read_timeout(3s);
    auto result = http.Post("/gate/entry", "app=dova", "application/x-www-form-urlencoded");
    // The thread must be stopped and joined before the fatal check: returning early with it still
    // joinable would terminate the program, and it also uses the clients by reference.
    done = true;
    trickle.join();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
}

TEST(DevHttpFrontCheckTest, HeadChecks) {
    std::size_t length = 0;
    // The head is passed without its closing blank line. An empty answer means it is acceptable,
    // and the body length comes back through the second argument.
    EXPECT_EQ(DevHttpFront::CheckHead("GET / HTTP/1.1\r\nHost: a\r\nContent-Length: 12", length),
              "");
    EXPECT_EQ(length, 12u);
    EXPECT_EQ(DevHttpFront::CheckHead("GET / HTTP/1.0", length), "");
    // A head without a length sets 0 instead of leaving the 12 from the call before.
    EXPECT_EQ(length, 0u);
    EXPECT_NE(DevHttpFront::CheckHead("GET / HTTP/1.1\r\nTransfer-Encoding: chunked", length), "");
    EXPECT_NE(DevHttpFront::CheckHead("GET / HTTP/1.1\r\nA: \x01", length), "");
    // A bare line feed does not end a header line, so it counts as a control character inside the
    // value.
    EXPECT_NE(DevHttpFront::CheckHead("GET / HTTP/1.1\r\nA: b\nC: d", length), "");
}

}  // namespace
}  // namespace dova
