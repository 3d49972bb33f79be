#include "net/DownloadItem.h"

#include <filesystem>

#include "core/FileUtil.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/Log.h"

namespace dova {

namespace {
std::string NameOf(const std::string& url) {
    std::string path = url.substr(0, url.find_first_of("?#"));
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

DownloadItem::DownloadItem(std::string url, std::string savePath)
    : Url(std::move(url)), SavePath(std::move(savePath)) {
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

Task DownloadAssetBundle::Download(Callback callback) {
    Destory();
    WebRequest = WwwRequest::Open(Url, LocalRoot, MAX_BYTES);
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
    bool match = digest.size() == Key.size();
    for (std::size_t i = 0; match && i < digest.size(); ++i)
        match = std::tolower(static_cast<unsigned char>(digest[i])) ==
                std::tolower(static_cast<unsigned char>(Key[i]));
    if (!match) {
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

float DownloadAssetBundle::GetProcess() {
    return WebRequest && WebRequest->IsDone() ? 1.0f : 0.0f;
}

std::int64_t DownloadAssetBundle::GetCurrentLength() {
    return WebRequest && WebRequest->IsDone() ? static_cast<std::int64_t>(WebRequest->Text().size())
                                              : 0;
}

void DownloadAssetBundle::Destory() {
    if (WebRequest && !WebRequest->IsDone()) WebRequest->Abort();
    WebRequest.reset();
}

void DownloadAssetBundle::Reset() {
    CurRetryCount = 0;
    StartDownload = false;
    Destory();
}

}  // namespace dova
