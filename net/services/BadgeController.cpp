/*
 * Applies a badge command to the shared Store, working out the new value from the stored one and
 * replacing the whole badge object, so style, content and the other fields come from this command
 * alone.
 */
#include "net/services/BadgeController.h"

#include "core/Store.h"
#include "engine/runtime/Log.h"
#include "net/services/Navigation.h"

namespace dova {

void BadgeController::ProcessCommand(const JsonObjectPtr& command) {
    auto key = JsonUtil::GetDicValue<std::string>(command, "key").value_or("");
    // The key becomes part of a store path, so it is checked before the path is built.
    if (!Navigation::IsSafeName(key)) {
        Log::Warning("badge refused key: " + key);
        return;
    }
    auto content = JsonUtil::GetDicValue<std::string>(command, "content");
    const std::int32_t value = JsonUtil::GetDicValue<std::int32_t>(command, "value");
    const std::int32_t valueType = JsonUtil::GetDicValue<std::int32_t>(command, "valueType");
    const std::string path = "badges." + key;
    const std::int32_t stored = Store::Root().GetInt(path + ".value");
    std::int32_t newValue = value;
    // With 5 stored and a value of 2, type -1 gives 3, type 1 gives 7, and any other type sets 2.
    if (valueType == -1) newValue = stored - value;
    if (valueType == 1) newValue = stored + value;
    auto badge = JsonObject::Create();
    badge->Set("key", key);
    badge->Set("value", newValue);
    badge->Set("style", JsonUtil::GetDicValue<std::int32_t>(command, "style"));
    badge->Set("overflowCount", JsonUtil::GetDicValue<std::int32_t>(command, "overflowCount"));
    badge->Set("hold", JsonUtil::GetDicValue<std::int32_t>(command, "hold") != 0);
    badge->Set("content", content ? Value(*content) : Value());
    Store::Root().Set(path, Value(badge));
}

}  // namespace dova
