#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "devserver/DevHttpFront.h"
#include "json/JsonValue.h"
#include "devserver/DevLogSink.h"
#include "devserver/DevScenario.h"

namespace httplib {
class Server;
}

namespace dova {

/// Settings of the stand-in gate.
struct DevGateOptions {
    /// Connector address handed out: host, the port (asked at each request) and the tag.
    std::string ConnectorHost = "127.0.0.1";
    std::function<int()> ConnectorPort;
    std::string Tag = "dev";
    /// "env" and "userEnv" of the reply (empty objects when null).
    JsonObjectPtr Env;
    JsonObjectPtr UserEnv;
    /// When not empty, a request whose "token" field differs is answered 403.
    std::string ClientToken;
    /// When not empty, the files of this folder are served under "/files/" (pictures, pages,
    /// replays).
    std::string FilesFolder;
};

/// The stand-in gate on 127.0.0.1: an HTTP POST form at "/gate/entry" answered with the
/// connector's address and the server environment, and the remote log service's
/// "/logstores/{store}/track" GET, whose uploads go to `Logs()`, and the files of a folder under
/// "/files/". "{host}" in the environment's texts becomes the gate's own
/// "http://127.0.0.1:{port}". Clients reach it through a `DevHttpFront` (deadlines, malformed
/// requests refused with 400). Runs on threads of its own. Only the newest `kKeptRequests` gate
/// forms and log uploads are kept.
class DevGate {
public:
    static constexpr std::size_t kKeptRequests = 1000;

    explicit DevGate(DevGateOptions options);
    ~DevGate();
    DevGate(const DevGate&) = delete;
    DevGate& operator=(const DevGate&) = delete;

    /// Listens on 127.0.0.1:port (0 picks a free port).
    [[nodiscard]] bool Start(int port, std::string* error = nullptr);
    /// Stops listening and releases requests held by a silent gate.
    void Stop();
    int Port() const noexcept { return port_; }
    /// "http://127.0.0.1:{port}".
    std::string Host() const;

    /// Faults and reply members of a scenario. Thread-safe.
    void SetScript(GateScript script);
    /// The forms of every gate request so far, fields in the order they came. Thread-safe.
    std::vector<JsonObjectPtr> Requests() const;
    DevLogSink& Logs() noexcept { return logs_; }

    /// Answers of a form hook: HTTP status and JSON body.
    using FormHook = std::function<std::pair<int, JsonObjectPtr>(const JsonObjectPtr& form)>;
    /// Serves a POST form at the path (set before `Start`); the hook runs on a gate thread.
    void HandleForm(std::string path, FormHook hook);

    /// Answers of a GET hook: HTTP status, body and content type.
    struct GetAnswer {
        int Status = 404;
        std::string Body;
        std::string ContentType = "application/octet-stream";
    };
    /// Serves GET at "/{prefix}/{name}" (set before `Start`); the hook gets the name (letters,
    /// digits, "_", "-" and "." only; others get 404 without it) and runs on a gate thread.
    using GetHook = std::function<GetAnswer(const std::string& name)>;
    void HandleGet(std::string prefix, GetHook hook);

    /// The fields of a URL-encoded form or query text, in order, decoded by HTML form rules.
    static JsonObjectPtr ParseForm(std::string_view text);

private:
    JsonObjectPtr BuildReply(const GateScript& script) const;

    DevGateOptions options_;
    std::vector<std::pair<std::string, FormHook>> hooks_;
    std::vector<std::pair<std::string, GetHook>> getHooks_;
    std::unique_ptr<httplib::Server> server_;
    std::unique_ptr<DevHttpFront> front_;
    std::thread thread_;
    int port_ = 0;
    DevLogSink logs_;

    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool stopping_ = false;
    GateScript script_;
    std::deque<JsonObjectPtr> requests_;
};

}  // namespace dova
