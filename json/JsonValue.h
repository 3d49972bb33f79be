#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <optional>
#include <initializer_list>
#include <iterator>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <new>
#include <variant>
#include <vector>

#include "json/JsonAllocator.h"
#include "json/JsonKey.h"
#include "json/JsonStorage.h"
#include "json/JsonText.h"

namespace dova {

class JsonObject;
class JsonArray;
class Value;
using JsonObjectPtr = std::shared_ptr<JsonObject>;
using JsonArrayPtr = std::shared_ptr<JsonArray>;

/// Base of the program records that client code keeps as values beside JSON data: operation
/// records, vectors, callbacks. Records are held by reference, like JSON containers.
class Record {
public:
    virtual ~Record() = default;
    /// The record's name in error messages and logs.
    virtual std::string TypeName() const { return "Record"; }
    /// What the JSON writer writes for this record; null unless the record says otherwise.
    virtual Value ToJson() const;
};
using RecordPtr = std::shared_ptr<Record>;

/// The kinds a value can hold. JSON text only ever yields Null, Bool, Int64, Double, String,
/// Object and Array; the client itself also stores the other numeric kinds and records.
enum class ValueKind : std::uint8_t {
    Null,
    Bool,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Float,
    Double,
    String,
    Object,
    Array,
    Record
};

/// Name of a kind, as error messages write it ("Int64", "String", ...).
const char* KindName(ValueKind kind);

/// Any value of the client: JSON data, a number of any width, or a program record.
/// Containers and records are shared: copying a Value copies the reference, never the container.
/// Text is immutable: short text sits inside the value, longer text in a block that copies share.
/// Enumeration values are stored as numbers of their underlying integer kind.
class Value {
public:
    /// Texts up to this many bytes sit inside the value.
    static constexpr std::size_t kInlineText = 21;

    Value() noexcept : kind_(ValueKind::Null) {}
    Value(std::nullptr_t) noexcept : Value() {}
    Value(bool v) noexcept : kind_(ValueKind::Bool) { Put(v); }
    Value(std::int32_t v) noexcept : kind_(ValueKind::Int32) { Put(v); }
    Value(std::uint32_t v) noexcept : kind_(ValueKind::UInt32) { Put(v); }
    Value(long v) noexcept : kind_(ValueKind::Int64) { Put(static_cast<std::int64_t>(v)); }
    Value(long long v) noexcept : kind_(ValueKind::Int64) { Put(static_cast<std::int64_t>(v)); }
    Value(unsigned long v) noexcept : kind_(ValueKind::UInt64) {
        Put(static_cast<std::uint64_t>(v));
    }
    Value(unsigned long long v) noexcept : kind_(ValueKind::UInt64) {
        Put(static_cast<std::uint64_t>(v));
    }
    Value(std::int16_t v) noexcept : Value(static_cast<std::int32_t>(v)) {}
    Value(std::uint16_t v) noexcept : Value(static_cast<std::int32_t>(v)) {}
    Value(std::int8_t v) noexcept : Value(static_cast<std::int32_t>(v)) {}
    Value(std::uint8_t v) noexcept : Value(static_cast<std::int32_t>(v)) {}
    Value(float v) noexcept : kind_(ValueKind::Float) { Put(v); }
    Value(double v) noexcept : kind_(ValueKind::Double) { Put(v); }
    Value(std::string_view v) : kind_(ValueKind::String) {
        if (v.size() <= kInlineText) {
            std::memcpy(bytes_, v.data(), v.size());
            bytes_[v.size()] = 0;
            small_ = static_cast<std::uint8_t>(v.size());
        } else {
            Put(detail::TextBlock::Make(v));
            small_ = kBlockText;
        }
    }
    Value(const std::string& v) : Value(std::string_view(v)) {}
    Value(const char* v) : Value(std::string_view(v)) {}
    Value(JsonText v) : Value(static_cast<std::string_view>(v)) {}
    /// A member's name as text; a long name's block is shared, not copied.
    Value(const JsonKey& v) noexcept : kind_(ValueKind::String) {
        if (v.InBlock()) {
            detail::TextBlock* block = v.Block();
            detail::TextBlock::Share(block);
            Put(block);
            small_ = kBlockText;
        } else {
            std::memcpy(bytes_, v.rep_.bytes, sizeof bytes_);
            small_ = v.rep_.small;
        }
    }
    Value(JsonObjectPtr v) noexcept : kind_(v ? ValueKind::Object : ValueKind::Null) {
        if (v) new (bytes_) JsonObjectPtr(std::move(v));
    }
    Value(JsonArrayPtr v) noexcept : kind_(v ? ValueKind::Array : ValueKind::Null) {
        if (v) new (bytes_) JsonArrayPtr(std::move(v));
    }
    template <class R>
        requires std::is_base_of_v<Record, R>
    Value(std::shared_ptr<R> v) noexcept : kind_(v ? ValueKind::Record : ValueKind::Null) {
        if (v) new (bytes_) RecordPtr(std::move(v));
    }
    template <class E>
        requires std::is_enum_v<E>
    Value(E e) noexcept : Value(static_cast<std::underlying_type_t<E>>(e)) {}

