#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "json/JsonValue.h"

namespace dova {

/// What to pack and where.
struct PackOptions {
    /// Source folder: bundles come from its "bundles" folder (every folder holding files is one
    /// bundle, named by its path in lower case, with an optional "bundle.deps" file listing the
    /// bundles it needs, one per line), hot-patch code from its "hotfix" folder.
    std::filesystem::path source;
    /// The platform folder is written under this folder.
    std::filesystem::path output;
    /// The "version" of the version list.
    std::int64_t version = 0;
    /// Name of the platform folder and of the manifest bundle.
    std::string platform = "Android";
    /// More folders laid out like "bundles" (generated assets kept in the build tree); a bundle
    /// name found twice fails the pack.
    std::vector<std::filesystem::path> extraBundles;
};

/// Outcome of a pack: empty `error` means the whole set was written.
struct [[nodiscard]] PackResult {
    std::string error;
    /// The version list that was written, when the pack succeeded.
    JsonObjectPtr versionList;
    bool Ok() const noexcept { return error.empty(); }
};

/// Name of the dependency file of a bundle folder.
inline constexpr std::string_view kBundleDepsFile = "bundle.deps";
/// A bundle folder holding this file is an atlas folder: its PNG files are packed into one
/// sheet (the asset named by the file's "atlas") and a description (the JSON asset "sprites":
/// {"atlas", "texture", "sprites": {name: {"x", "y", "w", "h"[, "border"]}}}). The file may
/// give "padding" (default 2) and "borders" {sprite: [left, bottom, right, top]}.
inline constexpr std::string_view kAtlasFile = "atlas.json";

/// Builds a complete file set: one bundle file per bundle folder, the manifest bundle (named
/// after the platform) and the hot-patch files, then "version.txt" with the lower-case MD5,
/// path and size of every file (UTF-8 with a byte-order mark). Equal sources give byte-identical
/// sets. The set is built in a staging folder and replaces the platform folder only when
/// complete; an existing platform folder is replaced only when it is empty or holds a
/// "version.txt", so a wrong output path never wipes unrelated files.
PackResult Pack(const PackOptions& options);

/// MD5 digest of the bytes as 32 lower-case hexadecimal digits.
std::string Md5Hex(std::string_view bytes);

}  // namespace dova
