/*
 * Compares values, keeps long text in counted blocks, and runs the ordered members of JSON objects
 * and the items of arrays. An object lives in two structures that must agree: members_ holds names
 * and values in insertion order, and index_, present only on larger objects, maps a name's hash to
 * a position there. Lookups go through Lookup, which scans or probes depending on whether index_
 * is empty. Set looks a name up first and appends only when it is absent, while AdoptMembers fills
 * an empty object in one go. Whatever shifts positions has to rebuild or clear index_ afterwards.
 */
#include "json/JsonValue.h"

#include <cstring>
#include <functional>
#include <stdexcept>
#include <variant>

namespace dova {

// Defined here because Value is still an incomplete type where Record is declared.
Value Record::ToJson() const { return nullptr; }

const char* KindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::Null: return "null";
        case ValueKind::Bool: return "Boolean";
        case ValueKind::Int32: return "Int32";
        case ValueKind::UInt32: return "UInt32";
        case ValueKind::Int64: return "Int64";
        case ValueKind::UInt64: return "UInt64";
        case ValueKind::Float: return "Single";
        case ValueKind::Double: return "Double";
        case ValueKind::String: return "String";
        case ValueKind::Object: return "JsonObject";
        case ValueKind::Array: return "JsonArray";
        case ValueKind::Record: return "Record";
    }
    // Reached only by a number outside the enumeration, since each kind returns above.
    return "unknown";
}

// Each dereference follows a matching kind, so TryGet cannot return null here. 64-bit integers
// beyond 2^53 may be rounded: 9007199254740993 comes back as 9007199254740992.
double Value::NumberAsDouble() const noexcept {
    switch (Kind()) {
        case ValueKind::Int32: return *TryGet<std::int32_t>();
        case ValueKind::UInt32: return *TryGet<std::uint32_t>();
        case ValueKind::Int64: return static_cast<double>(*TryGet<std::int64_t>());
        case ValueKind::UInt64: return static_cast<double>(*TryGet<std::uint64_t>());
        case ValueKind::Float: return *TryGet<float>();
        case ValueKind::Double: return *TryGet<double>();
        default: return 0;
    }
}

void Value::ThrowNotText() { throw std::bad_variant_access(); }

// Numbers are not converted across kinds, so an Int32 1 and an Int64 1 differ. Floating kinds
// follow the language's own comparison: a NaN is unequal even to itself, and 0.0 equals -0.0.
bool operator==(const Value& a, const Value& b) noexcept {
    if (a.kind_ != b.kind_) return false;
    switch (a.kind_) {
        case ValueKind::Null: return true;
        case ValueKind::Bool: return a.At<bool>() == b.At<bool>();
        case ValueKind::Int32: return a.At<std::int32_t>() == b.At<std::int32_t>();
        case ValueKind::UInt32: return a.At<std::uint32_t>() == b.At<std::uint32_t>();
        case ValueKind::Int64: return a.At<std::int64_t>() == b.At<std::int64_t>();
        case ValueKind::UInt64: return a.At<std::uint64_t>() == b.At<std::uint64_t>();
        case ValueKind::Float: return a.At<float>() == b.At<float>();
        case ValueKind::Double: return a.At<double>() == b.At<double>();
        case ValueKind::String:
            return std::string_view(a.Text()) == std::string_view(b.Text());
        // Compares the shared pointers, so two separate objects with the same members are unequal
        // here; DeepEquals looks inside.
        case ValueKind::Object: return a.At<JsonObjectPtr>() == b.At<JsonObjectPtr>();
        case ValueKind::Array: return a.At<JsonArrayPtr>() == b.At<JsonArrayPtr>();
        case ValueKind::Record: return a.At<RecordPtr>() == b.At<RecordPtr>();
    }
    return false;
}

namespace detail {

// The count starts at 1, and that share belongs to the caller, who gives it up through Release. A
// 30-byte text takes the header plus 31 bytes, the last for the NUL.
TextBlock* TextBlock::Make(std::string_view text) {
    auto* block = static_cast<TextBlock*>(JsonAllocate(BytesFor(text.size())));
    new (&block->refs) std::atomic<std::size_t>(1);
    block->size = text.size();
    char* data = block->Data();
    std::memcpy(data, text.data(), text.size());
    data[text.size()] = 0;
    return block;
}

void TextBlock::Free(TextBlock* block) noexcept {
    // The size is read while the block still exists, and gives the same byte count Make asked for
    // because the text never changes.
    const std::size_t bytes = BytesFor(block->size);
    block->refs.~atomic();
    JsonDeallocate(block, bytes);
}

}  // namespace detail

