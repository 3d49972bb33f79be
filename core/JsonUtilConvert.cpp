// Value conversions between JSON values, numbers and native objects.
#include <cfloat>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "json/JsonLite.h"
#include "core/JsonUtil.h"

namespace dova {

namespace json_detail {

namespace {

template <class T>
const char* IntegerName() {
    if constexpr (std::is_same_v<T, std::int32_t>) return "Int32";
    if constexpr (std::is_same_v<T, std::uint32_t>) return "UInt32";
    if constexpr (std::is_same_v<T, std::int64_t>) return "Int64";
    return "UInt64";
}

template <class T>
[[noreturn]] void ThrowOverflow() {
    throw std::overflow_error(std::string("Value was either too large or too small for an ") +
                              IntegerName<T>() + ".");
}

template <class T, class S>
T FromInteger(S source) {
    if (!std::in_range<T>(source)) ThrowOverflow<T>();
    return static_cast<T>(source);
}

// Rounds to the nearest integer, a tie going to the even neighbour, whatever the FPU mode.
double RoundHalfEven(double d) {
    double rounded = std::round(d);
    if (std::fabs(d - std::trunc(d)) == 0.5) rounded = 2.0 * std::round(d / 2.0);
    return rounded;
}

template <class T>
T FromFloating(double source) {
    if (std::isnan(source)) ThrowOverflow<T>();
    double rounded = RoundHalfEven(source);
    constexpr int digits = std::numeric_limits<T>::digits;
    const double upper = std::ldexp(1.0, digits);
    const double lower = std::is_signed_v<T> ? -upper : 0.0;
    if (!(rounded >= lower && rounded < upper)) ThrowOverflow<T>();
    return static_cast<T>(rounded);
}

// Nearest float; beyond the float range (after rounding) an infinity of the same sign.
float DoubleToFloat(double d) {
    if (std::isfinite(d) && std::fabs(d) > FLT_MAX) {
        // Halfway between FLT_MAX and the next power of two rounds up to infinity.
        constexpr double overflowAt = 0x1.ffffffp+127;
        if (std::fabs(d) >= overflowAt)
            return d > 0 ? std::numeric_limits<float>::infinity()
                         : -std::numeric_limits<float>::infinity();
        return d > 0 ? FLT_MAX : -FLT_MAX;
    }
    return static_cast<float>(d);
}

}  // namespace

template <class T>
T NumberTo(const Value& number) {
    switch (number.Kind()) {
        case ValueKind::Int32: {
            auto v = *number.TryGet<std::int32_t>();
            if constexpr (std::is_floating_point_v<T>)
                return static_cast<T>(v);
            else
                return FromInteger<T>(v);
        }
        case ValueKind::UInt32: {
            auto v = *number.TryGet<std::uint32_t>();
            if constexpr (std::is_floating_point_v<T>)
                return static_cast<T>(v);
            else
                return FromInteger<T>(v);
        }
        case ValueKind::Int64: {
            auto v = *number.TryGet<std::int64_t>();
            if constexpr (std::is_floating_point_v<T>)
                return static_cast<T>(v);
            else
                return FromInteger<T>(v);
        }
        case ValueKind::UInt64: {
            auto v = *number.TryGet<std::uint64_t>();
            if constexpr (std::is_floating_point_v<T>)
                return static_cast<T>(v);
            else
                return FromInteger<T>(v);
        }
        case ValueKind::Float:
        case ValueKind::Double: {
            double v = number.Kind() == ValueKind::Float ? *number.TryGet<float>()
                                                         : *number.TryGet<double>();
            if constexpr (std::is_same_v<T, double>)
                return v;
            else if constexpr (std::is_same_v<T, float>)
                return DoubleToFloat(v);
            else
                return FromFloating<T>(v);
        }
        default:
            return T{};
    }
}

template std::int32_t NumberTo<std::int32_t>(const Value&);
template std::uint32_t NumberTo<std::uint32_t>(const Value&);
template std::int64_t NumberTo<std::int64_t>(const Value&);
template std::uint64_t NumberTo<std::uint64_t>(const Value&);
template float NumberTo<float>(const Value&);
template double NumberTo<double>(const Value&);

bool NumberIsNonZero(const Value& number) noexcept {
    switch (number.Kind()) {
        case ValueKind::Int32:
            return *number.TryGet<std::int32_t>() != 0;
        case ValueKind::UInt32:
            return *number.TryGet<std::uint32_t>() != 0;
        case ValueKind::Int64:
            return *number.TryGet<std::int64_t>() != 0;
        case ValueKind::UInt64:
            return *number.TryGet<std::uint64_t>() != 0;
        case ValueKind::Float:
            return *number.TryGet<float>() != 0;
        case ValueKind::Double:
            return *number.TryGet<double>() != 0;
        default:
            return false;
    }
}

std::string KeyTextOfDouble(double key) {
    return JsonLite::SerializeObject(Value(key));
}

}  // namespace json_detail

namespace {

JsonObjectPtr PropertiesToObject(const PropertyRecord& record) {
    auto result = JsonObject::Create();
    for (auto& [name, value] : record.Properties())
        result->Set(std::string_view(name), JsonUtil::ToJsonValue(value));
    return result;
}

}  // namespace

Value PropertyRecord::ToJson() const {
    return PropertiesToObject(*this);
}

Value JsonUtil::ToJsonValue(const Value& origin) {
    if (auto record = origin.AsRecord<PropertyRecord>(); record && !record->IsPlainValue())
        return PropertiesToObject(*record);
    return origin;
}

JsonArrayPtr JsonUtil::ToJsonArray(const Value& origin) {
    if (origin.IsArray()) return origin.AsArray();
    if (const JsonObject* object = origin.ObjectPtr()) {
        auto result = JsonArray::Create();
        result->Reserve(object->Count());
        for (const auto& member : *object) result->Add(ToJsonValue(member.second));
        return result;
    }
    return nullptr;
}

JsonObjectPtr JsonUtil::ToJsonObject(const Value& origin) {
    if (origin.IsObject()) return origin.AsObject();
    if (origin.IsRecord()) {
        if (auto record = origin.AsRecord<PropertyRecord>()) return ToJsonObject(*record);
        // A record with no listed properties (a callback, a handle) has no members.
        return JsonObject::Create();
    }
    return nullptr;
}

JsonObjectPtr JsonUtil::ToJsonObject(const PropertyRecord& origin) {
    if (origin.IsPlainValue()) return nullptr;
    return PropertiesToObject(origin);
}

}  // namespace dova
