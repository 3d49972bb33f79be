#pragma once

#include <string_view>

#include "core/SafeName.h"
#include "core/SingletonStore.h"
#include "core/Store.h"
#include "engine/runtime/Log.h"

namespace dova {

/// The red-dot counters under "badges". It takes the server's "badge" commands through the
/// "badges" action, which it registers when created.
class BadgeController : public SingletonStore<BadgeController> {
public:
    static constexpr std::string_view BADGES = "badges";

    /// Applies a "badge" command: "badges.{key}" becomes {"key", "value", "style",
    /// "overflowCount", "hold", "content"}, the value taken from, added to or subtracted from the
    /// stored one by "valueType" (-1 subtract, 1 add, else replace). A key that is not a plain
    /// name is refused with a warning.
    static void ProcessCommand(const JsonObjectPtr& command) {
        auto key = JsonUtil::GetDicValue<std::string>(command, "key").value_or("");
        if (!IsSafeName(key)) {
            Log::Warning("badge refused key: " + key);
            return;
        }
        auto content = JsonUtil::GetDicValue<std::string>(command, "content");
        const std::int32_t value = JsonUtil::GetDicValue<std::int32_t>(command, "value");
        const std::int32_t valueType = JsonUtil::GetDicValue<std::int32_t>(command, "valueType");
        const std::string path = "badges." + key;
        const std::int32_t stored = Store::Root().GetInt(path + ".value");
        std::int32_t newValue = value;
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

private:
    friend class SingletonStore<BadgeController>;
    BadgeController() {
        Store::Root().Register(this, BADGES, [](Store*, ObserverCallbackEventArgs& e) {
            if (auto command = e.Context.AsObject()) ProcessCommand(command);
        });
    }
};

}  // namespace dova
