#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace dova {

/// Whole-file reads and crash-safe whole-file writes.
class AtomicFile {
public:
    /// Replaces the file with `data` so that readers, and the file after a crash at any moment,
    /// see either the old content or the new one: the data goes to a temporary file beside it,
    /// is flushed to the disk and then renamed over the target. The new file gets `mode`
    /// (before the umask). The folder must exist. Throws std::system_error on failure, leaving
    /// the old file as it was.
    static void Write(const std::filesystem::path& path, std::string_view data,
                      unsigned mode = 0644);

    /// The whole content of a file, or empty when there is no file at the path. Throws
    /// std::system_error for every other failure (no permission, a folder at the path).
    static std::optional<std::string> Read(const std::filesystem::path& path);
};

}  // namespace dova
