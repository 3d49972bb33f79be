#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/JsonAccessor.h"
#include "json/JsonValue.h"
#include "core/PropertyRecord.h"

namespace dova {

/// Which key paths `JsonUtil::GetKeyList` collects.
enum class JsonKeyType : std::int32_t {
    ALL = 0,                ///< every member path and every item path
    JsonObjecOnly = 1,      ///< paths whose value is a JSON object
    JsonArrayOnly = 2,      ///< paths whose value is a JSON array
    ObjectOnly = 3,         ///< paths whose value is neither object nor array (null included)
    JsonArrayItemOnly = 4,  ///< only the item paths of non-empty arrays
};

namespace json_detail {

template <class T>
struct SharedRecord : std::false_type {};
template <class R>
requires std::is_base_of_v<Record, R>
struct SharedRecord<std::shared_ptr<R>> : std::true_type {
    using type = R;
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
inline constexpr bool IsNumberKind =
    std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::uint32_t> ||
    std::is_same_v<T, std::int64_t> || std::is_same_v<T, std::uint64_t> ||
    std::is_same_v<T, float> || std::is_same_v<T, double>;

template <class R>
constexpr bool IsPlainRecord() {
    if constexpr (requires { R::kIsPlainValue; })
        return R::kIsPlainValue;
    else
        return false;
}

/// A key-to-value map (std::map, std::unordered_map, ...).
template <class C>
concept Dictionary = std::ranges::range<C> && requires {
    typename C::key_type;
    typename C::mapped_type;
};

/// Any other range except text and the JSON containers themselves.
template <class C>
concept Sequence =
    std::ranges::range<C> && !Dictionary<C> && !std::is_convertible_v<const C&, std::string_view> &&
    !std::is_same_v<C, JsonObject> && !std::is_same_v<C, JsonArray> && !std::is_same_v<C, Value>;

/// Numeric conversion of a numeric value into T (one of the six number kinds): integers are
/// range-checked, fractions round half to even; out of range raises std::overflow_error.
template <class T>
T NumberTo(const Value& number);
/// Non-zero test of a numeric value.
bool NumberIsNonZero(const Value& number) noexcept;

/// Decimal text of a floating dictionary key (shortest form that reads back).
std::string KeyTextOfDouble(double key);

/// Text form of a dictionary key: text as it is, numbers in decimal.
template <class K>
std::string KeyText(const K& key) {
    if constexpr (std::is_convertible_v<const K&, std::string_view>) {
        return std::string(std::string_view(key));
    } else if constexpr (std::is_same_v<K, bool>) {
        return key ? "True" : "False";
    } else if constexpr (std::is_enum_v<K>) {
        return std::to_string(static_cast<std::underlying_type_t<K>>(key));
    } else if constexpr (std::is_integral_v<K>) {
        return std::to_string(key);
    } else if constexpr (std::is_floating_point_v<K>) {
        return KeyTextOfDouble(static_cast<double>(key));
    } else {
        static_assert(sizeof(K) == 0, "dictionary keys must be text or numbers");
    }
}

}  // namespace json_detail

/// Static helpers over the JSON document model: dotted paths ("board.players[0].sex") and their
/// reads and writes, value conversions, request identities and reply codes, typed dictionaries,
/// and '/'-separated key paths.
///
/// Origins are passed as `Value` (a `JsonObjectPtr` or `JsonArrayPtr` converts implicitly).
/// Errors carry fixed messages: std::runtime_error for the general errors, std::out_of_range
/// for negative or too large indexes, std::overflow_error for numbers that do not fit.
class JsonUtil {
public:
    // ---- Paths ---------------------------------------------------------------------------

    static constexpr char OBJECT_ACCESS_OPERATOR = '.';
    static constexpr char ARRAY_ACCESS_OPERATOR = '[';
    static constexpr char ARRAY_END_OPERATOR = ']';
    /// Writes never pad an array beyond this index (server-supplied paths reach the writer);
    /// a write to a larger index past the end raises std::out_of_range and changes nothing.
    static constexpr std::int32_t MAX_ARRAY_INDEX = 100000;

