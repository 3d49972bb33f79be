#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "core/Bytes.h"
#include "json/JsonValue.h"

namespace dova {

/// One HTTP GET of a whole body, downloaded on a thread of its own, or a read of a local file
/// the client named itself (`ReadLocal`). Addresses that come from outside are fetched only
/// when they are http or https, and a body past the size limit is stopped. The main thread
/// polls `IsDone` and `DownloadProgress`; the body and the error are read once it is done. A
/// record, so an operation's result can hold it.
class WwwRequest : public Record {
public:
    /// Starts a download of an "http://" or "https://" address; any other (also "file://")
    /// fails at once with "unsupported URL", logged. The body may be at most `maxBytes`
    /// (0: `Configuration::DOWNLOAD_MAX_BYTES()`); a larger one fails with "too large".
    static std::shared_ptr<WwwRequest> Get(std::string url, std::uint64_t maxBytes = 0);
    /// Reads a "file://" address the client built itself (its cache, its packed assets): the
    /// path follows "file://" as it is, without percent escapes; finished before it returns.
    /// Any other address fails at once.
    static std::shared_ptr<WwwRequest> ReadLocal(std::string fileUrl);
    /// `ReadLocal` for an address inside the client's own folder `localRoot` (a "file://"
    /// address; a path with ".." segments never counts as inside), else `Get`.
    static std::shared_ptr<WwwRequest> Open(std::string url, const std::string& localRoot,
                                            std::uint64_t maxBytes = 0);
    /// Abandons a download still under way: its thread stops at the next chunk or time-out on
    /// its own, and nothing waits for it.
    ~WwwRequest() override;

    const std::string& Url() const noexcept { return url_; }
    /// True once the body is complete or the request failed.
    bool IsDone() const noexcept { return state_->done.load(std::memory_order_acquire); }
    /// 0 to 1; 0 while the size is unknown, 1 when done.
    float DownloadProgress() const noexcept;
    /// Empty on success; otherwise what went wrong ("HTTP 404", "Connection", a file error).
    /// Valid once done.
    const std::string& Error() const noexcept { return state_->error; }
    /// The HTTP status (200 for a file read); 0 when no answer came. Valid once done.
    int StatusCode() const noexcept { return state_->status; }
    /// The body received. Valid once done.
    const std::string& Text() const noexcept { return state_->body; }
    Bytes Data() const { return ToBytes(state_->body); }

    /// Stops the download; it ends with the error "Aborted".
    void Abort() noexcept { state_->cancel.store(true); }

    std::string TypeName() const override { return "WwwRequest"; }

private:
    // Shared with the download thread, which may outlive the request.
    struct State {
        std::atomic<bool> done{false};
        std::atomic<bool> cancel{false};
        std::atomic<std::uint64_t> received{0};
        std::atomic<std::uint64_t> total{0};
        int status = 0;
        std::string body;
        std::string error;
        void Finish(int status, std::string body, std::string error);
    };

    explicit WwwRequest(std::string url)
        : url_(std::move(url)), state_(std::make_shared<State>()) {}
    static void Download(std::string url, std::uint64_t maxBytes, std::shared_ptr<State> state);

    std::string url_;
    std::shared_ptr<State> state_;
};

using WwwRequestPtr = std::shared_ptr<WwwRequest>;

}  // namespace dova
