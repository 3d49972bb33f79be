#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace dova {

/// Storage for documents that hold secrets (login tokens): one file per name in a folder of the
/// user's configuration directory that only the user may open (folder 0700, files 0600),
/// written atomically. Never inside the cache folder, which other tools read and clean.
/// Callers must not log what they store here.
class ProtectedStorage {
public:
    /// Storage in `folder`, created on the first write.
    explicit ProtectedStorage(std::filesystem::path folder);
    /// The application's storage: "protected" in the configuration folder.
    static ProtectedStorage& Default();

    /// Names are made of letters, digits, '.', '-' and '_' (no path); others throw
    /// std::invalid_argument. File-system failures throw std::system_error.
    void Write(std::string_view name, std::string_view data);
    /// The document, or empty when there is none.
    std::optional<std::string> Read(std::string_view name) const;
    bool Contains(std::string_view name) const;
    /// Removes one document (nothing when absent) or all of them.
    void Remove(std::string_view name);
    void RemoveAll();

    const std::filesystem::path& Folder() const noexcept { return folder_; }

private:
    std::filesystem::path PathOf(std::string_view name) const;
    std::filesystem::path folder_;
};

}  // namespace dova
