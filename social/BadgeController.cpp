/*
 * Turns badge commands into store records and forwards badge requests to the server. A command
 * goes through ProcessCommand, which checks the key with PathOf, works out the new count from the
 * stored one and writes the record. Trigger uses the same check and zeroes the count locally,
 * while the two request actions send a message and leave the reply to CommandController. The root
 * store holds all the state, so the handlers need no instance data.
 */
#include "social/BadgeController.h"

#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/runtime/Log.h"
#include "net/CommandController.h"
#include "net/NetworkSeam.h"

namespace dova {

namespace {

// The key is joined into a store path, where dots and brackets have a meaning, so a key such as
// "a.b" would address something other than one record. The empty key needs its own test, because
// the loop would let it pass.
bool IsBadgeKey(std::string_view key) {
    if (key.empty()) return false;
    for (char c : key) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

// The badge requests carry the raiser's context as their message; the server's commands alone
// change the records.
void Send(const std::string& route, const Value& context) {
    JsonObjectPtr message = context.AsObject();
    // A copy keeps the raiser's object apart from the message, and a context that is no object
    // becomes an empty message.
    NetworkSeam::Request(route, message ? JsonUtil::Copy(message) : JsonObject::Create(),
                         [](const JsonObjectPtr& reply) { CommandController::ProcessMessage(reply); });
}

}  // namespace

std::string BadgeController::PathOf(std::string_view key) {
    if (!IsBadgeKey(key)) return {};
    return "badges." + std::string(key);
}

void BadgeController::ProcessCommand(const JsonObjectPtr& command) {
    const std::string key = JsonUtil::GetDicValue<std::string>(command, "key").value_or("");
    const std::string path = PathOf(key);
    if (path.empty()) {
        Log::Warning("badge refused key: " + key);
        return;
    }
    auto content = JsonUtil::GetDicValue<std::string>(command, "content");
    const std::int32_t value = JsonUtil::GetDicValue<std::int32_t>(command, "value");
    const std::int32_t valueType = JsonUtil::GetDicValue<std::int32_t>(command, "valueType");
    // The old count must be read before the record is written. With 5 stored and a value of 2,
    // valueType 1 gives 7, -1 gives 3 and other types give 2; with 1 stored, -1 gives -1.
    const std::int32_t stored = Store::Root().GetInt(path + ".value");
    std::int32_t count = value;
    if (valueType == -1) count = stored - value;
    if (valueType == 1) count = stored + value;
    auto record = JsonObject::Create();
    record->Set("key", key);
    record->Set("value", count);
    record->Set("style", JsonUtil::GetDicValue<std::int32_t>(command, "style"));
    record->Set("overflowCount", JsonUtil::GetDicValue<std::int32_t>(command, "overflowCount"));
    record->Set("hold", JsonUtil::GetDicValue<std::int32_t>(command, "hold") != 0);
    // A command without content writes a null here instead of leaving the field out.
    record->Set("content", content ? Value(*content) : Value());
    // One "$set" with a path per field: only the fields that change are announced.
    Store::Root().Set(record, path);
}

void BadgeController::Trigger(std::string_view key) {
    const std::string path = PathOf(key);
    if (path.empty()) return;
    if (Store::Root().GetBool(path + ".hold")) return;
    Store::Root().Set(path + ".value", Value(std::int32_t{0}));
}

BadgeController::BadgeController() {
    Store& root = Store::Root();
    root.Register(this, BADGES, [](Store*, ObserverCallbackEventArgs& e) {
        if (auto command = e.Context.AsObject()) ProcessCommand(command);
    });
    root.Register(this, TRIGGER, [](Store*, ObserverCallbackEventArgs& e) {
        Trigger(JsonUtil::GetString(e.Context, "key").value_or(""));
    });
    root.Register(this, GETBADGECOUNT, [](Store*, ObserverCallbackEventArgs& e) {
        Send("lobby.handler.getBadgeCount", e.Context);
    });
    root.Register(this, CLEARBADGECOUNT, [](Store*, ObserverCallbackEventArgs& e) {
        Send("lobby.handler.clearRedDot", e.Context);
    });
}

}  // namespace dova
