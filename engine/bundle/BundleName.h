#pragma once

#include <string_view>

namespace dova {

/// Longest bundle or asset name a bundle file may carry, in bytes.
inline constexpr std::size_t kMaxBundleNameLength = 255;

/// True when the text can name a bundle: one or more folder-like segments separated by "/",
/// each of letters, digits, "_", "-" and "." but never "." or ".." alone. Bundle names are joined
/// to the local folder, so nothing else may pass: no absolute paths, backslashes or NUL.
bool IsValidBundleName(std::string_view name) noexcept;

/// True when the text can name an asset inside a bundle: not empty, at most
/// `kMaxBundleNameLength` bytes, no control characters, no "/" or "\".
bool IsValidAssetName(std::string_view name) noexcept;

}  // namespace dova
