/*
 * Answers a connector's basic requests; each handler starts its reply from the same {"code": 200}
 * object.
 */
#include "devserver/DevCoreRoutes.h"

#include <chrono>

#include "devserver/DevConnector.h"

namespace dova {
namespace {

JsonObjectPtr Ok() {
    auto reply = JsonObject::Create();
    reply->Set("code", std::int64_t{200});
    return reply;
}

}  // namespace

void RegisterCoreRoutes(DevConnector& connector) {
    connector.Handle("connector.handler.entry", [](DevRequest& request) {
        // The session's device id changes only when the message holds a client object with a text
        // "deviceId"; the reply is 200 either way.
        if (auto* client = request.Message->Get("client").ObjectPtr()) {
            if (auto* id = client->Find("deviceId"); id && id->IsString()) {
                request.Session->DeviceId = id->AsString();
            }
        }
        return Ok();
    });
    connector.Handle("lobby.handler.getServerDateTime", [](DevRequest&) {
        using namespace std::chrono;
        auto reply = Ok();
        const auto now = duration_cast<milliseconds>(system_clock::now().time_since_epoch());
        // A double keeps whole numbers exact up to 2^53, far above a millisecond count of about
        // 1.7e12.
        reply->Set("serverTime", static_cast<double>(now.count()));
        return reply;
    });
    // The client reports every scene it shows; the stand-in has nothing to answer with.
    connector.Handle("lobby.handler.reportClientScene", [](DevRequest&) { return Ok(); });
}

}  // namespace dova
