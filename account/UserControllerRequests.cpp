// The account requests of `UserController`: pages, identity, feedback, alms, share rewards and
// the treasure box.
#include <memory>

#include "account/AccountChecks.h"
#include "account/UserController.h"
#include "core/Configuration.h"
#include "core/JsonUtil.h"
#include "engine/runtime/Log.h"
#include "engine/ui/CodePoints.h"
#include "json/JsonLite.h"
#include "net/CommandController.h"
#include "net/NetworkController.h"

namespace dova {
namespace {

// Takes a text out of the action's context (read and removed).
std::string TakeText(const JsonObjectPtr& context, const char* key) {
    // A null context reads as empty text here, so callers need no check of their own before taking
    // several keys.
    if (!context) return {};
    auto value = context->Get(key);
    // The key goes whatever its type: a number stored under it is removed too and comes back as an
    // empty string, just as an absent key does.
    context->Remove(key);
    return value.IsString() ? value.AsString() : std::string();
}

JsonObjectPtr ObjectOf(const Value& context) {
    return context.AsObject();
}

}  // namespace

// Each handler is registered with this controller as the owner and either opens a page or sends a
// request whose reply comes later. Reply handlers hold a weak copy of `alive_` instead of `this`,
// and do nothing once the controller is gone.
void UserController::RegisterAccountRequests() {
    auto& root = Store::Root();
    auto open = [this](const std::string& url) {
        // Addresses come from the server's configuration: web pages only.
        if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
            Log::Warning("user: a page address that is not http(s) is not opened");
            return;
        }
        services_.OpenUrl(url);
    };
    root.Register(this, "user.show.agreement", [open](Store*, ObserverCallbackEventArgs&) {
        open(Configuration::USER_AGREEMENT_URL());
    });
    root.Register(this, "user.show.privacy", [open](Store*, ObserverCallbackEventArgs&) {
        open(Configuration::USER_PRIVACY_URL());
    });
    // An absent setting becomes an empty address, which `open` refuses with its warning.
    root.Register(this, "user.show.live800", [open](Store*, ObserverCallbackEventArgs&) {
        open(Store::Root().GetString("resource.Live800").value_or(""));
    });
    root.Register(this, "user.submit.identity",
                  [this](Store*, ObserverCallbackEventArgs& e) { SubmitIdentity(e.Context); });
    root.Register(this, "user.submit.feedback",
                  [this](Store*, ObserverCallbackEventArgs& e) { SubmitFeedback(e.Context); });
    root.Register(this, "user.get.alms", [this](Store*, ObserverCallbackEventArgs& e) {
        auto message = JsonObject::Create();
        message->Set("tag", JsonUtil::GetInt(e.Context, "tag", 0));
        std::weak_ptr<bool> alive = alive_;
        Network().Request(
            ALMS_ROUTE, message,
            [alive](const NetworkRequestPtr&, const JsonObjectPtr& reply) {
                if (!alive.expired()) CommandController::ProcessMessage(reply, "cmds");
            },
            true, true, true);
    });
    root.Register(this, "user.get.shareRewards", [this](Store*, ObserverCallbackEventArgs&) {
        std::weak_ptr<bool> alive = alive_;
        Network().Request(
            SHARE_REWARDS_ROUTE, JsonObjectPtr{},
            [alive](const NetworkRequestPtr&, const JsonObjectPtr& reply) {
                if (alive.expired()) return;
                // Observers get an object even when no reply came: a null reply is replaced by one
                // with code 500. Failed replies are passed on too, so observers must check the
                // code themselves.
                Store::Root().Do("user.got.shareRewards",
                                 Value(reply ? reply : JsonUtil::CreateCode(500)));
            },
            true, true, true);
    });
}

