#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "json/JsonValue.h"

namespace dova {

/// Gives the JSON object that sits at "board" in the store (null when there is none).
using BoardSource = std::function<JsonObjectPtr()>;

/// The table as the rules read it: the object at "board", taken once so that one search reads
/// the seats once. Every reader tolerates absent or mistyped keys.
class BoardSnapshot {
public:
    /// No table.
    BoardSnapshot() = default;
    /// Reads over a "board" object (may be null).
    explicit BoardSnapshot(JsonObjectPtr board) : board_(std::move(board)) {}

    /// The board given by `source`, or by the process-wide default source when `source` is empty.
    static BoardSnapshot Read(const BoardSource& source = {});
    /// Sets the process-wide source; by default (and after an empty function) it is the root
    /// store's "board".
    static void SetDefaultSource(BoardSource source);

    const JsonObjectPtr& Board() const noexcept { return board_; }
    /// "players": one object per seat, seat 0 the viewing player; null when absent.
    JsonArrayPtr Players() const;
    /// "players[0].cards": the viewing player's concealed tiles.
    JsonArrayPtr MyCards() const;
    /// "players[0].melds": the viewing player's meld objects.
    JsonArrayPtr MyMelds() const;
    /// "config": the table configuration.
    JsonObjectPtr Config() const;
    /// Value of the typed-dictionary integer `key` of the configuration ("intData"); 0 when the
    /// configuration, the entry or its values are missing.
    int ConfigInt(std::string_view key) const;

    /// Every tile id face-up on the table, once per physical tile, without the back id 0:
    /// each seat's "cards" and "discards", and the tiles of its "melds" and "huCards" (the
    /// single "card" of a win entry). Sorted ascending.
    std::vector<int> SeenIds() const;
    /// The same ids in the order first met. An id outside 1..999 throws std::invalid_argument
    /// "Undefine card id: {id}".
    std::vector<int> SeenIdsUnordered() const;

    /// An integer read from a JSON value: numbers convert (fractions are cut off), anything else
    /// gives 0.
    static long long IntOf(const Value& value) noexcept;
    /// A tile id read from a JSON value as `IntOf` does; a number outside the range of ids throws
    /// std::invalid_argument "Undefine card id: {n}" instead of wrapping into another tile.
    static int IdOf(const Value& value);
    /// The integer member `key` of an object (0 when absent or not a number).
    static long long IntOf(const JsonObject& object, std::string_view key) noexcept;
    /// The array member `key` of an object, or null.
    static JsonArray* ArrayOf(const JsonObject& object, std::string_view key) noexcept;

private:
    JsonObjectPtr board_;
};

}  // namespace dova
