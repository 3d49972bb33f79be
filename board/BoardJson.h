#pragma once

#include <cstdint>
#include <string_view>

#include "core/JsonUtil.h"
#include "json/JsonValue.h"

namespace dova::board_json {

/// The member as a JSON object, or null.
inline JsonObjectPtr Object(const JsonObjectPtr& origin, std::string_view key) {
    if (!origin) return nullptr;
    const Value* value = origin->Find(key);
    return value ? value->AsObject() : nullptr;
}

/// The member as a JSON array, or null.
inline JsonArrayPtr Array(const JsonObjectPtr& origin, std::string_view key) {
    if (!origin) return nullptr;
    const Value* value = origin->Find(key);
    return value ? value->AsArray() : nullptr;
}

/// A user id: 0 when absent or not a whole number.
inline std::int64_t Uid(const Value& origin, std::string_view key = "uid") {
    const JsonObject* object = origin.ObjectPtr();
    if (!object) return 0;
    const Value* value = object->Find(key);
    if (!value || !value->IsNumber()) return 0;
    double number = value->NumberAsDouble();
    if (number < -9.0e15 || number > 9.0e15) return 0;
    return static_cast<std::int64_t>(number);
}

/// A whole number inside [low, high], else nullopt.
inline bool IntInRange(const Value& value, std::int64_t low, std::int64_t high, std::int32_t& out) {
    if (!value.IsNumber()) return false;
    double number = value.NumberAsDouble();
    if (number != static_cast<double>(static_cast<std::int64_t>(number))) return false;
    if (number < static_cast<double>(low) || number > static_cast<double>(high)) return false;
    out = static_cast<std::int32_t>(number);
    return true;
}

/// Meld and decision families: 4xx is a win.
inline bool IsWinType(std::int32_t type) {
    return type >= 400 && type <= 499;
}

/// Parses JSON text into an object; null for anything else (unreadable text counts as absent).
JsonObjectPtr ParseObjectText(const Value& text, std::string_view what);

/// A copy of a tile list keeping only tile ids (whole numbers 0 to 999); others are logged.
JsonArrayPtr CheckedTiles(const Value& tiles, std::string_view what);

/// Removes one occurrence of the tile; true when it was there.
bool RemoveOne(JsonArray& tiles, const Value& tile);

/// Whether the list holds the tile.
bool Contains(const JsonArray& tiles, const Value& tile);

/// Numeric equality of two JSON values (1 and 1.0 are equal); other kinds compare deeply.
bool SameNumber(const Value& a, const Value& b);

}  // namespace dova::board_json
