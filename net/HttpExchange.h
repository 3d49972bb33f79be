#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace dova {

/// One HTTP exchange on a thread of its own: a GET, or a POST of a URL-encoded form. It has no
/// time-out of its own beyond the socket layer's; the caller polls `IsDone` on the main thread.
/// Destroying it stops an exchange still under way and waits for its thread. Adds no header.
/// The body is bounded: one beyond its limit ends the exchange with `kBodyTooLarge`; it is kept
/// in memory, or streamed into a file when one is named.
class HttpExchange {
public:
    /// The error of a body beyond its limit.
    static constexpr const char* kBodyTooLarge = "Body too large";
    /// The limit when the caller names none.
    static constexpr std::uint64_t kDefaultMaxBodyBytes = 4 * 1024 * 1024;

    /// How the body is taken.
    struct Options {
        std::uint64_t MaxBodyBytes = kDefaultMaxBodyBytes;
        /// When set, the body is written to this file (replaced) instead of `Body()`.
        std::string SaveTo;
        bool FollowRedirects = false;
    };

    /// Starts a GET of `url` (no body) or a POST of `formBody` as
    /// "application/x-www-form-urlencoded". A URL that is not http(s) fails at once.
    static std::shared_ptr<HttpExchange> Start(std::string url,
                                               std::optional<std::string> formBody);
    static std::shared_ptr<HttpExchange> Start(std::string url,
                                               std::optional<std::string> formBody,
                                               Options options);
    ~HttpExchange();
    HttpExchange(const HttpExchange&) = delete;
    HttpExchange& operator=(const HttpExchange&) = delete;

    bool IsDone() const noexcept { return done_.load(std::memory_order_acquire); }
    /// Valid once done: empty when an answer came (whatever its status), else the network-level
    /// failure ("Connection", "Read", ...).
    const std::string& Error() const noexcept { return error_; }
    /// Valid once done: the HTTP status (0 without an answer) and the body.
    int Status() const noexcept { return status_; }
    const std::string& Body() const noexcept { return body_; }

    /// A text escaped as a value of an HTML form (UTF-8 bytes; letters, digits and "*-._" kept,
    /// space as "+", everything else "%XX").
    static std::string EscapeFormValue(std::string_view text);

private:
    HttpExchange() = default;
    void Run(std::string url, std::optional<std::string> formBody);

    Options options_;

    std::atomic<bool> done_{false};
    std::atomic<bool> stopping_{false};
    std::string error_;
    int status_ = 0;
    std::string body_;
    std::mutex clientLock_;
    void* client_ = nullptr;  // the httplib client while the exchange runs, for stopping it
    std::thread thread_;
};

}  // namespace dova
