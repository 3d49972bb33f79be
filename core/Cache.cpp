/*
 * Stores values by key in several places: typed preferences, document files, pictures beside those
 * files, and results held in memory. Document calls meet in WriteKey, ReadKey and RemoveKeyFile,
 * which pick protected storage or the cache folder by asking IsProtectedKey each time. The JSON
 * getters add a parse step and delete what they cannot use, so a read can change the disk. Memory
 * results live in a separate map that the disk calls do not touch.
 */
#include "core/Cache.h"

#include <charconv>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <unordered_map>

#include "core/DataUtil.h"
#include "core/Md5.h"
#include "json/JsonLite.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/ProtectedStorage.h"
#include "engine/runtime/Log.h"
#include "engine/platform/PictureCodec.h"

namespace dova {

namespace fs = std::filesystem;

namespace {

// A function-local static is built on first use, so the set is ready even when another static
// initializer asks for it. "Tokens" is in it from the start.
std::set<std::string>& ProtectedKeys() {
    static std::set<std::string> keys{"Tokens"};
    return keys;
}

// The outer key is the memory key and the inner one the result key, so a whole group can be erased
// in one step.
std::unordered_map<std::string, std::unordered_map<std::string, Value>>& Memories() {
    static std::unordered_map<std::string, std::unordered_map<std::string, Value>> memories;
    return memories;
}

// Hashing gives a name of fixed length without path separators, so a key may hold slashes or other
// characters a file name cannot. Changing this scheme would leave existing files unfindable.
std::string FileName(const std::string& key) {
    return Md5::Hex(key, true);
}

// A file that does not exist is no error, because remove then reports false with a clear error
// code; other failures throw.
void RemoveFile(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
    if (ec) throw fs::filesystem_error("cannot remove", path, ec);
}

// Writes a key's document: protected keys to protected storage, the others to the cache folder.
void WriteKey(const std::string& key, std::string_view data) {
    if (Cache::IsProtectedKey(key)) {
        ProtectedStorage::Default().Write(FileName(key), data);
        return;
    }
    std::string path = Cache::GetCachePath(key);
    DataUtil::ValidateDirectory(path);
    AtomicFile::Write(path, data);
}

std::optional<std::string> ReadKey(const std::string& key) {
    if (Cache::IsProtectedKey(key)) return ProtectedStorage::Default().Read(FileName(key));
    return AtomicFile::Read(Cache::GetCachePath(key));
}

void RemoveKeyFile(const std::string& key) {
    if (Cache::IsProtectedKey(key))
        ProtectedStorage::Default().Remove(FileName(key));
    else
        RemoveFile(Cache::GetCachePath(key));
}

}  // namespace

const std::string& Cache::DIRECTORY_PATH() {
    static const std::string path = Paths::CacheDirectory().string();
    return path;
}

// Stored preferences.

void Cache::SetString(const std::string& key, const std::string& value) {
    Preferences::Default().SetString(key, value);
}

std::string Cache::GetString(const std::string& key, const std::string& defaultValue) {
    // The default applies only when no text is found; a stored empty text is returned as it is.
    return Preferences::Default().GetString(key).value_or(defaultValue);
}

void Cache::SetInt(const std::string& key, std::int32_t value) {
    Preferences::Default().SetInt(key, value);
}

std::int32_t Cache::GetInt(const std::string& key, std::int32_t defaultValue) {
    return Preferences::Default().GetInt(key).value_or(defaultValue);
}

void Cache::SetUint(const std::string& key, std::uint32_t value) {
    // Kept as decimal text, since a value such as 4000000000 does not fit the signed 32-bit
    // integer that SetInt takes. It has to be read back with GetUint, not GetInt.
    SetString(key, std::to_string(value));
}

std::uint32_t Cache::GetUint(const std::string& key, std::uint32_t defaultValue) {
    auto text = ReadPreferenceText(key);
    if (!text) return defaultValue;
    std::uint32_t value = 0;
    auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
    // The whole text has to be one number in range: "12a" stops early, "-1" does not parse and
    // "4294967296" overflows. Each of these is removed, so later calls find no entry and return
    // their default.
    if (text->empty() || ec != std::errc() || end != text->data() + text->size()) {
        DropPreference(key);
        return defaultValue;
    }
    return value;
}

void Cache::SetFloat(const std::string& key, float value) {
    Preferences::Default().SetFloat(key, value);
}

float Cache::GetFloat(const std::string& key, float defaultValue) {
    return Preferences::Default().GetFloat(key).value_or(defaultValue);
}

void Cache::SetBool(const std::string& key, bool value) {
    SetInt(key, value ? 1 : 0);
}

bool Cache::GetBool(const std::string& key, bool defaultValue) {
    // Booleans share the integer entries, so any stored integer other than 0 reads as true.
    return GetInt(key, defaultValue ? 1 : 0) != 0;
}

std::optional<std::string> Cache::ReadPreferenceText(const std::string& key) {
    auto& prefs = Preferences::Default();
    if (auto text = prefs.GetString(key)) return text;
    // A value of another type under the key cannot be what the caller stored as text.
    if (prefs.HasKey(key)) DropPreference(key);
    return std::nullopt;
}

void Cache::DropPreference(const std::string& key) {
    Log::Warning("Cache: unreadable preference \"" + key + "\" removed");
    Preferences::Default().DeleteKey(key);
}

// File cache.

std::string Cache::GetCachePath(const std::string& key) {
    // The hashed name is the same in both folders; only the folder depends on protection.
    if (IsProtectedKey(key)) return (ProtectedStorage::Default().Folder() / FileName(key)).string();
    return (fs::path(DIRECTORY_PATH()) / FileName(key)).string();
}

std::string Cache::GetCacheUrl(const std::string& key) {
    return "file://" + GetCachePath(key);
}

// Has to run before the key is first written. A document saved earlier stays in the cache folder,
// while later reads look only in protected storage.
void Cache::ProtectKey(const std::string& key) {
    ProtectedKeys().insert(key);
}

bool Cache::IsProtectedKey(const std::string& key) {
    return ProtectedKeys().contains(key);
}

void Cache::SaveString(const std::string& key, const std::string& text) {
    WriteKey(key, text);
}

std::optional<std::string> Cache::LoadString(const std::string& key) {
    return ReadKey(key);
}

std::optional<std::string> Cache::SaveBytes(const std::string& key, const Bytes* bytes) {
    // Null bytes write nothing and leave the old document alone, whereas an empty block is written
    // as an empty document.
    if (!bytes) return std::nullopt;
    WriteKey(key, AsText(*bytes));
    return GetCachePath(key);
}

std::optional<Bytes> Cache::LoadBytes(const std::string& key) {
    auto text = ReadKey(key);
    if (!text) return std::nullopt;
    return ToBytes(*text);
}

std::optional<std::string> Cache::SaveBytesWithPath(const std::string& path, const Bytes* bytes) {
    if (!bytes) return std::nullopt;
    DataUtil::ValidateDirectory(path);
    // The path is used as given: no hashing and no protected-key check take place here.
    AtomicFile::Write(path, AsText(*bytes));
    return path;
}

std::optional<Bytes> Cache::LoadBytesWithPath(const std::string& path) {
    DataUtil::ValidateDirectory(path);
    auto text = AtomicFile::Read(path);
    if (!text) return std::nullopt;
    return ToBytes(*text);
}

void Cache::SaveWww(const std::string& key, const WwwRequest& request) {
    WriteKey(key, request.Text());
}

std::optional<Value> Cache::ReadDocument(const std::string& key) {
    auto text = LoadString(key);
    // An empty document counts as absent and is neither logged nor removed.
    if (!text || text->empty()) return std::nullopt;
    Value document;
    if (JsonLite::TryDeserializeObject(*text, document)) return document;
    // Never log the text: it may be a protected document.
    Log::Warning("Cache: unreadable document of \"" + key + "\" removed");
    // Removing the unreadable text keeps each later read from failing and warning again.
    RemoveKeyFile(key);
    return std::nullopt;
}

void Cache::SetJsonObject(const std::string& key, const JsonObjectPtr& value) {
    // The check comes before the save, so a null leaves the stored document unchanged.
    if (!value) throw std::invalid_argument("Cache::SetJsonObject: null document");
    SaveString(key, JsonLite::SerializeObject(Value(value)));
}

JsonObjectPtr Cache::GetJsonObject(const std::string& key, JsonObjectPtr defaultValue) {
    auto document = ReadDocument(key);
    if (!document) return defaultValue;
    // Asking for the wrong kind destroys data: if the key holds "[1,2]", this getter deletes it
    // and returns the default. GetJsonArray does the same to a stored object.
    if (auto object = document->AsObject()) return object;
    Log::Warning("Cache: document of \"" + key + "\" is not a JSON object; removed");
    RemoveKeyFile(key);
    return defaultValue;
}

void Cache::SetJsonArray(const std::string& key, const JsonArrayPtr& value) {
    if (!value) throw std::invalid_argument("Cache::SetJsonArray: null document");
    SaveString(key, JsonLite::SerializeObject(Value(value)));
}

JsonArrayPtr Cache::GetJsonArray(const std::string& key, JsonArrayPtr defaultValue) {
    auto document = ReadDocument(key);
    if (!document) return defaultValue;
    if (auto array = document->AsArray()) return array;
    Log::Warning("Cache: document of \"" + key + "\" is not a JSON array; removed");
    RemoveKeyFile(key);
    return defaultValue;
}

std::string Cache::SetJpg(const std::string& key, const Image& texture) {
    // The added extension keeps the picture apart from a document saved under the same key, so
    // both can exist together.
    std::string path = GetCachePath(key) + ".jpg";
    DataUtil::ValidateDirectory(path);
    AtomicFile::Write(path, PictureCodec::EncodeJpeg(texture, 75));
    return path;
}

ImagePtr Cache::GetJpg(const std::string& key) {
    auto bytes = AtomicFile::Read(GetCachePath(key) + ".jpg");
    if (!bytes) return nullptr;
    auto image = PictureCodec::Decode(*bytes);
    // A picture that cannot be decoded gives null but stays on disk, unlike an unreadable JSON
    // document.
    if (!image) return nullptr;
    return std::make_shared<Image>(std::move(*image));
}

bool Cache::Contains(const std::string& key) {
    if (Preferences::Default().HasKey(key)) return true;
    std::error_code ec;
    std::string path = GetCachePath(key);
    // A failed lookup counts as absent, because the error code is not examined. Memory results are
    // not considered here; ContainsMemoryResult covers those.
    return fs::exists(path, ec) || fs::exists(path + ".jpg", ec);
}

void Cache::ClearCache() {
    Preferences::Default().DeleteAll();
    std::error_code ec;
    // The folder is created first so that clearing has a directory to work on, even before
    // anything was cached.
    fs::create_directories(DIRECTORY_PATH(), ec);
    DataUtil::ClearDirectory(DIRECTORY_PATH());
    // Protected documents are wiped too, while memory results and the set of protected keys
    // survive.
    ProtectedStorage::Default().RemoveAll();
}

void Cache::ClearCache(const std::string& key) {
    Preferences::Default().DeleteKey(key);
    RemoveKeyFile(key);
    // Missing files are fine here, but another removal failure throws after the preference is
    // already gone.
    RemoveFile(GetCachePath(key) + ".jpg");
}

// Memory results.

void Cache::SetMemoryResult(const std::string& memoryKey, const std::string& resultKey,
                            Value result) {
    // Creates the group when it is new and overwrites an earlier result under the same pair of
    // keys.
    Memories()[memoryKey][resultKey] = std::move(result);
}

Value Cache::GetMemoryResult(const std::string& memoryKey, const std::string& resultKey) {
    // Uses find instead of the index operator, so a lookup does not create an empty group. A miss
    // returns a default Value; ContainsMemoryResult tells that apart from a stored one.
    auto outer = Memories().find(memoryKey);
    if (outer == Memories().end()) return Value();
    auto inner = outer->second.find(resultKey);
    return inner == outer->second.end() ? Value() : inner->second;
}

bool Cache::ContainsMemoryResult(const std::string& memoryKey, const std::string& resultKey) {
    auto outer = Memories().find(memoryKey);
    return outer != Memories().end() && outer->second.contains(resultKey);
}

void Cache::ClearMemory(const std::string& memoryKey) {
    Memories().erase(memoryKey);
}

Cache::RequestSender& Cache::Sender() {
    // Holds a default-built sender until SetRequestSender assigns through the returned reference.
    static RequestSender sender;
    return sender;
}

void Cache::SetRequestSender(RequestSender sender) {
    Sender() = std::move(sender);
}

}  // namespace dova
