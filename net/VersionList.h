#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/JsonValue.h"

namespace dova {

/// One file of a version list.
struct VersionEntry {
    /// MD5 digest of the content, 32 hexadecimal digits.
    std::string Md5;
    /// Path relative to the platform folder, "/" between folders.
    std::string Path;
    std::int64_t Size = 0;
};

/// Checks on the version list "version.txt": {"version", "fileCount", "files": {md5: {"path",
/// "size"}}}.
class VersionList {
public:
    /// True for a relative path that stays inside its folder: not empty, not absolute, no "."
    /// or ".." step, no empty step, no backslash, no NUL or other control character.
    static bool IsSafePath(std::string_view path) noexcept;
    /// True for a path the update keeps for its own bookkeeping in the staging folder (the
    /// commit journal and its temporaries): no list may name one.
    static bool IsReservedPath(std::string_view path) noexcept;
    /// The name of the commit journal in the staging folder.
    static constexpr std::string_view JournalName = ".commit";
    /// True for 32 hexadecimal digits.
    static bool IsDigest(std::string_view text) noexcept;
    /// The entries of "files" in order; nullopt (with the reason) when any entry has an unsafe
    /// or reserved path, a malformed digest, a size that is negative or not a 64-bit integer, or
    /// is not an object. Never throws for any list. A list without "files" has no entries.
    static std::optional<std::vector<VersionEntry>> Entries(const JsonObjectPtr& list,
                                                            std::string* error = nullptr);
    /// Text of a list as fetched: the UTF-8 byte-order mark is skipped when present.
    static std::string_view WithoutByteOrderMark(std::string_view text) noexcept;
    /// True when the list may name code to run: it came from the package ("file:"), over https,
    /// or over http from a loopback host.
    static bool IsTrustedSource(std::string_view url) noexcept;
};

}  // namespace dova
