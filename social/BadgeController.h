#pragma once

#include <string>
#include <string_view>

#include "core/SingletonStore.h"
#include "json/JsonValue.h"

namespace dova {

/// The red-dot counters under "badges.{key}". It exists from start-up, so an early clear or a
/// command is never lost; it takes the server's "badge" commands through the "badges" action and
/// answers "badge.trigger", "badge.get.count" and "badge.clear.count". Records are written field
/// by field, so a field that keeps its value notifies nobody. Main thread only.
class BadgeController : public SingletonStore<BadgeController> {
public:
    static constexpr std::string_view BADGES = "badges";
    static constexpr std::string_view GETBADGECOUNT = "badge.get.count";
    static constexpr std::string_view CLEARBADGECOUNT = "badge.clear.count";
    static constexpr std::string_view TRIGGER = "badge.trigger";

    /// Applies one "badge" command: the count is replaced, raised (valueType 1) or lowered
    /// (valueType -1), unclamped. A key that is not letters, digits and "_" is refused with a
    /// warning and changes nothing.
    static void ProcessCommand(const JsonObjectPtr& command);
    /// The store path of a key's record, empty when the key may not reach a path.
    [[nodiscard]] static std::string PathOf(std::string_view key);
    /// Clears the count of a key unless its record holds it.
    static void Trigger(std::string_view key);

private:
    friend class SingletonStore<BadgeController>;
    BadgeController();
};

}  // namespace dova
