#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/Bytes.h"
#include "core/EnumNames.h"
#include "core/Operation.h"
#include "core/WwwRequest.h"
#include "json/JsonValue.h"
#include "engine/platform/Image.h"

namespace dova {

/// The server link's record of one request; the cache only passes it on.
class NetworkRequest;
using NetworkRequestPtr = std::shared_ptr<NetworkRequest>;

/// The client's one gateway to local persistence. Three stores are kept apart:
/// - the stored preferences (`Preferences::Default`): small typed settings and flags;
/// - the file cache: one file per key in the cache folder, named by the MD5 of the key in upper
///   case, holding JSON documents, downloaded bodies and JPEG images; the system may empty it
///   at any time. Documents under a protected key ("Tokens", which holds login tokens) go to
///   `ProtectedStorage` instead and never into the cache folder;
/// - the memory results: objects kept for the rest of the process under a memory key and a
///   result key.
/// On top of these, `GetWww` and `GetWwwTexture` download once and answer from the file cache
/// afterwards, and `Request` keeps a server request's successful reply (without its "cmds", so a
/// cached answer never runs server commands again) for every later call.
///
/// A stored value that cannot be read back (JSON text that does not parse, a JSON value of the
/// wrong kind, an unsigned number or enumeration name that does not read) is treated as missing:
/// it is removed and the default is returned. File-system failures (no space, no permission)
/// are raised as std::system_error or std::filesystem::filesystem_error. Main thread only.
class Cache {
public:
    /// The file cache's folder (`Paths::CacheDirectory`), fixed on first use.
    static const std::string& DIRECTORY_PATH();

