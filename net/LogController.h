#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "core/SingletonStore.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Task.h"

namespace dova {

/// Copies the client's log lines to the remote log service while the server environment holds
/// "resource.log": every line whose kind number is at most "resource.log.type" (0: errors only)
/// becomes one HTTP GET of the service's tracking address. Upload failures are ignored. Lines
/// may come from any thread; they are uploaded from the main thread in the order they came.
class LogController : public SingletonStore<LogController> {
public:
    /// The tracking address; {0} project, {1} host, {2} store, {3} the query.
    static constexpr const char* UPLOAD_URL_FORMAT =
        "http://{0}.{1}/logstores/{2}/track?APIVersion=0.6.0&{3}";

    /// Subscribes to the log hook and observes "resource.log".
    LogController();
    ~LogController() override;

    bool Enable() const noexcept { return _enable->load(std::memory_order_acquire); }
    void SetEnable(bool enable) noexcept { _enable->store(enable, std::memory_order_release); }
    /// "resource.log.host", ".project", ".store" (null when absent) and ".type" (0).
    std::optional<std::string> Host() const;
    std::optional<std::string> Project() const;
    std::optional<std::string> LogStore() const;
    int Type() const;

    /// The upload address of one line.
    std::string BuildUploadUrl(const std::string& condition, const std::string& stackTrace,
                               LogKind type) const;
    /// The name a kind carries in the upload: "Error", "Assert", "Warning", "Log", "Exception".
    static const char* KindName(LogKind type) noexcept;

private:
    void OnLogMessageReceived(const std::string& condition, const std::string& stackTrace,
                              LogKind type);
    static Task Upload(std::string url);

    // Shared with the hook, which may still be delivering a line while this goes away.
    std::shared_ptr<std::atomic<bool>> _enable = std::make_shared<std::atomic<bool>>(false);
    Log::HookId hook_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace dova