    /// The first step of a path; raises "Path can not be \"{path}\"." when it does not parse.
    static JsonAccessor GetFirstAccessor(std::string_view path);
    /// The path with the first step's fragment cut off (the rest of the traversal).
    static std::string GetPathWithoutFirstAccessor(std::string_view path,
                                                   const JsonAccessor& firstAccessor);
    /// The last step of a path; raises "Path can not be \"{path}\"." when it does not parse.
    static JsonAccessor GetLastAccessor(std::string_view path);
    /// The parent path: the path without the last step's fragment (empty for one step).
    static std::string GetPathWithoutLastAccessor(std::string_view path,
                                                  const JsonAccessor& lastAccessor);

    // ---- Reads ---------------------------------------------------------------------------

    /// The value at `path` converted to T by `ConvertTo`, or `defaultValue` when the origin is
    /// not a container or the path leads nowhere. A negative index on an existing array raises
    /// std::out_of_range; a malformed step that the traversal reaches raises the path error.
    template <class T>
    static T OriginGet(const Value& origin, std::string_view path, T defaultValue) {
        if (const Value* found = Locate(origin, path))
            return ConvertTo<T>(*found, std::move(defaultValue));
        return defaultValue;
    }

    /// The typed read every other read rests on (see `OriginGet`).
    template <class T>
    static T Get(const Value& origin, std::string_view path, T defaultValue = T{}) {
        return OriginGet<T>(origin, path, std::move(defaultValue));
    }

    /// Text at the path; null (nullopt) for a member holding null, whatever the default.
    static std::optional<std::string> GetString(const Value& origin, std::string_view path,
                                                std::optional<std::string> defaultValue = {}) {
        return Get<std::optional<std::string>>(origin, path, std::move(defaultValue));
    }
    /// The stored JSON object itself (not a copy), or the default.
    static JsonObjectPtr GetJsonObject(const Value& origin, std::string_view path,
                                       JsonObjectPtr defaultValue = nullptr) {
        return Get<JsonObjectPtr>(origin, path, std::move(defaultValue));
    }
    /// The stored JSON array itself (not a copy), or the default.
    static JsonArrayPtr GetArray(const Value& origin, std::string_view path,
                                 JsonArrayPtr defaultValue = nullptr) {
        return Get<JsonArrayPtr>(origin, path, std::move(defaultValue));
    }
    /// The stored value unconverted, or the default.
    static Value GetObject(const Value& origin, std::string_view path, Value defaultValue = {}) {
        return Get<Value>(origin, path, std::move(defaultValue));
    }
    static bool GetBool(const Value& origin, std::string_view path, bool defaultValue = false) {
        return Get<bool>(origin, path, defaultValue);
    }
    static std::int32_t GetInt(const Value& origin, std::string_view path,
                               std::int32_t defaultValue = 0) {
        return Get<std::int32_t>(origin, path, defaultValue);
    }
    static std::uint32_t GetUint(const Value& origin, std::string_view path,
                                 std::uint32_t defaultValue = 0) {
        return Get<std::uint32_t>(origin, path, defaultValue);
    }
    static std::int64_t GetLong(const Value& origin, std::string_view path,
                                std::int64_t defaultValue = 0) {
        return Get<std::int64_t>(origin, path, defaultValue);
    }
    static std::uint64_t GetUlong(const Value& origin, std::string_view path,
                                  std::uint64_t defaultValue = 0) {
        return Get<std::uint64_t>(origin, path, defaultValue);
    }
    static float GetFloat(const Value& origin, std::string_view path, float defaultValue = 0) {
        return Get<float>(origin, path, defaultValue);
    }
    static double GetDouble(const Value& origin, std::string_view path, double defaultValue = 0) {
        return Get<double>(origin, path, defaultValue);
    }

    /// True when the path names an existing member (even one holding null) or an item below the
    /// array's count; false for a negative index. Raises "Origin must be non-null JsonObject or
    /// JsonArray." when the origin is not a container.
    static bool Exists(const Value& origin, std::string_view path) {
        return OriginExists(origin, path);
    }
    static bool OriginExists(const Value& origin, std::string_view path);

    // ---- Writes --------------------------------------------------------------------------

