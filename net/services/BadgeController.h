#pragma once

#include "core/json/JsonValue.h"

namespace dova {

/// The red-dot counters under "badges".
class BadgeController {
public:
    /// Applies a "badge" command: "badges.{key}" becomes {"key", "value", "style",
    /// "overflowCount", "hold", "content"}, the value taken from, added to or subtracted from the
    /// stored one by "valueType" (-1 subtract, 1 add, else replace). A key that is not a plain
    /// name (letters, digits, "_", "-") is refused with a warning.
    static void ProcessCommand(const JsonObjectPtr& command);
};

}  // namespace dova
