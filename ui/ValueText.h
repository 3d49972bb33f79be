#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "json/JsonValue.h"

namespace dova {

/// Conversions of store values for display and comparison, as the bindings need them.
class ValueText {
public:
    /// The value as text: text unchanged, whole numbers in decimal, fractions in their shortest
    /// form, "True"/"False"; empty for null and containers.
    static std::string ToText(const Value& value);
    /// A number (fractions rounded half to even) or a text holding one; none otherwise.
    static std::optional<std::int64_t> ToLong(const Value& value);
    static std::optional<double> ToDouble(const Value& value);
    /// A bool, a number (non-zero is true) or the text "true"/"false" in any case.
    static std::optional<bool> ToBool(const Value& value);
    /// `format` with every "{0}" replaced by `argument`; throws std::invalid_argument for any
    /// other placeholder, which has no argument.
    static std::string Format(std::string_view format, std::string_view argument);
};

}  // namespace dova
