#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/WwwRequest.h"
#include "net/HttpExchange.h"
#include "engine/runtime/Task.h"

namespace dova {

/// The record of one file transfer: where from, where to, the digest it must have, and its
/// retries.
class DownloadItem {
public:
    using Callback = std::function<void(DownloadItem& item, bool success)>;

    /// Derives the file name and extension from the source address; `savePath` is the folder.
    DownloadItem(std::string url, std::string savePath);
    virtual ~DownloadItem() = default;

    std::string Key;  ///< MD5 digest the body must have
    std::string Url;
    std::string SavePath;
    std::string FileNameWithoutExt;
    std::string FileExt;
    std::string FileName;
    std::string SaveFilePath;
    /// "file://" address of the client's own folder that may be read in place (packed assets).
    std::string LocalRoot;
    /// Packed bundles may be larger than the pictures the general download limit is meant for.
    static constexpr std::uint64_t MAX_BYTES = 512ull * 1024 * 1024;
    std::int64_t FileLength = 0;
    bool StartDownload = false;
    std::int32_t MaxCount = 3;
    std::int32_t CurRetryCount = 0;
    /// The file's path below the platform folder, as the version list names it.
    std::string RelativePath;

    /// Transfers the file; the base does nothing and ends after one frame.
    virtual Task Download(Callback callback);
    virtual float GetProcess() = 0;
    virtual std::int64_t GetCurrentLength() = 0;
    virtual std::int64_t GetLength() = 0;
    virtual void Destory() = 0;
    virtual void Reset() = 0;
};

/// A transfer over HTTP (or a packaged "file:" read). An HTTP body streams into `PartPath` and
/// may not exceed `FileLength` (the listed size); the file goes to `SaveFilePath` only when its
/// MD5 digest matches `Key`.
class DownloadAssetBundle : public DownloadItem {
public:
    using DownloadItem::DownloadItem;
    /// Seconds a transfer may take.
    static constexpr double kTimeoutSeconds = 600;

    WwwRequestPtr WebRequest;
    std::shared_ptr<HttpExchange> Exchange;
    /// Where an HTTP body is received (`SaveFilePath` + ".part" when empty).
    std::string PartPath;

    Task Download(Callback callback) override;
    float GetProcess() override;
    std::int64_t GetCurrentLength() override;
    std::int64_t GetLength() override { return FileLength; }
    void Destory() override;
    void Reset() override;

private:
    Task DownloadOverHttp(Callback callback);
};

using DownloadAssetBundlePtr = std::shared_ptr<DownloadAssetBundle>;

}  // namespace dova
