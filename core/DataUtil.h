#pragma once

#include <cstdint>
#include <string_view>

#include "core/json/JsonValue.h"

namespace dova {

/// Process-wide helpers at the bottom of the client: the identity counter, the string hash of
/// typed dictionaries and the value tests.
class DataUtil {
public:
    /// Next identity of the process: 1, 2, ..., 2147483647, -2147483648, ..., -1, 1, ...; never 0,
    /// which callers read as "no identity". Safe to call from any thread.
    static std::int32_t GenerateIdentity() noexcept;

    /// Hash of a text over its UTF-16 code units, last to first: h = (h * 33) ^ c from 5381.
    static std::uint32_t GetStringHash(std::string_view utf8) noexcept;

    /// True for values of every integer and floating kind (enumerations are stored as integers);
    /// false for null, bool, text, containers and records.
    static bool IsNumeric(const Value& value) noexcept { return value.IsNumber(); }

    /// True when the text is an absolute http or https address.
    static bool IsUrl(std::string_view value) noexcept;
};

}  // namespace dova