bool DeepEquals(const Value& a, const Value& b) {
    if (a.Kind() != b.Kind()) return false;
    if (auto* oa = a.ObjectPtr()) {
        auto* ob = b.ObjectPtr();
        // A shared container equals itself without a walk, even when it holds a NaN that would
        // fail the comparison by value.
        if (oa == ob) return true;
        if (oa->Count() != ob->Count()) return false;
        // The counts match by now, so ib cannot run past the end while the loop walks oa.
        auto ib = ob->begin();
        for (const auto& [key, value] : *oa) {
            // Members are paired by position, so order matters: {"a":1,"b":2} and {"b":2,"a":1}
            // are not equal.
            if (key != ib->first || !DeepEquals(value, ib->second)) return false;
            ++ib;
        }
        return true;
    }
    if (auto* aa = a.ArrayPtr()) {
        auto* ab = b.ArrayPtr();
        if (aa == ab) return true;
        if (aa->Count() != ab->Count()) return false;
        for (std::size_t i = 0; i < aa->Count(); ++i)
            if (!DeepEquals((*aa)[i], (*ab)[i])) return false;
        return true;
    }
    return a == b;
}

// ---- JsonObject -------------------------------------------------------------------------------

namespace {
// Member names are short: a word-at-a-time multiply-mix hash is enough and much cheaper than a
// general-purpose byte hash. The last word is read ending at the name's last byte (overlapping the
// one before), and names under 8 bytes are read in at most two loads, so no name takes a loop of
// single bytes.
inline std::uint64_t Mix(std::uint64_t h, std::uint64_t w) noexcept {
    h = (h ^ w) * 0x9E3779B97F4A7C15ull;
    // Multiplication carries changes towards the high bits; the shift brings some of them back
    // down, where the slot mask looks.
    return h ^ (h >> 29);
}

inline std::size_t HashKey(std::string_view key) noexcept {
    const char* p = key.data();
    const std::size_t n = key.size();
    // Starting from the length keeps apart names that load the same bytes: "a" and "aa" both give
    // three times 'a' in the shortest branch.
    std::uint64_t h = n * 0x9E3779B97F4A7C15ull;
    if (n >= 8) {
        // For 20 bytes the loop loads at 0 and 8, then the final load covers 12 to 19. For exactly
        // 8 bytes the loop is skipped and the final load takes the whole name.
        const char* const last = p + n - 8;
        for (; p < last; p += 8) {
            std::uint64_t w;
            std::memcpy(&w, p, 8);
            h = Mix(h, w);
        }
        std::uint64_t w;
        std::memcpy(&w, last, 8);
        h = Mix(h, w);
    } else if (n >= 4) {
        // The two loads overlap below 8 bytes: a 5-byte name gives bytes 0-3 and 1-4.
        std::uint32_t a, b;
        std::memcpy(&a, p, 4);
        std::memcpy(&b, p + n - 4, 4);
        h = Mix(h, (std::uint64_t{a} << 32) | b);
    } else if (n > 0) {
        // These three positions cover each byte of a name of 1 to 3 bytes; with 2 bytes, the
        // second is read twice.
        const auto a = static_cast<unsigned char>(p[0]);
        const auto b = static_cast<unsigned char>(p[n / 2]);
        const auto c = static_cast<unsigned char>(p[n - 1]);
        h = Mix(h, (std::uint64_t{a} << 16) | (std::uint64_t{b} << 8) | c);
    }
    return static_cast<std::size_t>(h ^ (h >> 32));
}
}  // namespace

namespace {
// How many elements ahead of the one being freed a container asks for the next blocks.
constexpr std::size_t kFreeAhead = 4;
}  // namespace

JsonObject::~JsonObject() {
    // The hook only gives prefetch hints and changes no member. Clear() frees members without it.
    members_.clear(kFreeAhead, [](const Member& m) noexcept {
        // A long name lives in a text block that letting go of it writes to.
        if (m.first.InBlock()) __builtin_prefetch(m.first.data(), 1);
        m.second.PrefetchHeld();
    });
}

