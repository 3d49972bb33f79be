#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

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
    Value() noexcept = default;
    Value(std::nullptr_t) noexcept {}
    Value(bool v) noexcept : v_(v) {}
    Value(std::int32_t v) noexcept : v_(v) {}
    Value(std::uint32_t v) noexcept : v_(v) {}
    Value(long v) noexcept : v_(static_cast<std::int64_t>(v)) {}
    Value(long long v) noexcept : v_(static_cast<std::int64_t>(v)) {}
    Value(unsigned long v) noexcept : v_(static_cast<std::uint64_t>(v)) {}
    Value(unsigned long long v) noexcept : v_(static_cast<std::uint64_t>(v)) {}
    Value(std::int16_t v) noexcept : v_(static_cast<std::int32_t>(v)) {}
    Value(std::uint16_t v) noexcept : v_(static_cast<std::int32_t>(v)) {}
    Value(std::int8_t v) noexcept : v_(static_cast<std::int32_t>(v)) {}
    Value(std::uint8_t v) noexcept : v_(static_cast<std::int32_t>(v)) {}
    Value(float v) noexcept : v_(v) {}
    Value(double v) noexcept : v_(v) {}
    Value(std::string v) noexcept : v_(std::move(v)) {}
    Value(std::string_view v) : v_(std::string(v)) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(JsonObjectPtr v) noexcept;
    Value(JsonArrayPtr v) noexcept;
    template <class R>
        requires std::is_base_of_v<Record, R>
    Value(std::shared_ptr<R> v) noexcept {
        if (v) v_ = RecordPtr(std::move(v));
    }
    template <class E>
        requires std::is_enum_v<E>
    Value(E e) noexcept : Value(static_cast<std::underlying_type_t<E>>(e)) {}

    ValueKind Kind() const noexcept { return static_cast<ValueKind>(v_.index()); }
    bool IsNull() const noexcept { return Kind() == ValueKind::Null; }
    bool IsBool() const noexcept { return Kind() == ValueKind::Bool; }
    bool IsString() const noexcept { return Kind() == ValueKind::String; }
    bool IsObject() const noexcept { return Kind() == ValueKind::Object; }
    bool IsArray() const noexcept { return Kind() == ValueKind::Array; }
    bool IsContainer() const noexcept { return IsObject() || IsArray(); }
    bool IsRecord() const noexcept { return Kind() == ValueKind::Record; }
    /// True for every integer and floating kind; false for bool, text, containers and records.
    bool IsNumber() const noexcept {
        auto k = Kind();
        return k >= ValueKind::Int32 && k <= ValueKind::Double;
    }
    bool IsInteger() const noexcept {
        auto k = Kind();
        return k >= ValueKind::Int32 && k <= ValueKind::UInt64;
    }

    /// The value when it is exactly of kind T (bool, std::int32_t, std::uint32_t, std::int64_t,
    /// std::uint64_t, float, double, std::string, JsonObjectPtr, JsonArrayPtr, RecordPtr).
    template <class T>
    const T* TryGet() const noexcept {
        return std::get_if<T>(&v_);
    }
    template <class T>
    T* TryGet() noexcept {
        return std::get_if<T>(&v_);
    }

    /// The text; throws std::bad_variant_access when the value is not text.
    const std::string& AsString() const { return std::get<std::string>(v_); }
    /// The object, or null when the value is not an object.
    JsonObjectPtr AsObject() const noexcept;
    /// The array, or null when the value is not an array.
    JsonArrayPtr AsArray() const noexcept;
    /// Borrowed views of a container, or null.
    JsonObject* ObjectPtr() const noexcept;
    JsonArray* ArrayPtr() const noexcept;
    /// The record when it is an R (or derives from R), else null.
    template <class R>
    std::shared_ptr<R> AsRecord() const noexcept {
        if (auto p = std::get_if<RecordPtr>(&v_)) return std::dynamic_pointer_cast<R>(*p);
        return nullptr;
    }

    /// The number as a double (0 when not a number); for tests and formatting.
    double NumberAsDouble() const noexcept;

    /// Same kind and same value; containers and records compare by identity.
    friend bool operator==(const Value& a, const Value& b) noexcept;

private:
    std::variant<std::monostate, bool, std::int32_t, std::uint32_t, std::int64_t, std::uint64_t,
                 float, double, std::string, JsonObjectPtr, JsonArrayPtr, RecordPtr>
        v_;
};

/// Deep comparison: same kinds and values all the way down (numbers of different kinds differ;
/// records compare by identity).
bool DeepEquals(const Value& a, const Value& b);

/// A JSON object: members keep their insertion order, setting an existing member keeps its
/// place, and lookups stay fast on large objects (an index is kept once the object grows).
class JsonObject {
public:
    using Member = std::pair<std::string, Value>;
    using const_iterator = std::vector<Member>::const_iterator;
    using iterator = std::vector<Member>::iterator;

    JsonObject() = default;
    JsonObject(const JsonObject&) = delete;
    JsonObject& operator=(const JsonObject&) = delete;

    /// A new empty object.
    static JsonObjectPtr Create() { return std::make_shared<JsonObject>(); }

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

    std::vector<Member> members_;
    std::vector<std::uint32_t> index_;  // open addressing, slot holds position + 1; empty when small
};

/// A JSON array: a list from index 0.
class JsonArray {
public:
    using const_iterator = std::vector<Value>::const_iterator;
    using iterator = std::vector<Value>::iterator;

    JsonArray() = default;
    JsonArray(const JsonArray&) = delete;
    JsonArray& operator=(const JsonArray&) = delete;
    explicit JsonArray(std::vector<Value> items) : items_(std::move(items)) {}

    static JsonArrayPtr Create() { return std::make_shared<JsonArray>(); }
    static JsonArrayPtr Create(std::vector<Value> items) {
        return std::make_shared<JsonArray>(std::move(items));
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
    const std::vector<Value>& Items() const noexcept { return items_; }

private:
    std::vector<Value> items_;
};

inline Value::Value(JsonObjectPtr v) noexcept {
    if (v) v_ = std::move(v);
}
inline Value::Value(JsonArrayPtr v) noexcept {
    if (v) v_ = std::move(v);
}
inline JsonObjectPtr Value::AsObject() const noexcept {
    if (auto p = std::get_if<JsonObjectPtr>(&v_)) return *p;
    return nullptr;
}
inline JsonArrayPtr Value::AsArray() const noexcept {
    if (auto p = std::get_if<JsonArrayPtr>(&v_)) return *p;
    return nullptr;
}
inline JsonObject* Value::ObjectPtr() const noexcept {
    if (auto p = std::get_if<JsonObjectPtr>(&v_)) return p->get();
    return nullptr;
}
inline JsonArray* Value::ArrayPtr() const noexcept {
    if (auto p = std::get_if<JsonArrayPtr>(&v_)) return p->get();
    return nullptr;
}

}  // namespace dova
