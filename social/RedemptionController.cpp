/*
 * Sends a redemption code with its captcha fields to the server and reports the outcome as an
 * event. OnRedeem checks the field lengths, takes the guard so that one request is in flight at a
 * time, and builds the message. Both a refused length and a server reply end in the same answer
 * callback, which returns the caller's identity with a success flag.
 */
#include "social/RedemptionController.h"

#include <optional>
#include <string>

#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/runtime/Log.h"
#include "net/CommandController.h"
#include "net/NetworkSeam.h"

namespace dova {

RedemptionController::RedemptionController() {
    Store::Root().Register(this, REDEEM,
                           [this](Store*, ObserverCallbackEventArgs& e) { OnRedeem(e.Context); });
}

void RedemptionController::OnRedeem(const Value& context) {
    const std::int32_t identity = JsonUtil::GetInt(context, "identity", 0);
    // Identity is captured by value because this callback outlives the call and its context. The
    // field reader below may hold the context by reference, as it is used only within this method.
    auto answer = [this, identity](bool successful) {
        auto done = JsonObject::Create();
        done->Set("identity", identity);
        done->Set("successful", successful);
        Do(REDEEMED, Value(done));
    };
    auto field = [&context](const char* key) -> std::optional<std::string> {
        const Value v = JsonUtil::GetObject(context, key);
        if (v.IsString()) return v.AsString();
        return std::nullopt;
    };
    const auto code = field("redemptionCode");
    const auto captchaId = field("captchaId");
    const auto captchaAnswer = field("captchaAnswer");
    // Sizes count bytes, so a character of three UTF-8 bytes counts as 3. A field that is missing
    // or no string passes this check and is sent as null.
    if ((code && code->size() > MAX_CODE_LENGTH) ||
        (captchaAnswer && captchaAnswer->size() > MAX_ANSWER_LENGTH) ||
        (captchaId && captchaId->size() > MAX_CAPTCHA_ID_LENGTH)) {
        Log::Warning("redemption refused: a field is too long");
        answer(false);
        return;
    }
    const std::uint64_t ticket = _guard.Begin();
    if (!ticket) {
        Log::Information("redemption: one is still on its way");
        return;
    }
    auto message = JsonObject::Create();
    message->Set("redemptionCode", code ? Value(*code) : Value());
    message->Set("captchaId", captchaId ? Value(*captchaId) : Value());
    message->Set("captchaAnswer", captchaAnswer ? Value(*captchaAnswer) : Value());
    NetworkSeam::Request("lobby.redemption.redeem", message,
                         [this, ticket, answer](const JsonObjectPtr& reply) {
                             // The guard is released before the event, so a listener may start the
                             // next redemption in response. This happens for failed replies too.
                             _guard.End(ticket);
                             answer(JsonUtil::Ok(reply));
                             CommandController::ProcessMessage(reply);
                         });
}

}  // namespace dova
