#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Operation.h"
#include "core/UndeadSingleton.h"
#include "engine/runtime/Task.h"
#include "net/DownloadItem.h"
#include "net/VersionList.h"

namespace dova {

/// Keeps the local copy of the resource files (bundles and hot-patch code) current: unpacks the
/// packaged set on first run, compares the local version list with the server's and downloads
/// what the local one lacks, at most eight files at a time, each tried up to four times, with
/// one more pass over the failures. Progress goes out as "resource.initing".
///
/// A pass downloads into a staging folder beside the local one; only when every file of the pass
/// verified are the files moved into the local folder and the new list written (through a
/// commit journal, so a process killed while moving finishes the move at the next start). A
/// failed or interrupted pass leaves the old set and its list as they were. Paths of a list
/// that would leave the folder make the whole list unusable. Main thread only.
class HotDownloadManager : public UndeadSingleton<HotDownloadManager> {
public:
    static constexpr const char* VersionFileName = "version.txt";
    /// Beside the local list: where that list came from ("file:..." for the packaged set).
    static constexpr const char* VersionSourceFileName = "version.source";
    static constexpr std::int32_t MaxDownloadCount = 8;

    /// The local folder (persistent data joined with the platform folder).
    std::string AssetSavePath;
    /// The packaged folder.
    std::string StreamingAssetsPath;

    JsonObjectPtr serverResVersionInfo;
    JsonObjectPtr localResVersionInfo;
    std::string assetBundleHost;
    std::vector<DownloadAssetBundlePtr> errorList;
    std::int32_t downloadFinishCount = 0, downloadingCount = 0, downloadSuccessCount = 0,
                 downloadTotalCount = 0;
    std::int64_t downloadSuccessSize = 0, downloadTotalSize = 0;
    std::string downloadDesc = "下载";
    std::shared_ptr<Operation> _operation = std::make_shared<Operation>();

    /// Sets both folders (start-up and tests) and finishes or drops an interrupted pass.
    void SetPaths(std::string assetSavePath, std::string streamingAssetsPath);

    /// First run: unpacks the packaged set when the local list is missing or older than the
    /// packaged resources.
    Task CheckUnpackCoroutine();
    /// Compares the local list with the server ("host", "manifestBundleVersion" of `config`)
    /// and downloads what differs.
    Task CheckVersion(JsonObjectPtr assetBundleServerConfig, std::shared_ptr<Operation> operation);
    /// The local list, or null when the file is missing, empty or unreadable.
    JsonObjectPtr GetLocalVersionInfo() const;
    /// Where the local list came from, or empty when unknown.
    std::string GetLocalVersionSource() const;

    Task DownloadAssetBundleCoroutine(std::shared_ptr<Operation> operation);
    Task GetDownloadList(std::vector<DownloadAssetBundlePtr>& list);
    /// Fetches a list: Successful with the object as `Result`, else Erred.
    Task RequestVersionInfo(std::string url, std::shared_ptr<Operation> operation);
    Task UnPackToPersistentDataPathAndroid(std::shared_ptr<Operation> operation);
    /// One transfer pass (and, when allowed, the second pass over its failures).
    Task DownloadAsssetBundle(std::vector<DownloadAssetBundlePtr> list, std::int32_t totalCount,
                              std::int32_t finishCount, std::int32_t sucessCount,
                              std::int64_t totalSize, std::int64_t sucessSize,
                              std::shared_ptr<Operation> operation,
                              std::string downloadDesc = "下载", bool redownloadError = false);

    void PushToDownloadList(std::vector<DownloadAssetBundlePtr>& list,
                            const std::string& downloadHost, const VersionEntry& fileInfo,
                            const std::string& fileMd5);
    void ResetDownloadVariable(std::int32_t totalCount, std::int32_t finishCount,
                               std::int32_t sucessCount, std::int64_t totalSize,
                               std::int64_t sucessSize, std::string downloadContext = "下载");
    void DownloadCallback(DownloadAssetBundle& item, bool success);
    /// "0KB", "{n}KB", "{n.n}MB", "{n.nn}GB".
    static std::string FormatFileSize(std::int64_t size);

    /// The staging folder of a pass.
    std::string StagingPath() const { return AssetSavePath + ".staging"; }
    /// Finishes a commit that was interrupted, or removes what an interrupted pass left.
    void RecoverInterruptedUpdate();
    /// "a" joined with "b": one "/" between them unless "a" already ends with one.
    static std::string Join(const std::string& a, const std::string& b);

    /// Reports progress: sets "content" (and the progress when not negative) and raises
    /// "resource.initing" with the operation.
    static void Report(const std::shared_ptr<Operation>& operation, const std::string& content,
                       float progress = -1);

protected:
    void OnDestroy() override {}

private:
    friend class UndeadSingleton<HotDownloadManager>;
    HotDownloadManager();

    bool IsAppStore() const;
    std::string LocalListPath() const { return AssetSavePath + "/" + VersionFileName; }
    /// Moves the staged files of a verified pass in and writes the list; false on failure.
    bool Commit(const JsonObjectPtr& list, const std::string& source,
                const std::vector<DownloadAssetBundlePtr>& items);
    /// True when a journal found at start describes what its pass verified: its list is sound
    /// and names every file with the digest recorded, and each file (staged or moved in) has it.
    [[nodiscard]] bool JournalMatches(const JsonObjectPtr& journal, std::string& reason) const;
    void ApplyJournal(const JsonObjectPtr& journal);
    void ClearStaging() const;
    /// The item's transfer, kept alive while it runs.
    static Task RunItem(DownloadAssetBundlePtr item, HotDownloadManager* manager);

    std::string serverListUrl_;
    std::vector<DownloadAssetBundlePtr> passItems_;
};

}  // namespace dova