std::ptrdiff_t JsonObject::Lookup(std::string_view key) const noexcept {
    if (index_.empty()) {
        const std::size_t n = members_.size();
        for (std::size_t i = 0; i < n; ++i) {
            const JsonKey& k = members_[i].first;
            if (k.size() == key.size() && std::memcmp(k.data(), key.data(), key.size()) == 0)
                return static_cast<std::ptrdiff_t>(i);
        }
        return -1;
    }
    // The capacity is a power of two, so the mask wraps a probe around the table. At least half of
    // the slots stay empty, which guarantees that a search for an absent name meets a 0 and ends.
    const std::size_t mask = index_.size() - 1;
    for (std::size_t slot = HashKey(key) & mask;; slot = (slot + 1) & mask) {
        std::uint32_t entry = index_[slot];
        if (entry == 0) return -1;
        if (members_[entry - 1].first == key) return static_cast<std::ptrdiff_t>(entry - 1);
    }
}

// Expects a name that is not indexed yet and a table with a free slot; it checks neither. The
// member must already be in members_, since its name is read from there.
void JsonObject::IndexInsert(std::uint32_t position) {
    const std::size_t mask = index_.size() - 1;
    std::size_t slot = HashKey(members_[position].first) & mask;
    while (index_[slot] != 0) slot = (slot + 1) & mask;
    index_[slot] = position + 1;
}

void JsonObject::RebuildIndex() {
    // Below the threshold the index stays empty, which is what sends Lookup back to scanning.
    index_.clear();
    if (members_.size() < kIndexThreshold) return;
    // Doubling from 32 keeps a power of two with room for twice the members: 16 members fit in 32
    // slots, 17 need 64.
    std::size_t capacity = 32;
    while (capacity < members_.size() * 2) capacity *= 2;
    index_.assign(capacity, 0);
    for (std::uint32_t i = 0; i < members_.size(); ++i) IndexInsert(i);
}

// The pointer leads into members_, so use it before the next call that adds or removes a member.
const Value* JsonObject::Find(std::string_view key) const noexcept {
    auto i = Lookup(key);
    return i < 0 ? nullptr : &members_[static_cast<std::size_t>(i)].second;
}

Value* JsonObject::Find(std::string_view key) noexcept {
    auto i = Lookup(key);
    return i < 0 ? nullptr : &members_[static_cast<std::size_t>(i)].second;
}

// An absent member and one holding null look alike here; Find tells them apart. A container comes
// back as a shared reference, so changes made through it show in this object.
Value JsonObject::Get(std::string_view key) const {
    const Value* v = Find(key);
    return v ? *v : Value();
}

std::ptrdiff_t JsonObject::IndexOf(std::string_view key) const noexcept { return Lookup(key); }

// Taking the value by value lets a caller pass one of this object's own members, as the copy
// exists before anything is replaced or appended.
Value& JsonObject::Set(std::string_view key, Value value) {
    if (Value* existing = Find(key)) {
        *existing = std::move(value);
        return *existing;
    }
    return Append(JsonKey(key), std::move(value));
}

Value& JsonObject::Set(const JsonKey& key, Value value) {
    if (Value* existing = Find(key)) {
        *existing = std::move(value);
        return *existing;
    }
    return Append(JsonKey(key), std::move(value));
}

// The name must be absent, which both Set overloads check first; a second member of the same name
// would be hidden behind the first.
Value& JsonObject::Append(JsonKey&& key, Value value) {
    members_.emplace_back(std::move(key), std::move(value));
    // The 12th member creates an index of 32 slots, members 13 to 16 are inserted singly, and the
    // 17th makes 34 > 32 and rebuilds at 64. A rebuild already includes the new member.
    if (!index_.empty()) {
        if (members_.size() * 2 > index_.size())
            RebuildIndex();
        else
            IndexInsert(static_cast<std::uint32_t>(members_.size() - 1));
    } else if (members_.size() >= kIndexThreshold) {
        RebuildIndex();
    }
    return members_.back().second;
}

