#include "rules/BoardSnapshot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include "core/DataUtil.h"
#include "rules/MeldCode.h"

namespace dova {
namespace {

BoardSource& DefaultSource() {
    static BoardSource source;
    return source;
}

struct Seen {
    BoardSnapshot::IdSet set;
    std::vector<int> ids;
};

void Mark(int id, Seen& out) {
    if (id == 0) return;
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

void BoardSnapshot::SetDefaultSource(BoardSource source) { DefaultSource() = std::move(source); }

long long BoardSnapshot::IntOf(const Value& value) noexcept {
    if (auto p = value.TryGet<std::int64_t>()) return *p;
    if (auto p = value.TryGet<std::int32_t>()) return *p;
    if (auto p = value.TryGet<std::uint32_t>()) return *p;
    if (auto p = value.TryGet<std::uint64_t>()) return static_cast<long long>(*p);
    if (value.IsNumber()) {
        double d = value.NumberAsDouble();
        if (!std::isfinite(d) || d >= 9.2e18 || d <= -9.2e18) return 0;
        return static_cast<long long>(d);
    }
    return 0;
}

int BoardSnapshot::IdOf(const Value& value) {
    long long n = IntOf(value);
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
    if (!board_) return nullptr;
    const Value* v = board_->Find("players");
    return v ? v->AsArray() : nullptr;
}

JsonObject* BoardSnapshot::Seat(std::size_t index) const {
    if (!board_) return nullptr;
    const Value* v = board_->Find("players");
    const JsonArray* players = v ? v->ArrayPtr() : nullptr;
    if (!players || index >= players->Count()) return nullptr;
    return (*players)[index].ObjectPtr();
}

JsonArrayPtr BoardSnapshot::MyCards() const {
    const JsonObject* seat = Seat(0);
    const Value* v = seat ? seat->Find("cards") : nullptr;
    return v ? v->AsArray() : nullptr;
}

JsonArrayPtr BoardSnapshot::MyMelds() const {
    const JsonObject* seat = Seat(0);
    const Value* v = seat ? seat->Find("melds") : nullptr;
    return v ? v->AsArray() : nullptr;
}

JsonObjectPtr BoardSnapshot::Config() const {
    if (!board_) return nullptr;
    const Value* v = board_->Find("config");
    return v ? v->AsObject() : nullptr;
}

int BoardSnapshot::ConfigInt(std::string_view key) const {
    JsonObjectPtr config = Config();
    if (!config) return 0;
    const JsonArray* list = ArrayOf(*config, "intData");
    if (!list) return 0;
    const auto hash = DataUtil::GetStringHash(key);
    for (const auto& item : *list) {
        const JsonObject* entry = item.ObjectPtr();
        if (!entry) continue;
        bool match;
        if (const Value* k = entry->Find("key"); k && !k->IsNull()) {
            match = k->IsString() && k->AsString() == key;
        } else {
            const Value* h = entry->Find("hash");
            match = h && h->IsNumber() &&
                    static_cast<std::uint32_t>(IntOf(*h)) == hash;
        }
        if (!match) continue;
        const JsonArray* values = ArrayOf(*entry, "values");
        if (!values || values->Empty()) return 0;
        return static_cast<int>(IntOf((*values)[0]));
    }
    return 0;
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
    return std::move(ids.ids);
}

std::vector<int> BoardSnapshot::SeenIds() const {
    std::vector<int> ids = SeenIdsUnordered();
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace dova
