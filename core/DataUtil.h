#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "core/json/JsonValue.h"

namespace dova {

/// Process-wide helpers at the bottom of the client: the identity counter, the string hash of
/// typed dictionaries and the value tests.
class DataUtil {
public:
    /// Next identity of the process: 1, 2, ..., 2147483647, -2147483648, ..., -1, 1, ...; never 0,
    /// which callers read as "no identity". Safe to call from any thread.
    static std::int32_t GenerateIdentity() noexcept;

    /// One step of the identity counter: what `GenerateIdentity` hands out while the counter
    /// holds `counter`, and the counter's next value.
    struct IdentityStep {
        std::int32_t identity;
        std::int32_t next;
    };
    static constexpr IdentityStep StepIdentity(std::int32_t counter) noexcept {
        std::int32_t identity = counter == 0 ? 1 : counter;
        std::int32_t next = identity == INT32_MAX ? INT32_MIN : identity + 1;
        return {identity, next == 0 ? 1 : next};
    }

    /// Hash of a text over its UTF-16 code units, last to first: h = (h * 33) ^ c from 5381.
    static std::uint32_t GetStringHash(std::string_view utf8) noexcept;

    /// True for values of every integer and floating kind (enumerations are stored as integers);
    /// false for null, bool, text, containers and records.
    static bool IsNumeric(const Value& value) noexcept { return value.IsNumber(); }

    /// True for the signed and unsigned integer types of 8 to 64 bits, float and double, and
    /// enumerations of such an underlying type; false for bool, character types and the rest.
    template <class T>
    static constexpr bool IsNumericType() noexcept {
        using U = std::remove_cv_t<T>;
        if constexpr (std::is_enum_v<U>) {
            return IsNumericType<std::underlying_type_t<U>>();
        } else {
            constexpr bool character = std::is_same_v<U, char> || std::is_same_v<U, wchar_t> ||
                                       std::is_same_v<U, char8_t> || std::is_same_v<U, char16_t> ||
                                       std::is_same_v<U, char32_t>;
            return (std::is_integral_v<U> && !std::is_same_v<U, bool> && !character) ||
                   std::is_same_v<U, float> || std::is_same_v<U, double>;
        }
    }

    /// True when the text is an absolute http or https address.
    static bool IsUrl(std::string_view value) noexcept;
};

}  // namespace dova