namespace {
// A cheap sign of a name, one of 64 bits: names with different signs differ.
inline std::uint64_t NameSign(std::string_view key) noexcept {
    // "id" gives 2 * 7 + 100 = 114, so bit 50. "ad" gives the same bit, so a shared sign still
    // needs a comparison of the names. The empty name gets bit 0.
    const unsigned c = key.empty() ? 0u : static_cast<unsigned char>(key.back());
    return std::uint64_t{1} << ((key.size() * 7 + c) & 63);
}
}  // namespace

// The caller keeps the pending array itself, whose entries are left moved from. Positions are
// counted from 0, which is why the object has to start empty.
void JsonObject::AdoptMembers(PendingMember* first, PendingMember* last) {
    const auto n = static_cast<std::size_t>(last - first);
    members_.reserve(n);
    if (n < kIndexThreshold) {
        // Small: a repeated name is found by a scan of the members taken so far, skipped when no
        // earlier name has the same sign.
        std::uint64_t signs = 0;
        for (; first != last; ++first) {
            const JsonKey& key = first->first;
            const std::uint64_t sign = NameSign(key);
            Member* repeated = nullptr;
            if (signs & sign) {
                for (Member& m : members_) {
                    if (m.first == key) {
                        repeated = &m;
                        break;
                    }
                }
            }
            signs |= sign;
            // Parsing a:1, b:2, a:3 leaves a:3, b:2.
            if (repeated)
                repeated->second = std::move(first->second);
            else
                members_.emplace_back(std::move(first->first), std::move(first->second));
        }
        return;
    }
    // Large: append everything, then build the index once, folding repeated names as it goes.
    for (; first != last; ++first)
        members_.emplace_back(std::move(first->first), std::move(first->second));
    std::size_t capacity = 32;
    while (capacity < n * 2) capacity *= 2;
    index_.assign(capacity, 0);
    const std::size_t mask = capacity - 1;
    bool repeated = false;
    std::vector<bool> dropped;
    for (std::uint32_t i = 0; i < n; ++i) {
        std::size_t slot = HashKey(members_[i].first) & mask;
        // Stops at a free slot or at the first member of the same name; only first occurrences
        // ever enter the index.
        while (index_[slot] != 0 && members_[index_[slot] - 1].first != members_[i].first)
            slot = (slot + 1) & mask;
        if (index_[slot] == 0) {
            index_[slot] = i + 1;
            continue;
        }
        // The later value lands in the first occurrence, so with three repeats the third one wins.
        members_[index_[slot] - 1].second = std::move(members_[i].second);
        // The marks are allocated at the first repeat, so input without repeats pays nothing for
        // them.
        if (!repeated) dropped.assign(n, false);
        repeated = true;
        dropped[i] = true;
    }
    if (!repeated) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (dropped[i]) continue;
        // kept never exceeds i, so a move only overwrites a member already moved down or dropped.
        // The test avoids moving a member onto itself.
        if (kept != i) members_[kept] = std::move(members_[i]);
        ++kept;
    }
    members_.truncate(kept);
    // Closing the gaps changed positions, so the old entries are stale. Twelve parsed members with
    // one repeat leave 11, and the index disappears.
    RebuildIndex();
}

bool JsonObject::Remove(std::string_view key) {
    auto i = Lookup(key);
    if (i < 0) return false;
    members_.erase(members_.begin() + i);
    // Members after the removed one have shifted down by one, so their entries would point one too
    // far.
    if (!index_.empty()) RebuildIndex();
    return true;
}

void JsonObject::Clear() noexcept {
    members_.clear();
    // Entries left behind would refer to members that are gone.
    index_.clear();
}

// ---- JsonArray --------------------------------------------------------------------------------

JsonArray::~JsonArray() {
    // The hook does nothing for numbers, booleans, records and short text.
    items_.clear(kFreeAhead, [](const Value& v) noexcept { v.PrefetchHeld(); });
}

void JsonArray::Insert(std::size_t i, Value value) {
    // An index equal to the count is allowed and appends. The check precedes the iterator
    // arithmetic, which must not go past the end.
    if (i > items_.size()) throw std::out_of_range("Index was out of range.");
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(i), std::move(value));
}

void JsonArray::RemoveAt(std::size_t i) {
    // Unlike Insert, the index must name an existing item, so an empty array throws for any index.
    if (i >= items_.size()) throw std::out_of_range("Index was out of range.");
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
}

}  // namespace dova
