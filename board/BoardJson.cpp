/*
 * Turns loosely typed JSON values into checked objects and tile lists, and searches or edits such
 * lists. RemoveOne and Contains both match through SameNumber, so a tile stored as 5 is found when
 * asked for as 5.0.
 */
#include "board/BoardJson.h"

#include <string>

#include "json/JsonLite.h"
#include "engine/runtime/Log.h"

namespace dova::board_json {

JsonObjectPtr ParseObjectText(const Value& text, std::string_view what) {
    if (text.IsObject()) return text.AsObject();
    if (!text.IsString() || text.AsString().empty()) return nullptr;
    Value parsed;
    // Text such as "[1]" parses but is no object, so it is warned about too; empty text has
    // already returned silently.
    if (!JsonLite::TryDeserializeObject(text.AsString(), parsed) || !parsed.IsObject()) {
        Log::Warning("Board: unreadable JSON text in \"" + std::string(what) + "\" ignored");
        return nullptr;
    }
    return parsed.AsObject();
}

JsonArrayPtr CheckedTiles(const Value& tiles, std::string_view what) {
    const JsonArray* list = tiles.ArrayPtr();
    if (!list) return nullptr;
    JsonArrayPtr result = JsonArray::Create();
    result->Reserve(list->Count());
    for (const Value& tile : *list) {
        std::int32_t id = 0;
        // [5, 1000, 7.5, 12] becomes [5, 12]. With no valid tile the result is an empty array, not
        // null.
        if (IntInRange(tile, 0, 999, id)) {
            result->Add(id);
        } else {
            Log::Error("Board: tile id out of range in \"" + std::string(what) + "\" dropped");
        }
    }
    return result;
}

bool SameNumber(const Value& a, const Value& b) {
    if (a.IsNumber() && b.IsNumber()) return a.NumberAsDouble() == b.NumberAsDouble();
    return DeepEquals(a, b);
}

bool RemoveOne(JsonArray& tiles, const Value& tile) {
    for (std::size_t i = 0; i < tiles.Count(); ++i) {
        if (SameNumber(tiles[i], tile)) {
            // Stops at the first match, before the shifted indexes matter: [3, 3, 8] minus 3
            // leaves [3, 8].
            tiles.RemoveAt(i);
            return true;
        }
    }
    return false;
}

bool Contains(const JsonArray& tiles, const Value& tile) {
    for (const Value& item : tiles) {
        if (SameNumber(item, tile)) return true;
    }
    return false;
}

}  // namespace dova::board_json
