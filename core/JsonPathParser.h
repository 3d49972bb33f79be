#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "json/JsonValue.h"

namespace dova::json_path {

/// One step of a dotted path, borrowed from the path text (no allocation).
struct Step {
    bool isArray = false;
    std::int32_t index = 0;
    std::string_view key;
    std::size_t fragmentLength = 0;
};

/// Reads a signed 32-bit decimal integer with optional surrounding white space and one
/// optional sign; false when the text is anything else or does not fit.
[[nodiscard]] bool ParseInt32(std::string_view text, std::int32_t& out) noexcept;

/// The first step of `path`; raises the path error naming `path`.
Step ParseFront(std::string_view path);
/// The last step of `path`; raises the path error naming `path`.
Step ParseBack(std::string_view path);

/// The value that a front traversal reaches, or null when a step finds nothing.
const Value* Locate(const Value& origin, std::string_view path);

/// The error of an origin that is not a container.
[[noreturn]] void ThrowOriginError();
/// The out-of-range error of an index.
[[noreturn]] void ThrowIndexError(std::int32_t index);

}  // namespace dova::json_path
