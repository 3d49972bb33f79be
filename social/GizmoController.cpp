/*
 * Sends the two egg requests and hands both replies to Answer, which raises the matching event and
 * then runs the reply's commands. The identity in the request context stays on the client. Each
 * reply callback captures it, and Answer puts it into the event so that the raiser can recognise
 * its own result.
 */
#include "social/GizmoController.h"

#include "core/JsonUtil.h"
#include "core/Store.h"
#include "net/CommandController.h"
#include "net/NetworkSeam.h"

namespace dova {

GizmoController::GizmoController() {
    Store& root = Store::Root();
    root.Register(this, INIT_EGG, [this](Store*, ObserverCallbackEventArgs& e) {
        const std::int32_t identity = JsonUtil::GetInt(e.Context, "identity", 0);
        NetworkSeam::Request("lobby.miniGame.initEggs", nullptr,
                             [this, identity](const JsonObjectPtr& reply) {
                                 Answer(INITED_EGG, identity, reply);
                             });
    });
    root.Register(this, SMASH_EGG, [this](Store*, ObserverCallbackEventArgs& e) {
        JsonObjectPtr message = e.Context.AsObject();
        // Identity is removed from the message below, so the work is done on a copy; otherwise the
        // raiser's context would lose the field.
        message = message ? JsonUtil::Copy(message) : JsonObject::Create();
        const std::int32_t identity = JsonUtil::GetInt(Value(message), "identity", 0);
        message->Remove("identity");
        NetworkSeam::Request("lobby.miniGame.smashEggs", message,
                             [this, identity](const JsonObjectPtr& reply) {
                                 Answer(SMASHED_EGG, identity, reply);
                             });
    });
}

void GizmoController::Answer(const char* event, std::int32_t identity, const JsonObjectPtr& reply) {
    if (JsonUtil::Ok(reply)) {
        auto context = JsonObject::Create();
        context->Set("identity", identity);
        JsonUtil::Merge(Value(context), Value(reply));
        Do(event, Value(context));
    }
    // Failed replies raise no event but still reach this call, and on success the commands run
    // after the listeners.
    CommandController::ProcessMessage(reply);
}

}  // namespace dova
