/*
 * Runs a small HTTP server that plays the gate and can be told to misbehave. Start registers the
 * routes, binds the server to a free loopback port and puts a DevHttpFront on the requested one,
 * so a request passes the front, the server and a handler, and its answer goes back the same way.
 * Handlers run on server threads, so mutex_ guards the script, the kept requests and the stop
 * flag, which they share with SetScript, Requests and Stop. Hooks must be added before Start,
 * which copies them into the routes.
 */
#include "devserver/DevGate.h"

#include <chrono>

#include <httplib.h>

#include "core/FormText.h"
#include "devserver/DevEnvironment.h"
#include "json/JsonLite.h"

namespace dova {
namespace {

void Answer(httplib::Response& res, int status, const std::string& body) {
    res.status = status;
    res.set_content(body, "application/json; charset=utf-8");
}

}  // namespace

DevGate::DevGate(DevGateOptions options) : options_(std::move(options)) {}

DevGate::~DevGate() {
    Stop();
}

JsonObjectPtr DevGate::ParseForm(std::string_view text) {
    auto form = JsonObject::Create();
    // Each turn cuts one pair off the front: "a=1&&b&c=x=y" gives a "1", b "" and c "x=y". Empty
    // pairs are skipped and only the first "=" splits. Decoding comes after the cut, so an encoded
    // "&" or "=" stays part of its field.
    while (!text.empty()) {
        const auto amp = text.find('&');
        const std::string_view pair = text.substr(0, amp);
        text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
        if (pair.empty()) continue;
        const auto eq = pair.find('=');
        const std::string key = DecodeFormText(pair.substr(0, eq));
        const std::string value =
            eq == std::string_view::npos ? std::string() : DecodeFormText(pair.substr(eq + 1));
        form->Set(key, value);
    }
    return form;
}

void DevGate::HandleForm(std::string path, FormHook hook) {
    hooks_.emplace_back(std::move(path), std::move(hook));
}

void DevGate::HandleGet(std::string prefix, GetHook hook) {
    getHooks_.emplace_back(std::move(prefix), std::move(hook));
}

bool DevGate::Start(int port, std::string* error) {
    if (server_) return true;
    server_ = std::make_unique<httplib::Server>();
    server_->set_payload_max_length(1024 * 1024);

    server_->Post("/gate/entry", [this](const httplib::Request& req, httplib::Response& res) {
        auto form = ParseForm(req.body);
        GateScript script;
        {
            // The wait for a silent gate needs a unique_lock: it gives the mutex up while it
            // sleeps, so SetScript, Requests and other gate requests carry on.
            std::unique_lock lock(mutex_);
            // The form is kept before any check, so Requests also shows forms that are then
            // refused or held.
            requests_.push_back(form);
            if (requests_.size() > kKeptRequests) requests_.pop_front();
            // Working on a copy means that a later SetScript cannot change this reply halfway, and
            // the reply is built without the lock.
            script = script_;
            if (script.Fault == GateFault::Silent) {
                // Hold the request until the gate stops; the client's own time-out must act.
                released_.wait(lock, [this] { return stopping_; });
                res.status = 503;
                return;
            }
        }
        // The token is tested after the silent fault but before the others, so an unknown client
        // gets 403 even when a failure is scripted.
        if (!options_.ClientToken.empty() && form->Get("token") != Value(options_.ClientToken)) {
            return Answer(res, 403, "{\"code\":403,\"msg\":\"unknown client\"}");
        }
        switch (script.Fault) {
            case GateFault::Http500:
                return Answer(res, 500, "{\"code\":500,\"msg\":\"gate failure\"}");
            case GateFault::NonJson:
                res.status = 200;
                res.set_content("<html><body>502 Bad Gateway</body></html>", "text/html");
                return;
            default:
                break;
        }
        Answer(res, 200, JsonLite::SerializeObject(BuildReply(script)));
    });

    for (const auto& [path, hook] : hooks_) {
        server_->Post(path, [hook](const httplib::Request& req, httplib::Response& res) {
            auto [status, body] = hook(ParseForm(req.body));
            Answer(res, status, JsonLite::SerializeObject(Value(body ? body : JsonObject::Create())));
        });
    }

    for (const auto& [prefix, hook] : getHooks_) {
        // The name pattern has no slash, so the hook sees "a.png" but a path such as "x/a.png"
        // does not reach it.
        server_->Get("/" + prefix + R"(/([A-Za-z0-9_.\-]+))",
                     [hook](const httplib::Request& req, httplib::Response& res) {
                         const GetAnswer answer = hook(req.matches[1].str());
                         res.status = answer.Status;
                         res.set_content(answer.Body, answer.ContentType);
                     });
    }

    server_->Get(
        R"(/logstores/([^/]+)/track)", [this](const httplib::Request& req, httplib::Response& res) {
            // The fields come from the raw target, so "track?a=1&b=2" passes "a=1&b=2" through the
            // same parser as a posted form. Without a "?" the upload has no fields.
            const auto question = req.target.find('?');
            LogUpload upload;
            upload.Store = DecodeFormText(req.matches[1].str());
            upload.Fields = ParseForm(question == std::string::npos
                                          ? std::string_view()
                                          : std::string_view(req.target).substr(question + 1));
            logs_.Add(std::move(upload));
            Answer(res, 200, "{}");
        });

    if (!options_.FilesFolder.empty() &&
        !server_->set_mount_point("/files", options_.FilesFolder)) {
        if (error) *error = "gate cannot serve the folder " + options_.FilesFolder;
        server_.reset();
        return false;
    }

    // The server itself listens on a free loopback port; clients come through the front.
    const int backend = server_->bind_to_any_port("127.0.0.1");
    front_ = std::make_unique<DevHttpFront>();
    std::string frontError;
    if (backend <= 0 || !front_->Start(port, backend, &frontError)) {
        if (error) *error = "gate cannot listen on 127.0.0.1:" + std::to_string(port);
        front_.reset();
        server_.reset();
        port_ = 0;
        return false;
    }
    // This is the front's port, so Host names the address clients use and not the server's own
    // port.
    port_ = front_->Port();
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Bound the wait: listening can only fail here if the thread could not start.
    for (int i = 0; i < 2000 && !server_->is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void DevGate::Stop() {
    if (!server_) return;
    // Held requests go first: the front waits for the gate's answers to the requests it passed
    // on, so stopping it while a handler is still held would wait for ever.
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    released_.notify_all();
    if (front_) front_->Stop();
    server_->stop();
    // The thread runs inside server_, so it must have ended before the server is destroyed.
    if (thread_.joinable()) thread_.join();
    server_.reset();
    front_.reset();
}

std::string DevGate::Host() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

void DevGate::SetScript(GateScript script) {
    std::lock_guard lock(mutex_);
    script_ = std::move(script);
}

std::vector<JsonObjectPtr> DevGate::Requests() const {
    std::lock_guard lock(mutex_);
    return {requests_.begin(), requests_.end()};
}

JsonObjectPtr DevGate::BuildReply(const GateScript& script) const {
    auto reply = JsonObject::Create();
    // The environment is resolved for each reply, because the port in Host is known only once
    // Start has set it.
    reply->Set("env", options_.Env ? DevEnvironment::Resolve(options_.Env, Host())
                                   : JsonObject::Create());
    reply->Set("userEnv", options_.UserEnv ? options_.UserEnv : JsonObject::Create());
    if (script.Fault != GateFault::NoAddress) {
        reply->Set("ip", options_.ConnectorHost);
        reply->Set("port", static_cast<std::int64_t>(
                               options_.ConnectorPort ? options_.ConnectorPort() : 0));
        reply->Set("tag", options_.Tag);
    }
    // Script members go in last and win over those above: {"tag": null} drops the tag, {"port": 1}
    // replaces the port, and an "ip" given here appears even under NoAddress.
    if (script.Reply) {
        for (const auto& [key, value] : *script.Reply) {
            if (value.IsNull()) {
                reply->Remove(key);
            } else {
                reply->Set(key, value);
            }
        }
    }
    return reply;
}

}  // namespace dova
