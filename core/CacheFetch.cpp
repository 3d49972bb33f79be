// The cached fetches of Cache: downloads, pictures and server requests.
#include <filesystem>
#include <stdexcept>

#include "core/Cache.h"
#include "core/Loom.h"
#include "json/JsonLite.h"
#include "core/JsonUtil.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Task.h"
#include "engine/platform/PictureCodec.h"

namespace dova {

namespace {

Task Download(WwwRequestPtr request, Cache::WwwCallback callback, bool save, std::string key) {
    auto operation = std::make_shared<Operation>();
    operation->SetState(OperationState::Processing);
    operation->Result = Value(request);
    // Like a network request, a file read reports once and waits a frame before it ends, so
    // callers cannot tell a cached answer from a download.
    do {
        operation->Progress = request->DownloadProgress();
        callback(operation);
        co_await WaitForFrames(1);
    } while (!request->IsDone());
    if (request->Error().empty()) {
        operation->SetState(OperationState::Successful);
        if (save) {
            try {
                Cache::SaveWww(key, *request);
            } catch (const std::exception& e) {
                // The download itself succeeded; only the next call will fetch it again.
                Log::Warning(std::string("Cache: cannot keep a download: ") + e.what());
            }
        }
    } else {
        operation->SetState(OperationState::Erred);
    }
    callback(operation);
}

}  // namespace

void Cache::GetWww(const std::string& url, WwwCallback callback, bool ignoreCache) {
    if (url.empty() || !callback) return;
    // Only the key's own file can answer; a ".jpg" or a preference of the same key cannot.
    std::error_code ec;
    bool fromCache = !ignoreCache && std::filesystem::exists(GetCachePath(url), ec);
    auto request = fromCache ? WwwRequest::ReadLocal(GetCacheUrl(url)) : WwwRequest::Get(url);
    Loom::Instance().Start(Download(std::move(request), std::move(callback), !fromCache, url));
}

void Cache::GetWwwTexture(const std::string& url, WwwCallback callback,
                          std::optional<std::string> memoryKey, bool mipmap) {
    (void)mipmap;  // pictures are kept without mip levels
    if (url.empty() || !callback) return;
    if (memoryKey && ContainsMemoryResult(*memoryKey, url)) {
        auto operation = std::make_shared<Operation>();
        operation->SetState(OperationState::Successful);
        operation->Result = GetMemoryResult(*memoryKey, url);
        callback(operation);
        return;
    }
    GetWww(
        url,
        [url, callback, memoryKey](const std::shared_ptr<Operation>& operation) {
            if (operation->State() != OperationState::Successful) {
                callback(operation);
                return;
            }
            auto request = operation->Result.AsRecord<WwwRequest>();
            operation->Result = Value();
            std::optional<Image> decoded;
            if (request) decoded = PictureCodec::Decode(request->Text());
            if (decoded) {
                operation->Result = Value(std::make_shared<Image>(std::move(*decoded)));
                if (memoryKey) SetMemoryResult(*memoryKey, url, operation->Result);
            } else {
                operation->SetState(OperationState::Erred);
                ClearCache(url);
            }
            callback(operation);
        },
        false);
}

void Cache::Request(const std::string& route, const JsonObjectPtr& message, Responded responded,
                    bool loginedOnly) {
    if (!message) throw std::invalid_argument("Cache::Request: null message");
    std::string key = route + JsonLite::SerializeObject(Value(message));
    if (Contains(key)) {
        // A stored reply that no longer reads was removed; ask the server again.
        if (auto stored = GetJsonObject(key, nullptr)) {
            // Commands ran with the first answer; a cached answer never runs them again.
            stored->Remove("cmds");
            if (responded) responded(nullptr, stored);
            return;
        }
    }
    auto& sender = Sender();
    if (!sender) throw std::logic_error("Cache::Request: no server link");
    sender(route, message, loginedOnly,
           [key, responded](const NetworkRequestPtr& request, const JsonObjectPtr& reply) {
               if (JsonUtil::Ok(reply)) {
                   try {
                       auto kept = JsonUtil::Copy(reply);
                       kept->Remove("cmds");
                       SetJsonObject(key, kept);
                   } catch (const std::exception& e) {
                       Log::Warning(std::string("Cache: cannot keep a reply: ") + e.what());
                   }
               }
               if (responded) responded(request, reply);
           });
}

}  // namespace dova
