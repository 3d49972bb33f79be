#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace dova {

/// The platform's small persistent key-value store: texts, 32-bit integers and floats under
/// text keys, kept in one file. Every change is written through at once and atomically (a
/// temporary file, flushed, then renamed), so the file always holds a complete state, even when
/// the process is killed in the middle of a write. A file that cannot be read is treated as an
/// empty store and removed; an entry of unknown form is dropped. Safe to use from any thread.
class Preferences {
public:
    /// The store kept in `file`; the folder is created on the first write.
    explicit Preferences(std::filesystem::path file);

    /// The application's store: "preferences.json" in the data folder (`Paths::DataDirectory`),
    /// opened on first use.
    static Preferences& Default();

    void SetString(const std::string& key, const std::string& value);
    void SetInt(const std::string& key, std::int32_t value);
    void SetFloat(const std::string& key, float value);

    /// The value under the key when it is present and of that type; empty otherwise.
    std::optional<std::string> GetString(const std::string& key) const;
    std::optional<std::int32_t> GetInt(const std::string& key) const;
    std::optional<float> GetFloat(const std::string& key) const;

    bool HasKey(const std::string& key) const;
    /// Removes one key (nothing when absent) or all of them.
    void DeleteKey(const std::string& key);
    void DeleteAll();
    std::vector<std::string> Keys() const;

    /// Reads the file again, dropping the state held in memory.
    void Reload();
    const std::filesystem::path& File() const noexcept { return file_; }

private:
    using Entry = std::variant<std::string, std::int32_t, float>;
    void Load();
    void Save() const;
    void Put(const std::string& key, Entry value);

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    std::map<std::string, Entry> entries_;
};

}  // namespace dova