// Both texts leave the context before they are checked, so a refused submission has lost them as
// well and a retry must supply them again.
void UserController::SubmitIdentity(const Value& context) {
    auto args = ObjectOf(context);
    auto name = TakeText(args, "name");
    auto id = TakeText(args, "id");
    // Checked here as well as in the identity window: a server command may raise this too.
    if (!AccountChecks::IsRealName(name) || !AccountChecks::IsIdCard(id)) {
        // The message leaves out the values, because a real name and an identity number must not
        // reach the log.
        Log::Warning("user.submit.identity: a name or number of the wrong form is not sent");
        return;
    }
    auto message = JsonObject::Create();
    message->Set("realName", name);
    message->Set("idCard", id);
    std::weak_ptr<bool> alive = alive_;
    Network().Request(
        ID_CARD_ROUTE, message,
        [alive](const NetworkRequestPtr&, const JsonObjectPtr& reply) {
            if (alive.expired()) return;
            // The record is replaced before the commands run, so a command that reads the player
            // sees the new one. Commands are processed for a failed reply too.
            if (JsonUtil::Ok(reply)) ProcessPlayerInfo(reply);
            CommandController::ProcessMessage(reply, "cmds");
        },
        true, true, true);
}

void UserController::SubmitFeedback(const Value& context) {
    auto args = ObjectOf(context);
    auto content = JsonUtil::GetString(context, "content").value_or("");
    if (content.empty()) return;
    // The limit counts code points, not bytes: a Chinese character takes three bytes in UTF-8 but
    // counts once, and the cut cannot split one. A text of exactly the limit is sent unchanged.
    auto points = CodePoints::Decode(content);
    if (points.size() > AccountChecks::FEEDBACK_LIMIT)
        content = CodePoints::Encode(std::u32string_view(points).substr(0, AccountChecks::FEEDBACK_LIMIT));
    auto message = JsonObject::Create();
    message->Set("content", content);
    std::weak_ptr<bool> alive = alive_;
    Network().Request(
        FEEDBACK_ROUTE, message,
        [alive, args](const NetworkRequestPtr&, const JsonObjectPtr& reply) {
            if (alive.expired()) return;
            // Observers receive the caller's own context, whose "content" is still the uncut text,
            // or an empty object when there was no context.
            if (JsonUtil::Ok(reply))
                Store::Root().Do("user.submitted.feedback",
                                 args ? Value(args) : Value(JsonObject::Create()));
            CommandController::ProcessMessage(reply, "cmds");
        },
        true, true, true);
}

void UserController::GetBox(const Value& context) {
    // One object serves both mask actions, so showing and hiding carry the same key.
    auto mask = JsonObject::Create();
    mask->Set("key", OPEN_BOX_ROUTE);
    Store::Root().Do("ShowMask", Value(mask));
    std::weak_ptr<bool> alive = alive_;
    Network().Request(
        OPEN_BOX_ROUTE, context.AsObject(),
        [alive, mask](const NetworkRequestPtr&, const JsonObjectPtr& reply) {
            if (alive.expired()) return;
            // The mask goes first, on failure as on success, before a window or a command can
            // follow.
            Store::Root().Do("HideMask", Value(mask));
            if (JsonUtil::Ok(reply)) {
                // "rewards" is JSON inside a string, such as "{\"a\":1}", and needs a second
                // parse. An absent or empty text opens no window and logs nothing.
                auto text = JsonUtil::GetString(Value(reply), "rewards").value_or("");
                if (!text.empty()) {
                    Value parsed;
                    JsonObjectPtr rewards;
                    // `rewards` stays null when the parse fails, so that case and a parsed value
                    // that is no object share the warning below.
                    if (JsonLite::TryDeserializeObject(text, parsed)) rewards = parsed.AsObject();
                    if (!rewards) {
                        Log::Warning("lobby.handler.openBox: rewards that are no JSON object");
                    } else {
                        auto show = JsonObject::Create();
                        show->Set("name", "BoxOpenWindow");
                        show->Set("context", rewards);
                        Store::Root().Do("window.show", Value(show));
                    }
                }
            }
            CommandController::ProcessMessage(reply, "cmds");
        },
        true, true, true);
}

}  // namespace dova
