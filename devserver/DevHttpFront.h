#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <asio.hpp>

namespace dova {

/// Limits of the HTTP front.
struct DevHttpFrontOptions {
    /// Seconds a client has to send a request's head, and then its body.
    double HeadSeconds = 5;
    double BodySeconds = 30;
    std::size_t MaxHeadBytes = 16 * 1024;
    std::size_t MaxBodyBytes = 1024 * 1024;
    /// Connections served at once; more wait in the listen queue.
    std::size_t MaxConnections = 1024;
};

/// A guard in front of an HTTP server on 127.0.0.1. It reads each request's head and body
/// within a deadline, refuses malformed requests with 400 (a header line without a colon, NUL
/// or other control bytes, more than one Content-Length, a head or body beyond its limit), and
/// passes each well-formed request, on a connection of its own, to the server behind it,
/// copying the answer back. One thread serves every connection, so slow clients cannot hold
/// the server's workers; running out of file descriptors pauses accepting instead of spinning.
class DevHttpFront {
public:
    explicit DevHttpFront(DevHttpFrontOptions options = {});
    ~DevHttpFront();
    DevHttpFront(const DevHttpFront&) = delete;
    DevHttpFront& operator=(const DevHttpFront&) = delete;

    /// Listens on 127.0.0.1:port (0 picks a free port) for the server on 127.0.0.1:backendPort.
    [[nodiscard]] bool Start(int port, int backendPort, std::string* error = nullptr);
    void Stop();
    int Port() const noexcept { return port_; }

    /// Accepts that failed (e.g. out of file descriptors) so far. Thread-safe.
    std::uint64_t AcceptFailures() const noexcept { return acceptFailures_.load(); }

    /// Empty when the head (request line and header lines, without the blank line) may pass;
    /// else why it is refused. Sets `contentLength` (0 without the header).
    static std::string CheckHead(std::string_view head, std::size_t& contentLength);

private:
    class Connection;
    void Accept();

    DevHttpFrontOptions options_;
    asio::io_context io_;
    asio::executor_work_guard<asio::io_context::executor_type> work_{io_.get_executor()};
    asio::ip::tcp::acceptor acceptor_{io_};
    asio::steady_timer backOff_{io_};
    std::thread thread_;
    int port_ = 0;
    int backendPort_ = 0;
    bool running_ = false;
    std::size_t open_ = 0;  // connections served now (io thread only)
    std::vector<std::weak_ptr<Connection>> connections_;  // io thread only
    std::atomic<std::uint64_t> acceptFailures_{0};
};

}  // namespace dova
