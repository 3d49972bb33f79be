#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <new>
#include <variant>
#include <vector>

#include "json/JsonAllocator.h"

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
/// Enumeration values are stored as numbers of their underlying integer kind.
class Value {
public:
    Value() noexcept : kind_(ValueKind::Null) {}
    Value(std::nullptr_t) noexcept : Value() {}
    Value(bool v) noexcept : kind_(ValueKind::Bool) { u_.b = v; }
    Value(std::int32_t v) noexcept : kind_(ValueKind::Int32) { u_.i32 = v; }
    Value(std::uint32_t v) noexcept : kind_(ValueKind::UInt32) { u_.u32 = v; }
    Value(long v) noexcept : kind_(ValueKind::Int64) { u_.i64 = v; }
    Value(long long v) noexcept : kind_(ValueKind::Int64) { u_.i64 = v; }
    Value(unsigned long v) noexcept : kind_(ValueKind::UInt64) { u_.u64 = v; }
    Value(unsigned long long v) noexcept : kind_(ValueKind::UInt64) { u_.u64 = v; }
    Value(std::int16_t v) noexcept : Value(static_cast<std::int32_t>(v)) {}
    Value(std::uint16_t v) noexcept : Value(static_cast<std::int32_t>(v)) {}
    Value(std::int8_t v) noexcept : Value(static_cast<std::int32_t>(v)) {}
    Value(std::uint8_t v) noexcept : Value(static_cast<std::int32_t>(v)) {}
    Value(float v) noexcept : kind_(ValueKind::Float) { u_.f = v; }
    Value(double v) noexcept : kind_(ValueKind::Double) { u_.d = v; }
    Value(std::string v) noexcept : kind_(ValueKind::String) {
        new (&u_.s) std::string(std::move(v));
    }
    Value(std::string_view v) : Value(std::string(v)) {}
    Value(const char* v) : Value(std::string(v)) {}
    Value(JsonObjectPtr v) noexcept : kind_(v ? ValueKind::Object : ValueKind::Null) {
        if (v) new (&u_.o) JsonObjectPtr(std::move(v));
    }
    Value(JsonArrayPtr v) noexcept : kind_(v ? ValueKind::Array : ValueKind::Null) {
        if (v) new (&u_.a) JsonArrayPtr(std::move(v));
    }
    template <class R>
        requires std::is_base_of_v<Record, R>
    Value(std::shared_ptr<R> v) noexcept : kind_(v ? ValueKind::Record : ValueKind::Null) {
        if (v) new (&u_.r) RecordPtr(std::move(v));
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
        if (kind_ < ValueKind::String) {  // holds nothing that other could live in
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
    /// std::uint64_t, float, double, std::string, JsonObjectPtr, JsonArrayPtr, RecordPtr).
    template <class T>
    const T* TryGet() const noexcept {
        return const_cast<Value*>(this)->TryGet<T>();
    }
    template <class T>
    T* TryGet() noexcept {
        if constexpr (std::is_same_v<T, bool>) return kind_ == ValueKind::Bool ? &u_.b : nullptr;
        else if constexpr (std::is_same_v<T, std::int32_t>)
            return kind_ == ValueKind::Int32 ? &u_.i32 : nullptr;
        else if constexpr (std::is_same_v<T, std::uint32_t>)
            return kind_ == ValueKind::UInt32 ? &u_.u32 : nullptr;
        else if constexpr (std::is_same_v<T, std::int64_t>)
            return kind_ == ValueKind::Int64 ? &u_.i64 : nullptr;
        else if constexpr (std::is_same_v<T, std::uint64_t>)
            return kind_ == ValueKind::UInt64 ? &u_.u64 : nullptr;
        else if constexpr (std::is_same_v<T, float>)
            return kind_ == ValueKind::Float ? &u_.f : nullptr;
        else if constexpr (std::is_same_v<T, double>)
            return kind_ == ValueKind::Double ? &u_.d : nullptr;
        else if constexpr (std::is_same_v<T, std::string>)
            return kind_ == ValueKind::String ? &u_.s : nullptr;
        else if constexpr (std::is_same_v<T, JsonObjectPtr>)
            return kind_ == ValueKind::Object ? &u_.o : nullptr;
        else if constexpr (std::is_same_v<T, JsonArrayPtr>)
            return kind_ == ValueKind::Array ? &u_.a : nullptr;
        else if constexpr (std::is_same_v<T, RecordPtr>)
            return kind_ == ValueKind::Record ? &u_.r : nullptr;
        else
            static_assert(sizeof(T) == 0, "not a kind a Value holds");
    }

    /// The text; throws std::bad_variant_access when the value is not text.
    const std::string& AsString() const;
    /// The object, or null when the value is not an object.
    JsonObjectPtr AsObject() const noexcept { return IsObject() ? u_.o : nullptr; }
    /// The array, or null when the value is not an array.
    JsonArrayPtr AsArray() const noexcept { return IsArray() ? u_.a : nullptr; }
    /// Borrowed views of a container, or null.
    JsonObject* ObjectPtr() const noexcept { return IsObject() ? u_.o.get() : nullptr; }
    JsonArray* ArrayPtr() const noexcept { return IsArray() ? u_.a.get() : nullptr; }
    /// The record when it is an R (or derives from R), else null.
    template <class R>
    std::shared_ptr<R> AsRecord() const noexcept {
        if (IsRecord()) return std::dynamic_pointer_cast<R>(u_.r);
        return nullptr;
    }

    /// The number as a double (0 when not a number); for tests and formatting.
    double NumberAsDouble() const noexcept;

    /// Same kind and same value; containers and records compare by identity.
    friend bool operator==(const Value& a, const Value& b) noexcept;

private:
    void Destroy() noexcept {
        if (kind_ < ValueKind::String) return;
        DestroySlow();
    }
    void DestroySlow() noexcept {
        switch (kind_) {
            case ValueKind::String: u_.s.~basic_string(); break;
            case ValueKind::Object: u_.o.~shared_ptr(); break;
            case ValueKind::Array: u_.a.~shared_ptr(); break;
            case ValueKind::Record: u_.r.~shared_ptr(); break;
            default: break;
        }
    }
    // kind_ is already set to other's kind; other is left null.
    void MoveFrom(Value&& other) noexcept {
        if (kind_ < ValueKind::String) {
            u_.u64 = other.u_.u64;
            other.kind_ = ValueKind::Null;
            return;
        }
        MoveFromSlow(std::move(other));
    }
    void MoveFromSlow(Value&& other) noexcept {
        switch (kind_) {
            case ValueKind::String:
                new (&u_.s) std::string(std::move(other.u_.s));
                other.u_.s.~basic_string();
                break;
            case ValueKind::Object:
                new (&u_.o) JsonObjectPtr(std::move(other.u_.o));
                other.u_.o.~shared_ptr();
                break;
            case ValueKind::Array:
                new (&u_.a) JsonArrayPtr(std::move(other.u_.a));
                other.u_.a.~shared_ptr();
                break;
            case ValueKind::Record:
                new (&u_.r) RecordPtr(std::move(other.u_.r));
                other.u_.r.~shared_ptr();
                break;
            default: u_.u64 = other.u_.u64; break;
        }
        other.kind_ = ValueKind::Null;
    }
    void CopyFrom(const Value& other) {
        switch (kind_) {
            case ValueKind::String: new (&u_.s) std::string(other.u_.s); break;
            case ValueKind::Object: new (&u_.o) JsonObjectPtr(other.u_.o); break;
            case ValueKind::Array: new (&u_.a) JsonArrayPtr(other.u_.a); break;
            case ValueKind::Record: new (&u_.r) RecordPtr(other.u_.r); break;
            default: u_.u64 = other.u_.u64; break;
        }
    }

    union Storage {
        Storage() noexcept : u64(0) {}
        ~Storage() {}
        bool b;
        std::int32_t i32;
        std::uint32_t u32;
        std::int64_t i64;
        std::uint64_t u64;
        float f;
        double d;
        std::string s;
        JsonObjectPtr o;
        JsonArrayPtr a;
        RecordPtr r;
    } u_;
    ValueKind kind_;
};

/// Deep comparison: same kinds and values all the way down (numbers of different kinds differ;
/// records compare by identity).
bool DeepEquals(const Value& a, const Value& b);

/// A JSON object: members keep their insertion order, setting an existing member keeps its
/// place, and lookups stay fast on large objects (an index is kept once the object grows).
class JsonObject {
public:
    using Member = std::pair<std::string, Value>;
    using Members = std::vector<Member, detail::PoolAllocator<Member>>;
    using const_iterator = Members::const_iterator;
    using iterator = Members::iterator;

    JsonObject() = default;
    JsonObject(const JsonObject&) = delete;
    JsonObject& operator=(const JsonObject&) = delete;

    /// A new empty object.
    static JsonObjectPtr Create() {
        return std::allocate_shared<JsonObject>(detail::PoolAllocator<JsonObject>());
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
    Value& Set(std::string&& key, Value value);
    Value& Set(const char* key, Value value) { return Set(std::string_view(key), std::move(value)); }
    Value& Set(const std::string& key, Value value) {
        return Set(std::string_view(key), std::move(value));
    }
    /// Appends parsed members in order; a repeated name keeps its first place and its last value.
    /// The object must be empty.
    void AdoptMembers(Member* first, Member* last);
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
    Value& Append(std::string&& key, Value value);
    void IndexInsert(std::uint32_t position);
    void RebuildIndex();
    std::ptrdiff_t Lookup(std::string_view key) const noexcept;

    Members members_;
    std::vector<std::uint32_t, detail::PoolAllocator<std::uint32_t>> index_;  // open addressing, slot holds position + 1; empty when small
};

/// A JSON array: a list from index 0.
class JsonArray {
public:
    using Items = std::vector<Value, detail::PoolAllocator<Value>>;
    using const_iterator = Items::const_iterator;
    using iterator = Items::iterator;

    JsonArray() = default;
    JsonArray(const JsonArray&) = delete;
    JsonArray& operator=(const JsonArray&) = delete;
    explicit JsonArray(Items items) : items_(std::move(items)) {}
    JsonArray(std::initializer_list<Value> items) : items_(items) {}

    static JsonArrayPtr Create() {
        return std::allocate_shared<JsonArray>(detail::PoolAllocator<JsonArray>());
    }
    /// A new array holding the given items.
    static JsonArrayPtr Create(Items items) {
        return std::allocate_shared<JsonArray>(detail::PoolAllocator<JsonArray>(), std::move(items));
    }
    static JsonArrayPtr Create(std::initializer_list<Value> items) {
        return Create(Items(items));
    }
    template <class It>
    static JsonArrayPtr Create(It first, It last) {
        return Create(Items(first, last));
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
