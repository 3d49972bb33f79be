/*
 * Reads the shared board object into typed values and collects the tile ids visible on it. Read
 * takes the object from a source function once, and the member accessors then work on that held
 * pointer. For the scan, SeenIdsUnordered walks the seats and passes each id through Mark, which
 * drops repeats; SeenIds sorts the outcome. Absent members are tolerated, but an id out of range
 * throws and ends the scan.
 */
#include "rules/BoardSnapshot.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include "core/Store.h"
#include "core/JsonUtil.h"
#include "rules/MeldCode.h"

namespace dova {
namespace {

// Looks the board up at call time, so a board replaced in the store is found by the next Read.
BoardSource StoreBoard() {
    return [] { return Store::Root().GetJsonObject("board"); };
}

// Built on first use, which avoids depending on initialisation order between files; returned by
// reference so SetDefaultSource can replace it.
BoardSource& DefaultSource() {
    static BoardSource source = StoreBoard();
    return source;
}

// The set answers whether an id was met already; the vector keeps the order of meeting.
struct Seen {
    std::bitset<1000> set;
    std::vector<int> ids;
};

void Mark(int id, Seen& out) {
    if (id == 0) return;
    // Must come before the bitset is touched: 999 is its last index, and a negative id cast to
    // size_t would become huge.
    if (id < 0 || id >= static_cast<int>(out.set.size())) {
        throw std::invalid_argument(fmt::format("Undefine card id: {}", id));
    }
    if (out.set.test(static_cast<std::size_t>(id))) return;
    out.set.set(static_cast<std::size_t>(id));
    out.ids.push_back(id);
}

void AddIds(const JsonArray* ids, Seen& out) {
    if (!ids) return;
    for (const auto& id : *ids) Mark(BoardSnapshot::IdOf(id), out);
}

void AddMeldIds(const JsonArray* melds, Seen& out) {
    if (!melds) return;
    for (const auto& item : *melds) {
        const JsonObject* meld = item.ObjectPtr();
        if (!meld) continue;
        if (MeldCode::IsWinEntry(BoardSnapshot::IntOf(*meld, "type"))) {
            const Value* card = meld->Find("card");
            if (card) Mark(BoardSnapshot::IdOf(*card), out);
        } else {
            AddIds(BoardSnapshot::ArrayOf(*meld, "cards"), out);
        }
    }
}

}  // namespace

BoardSnapshot BoardSnapshot::Read(const BoardSource& source) {
    const BoardSource& from = source ? source : DefaultSource();
    return BoardSnapshot(from ? from() : nullptr);
}

void BoardSnapshot::SetDefaultSource(BoardSource source) {
    DefaultSource() = source ? std::move(source) : StoreBoard();
}

long long BoardSnapshot::IntOf(const Value& value) noexcept {
    // Exact integer types come first, because a large 64-bit value would lose digits as a double.
    if (auto p = value.TryGet<std::int64_t>()) return *p;
    if (auto p = value.TryGet<std::int32_t>()) return *p;
    if (auto p = value.TryGet<std::uint32_t>()) return *p;
    if (auto p = value.TryGet<std::uint64_t>()) return static_cast<long long>(*p);
    if (value.IsNumber()) {
        double d = value.NumberAsDouble();
        // Casting NaN or a double beyond the 64-bit range is undefined, so such values give 0.
        // Others are cut toward zero: 2.9 gives 2.
        if (!std::isfinite(d) || d >= 9.2e18 || d <= -9.2e18) return 0;
        return static_cast<long long>(d);
    }
    return 0;
}

int BoardSnapshot::IdOf(const Value& value) {
    long long n = IntOf(value);
    // Compared before narrowing: 4294967297 would otherwise turn into tile 1.
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
        throw std::invalid_argument(fmt::format("Undefine card id: {}", n));
    }
    return static_cast<int>(n);
}

long long BoardSnapshot::IntOf(const JsonObject& object, std::string_view key) noexcept {
    const Value* v = object.Find(key);
    return v ? IntOf(*v) : 0;
}

JsonArray* BoardSnapshot::ArrayOf(const JsonObject& object, std::string_view key) noexcept {
    const Value* v = object.Find(key);
    return v ? v->ArrayPtr() : nullptr;
}

JsonArrayPtr BoardSnapshot::Players() const {
    return board_ ? JsonUtil::GetArray(board_, "players") : nullptr;
}

JsonArrayPtr BoardSnapshot::MyCards() const {
    return board_ ? JsonUtil::GetArray(board_, "players[0].cards") : nullptr;
}

JsonArrayPtr BoardSnapshot::MyMelds() const {
    return board_ ? JsonUtil::GetArray(board_, "players[0].melds") : nullptr;
}

JsonObjectPtr BoardSnapshot::Config() const {
    return board_ ? JsonUtil::GetJsonObject(board_, "config") : nullptr;
}

int BoardSnapshot::ConfigInt(std::string_view key) const {
    return JsonUtil::GetDicValue<std::int32_t>(Config(), key);
}

std::vector<int> BoardSnapshot::SeenIdsUnordered() const {
    Seen ids;
    JsonArrayPtr players = Players();
    if (!players) return {};
    ids.ids.reserve(128);
    for (const auto& item : *players) {
        const JsonObject* seat = item.ObjectPtr();
        if (!seat) continue;
        AddIds(ArrayOf(*seat, "cards"), ids);
        AddIds(ArrayOf(*seat, "discards"), ids);
        AddMeldIds(ArrayOf(*seat, "melds"), ids);
        AddMeldIds(ArrayOf(*seat, "huCards"), ids);
    }
    // A member of a local is not moved implicitly on return, so std::move spares a copy of the
    // vector.
    return std::move(ids.ids);
}

std::vector<int> BoardSnapshot::SeenIds() const {
    std::vector<int> ids = SeenIdsUnordered();
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace dova