    /// Writes `value` at `path`, creating missing containers (or replacing values of the wrong
    /// kind on the way) and padding arrays with nulls. With `isDelta`, numbers are added to a
    /// stored number (`CalculateIncrement`). Returns the path of the highest container created,
    /// or nullopt when every container existed.
    static std::optional<std::string> OriginSet(const Value& origin, std::string_view path,
                                                Value value, bool isDelta);
    /// `OriginSet` without delta.
    static std::optional<std::string> Set(const Value& origin, std::string_view path, Value value) {
        return OriginSet(origin, path, std::move(value), false);
    }
    /// `OriginSet` with delta: adds to a stored number, else stores the increment unchanged.
    static std::optional<std::string> Inc(const Value& origin, std::string_view path, Value value) {
        return OriginSet(origin, path, std::move(value), true);
    }
    /// The sum of two numbers in the widest kind of double, single, Int64, Int32 (integers
    /// wrap); raises "Do not support \"{0}\" + \"{1}\"." for other kinds and
    /// std::overflow_error when an operand does not fit the chosen kind.
    static Value CalculateIncrement(const Value& value, const Value& increment);

    /// Reads the value at the path as T, then removes it (whether or not it converted).
    template <class T>
    static T Extract(const Value& origin, std::string_view path, T defaultValue = T{}) {
        T result = Get<T>(origin, path, std::move(defaultValue));
        (void)Unset(origin, path);
        return result;
    }

    /// Removes the member or array item (later items move down); true when something was
    /// removed. A negative index raises std::out_of_range.
    static bool OriginUnset(const Value& origin, std::string_view path);
    static bool Unset(const Value& origin, std::string_view path) {
        return OriginUnset(origin, path);
    }

    /// Fills `result` with one member per leaf of `origin`, named by the leaf's full path under
    /// `path` ("a.b", "players[0]"); empty containers have no leaves.
    static void OriginFlatten(const Value& origin, std::string_view path, JsonObject& result);

    /// Sets every leaf of `other` into `origin` (never removes anything). Returns the distinct
    /// changed paths (created container or leaf path), in the order first written.
    static std::vector<std::string> OriginMerge(const Value& origin, const Value& other);
    static std::vector<std::string> Merge(const Value& origin, const Value& other) {
        return OriginMerge(origin, other);
    }

    /// `Set`, returning the origin itself so that calls chain.
    static JsonObjectPtr Append(const JsonObjectPtr& origin, std::string_view path, Value value);
    static JsonArrayPtr Append(const JsonArrayPtr& origin, std::string_view path, Value value);

    /// Moves the value at `path` to `newPath`. The new path is written first and the old one
    /// removed after, so a new path that cannot be written loses nothing. A missing path does
    /// nothing.
    static void Rename(const Value& origin, std::string_view path, std::string_view newPath);

    /// A copy whose containers are all new (plain values and records are shared); null for null.
    static JsonObjectPtr Copy(const JsonObjectPtr& origin);
    static JsonArrayPtr Copy(const JsonArrayPtr& origin);
    static Value Copy(const Value& origin);

    // ---- Conversion ----------------------------------------------------------------------