    // Stored preferences.
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, std::int32_t value);
    static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0);
    /// Kept as decimal text.
    static void SetUint(const std::string& key, std::uint32_t value);
    static std::uint32_t GetUint(const std::string& key, std::uint32_t defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    /// Kept as the int 1 or 0; any int but 0 reads as true.
    static void SetBool(const std::string& key, bool value);
    static bool GetBool(const std::string& key, bool defaultValue = false);
    /// Kept as the member's name.
    template <NamedEnum T>
    static void SetEnum(const std::string& key, T value) {
        auto name = EnumName(value);
        if (!name) throw std::invalid_argument("Cache::SetEnum: value is not a member");
        SetString(key, std::string(*name));
    }
    template <NamedEnum T>
    static T GetEnum(const std::string& key, T defaultValue) {
        auto name = ReadPreferenceText(key);
        if (!name) return defaultValue;
        if (auto member = EnumFromName<T>(*name)) return *member;
        DropPreference(key);
        return defaultValue;
    }

    // File cache.
    /// Stores the document's compact JSON text; a null document throws std::invalid_argument.
    static void SetJsonObject(const std::string& key, const JsonObjectPtr& value);
    /// The stored document, or the default when there is none or it is empty or unreadable.
    static JsonObjectPtr GetJsonObject(const std::string& key,
                                       JsonObjectPtr defaultValue = nullptr);
    static void SetJsonArray(const std::string& key, const JsonArrayPtr& value);
    static JsonArrayPtr GetJsonArray(const std::string& key, JsonArrayPtr defaultValue = nullptr);
    /// Stores a text's UTF-8 bytes (no byte-order mark).
    static void SaveString(const std::string& key, const std::string& text);
    /// The stored text, or empty when there is no file.
    static std::optional<std::string> LoadString(const std::string& key);
    /// Stores bytes under the key and returns the file's path; null bytes store nothing, leave
    /// an existing file alone and return empty.
    static std::optional<std::string> SaveBytes(const std::string& key, const Bytes* bytes);
    static std::string SaveBytes(const std::string& key, const Bytes& bytes) {
        return *SaveBytes(key, &bytes);
    }
    /// The stored bytes, or empty when there is no file.
    static std::optional<Bytes> LoadBytes(const std::string& key);
    /// The same at a path of the caller's; the folder is made when missing (also for reading).
    static std::optional<std::string> SaveBytesWithPath(const std::string& path,
                                                        const Bytes* bytes);
    static std::optional<Bytes> LoadBytesWithPath(const std::string& path);
    /// Stores a finished download's body under the key.
    static void SaveWww(const std::string& key, const WwwRequest& request);
    /// Stores a picture as JPEG (quality 75) beside the key's file ("{path}.jpg"); returns that
    /// path.
    static std::string SetJpg(const std::string& key, const Image& texture);
    /// The picture stored with `SetJpg`, or null when there is none or it does not decode.
    static ImagePtr GetJpg(const std::string& key);
    /// The path of the key's file: the cache folder joined to the upper-case MD5 of the key (the
    /// protected folder for a protected key).
    static std::string GetCachePath(const std::string& key);
    /// "file://" followed by `GetCachePath(key)`.
    static std::string GetCacheUrl(const std::string& key);
    /// True when the key is a stored preference, or has a file, or a ".jpg" file.
    static bool Contains(const std::string& key);
    /// Deletes every stored preference, every cache file and every protected document.
    static void ClearCache();
    /// Deletes the key's preference, file and ".jpg" file; whatever is missing is skipped.
    static void ClearCache(const std::string& key);
    /// Keeps the documents of this key in protected storage from now on ("Tokens" always is).
    static void ProtectKey(const std::string& key);
    static bool IsProtectedKey(const std::string& key);

    // Memory results.
    static void SetMemoryResult(const std::string& memoryKey, const std::string& resultKey,
                                Value result);
    /// The stored object, or null.
    static Value GetMemoryResult(const std::string& memoryKey, const std::string& resultKey);
    static bool ContainsMemoryResult(const std::string& memoryKey, const std::string& resultKey);
    /// Drops every object under the memory key.
    static void ClearMemory(const std::string& memoryKey);

    // Cached fetches.
    using WwwCallback = std::function<void(const std::shared_ptr<Operation>&)>;
    /// Downloads `url` (from the file cache when it holds the URL and `ignoreCache` is false) in
    /// a task on `Loom`. The callback gets one operation: `Processing` with the progress at once
    /// and on every frame until the body is complete, then `Successful` (the body is then saved
    /// under the URL, unless it came from the cache) or `Erred`. `Result` holds the
    /// `WwwRequest`. An empty URL or callback does nothing.
    static void GetWww(const std::string& url, WwwCallback callback, bool ignoreCache = false);
    /// `GetWww` for a picture: on success `Result` holds the decoded `Image`, also filed under
    /// (`memoryKey`, url) when a memory key is given; a memory hit answers `Successful` before
    /// returning. A body that is not a picture ends `Erred` and its cached copy is deleted.
    static void GetWwwTexture(const std::string& url, WwwCallback callback,
                              std::optional<std::string> memoryKey = std::nullopt,
                              bool mipmap = false);

    /// What `Request` answers with: the request record (null for a reply from the cache) and
    /// the reply.
    using Responded = std::function<void(const NetworkRequestPtr&, const JsonObjectPtr&)>;
    /// The server link's request (route, message, logged-in only, answer): resent on error and
    /// sent only while connected. Installed by the server link.
    using RequestSender = std::function<void(const std::string& route, const JsonObjectPtr& message,
                                             bool loginedOnly, Responded responded)>;
    static void SetRequestSender(RequestSender sender);
    /// A server request whose successful reply (code 200) is kept under the route followed by
    /// the message's compact JSON text, and answered from there, before returning, on every
    /// later call. A null message throws std::invalid_argument; without a server link installed
    /// it throws std::logic_error.
    static void Request(const std::string& route, const JsonObjectPtr& message, Responded responded,
                        bool loginedOnly = true);

private:
    static RequestSender& Sender();
    static std::optional<std::string> ReadPreferenceText(const std::string& key);
    static void DropPreference(const std::string& key);
    static std::optional<Value> ReadDocument(const std::string& key);
};

}  // namespace dova
