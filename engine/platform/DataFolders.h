#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace dova {

/// Start-up care of the application's own folders (see `Paths`): they are private to the user
/// whatever the umask, and temporary files that killed writers left in them are removed.
class DataFolders {
public:
    /// Creates the data, cache and configuration folders (0700, also narrowing wider ones) and
    /// removes the stale temporaries below them. Failures are logged; the start goes on.
    static void Prepare();
    /// Creates `folder` with its missing parents and gives `folder` itself mode 0700; false (with
    /// the reason) when it cannot.
    [[nodiscard]] static bool MakePrivate(const std::filesystem::path& folder,
                                          std::string* error = nullptr);
    /// True for the name of an atomic write's temporary, "{name}.tmp-{pid}-{n}"; sets `pid`.
    [[nodiscard]] static bool IsTemporaryName(std::string_view name, long& pid) noexcept;
    /// Removes, at any depth below `folder`, the temporaries of processes that no longer run;
    /// returns how many went.
    static std::size_t RemoveStaleTemporaries(const std::filesystem::path& folder);
};

}  // namespace dova