    /// Converts a value to T, or gives `defaultValue` when no conversion applies.
    /// T: bool, std::int32_t, std::uint32_t, std::int64_t, std::uint64_t, float, double, an
    /// enumeration, std::optional<std::string> (null gives nullopt), std::string, JsonObjectPtr,
    /// JsonArrayPtr (null gives nullptr), Value (unchanged), std::shared_ptr<R> for a record R.
    /// A value of exactly kind T is returned; a number converts to every number kind and to
    /// bool (integers range-checked, fractions rounded half to even, std::overflow_error when
    /// out of range); text never becomes a number and a number never becomes text.
    template <class T>
    static T ConvertTo(const Value& value, T defaultValue = T{}) {
        if constexpr (std::is_same_v<T, Value>) {
            return value;
        } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
            if (auto s = value.TryGetString()) return *s;
            if (value.IsNull()) return std::nullopt;
            return defaultValue;
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (auto s = value.TryGetString()) return *s;
            return defaultValue;
        } else if constexpr (std::is_same_v<T, JsonObjectPtr>) {
            if (value.IsObject() || value.IsNull()) return value.AsObject();
            return defaultValue;
        } else if constexpr (std::is_same_v<T, JsonArrayPtr>) {
            if (value.IsArray() || value.IsNull()) return value.AsArray();
            return defaultValue;
        } else if constexpr (json_detail::SharedRecord<T>::value) {
            using R = typename json_detail::SharedRecord<T>::type;
            if (value.IsNull()) {
                if constexpr (json_detail::IsPlainRecord<R>()) return defaultValue;
                return nullptr;
            }
            if (auto r = value.AsRecord<R>()) return r;
            return defaultValue;
        } else if constexpr (std::is_same_v<T, bool>) {
            if (auto* b = value.TryGet<bool>()) return *b;
            if (value.IsNumber()) return json_detail::NumberIsNonZero(value);
            return defaultValue;
        } else if constexpr (json_detail::IsNumberKind<T>) {
            if (auto* n = value.TryGet<T>()) return *n;
            if (value.IsNumber()) return json_detail::NumberTo<T>(value);
            return defaultValue;
        } else if constexpr (std::is_enum_v<T>) {
            // Enumerations are stored as their underlying integer kind; only that kind casts.
            using U = std::underlying_type_t<T>;
            if (value.IsInteger() && value.Kind() == Value(U{}).Kind()) {
                if constexpr (std::is_signed_v<U>)
                    return static_cast<T>(json_detail::NumberTo<std::int64_t>(value));
                else
                    return static_cast<T>(json_detail::NumberTo<std::uint64_t>(value));
            }
            return defaultValue;
        } else {
            static_assert(sizeof(T) == 0, "ConvertTo: unsupported target type");
        }
    }

    /// The JSON form of a value: JSON data, numbers, text and plain-value records unchanged;
    /// a `PropertyRecord` becomes a JSON object of its properties; other records unchanged.
    static Value ToJsonValue(const Value& origin);
    /// The JSON form of a native value: numbers, text and JSON containers as they are,
    /// dictionaries to objects, sequences to arrays, records to objects of their properties.
    template <class T>
    static Value ToJsonValue(const T& origin) {
        if constexpr (std::is_same_v<T, std::nullptr_t>) {
            return nullptr;
        } else if constexpr (json_detail::IsOptional<T>::value) {
            return origin ? ToJsonValue(*origin) : Value();
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return Value(std::string(std::string_view(origin)));
        } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
            return Value(origin);
        } else if constexpr (std::is_same_v<T, JsonObjectPtr> || std::is_same_v<T, JsonArrayPtr>) {
            return Value(origin);
        } else if constexpr (json_detail::SharedRecord<T>::value) {
            return ToJsonValue(Value(origin));
        } else if constexpr (std::is_base_of_v<PropertyRecord, T>) {
            if constexpr (json_detail::IsPlainRecord<T>())
                return Value(std::make_shared<T>(origin));
            else
                return ToJsonObject(static_cast<const PropertyRecord&>(origin));
        } else if constexpr (json_detail::Dictionary<T>) {
            return ToJsonObject(origin);
        } else if constexpr (json_detail::Sequence<T>) {
            return ToJsonArray(origin);
        } else {
            static_assert(sizeof(T) == 0, "ToJsonValue: unsupported type");
        }
    }

    /// A JSON array unchanged; an object gives a new array of its member values; anything else
    /// (null, plain values, text, records) gives null.
    static JsonArrayPtr ToJsonArray(const Value& origin);
    /// A new JSON array of the converted elements of a sequence, or of a dictionary's values.
    template <class C>
    requires json_detail::Dictionary<C> || json_detail::Sequence<C>
    static JsonArrayPtr ToJsonArray(const C& origin) {
        auto result = JsonArray::Create();
        for (const auto& item : origin) {
            if constexpr (json_detail::Dictionary<C>)
                result->Add(ToJsonValue(item.second));
            else
                result->Add(ToJsonValue(item));
        }
        return result;
    }

