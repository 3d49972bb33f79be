/*
 * Keeps the whole store in a map in memory and writes the complete file again on each change. The
 * public methods take mutex_ and then use Load, Save or the map; Load and Save do not lock,
 * because the mutex is not recursive. Reads are answered from memory, so a change made to the file
 * by another process shows only after Reload. When a save fails, Put and DeleteKey restore the old
 * entry before they pass the exception on.
 */
#include "engine/platform/Preferences.h"

#include <signal.h>

#include <cerrno>
#include <cmath>
#include <system_error>

#include "json/JsonLite.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Paths.h"

namespace dova {

namespace fs = std::filesystem;

namespace {

// Temporary files of writers that died before their rename; the live process's own are kept.
void RemoveStaleTemporaries(const fs::path& file) {
    std::error_code ec;
    std::string prefix = file.filename().string() + ".tmp-";
    // A folder that does not exist sets ec, and the loop does not run.
    for (fs::directory_iterator it(file.parent_path(), ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        // strtol stops at the dash, so "1234-7" gives 1234; text without a leading number gives 0
        // and the file is kept.
        long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        // Only ESRCH proves that the process is gone. EPERM means that it runs under another user,
        // so its file stays.
        if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
            std::error_code removeError;
            fs::remove(it->path(), removeError);
        }
    }
}

}  // namespace

// No lock is needed for this Load: no other thread can know the object yet.
Preferences::Preferences(fs::path file) : file_(std::move(file)) {
    Load();
}

Preferences& Preferences::Default() {
    // The path is fixed at the first call; later changes of the environment do not move the store.
    static Preferences instance(Paths::DataDirectory() / "preferences.json");
    return instance;
}

void Preferences::Load() {
    entries_.clear();
    std::optional<std::string> text;
    try {
        text = AtomicFile::Read(file_);
    } catch (const std::system_error&) {
        text.reset();  // unreadable: start empty, the next write replaces it
    }
    RemoveStaleTemporaries(file_);
    if (!text) return;
    Value root;
    JsonObjectPtr object;
    if (JsonLite::TryDeserializeObject(*text, root)) object = root.AsObject();
    // Text that does not parse to an object is deleted and the store starts empty.
    if (!object) {
        std::error_code ec;
        fs::remove(file_, ec);
        return;
    }
    // Each entry is an object with one member that names its type, such as {"volume": {"float":
    // 0.5}}. Entries of another form are skipped here and so vanish from the file at the next
    // save.
    for (const auto& [key, value] : *object) {
        auto* entry = value.ObjectPtr();
        if (!entry || entry->Count() != 1) continue;
        const auto& [kind, v] = entry->At(0);
        if (kind == "string" && v.IsString()) {
            entries_[key] = v.AsString();
        } else if (kind == "int" && v.IsInteger()) {
            double d = v.NumberAsDouble();
            // A double holds every 32-bit integer exactly, so the range can be tested before the
            // cast: 2147483648 is dropped, not wrapped.
            if (d >= INT32_MIN && d <= INT32_MAX) entries_[key] = static_cast<std::int32_t>(d);
        } else if (kind == "float" && v.IsNumber()) {
            // Any number will do, so a float that stands in the file as 1 still loads as a float.
            entries_[key] = static_cast<float>(v.NumberAsDouble());
        }
    }
}

void Preferences::Reload() {
    std::lock_guard lock(mutex_);
    Load();
}

// The caller must hold mutex_. Throws when the folder or the file cannot be written.
void Preferences::Save() const {
    auto root = JsonObject::Create();
    // The type name is stored beside the value because JSON alone does not tell the integer 1 from
    // the float 1.
    for (const auto& [key, entry] : entries_) {
        auto item = JsonObject::Create();
        if (auto* s = std::get_if<std::string>(&entry))
            item->Set("string", *s);
        else if (auto* i = std::get_if<std::int32_t>(&entry))
            item->Set("int", *i);
        else
            item->Set("float", std::get<float>(entry));
        root->Set(key, Value(item));
    }
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    if (ec) throw std::system_error(ec, "cannot create " + file_.parent_path().string());
    AtomicFile::Write(file_, JsonLite::SerializeObject(Value(root)), 0600);
}

void Preferences::Put(const std::string& key, Entry value) {
    std::lock_guard lock(mutex_);
    auto old = entries_.find(key);
    std::optional<Entry> previous;
    if (old != entries_.end()) {
        // An equal value costs no write. The comparison includes the type, so the integer 1 over
        // the float 1 is still saved.
        if (old->second == value) return;
        previous = old->second;
    }
    // The map changes first because Save writes out the map; the handler below undoes this, and a
    // key that was new is erased again.
    entries_[key] = std::move(value);
    try {
        Save();
    } catch (...) {
        if (previous)
            entries_[key] = *previous;
        else
            entries_.erase(key);
        throw;
    }
}

// A key has one value of one type: setting a text over an integer replaces it, and GetInt then
// returns empty.
void Preferences::SetString(const std::string& key, const std::string& value) {
    Put(key, value);
}
void Preferences::SetInt(const std::string& key, std::int32_t value) {
    Put(key, value);
}
void Preferences::SetFloat(const std::string& key, float value) {
    // JSON cannot hold a non-finite number; keep what the store can give back.
    Put(key, std::isfinite(value) ? value : 0.0f);
}

std::optional<std::string> Preferences::GetString(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return std::nullopt;
}

std::optional<std::int32_t> Preferences::GetInt(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    if (auto* i = std::get_if<std::int32_t>(&it->second)) return *i;
    return std::nullopt;
}

std::optional<float> Preferences::GetFloat(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return std::nullopt;
}

bool Preferences::HasKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return entries_.contains(key);
}

void Preferences::DeleteKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(key);
    if (it == entries_.end()) return;
    // The copy must be made before the erase, which ends the life of the entry that the iterator
    // points to.
    Entry previous = it->second;
    entries_.erase(it);
    try {
        Save();
    } catch (...) {
        entries_[key] = previous;
        throw;
    }
}

void Preferences::DeleteAll() {
    std::lock_guard lock(mutex_);
    entries_.clear();
    std::error_code ec;
    // The file is removed, not rewritten as an empty object; one that is already missing is no
    // error.
    fs::remove(file_, ec);
    if (ec) throw std::system_error(ec, "cannot remove " + file_.string());
}

// The keys are copied out in the map's sorted order.
std::vector<std::string> Preferences::Keys() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> keys;
    for (const auto& [key, _] : entries_) keys.push_back(key);
    return keys;
}

}  // namespace dova
