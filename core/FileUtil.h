#pragma once

#include <optional>
#include <span>
#include <string>

#include "core/Bytes.h"

namespace dova::CommonUitl {

/// Whole-file helpers of the resource start-up, the hot update and the debug console. Missing
/// files read as empty results; every other file-system failure raises std::system_error or
/// std::filesystem::filesystem_error. Digests here are lower-case hexadecimal, and reading never
/// creates a folder.
class FileUtil {
public:
    /// The MD5 digest of a file's content (32 lower-case hexadecimal digits), or empty when
    /// there is no file at the path.
    static std::optional<std::string> GetMD5Hash(const std::string& filePath);
    /// The MD5 digest of a byte block (32 lower-case hexadecimal digits).
    static std::string GetMD5Hash(std::span<const std::uint8_t> buffer);

    /// Creates the folder of `path` (its parent when `pathIsFile`) with all missing parents.
    static void MakeDirs(const std::string& path, bool pathIsFile = true);

    /// The file's bytes, or empty when there is no file.
    static std::optional<Bytes> ReadBytes(const std::string& filePath);
    /// The file's text as UTF-8 without a leading byte-order mark, or empty when there is no
    /// file.
    static std::optional<std::string> ReadString(const std::string& filePath);

    /// Writes the file whole (folders made as needed); the old content stays intact until the
    /// new content is complete.
    static void WriteBytes(const std::string& filePath, std::span<const std::uint8_t> data);
    /// Writes the UTF-8 text after a byte-order mark (EF BB BF), folders made as needed.
    static void WriteString(const std::string& filePath, const std::string& content);

    /// Copies a folder tree; existing files are replaced when `overwriteexisting`, else they are
    /// an error. A missing source copies nothing and succeeds. Any failure, also in a
    /// subfolder, makes the result false; the rest of the tree is still copied where possible,
    /// and files copied before a failure stay.
    [[nodiscard]] static bool CopyDirectory(std::string SourcePath, std::string DestinationPath,
                                            bool overwriteexisting);
};

}  // namespace dova::CommonUitl
