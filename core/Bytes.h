#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dova {

/// A block of raw bytes (file contents, download bodies).
using Bytes = std::vector<std::uint8_t>;

/// The bytes viewed as a text buffer, for the functions that take one.
inline std::string_view AsText(const Bytes& bytes) noexcept {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// A copy of a text buffer as bytes.
inline Bytes ToBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

}  // namespace dova
