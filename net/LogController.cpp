/*
 * Forwards log lines to a remote service as HTTP requests. A hook on the writing thread checks a
 * shared flag and passes a copy of each line to the main thread, where it is filtered by kind,
 * turned into an address and sent by a coroutine. The server's "resource.log" entry switches the
 * flag.
 */
#include "net/LogController.h"

#include "core/DataUtil.h"
#include "core/Loom.h"
#include "engine/platform/DeviceInfo.h"
#include "net/HttpExchange.h"
#include "net/ResourceController.h"

namespace dova {

LogController::LogController() {
    // The hook captures the flag's own shared pointer, so checking it never touches the
    // controller. `this` is used only on the main thread, after `alive` was checked.
    std::weak_ptr<bool> alive = alive_;
    hook_ = Log::AddHook([this, alive, enable = _enable](const LogLine& line) {
        // Runs on the writing thread: only the flag is read here.
        if (!enable->load(std::memory_order_acquire)) return;
        if (!Loom::Exists()) return;
        Loom::Instance().InvokeOnMainThread(
            [this, alive, text = line.Text, stack = line.StackTrace, kind = line.Kind] {
                if (!alive.expired()) OnLogMessageReceived(text, stack, kind);
            });
    });
    Updated(this, "resource.log",
            [this](Store*, ObserverCallbackEventArgs& e) { SetEnable(!e.Context.IsNull()); });
}

LogController::~LogController() {
    *alive_ = false;
    Log::RemoveHook(hook_);
    Store::Root().Unregister(this);
}

std::optional<std::string> LogController::Host() const {
    return GetString("resource.log.host");
}
std::optional<std::string> LogController::Project() const {
    return GetString("resource.log.project");
}
std::optional<std::string> LogController::LogStore() const {
    return GetString("resource.log.store");
}
int LogController::Type() const {
    return GetInt("resource.log.type", 0);
}

const char* LogController::KindName(LogKind type) noexcept {
    switch (type) {
        case LogKind::Error:
            return "Error";
        case LogKind::Assert:
            return "Assert";
        case LogKind::Warning:
            return "Warning";
        case LogKind::Information:
            return "Log";
        case LogKind::Exception:
            return "Exception";
    }
    // Reached only by a value outside the enumeration, which is then labelled like an ordinary
    // line.
    return "Log";
}

// Free text is escaped so that it stays within its parameter: the condition "a b&c" becomes
// "a+b%26c". The uid is 0 when no user is stored.
std::string LogController::BuildUploadUrl(const std::string& condition,
                                          const std::string& stackTrace, LogKind type) const {
    auto escape = [](const std::string& text) { return HttpExchange::EscapeFormValue(text); };
    std::string query = "app=dova&condition=" + escape(condition) +
                        "&stackTrace=" + escape(stackTrace) + "&type=" + escape(KindName(type)) +
                        "&version=" + escape(ResourceController::Version()) +
                        "&deviceModel=" + escape(DeviceInfo::DeviceModel()) +
                        "&uid=" + std::to_string(Store::Root().GetInt("user.uid", 0));
    return "http://" + Project().value_or("") + "." + Host().value_or("") + "/logstores/" +
           LogStore().value_or("") + "/track?APIVersion=0.6.0&" + query;
}

void LogController::OnLogMessageReceived(const std::string& condition,
                                         const std::string& stackTrace, LogKind type) {
    // The flag is checked again because the upload may have been switched off while the line was
    // queued. Kinds numbered above the limit are dropped, so a limit of 0 lets only kind 0
    // through.
    if (!Enable() || static_cast<int>(type) > Type()) return;
    Loom::Instance().Start(Upload(BuildUploadUrl(condition, stackTrace, type)));
}

// Takes the address by value so that the coroutine owns it across its waits. Being static, it does
// not depend on the controller's lifetime.
Task LogController::Upload(std::string url) {
    // Held until the exchange is done, since dropping it earlier would stop the request and block
    // on its thread. Waiting by frames keeps the main thread free.
    auto exchange = HttpExchange::Start(std::move(url), std::nullopt);
    while (!exchange->IsDone()) co_await WaitForFrames(1);
}

}  // namespace dova
