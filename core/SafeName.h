#pragma once

#include <string_view>

namespace dova {

/// True for a non-empty name of letters, digits, "_" and "-" only: the scene names, server ids
/// and keys that may reach store paths and bundle names.
[[nodiscard]] constexpr bool IsSafeName(std::string_view name) noexcept {
    if (name.empty()) return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace dova
