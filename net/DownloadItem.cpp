#include "net/DownloadItem.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "core/FileUtil.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/Log.h"

namespace dova {

namespace {
std::string NameOf(const std::string& url) {
    // The query is cut first because it may contain slashes: "a/b.ab?x=1/2" gives "b.ab".
    std::string path = url.substr(0, url.find_first_of("?#"));
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

DownloadItem::DownloadItem(std::string url, std::string savePath)
    : Url(std::move(url)), SavePath(std::move(savePath)) {
    // Reads the member Url, since the parameter has been moved from. "pack.v2.ab" splits into
    // "pack.v2" and ".ab", with the dot kept in the extension.
    const std::string name = NameOf(Url);
    const auto dot = name.rfind('.');
    FileNameWithoutExt = dot == std::string::npos ? name : name.substr(0, dot);
    FileExt = dot == std::string::npos ? std::string() : name.substr(dot);
    FileName = FileNameWithoutExt + FileExt;
    SaveFilePath = SavePath + "/" + FileNameWithoutExt + FileExt;
}

Task DownloadItem::Download(Callback callback) {
    co_await WaitForFrames(1);
}

namespace {

// Ignores letter case, because hex digests can be written either way.
bool SameDigest(const std::string& digest, const std::string& key) {
    bool match = digest.size() == key.size();
    for (std::size_t i = 0; match && i < digest.size(); ++i)
        match = std::tolower(static_cast<unsigned char>(digest[i])) ==
                std::tolower(static_cast<unsigned char>(key[i]));
    return match;
}

}  // namespace

Task DownloadAssetBundle::Download(Callback callback) {
    // Drops the previous attempt, so at most one of WebRequest and Exchange is set during a
    // transfer.
    Destory();
    if (!Url.starts_with("file://")) {
        co_await DownloadOverHttp(std::move(callback));
        co_return;
    }
    WebRequest = WwwRequest::Open(Url, LocalRoot, MAX_BYTES);
    // A reference of its own: Destory may clear the member during a wait or in the callback, while
    // this coroutine still uses the request and its text.
    auto request = WebRequest;
    StartDownload = true;
    const double deadline = FrameLoop::Main().UnscaledTime() + kTimeoutSeconds;
    while (!request->IsDone()) {
        if (FrameLoop::Main().UnscaledTime() >= deadline) request->Abort();
        co_await WaitForFrames(1);
    }
    StartDownload = false;
    if (!request->Error().empty()) {
        Log::Error("Download Error" + request->Error() + ";url:" + Url);
        callback(*this, false);
        co_return;
    }
    const std::string& body = request->Text();
    const std::string digest = CommonUitl::FileUtil::GetMD5Hash(
        std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
    // Only a body longer than listed fails on size; a shorter one is caught by the digest. A
    // negative listed length counts as 0.
    if (static_cast<std::int64_t>(body.size()) > std::max<std::int64_t>(FileLength, 0) ||
        !SameDigest(digest, Key)) {
        Log::Error("Download digest mismatch;url:" + Url);
        callback(*this, false);
        co_return;
    }
    try {
        CommonUitl::FileUtil::WriteBytes(
            SaveFilePath,
            std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
    } catch (const std::exception& error) {
        Log::Error(std::string("Download write failed: ") + error.what());
        callback(*this, false);
        co_return;
    }
    callback(*this, true);
}

Task DownloadAssetBundle::DownloadOverHttp(Callback callback) {
    namespace fs = std::filesystem;
    const std::string part = PartPath.empty() ? SaveFilePath + ".part" : PartPath;
    std::error_code ignored;
    // The common way out on failure: log, try to remove the part file, then report false. The
    // result of the removal is ignored.
    auto fail = [&](const std::string& line) {
        Log::Error(line);
        fs::remove(part, ignored);
        callback(*this, false);
    };
    try {
        CommonUitl::FileUtil::MakeDirs(part, true);
    } catch (const std::exception& error) {
        fail(std::string("Download write failed: ") + error.what());
        co_return;
    }
    // The listed size bounds the body: a server sending more (or without end) is cut off.
    HttpExchange::Options options;
    // A negative length becomes 0 first; cast directly, it would turn into a huge limit.
    options.MaxBodyBytes = static_cast<std::uint64_t>(std::max<std::int64_t>(FileLength, 0));
    options.SaveTo = part;
    options.FollowRedirects = true;
    Exchange = HttpExchange::Start(Url, std::nullopt, options);
    auto exchange = Exchange;
    StartDownload = true;
    const double deadline = FrameLoop::Main().UnscaledTime() + kTimeoutSeconds;
    bool timedOut = false;
    while (!exchange->IsDone()) {
        if (FrameLoop::Main().UnscaledTime() >= deadline) {
            timedOut = true;
            break;
        }
        co_await WaitForFrames(1);
    }
    StartDownload = false;
    if (timedOut) {
        // Both references must go before fail removes the part file, because the transfer writes
        // to it until it is stopped.
        Exchange.reset();
        exchange.reset();  // stops the transfer
        fail("Download ErrorTimeout;url:" + Url);
        co_return;
    }
    std::string error = exchange->Error();
    // An exchange can end without an error and still carry a status such as 404, whose body is not
    // the wanted file.
    if (error.empty() && (exchange->Status() < 200 || exchange->Status() >= 300))
        error = "HTTP " + std::to_string(exchange->Status());
    if (!error.empty()) {
        fail("Download Error" + error + ";url:" + Url);
        co_return;
    }
    try {
        const auto digest = CommonUitl::FileUtil::GetMD5Hash(part);
        if (!digest || !SameDigest(*digest, Key)) {
            fail("Download digest mismatch;url:" + Url);
            co_return;
        }
        CommonUitl::FileUtil::MakeDirs(SaveFilePath, true);
        // Renaming after the check means the target path never holds a half-received body. Part
        // file and target must be on the same file system for it to work.
        fs::rename(part, SaveFilePath);
    } catch (const std::exception& e) {
        fail(std::string("Download write failed: ") + e.what());
        co_return;
    }
    callback(*this, true);
}

float DownloadAssetBundle::GetProcess() {
    // There is no partial progress: 0 until the transfer is done, then 1, even when it failed.
    if (Exchange) return Exchange->IsDone() ? 1.0f : 0.0f;
    return WebRequest && WebRequest->IsDone() ? 1.0f : 0.0f;
}

std::int64_t DownloadAssetBundle::GetCurrentLength() {
    // For HTTP this is the listed length, not a count of received bytes, and it stays 0 until the
    // exchange ends without an error.
    if (Exchange) return Exchange->IsDone() && Exchange->Error().empty() ? FileLength : 0;
    return WebRequest && WebRequest->IsDone() ? static_cast<std::int64_t>(WebRequest->Text().size())
                                              : 0;
}

void DownloadAssetBundle::Destory() {
    if (WebRequest && !WebRequest->IsDone()) WebRequest->Abort();
    WebRequest.reset();
    Exchange.reset();
}

// Unlike Destory, this also clears the retry count, so the item starts a new pass with its full
// number of retries.
void DownloadAssetBundle::Reset() {
    CurRetryCount = 0;
    StartDownload = false;
    Destory();
}

}  // namespace dova