    Value(const Value& other) : kind_(other.kind_) { CopyFrom(other); }
    Value(Value&& other) noexcept : kind_(other.kind_) { MoveFrom(std::move(other)); }
    Value& operator=(const Value& other) {
        if (this != &other) {
            Value copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    Value& operator=(Value&& other) noexcept {
        if (this == &other) return *this;
        if (kind_ < ValueKind::Object) {  // holds nothing that other could live in
            Destroy();
            kind_ = other.kind_;
            MoveFrom(std::move(other));
        } else {
            // other may live inside what this value holds: take it out before letting go.
            Value taken(std::move(other));
            Destroy();
            kind_ = taken.kind_;
            MoveFrom(std::move(taken));
        }
        return *this;
    }
    ~Value() { Destroy(); }

    ValueKind Kind() const noexcept { return kind_; }
    bool IsNull() const noexcept { return kind_ == ValueKind::Null; }
    bool IsBool() const noexcept { return kind_ == ValueKind::Bool; }
    bool IsString() const noexcept { return kind_ == ValueKind::String; }
    bool IsObject() const noexcept { return kind_ == ValueKind::Object; }
    bool IsArray() const noexcept { return kind_ == ValueKind::Array; }
    bool IsContainer() const noexcept { return IsObject() || IsArray(); }
    bool IsRecord() const noexcept { return kind_ == ValueKind::Record; }
    /// True for every integer and floating kind; false for bool, text, containers and records.
    bool IsNumber() const noexcept {
        return kind_ >= ValueKind::Int32 && kind_ <= ValueKind::Double;
    }
    bool IsInteger() const noexcept {
        return kind_ >= ValueKind::Int32 && kind_ <= ValueKind::UInt64;
    }

    /// The value when it is exactly of kind T (bool, std::int32_t, std::uint32_t, std::int64_t,
    /// std::uint64_t, float, double, JsonObjectPtr, JsonArrayPtr, RecordPtr); text is read with
    /// `AsString()` or `TryGetString()`.
    template <class T>
    const T* TryGet() const noexcept {
        return const_cast<Value*>(this)->TryGet<T>();
    }
    template <class T>
    T* TryGet() noexcept {
        if constexpr (std::is_same_v<T, bool>) return Is(ValueKind::Bool) ? &At<bool>() : nullptr;
        else if constexpr (std::is_same_v<T, std::int32_t>)
            return Is(ValueKind::Int32) ? &At<std::int32_t>() : nullptr;
        else if constexpr (std::is_same_v<T, std::uint32_t>)
            return Is(ValueKind::UInt32) ? &At<std::uint32_t>() : nullptr;
        else if constexpr (std::is_same_v<T, std::int64_t>)
            return Is(ValueKind::Int64) ? &At<std::int64_t>() : nullptr;
        else if constexpr (std::is_same_v<T, std::uint64_t>)
            return Is(ValueKind::UInt64) ? &At<std::uint64_t>() : nullptr;
        else if constexpr (std::is_same_v<T, float>)
            return Is(ValueKind::Float) ? &At<float>() : nullptr;
        else if constexpr (std::is_same_v<T, double>)
            return Is(ValueKind::Double) ? &At<double>() : nullptr;
        else if constexpr (std::is_same_v<T, JsonObjectPtr>)
            return Is(ValueKind::Object) ? &At<JsonObjectPtr>() : nullptr;
        else if constexpr (std::is_same_v<T, JsonArrayPtr>)
            return Is(ValueKind::Array) ? &At<JsonArrayPtr>() : nullptr;
        else if constexpr (std::is_same_v<T, RecordPtr>)
            return Is(ValueKind::Record) ? &At<RecordPtr>() : nullptr;
        else
            static_assert(sizeof(T) == 0, "not a kind a Value holds");
    }

    /// The text; throws std::bad_variant_access when the value is not text. The view lives as
    /// long as this value stays unchanged; its bytes are followed by a NUL and at least 16 of them
    /// can be read.
    JsonText AsString() const {
        if (kind_ != ValueKind::String) ThrowNotText();
        return Text();
    }
    /// The text, or nothing when the value is not text.
    std::optional<JsonText> TryGetString() const noexcept {
        if (kind_ != ValueKind::String) return std::nullopt;
        return Text();
    }
    /// The object, or null when the value is not an object.
    JsonObjectPtr AsObject() const noexcept { return IsObject() ? At<JsonObjectPtr>() : nullptr; }
    /// The array, or null when the value is not an array.
    JsonArrayPtr AsArray() const noexcept { return IsArray() ? At<JsonArrayPtr>() : nullptr; }
    /// Borrowed views of a container, or null.
    JsonObject* ObjectPtr() const noexcept {
        return IsObject() ? At<JsonObjectPtr>().get() : nullptr;
    }
    JsonArray* ArrayPtr() const noexcept { return IsArray() ? At<JsonArrayPtr>().get() : nullptr; }
    /// The record when it is an R (or derives from R), else null.
    template <class R>
    std::shared_ptr<R> AsRecord() const noexcept {
        if (IsRecord()) return std::dynamic_pointer_cast<R>(At<RecordPtr>());
        return nullptr;
    }

    /// The number as a double (0 when not a number); for tests and formatting.
    double NumberAsDouble() const noexcept;

    /// Same kind and same value; containers and records compare by identity.
    friend bool operator==(const Value& a, const Value& b) noexcept;

private:
    friend class JsonObject;
    friend class JsonArray;
    static constexpr std::uint8_t kBlockText = 0xFF;

    // Asks for the block this value holds (a text block, a container with its counts) to be
    // brought into the cache: freeing a large document otherwise waits on one miss per block.
    void PrefetchHeld() const noexcept {
        if (kind_ == ValueKind::String) {
            if (small_ == kBlockText) __builtin_prefetch(At<detail::TextBlock*>(), 1);
            return;
        }
        std::uintptr_t object;
        if (kind_ == ValueKind::Object)
            object = reinterpret_cast<std::uintptr_t>(At<JsonObjectPtr>().get());
        else if (kind_ == ValueKind::Array)
            object = reinterpret_cast<std::uintptr_t>(At<JsonArrayPtr>().get());
        else
            return;
        // Containers are made with their counts just before them, in the same block.
        __builtin_prefetch(reinterpret_cast<const void*>(object), 1);
        __builtin_prefetch(reinterpret_cast<const void*>(object - 32), 1);
    }

    bool Is(ValueKind kind) const noexcept { return kind_ == kind; }
    template <class T>
    T& At() noexcept {
        return *std::launder(reinterpret_cast<T*>(bytes_));
    }
    template <class T>
    const T& At() const noexcept {
        return *std::launder(reinterpret_cast<const T*>(bytes_));
    }
    template <class T>
    void Put(T v) noexcept {
        new (bytes_) T(v);
    }
    JsonText Text() const noexcept {
        if (small_ != kBlockText)
            return JsonText(reinterpret_cast<const char*>(bytes_), small_);
        detail::TextBlock* block = At<detail::TextBlock*>();
        return JsonText(block->Data(), block->size);
    }
    [[noreturn]] static void ThrowNotText();

    void Destroy() noexcept {
        if (kind_ < ValueKind::String) return;
        if (kind_ == ValueKind::String) {
            if (small_ == kBlockText) detail::TextBlock::Release(At<detail::TextBlock*>());
            return;
        }
        DestroyShared();
    }
    void DestroyShared() noexcept {
        switch (kind_) {
            case ValueKind::Object: At<JsonObjectPtr>().~shared_ptr(); break;
            case ValueKind::Array: At<JsonArrayPtr>().~shared_ptr(); break;
            case ValueKind::Record: At<RecordPtr>().~shared_ptr(); break;
            default: break;
        }
    }
#if defined(__GNUC__) && !defined(__clang__)
// Values move and copy all their bytes whatever their kind holds; the unused ones are left as they
// were made, and copying them is harmless.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#endif
    // kind_ is already set to other's kind; other is left null. Everything but the shared
    // pointers moves as plain bytes (a text block changes hands with its pointer).
    void MoveFrom(Value&& other) noexcept {
        if (kind_ < ValueKind::Object) {
            std::memcpy(bytes_, other.bytes_, sizeof bytes_);
            small_ = other.small_;
            other.kind_ = ValueKind::Null;
            return;
        }
        MoveShared(std::move(other));
    }
    void MoveShared(Value&& other) noexcept {
        switch (kind_) {
            case ValueKind::Object:
                new (bytes_) JsonObjectPtr(std::move(other.At<JsonObjectPtr>()));
                other.At<JsonObjectPtr>().~shared_ptr();
                break;
            case ValueKind::Array:
                new (bytes_) JsonArrayPtr(std::move(other.At<JsonArrayPtr>()));
                other.At<JsonArrayPtr>().~shared_ptr();
                break;
            case ValueKind::Record:
                new (bytes_) RecordPtr(std::move(other.At<RecordPtr>()));
                other.At<RecordPtr>().~shared_ptr();
                break;
            default: break;
        }
        other.kind_ = ValueKind::Null;
    }
    void CopyFrom(const Value& other) {
        if (kind_ < ValueKind::Object) {
            std::memcpy(bytes_, other.bytes_, sizeof bytes_);
            small_ = other.small_;
            if (kind_ == ValueKind::String && small_ == kBlockText)
                detail::TextBlock::Share(At<detail::TextBlock*>());
            return;
        }
        switch (kind_) {
            case ValueKind::Object: new (bytes_) JsonObjectPtr(other.At<JsonObjectPtr>()); break;
            case ValueKind::Array: new (bytes_) JsonArrayPtr(other.At<JsonArrayPtr>()); break;
            case ValueKind::Record: new (bytes_) RecordPtr(other.At<RecordPtr>()); break;
            default: break;
        }
    }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

    // Numbers, a text block's pointer or a shared pointer at the start; short text fills the
    // first kInlineText + 1 bytes (with its NUL), its length in small_.
    alignas(8) unsigned char bytes_[22];
    std::uint8_t small_ = 0;
    ValueKind kind_;
};
static_assert(sizeof(Value) == 24);
static_assert(Value::kInlineText == JsonKey::kInlineText);
static_assert(sizeof(JsonObjectPtr) <= 22 && sizeof(RecordPtr) <= 22);

/// Deep comparison: same kinds and values all the way down (numbers of different kinds differ;
/// records compare by identity).
bool DeepEquals(const Value& a, const Value& b);

namespace detail {
/// Where a container made by `RoomAllocator` finds the room after its own block.
struct Room {
    void* at = nullptr;
    std::size_t count = 0;
};

/// Allocates a shared container's block (control block and container) with `extra` bytes of room
/// after it, for the container's elements: a container made at its final size is one allocation.
template <class T>
struct RoomAllocator {
    using value_type = T;
    std::size_t extra;
    Room* room;  // told where the room starts; read only while the container is made

    RoomAllocator(std::size_t extraBytes, Room* r) noexcept : extra(extraBytes), room(r) {}
    template <class U>
    RoomAllocator(const RoomAllocator<U>& other) noexcept : extra(other.extra), room(other.room) {}
    T* allocate(std::size_t n) {
        const std::size_t head = HeadBytes(n);
        auto* block = static_cast<unsigned char*>(JsonAllocate(head + extra));
        room->at = block + head;
        return reinterpret_cast<T*>(block);
    }
    void deallocate(T* p, std::size_t n) noexcept { JsonDeallocate(p, HeadBytes(n) + extra); }
    template <class U>
    bool operator==(const RoomAllocator<U>& other) const noexcept {
        return extra == other.extra;
    }

private:
    static std::size_t HeadBytes(std::size_t n) noexcept {
        return (n * sizeof(T) + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
    }
};
}  // namespace detail

/// A JSON object: members keep their insertion order, setting an existing member keeps its
/// place, and lookups stay fast on large objects (an index is kept once the object grows).
class JsonObject {
public:
    using Member = std::pair<JsonKey, Value>;
    using Members = detail::JsonStorage<Member>;
    using const_iterator = Members::const_iterator;
    using iterator = Members::iterator;

    JsonObject() = default;
    ~JsonObject();
    /// An empty object whose first members go into the room made with it (see `Create(n)`).
    explicit JsonObject(const detail::Room& room) noexcept
        : members_(static_cast<Member*>(room.at), room.count) {}
    JsonObject(const JsonObject&) = delete;
    JsonObject& operator=(const JsonObject&) = delete;

    /// A new empty object.
    static JsonObjectPtr Create() {
        return std::allocate_shared<JsonObject>(detail::JsonAllocator<JsonObject>());
    }
    /// A new empty object with room for n members in its own block; it grows past them as any
    /// object does.
    static JsonObjectPtr Create(std::size_t n) {
        if (n == 0) return Create();
        detail::Room room{nullptr, n};
        return std::allocate_shared<JsonObject>(
            detail::RoomAllocator<JsonObject>(n * sizeof(Member), &room), room);
    }

    std::size_t Count() const noexcept { return members_.size(); }
    bool Empty() const noexcept { return members_.empty(); }
    void Reserve(std::size_t n) { members_.reserve(n); }

    /// The member's value, or null when there is no such member.
    const Value* Find(std::string_view key) const noexcept;
    Value* Find(std::string_view key) noexcept;
    bool Contains(std::string_view key) const noexcept { return Find(key) != nullptr; }
    /// The member's value, or a null value when absent.
    Value Get(std::string_view key) const;
    /// Position of a member in the key order, or -1.
    std::ptrdiff_t IndexOf(std::string_view key) const noexcept;

    /// Replaces the value of an existing member in place, or appends a new member.
    Value& Set(std::string_view key, Value value);
    Value& Set(const char* key, Value value) { return Set(std::string_view(key), std::move(value)); }
    Value& Set(const std::string& key, Value value) {
        return Set(std::string_view(key), std::move(value));
    }
    /// A name taken from another member shares its text.
    Value& Set(const JsonKey& key, Value value);
    /// A parsed member: its name and its value.
    using PendingMember = std::pair<JsonKey, Value>;
    /// Appends parsed members in order, taking their names and values; a repeated name keeps its
    /// first place and its last value. The object must be empty.
    void AdoptMembers(PendingMember* first, PendingMember* last);
    /// Removes a member; true when it was there.
    bool Remove(std::string_view key);
    void Clear() noexcept;

    const Member& At(std::size_t i) const { return members_.at(i); }
    const_iterator begin() const noexcept { return members_.begin(); }
    const_iterator end() const noexcept { return members_.end(); }
    /// Member values may be changed through these; keys may not.
    iterator begin() noexcept { return members_.begin(); }
    iterator end() noexcept { return members_.end(); }

private:
    static constexpr std::size_t kIndexThreshold = 12;
    Value& Append(JsonKey&& key, Value value);
    void IndexInsert(std::uint32_t position);
    void RebuildIndex();
    std::ptrdiff_t Lookup(std::string_view key) const noexcept;

    Members members_;
    std::vector<std::uint32_t, detail::JsonAllocator<std::uint32_t>> index_;  // open addressing, slot holds position + 1; empty when small
};

/// A JSON array: a list from index 0.
class JsonArray {
public:
    using Items = detail::JsonStorage<Value>;
    using const_iterator = Items::const_iterator;
    using iterator = Items::iterator;

    JsonArray() = default;
    ~JsonArray();
    JsonArray(const JsonArray&) = delete;
    JsonArray& operator=(const JsonArray&) = delete;
    explicit JsonArray(Items items) : items_(std::move(items)) {}
    JsonArray(std::initializer_list<Value> items) : items_(items) {}
    /// An empty array whose first items go into the room made with it.
    explicit JsonArray(const detail::Room& room) noexcept
        : items_(static_cast<Value*>(room.at), room.count) {}
    /// The items [first, last) in the room made with the array.
    template <class It>
    JsonArray(const detail::Room& room, It first, It last) : JsonArray(room) {
        for (; first != last; ++first) items_.emplace_back(*first);
    }

    static JsonArrayPtr Create() {
        return std::allocate_shared<JsonArray>(detail::JsonAllocator<JsonArray>());
    }
    /// A new array holding the given items.
    static JsonArrayPtr Create(Items items) {
        return std::allocate_shared<JsonArray>(detail::JsonAllocator<JsonArray>(), std::move(items));
    }
    static JsonArrayPtr Create(std::initializer_list<Value> items) {
        return Create(items.begin(), items.end());
    }
    /// A new array holding the items [first, last), in one block with them when their count is
    /// known beforehand.
    template <class It>
    static JsonArrayPtr Create(It first, It last) {
        if constexpr (std::is_base_of_v<std::forward_iterator_tag,
                                        typename std::iterator_traits<It>::iterator_category>) {
            const auto n = static_cast<std::size_t>(std::distance(first, last));
            if (n == 0) return Create();
            detail::Room room{nullptr, n};
            return std::allocate_shared<JsonArray>(
                detail::RoomAllocator<JsonArray>(n * sizeof(Value), &room), room, first, last);
        } else {
            return Create(Items(first, last));
        }
    }

    std::size_t Count() const noexcept { return items_.size(); }
    bool Empty() const noexcept { return items_.empty(); }
    void Reserve(std::size_t n) { items_.reserve(n); }

    /// Bounds-checked access; throws std::out_of_range.
    const Value& At(std::size_t i) const { return items_.at(i); }
    Value& At(std::size_t i) { return items_.at(i); }
    const Value& operator[](std::size_t i) const noexcept { return items_[i]; }
    Value& operator[](std::size_t i) noexcept { return items_[i]; }

    Value& Add(Value value) { return items_.emplace_back(std::move(value)); }
    void Insert(std::size_t i, Value value);
    /// Removes the item at i, the later items moving down; throws std::out_of_range.
    void RemoveAt(std::size_t i);
    void Clear() noexcept { items_.clear(); }

    const_iterator begin() const noexcept { return items_.begin(); }
    const_iterator end() const noexcept { return items_.end(); }
    iterator begin() noexcept { return items_.begin(); }
    iterator end() noexcept { return items_.end(); }
    const Items& List() const noexcept { return items_; }

private:
    Items items_;
};

}  // namespace dova