    /// A JSON object unchanged; a `PropertyRecord` gives a new object of its properties, any
    /// other record an empty object; null, plain values, text and arrays give null.
    static JsonObjectPtr ToJsonObject(const Value& origin);
    /// A new JSON object of the record's properties in declaration order; null for a
    /// plain-value record.
    static JsonObjectPtr ToJsonObject(const PropertyRecord& origin);
    /// A dictionary gives a new JSON object (keys in text form, a repeated key text replacing
    /// the earlier member); a sequence or a plain value gives null.
    template <class T>
    static JsonObjectPtr ToJsonObject(const T& origin) {
        if constexpr (std::is_base_of_v<PropertyRecord, T>) {
            return ToJsonObject(static_cast<const PropertyRecord&>(origin));
        } else if constexpr (json_detail::SharedRecord<T>::value ||
                             std::is_same_v<T, JsonObjectPtr> || std::is_same_v<T, JsonArrayPtr>) {
            return ToJsonObject(Value(origin));
        } else if constexpr (json_detail::Dictionary<T>) {
            auto result = JsonObject::Create();
            for (const auto& [key, value] : origin)
                result->Set(json_detail::KeyText(key), ToJsonValue(value));
            return result;
        } else {
            return nullptr;
        }
    }

    // ---- Request identity and reply codes ------------------------------------------------

    static constexpr std::string_view IDENTITY_KEY = "identity";
    static constexpr std::string_view CODE_KEY = "code";

    /// A new object {"identity": next identity of the process}.
    static JsonObjectPtr CreateIdentity();
    /// A new object {"identity": identity}.
    static JsonObjectPtr CreateIdentity(std::int32_t identity);
    /// The "identity" as a 32-bit integer, or 0 when absent, not convertible or no object.
    static std::int32_t GetIdentity(const JsonObjectPtr& origin);
    /// `GetIdentity`, then removes "identity" (raises the origin error for no object).
    static std::int32_t ExtractIdentity(const JsonObjectPtr& origin);
    /// Stamps the origin with the next identity of the process.
    static void SetIdentity(const JsonObjectPtr& origin);
    /// Sets "identity", replacing any value (raises the origin error for no object).
    static void SetIdentity(const JsonObjectPtr& origin, std::int32_t identity);
    /// True when the origin carries a non-zero identity.
    static bool ContainsIdentity(const JsonObjectPtr& origin);
    /// True when the origin's "identity" is `identity`.
    static bool IsIdentity(const JsonObjectPtr& origin, std::int32_t identity);
    /// True when the origin has the member `key` and it reads as the 32-bit integer `value`.
    static bool IsInt(const JsonObjectPtr& origin, std::string_view key, std::int32_t value);
    /// A new object {"code": code}.
    static JsonObjectPtr CreateCode(std::int32_t code);
    /// True when the reply's "code" reads as `code`.
    static bool IsCode(const JsonObjectPtr& origin, std::int32_t code);
    /// True for a successful reply ("code" 200 of any numeric kind).
    static bool Ok(const JsonObjectPtr& origin) { return IsCode(origin, 200); }
    /// True when the client's cached copy is still current ("code" 201).
    static bool CacheOk(const JsonObjectPtr& origin) { return IsCode(origin, 201); }

    // ---- Typed dictionaries --------------------------------------------------------------

    static constexpr std::string_view DIC_TYPE_KEY = "type";
    static constexpr std::string_view DIC_STRING_KEY = "strData";
    static constexpr std::string_view DIC_INT_KEY = "intData";
    static constexpr std::string_view DIC_DOUBLE_KEY = "doubleData";
    static constexpr std::string_view DIC_DIC_KEY = "dictData";

    /// What `GetDicValues<T>` lists: text values may be null, so text reads as optional text.
    template <class T>
    using DicElement =
        std::conditional_t<std::is_same_v<T, std::string>, std::optional<std::string>, T>;

    /// A new typed dictionary {"type": type}.
    static JsonObjectPtr CreateDic(std::string_view type);
    /// The dictionary's "type", or nullopt when absent, not text, or no dictionary.
    static std::optional<std::string> GetDicType(const JsonObjectPtr& dic);
    /// Appends `value` (text, Int32, double or JSON object, which is stored in dictionary
    /// form) to the argument `key`; returns `dic`. Other kinds raise "Type of value must be
    /// string, int, double, JsonObject.".
    static JsonObjectPtr AddDicValue(const JsonObjectPtr& dic, std::string_view key,
                                     const Value& value);

