/*
 * Turns the store action into a server request and the reply into a store event. The caller's
 * "identity" travels in the closure, not in the message to the server, and is put back into the
 * event so that the answer can be matched to its question.
 */
#include "account/CaptchaController.h"

#include "core/JsonUtil.h"
#include "net/CommandController.h"
#include "net/NetworkController.h"

namespace dova {

CaptchaController::CaptchaController(NetworkController* network) : network_(network) {
    Store::Root().Register(this, GENERATE_ACTION, [this](Store*, ObserverCallbackEventArgs& e) {
        auto message = JsonObject::Create();
        message->Set("type", JsonUtil::GetString(e.Context, "type").value_or(""));
        std::int32_t identity = JsonUtil::GetInt(e.Context, "identity", 0);
        // The reply may come after this controller is gone. `alive_` holds the only lasting
        // reference, so the weak pointer expires with the controller and the callback returns
        // before it touches `this`.
        std::weak_ptr<bool> alive = alive_;
        auto& link = network_ ? *network_ : NetworkController::Instance();
        link.Request(
            ROUTE, message,
            [this, alive, identity](const NetworkRequestPtr&, const JsonObjectPtr& reply) {
                if (alive.expired()) return;
                if (JsonUtil::Ok(reply)) {
                    auto answer = JsonObject::Create();
                    answer->Set("identity", identity);
                    answer->Set("id", JsonUtil::GetString(Value(reply), "id").value_or(""));
                    answer->Set("question",
                                JsonUtil::GetString(Value(reply), "question").value_or(""));
                    Do(GENERATED_EVENT, Value(answer));
                }
                // Runs for refused replies too, so commands sent along with a refusal still take
                // effect.
                CommandController::ProcessMessage(reply, "cmds");
            },
            true, true, true);
    });
}

CaptchaController::~CaptchaController() {
    *alive_ = false;
    Store::Root().Unregister(this);
}

}  // namespace dova
