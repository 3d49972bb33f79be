#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "core/Bytes.h"
#include "core/json/JsonValue.h"

namespace dova {

/// One HTTP GET of a whole body, downloaded on a thread of its own, or a read of a "file://" URL
/// (finished before `Get` returns). The main thread polls `IsDone` and `DownloadProgress`; the
/// body and the error are read once it is done. A record, so an operation's result can hold it.
class WwwRequest : public Record {
public:
    /// Starts the request. URLs are "http://", "https://" or "file://" (any other fails at once).
    static std::shared_ptr<WwwRequest> Get(std::string url);
    /// Stops a download still under way and waits for its thread.
    ~WwwRequest() override;

    const std::string& Url() const noexcept { return url_; }
    /// True once the body is complete or the request failed.
    bool IsDone() const noexcept { return done_.load(std::memory_order_acquire); }
    /// 0 to 1; 0 while the size is unknown, 1 when done.
    float DownloadProgress() const noexcept;
    /// Empty on success; otherwise what went wrong ("HTTP 404", "Connection", a file error).
    /// Valid once done.
    const std::string& Error() const noexcept { return error_; }
    /// The HTTP status (200 for a file read); 0 when no answer came. Valid once done.
    int StatusCode() const noexcept { return status_; }
    /// The body received. Valid once done.
    const std::string& Text() const noexcept { return body_; }
    Bytes Data() const { return ToBytes(body_); }

    /// Stops the download; it ends with the error "Aborted".
    void Abort() noexcept { cancel_.store(true); }

    std::string TypeName() const override { return "WwwRequest"; }

private:
    explicit WwwRequest(std::string url) : url_(std::move(url)) {}
    void Download();
    void Finish(int status, std::string body, std::string error);

    std::string url_;
    std::atomic<bool> done_{false};
    std::atomic<bool> cancel_{false};
    std::atomic<std::uint64_t> received_{0};
    std::atomic<std::uint64_t> total_{0};
    int status_ = 0;
    std::string body_;
    std::string error_;
    std::thread thread_;
};

using WwwRequestPtr = std::shared_ptr<WwwRequest>;

}  // namespace dova