    /// All values of the argument `key` of kind T (std::string, std::int32_t, double or
    /// JsonObjectPtr), in the order added; nullopt when the dictionary, the list or the entry
    /// is missing. Any other T raises "T must be string, int, double, JsonObject.".
    template <class T>
    static std::optional<std::vector<DicElement<T>>> GetDicValues(const JsonObjectPtr& dic,
                                                                  std::string_view key) {
        using E = DicElement<T>;
        constexpr DicKind kind = DicKindOf<T>();
        if constexpr (kind == DicKind::None) {
            throw std::runtime_error("T must be string, int, double, JsonObject.");
        } else {
            const JsonArray* values = FindDicValues(dic, key, kind);
            if (!values) return std::nullopt;
            std::vector<E> result;
            result.reserve(values->Count());
            for (const Value& item : *values) result.push_back(DicElementOf<E>(item));
            return result;
        }
    }
    /// The first value of the argument, or the default of T (null, 0, 0.0).
    template <class T>
    static DicElement<T> GetDicValue(const JsonObjectPtr& dic, std::string_view key) {
        auto values = GetDicValues<T>(dic, key);
        if (!values || values->empty()) return DicElement<T>{};
        return std::move(values->front());
    }
    /// True when the argument has at least one value of kind T.
    template <class T>
    static bool DicContainKey(const JsonObjectPtr& dic, std::string_view key) {
        auto values = GetDicValues<T>(dic, key);
        return values && !values->empty();
    }
    /// `GetDicValues` for the kind named "string", "int", "double" or "JsonObject"; empty (never
    /// missing) when the argument is absent or the name is none of the four.
    static std::vector<Value> GetDicValues(const JsonObjectPtr& dic, std::string_view key,
                                           std::string_view strType);
    /// `GetDicValue` for the named kind; null when the name is none of the four.
    static Value GetDicValue(const JsonObjectPtr& dic, std::string_view key,
                             std::string_view strType);
    /// `DicContainKey` for the named kind; false when the name is none of the four.
    static bool DicContainKey(const JsonObjectPtr& dic, std::string_view key,
                              std::string_view strType);

    // ---- Key lists and '/'-separated key paths -------------------------------------------

    /// Appends to `keyList` the '/'-separated key paths of `data` chosen by `keyType`, each
    /// prefixed with `parentKey` and listed once; an array's items appear as "[i]", outlined by
    /// the first item.
    static void GetKeyList(const Value& data, std::vector<std::string>& keyList,
                           JsonKeyType keyType = JsonKeyType::ALL, std::string_view parentKey = "");
    /// One step of a key path: an object's member, or an array's item by decimal index; null
    /// when the step leads nowhere.
    static Value GetKeyPathStep(const Value& data, std::string_view curKey);
    /// The value at a '/'-separated key path, or null.
    static Value GetValueX(const Value& origin, std::string_view strKey);
    /// Stores `newValue` at a '/'-separated key path whose parent exists; never creates a
    /// container or grows an array.
    static void SetValueX(const Value& origin, std::string_view key, Value newValue);
    /// Deep equality of two values.
    static bool JsonDataEqual(const Value& data1, const Value& data2);

private:
    enum class DicKind { None, String, Int, Double, Dic };

    template <class T>
    static constexpr DicKind DicKindOf() {
        if constexpr (std::is_same_v<T, std::string> ||
                      std::is_same_v<T, std::optional<std::string>>)
            return DicKind::String;
        else if constexpr (std::is_same_v<T, std::int32_t>)
            return DicKind::Int;
        else if constexpr (std::is_same_v<T, double>)
            return DicKind::Double;
        else if constexpr (std::is_same_v<T, JsonObjectPtr>)
            return DicKind::Dic;
        else
            return DicKind::None;
    }

    template <class E>
    static E DicElementOf(const Value& item) {
        if constexpr (std::is_same_v<E, std::int32_t> || std::is_same_v<E, double>) {
            if (auto* n = item.TryGet<E>()) return *n;
            if (item.IsNumber()) return json_detail::NumberTo<E>(item);
            return E{};
        } else {
            return ConvertTo<E>(item, E{});
        }
    }

    static std::string_view DicListName(DicKind kind);
    /// The "values" array of the argument's entry in the list of `kind`, or null.
    static const JsonArray* FindDicValues(const JsonObjectPtr& dic, std::string_view key,
                                          DicKind kind);

    /// The value that a front traversal of `path` reaches, or null when it reaches nothing.
    static const Value* Locate(const Value& origin, std::string_view path);
};

}  // namespace dova
