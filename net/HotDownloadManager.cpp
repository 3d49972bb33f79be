/*
 * Keeps the local resource files in step with a version list, taken either from the installed
 * package or from the server. Each update fetches the list, downloads the chosen files into a
 * staging folder, and only then commits them: Commit writes a journal and ApplyJournal moves the
 * files into place and stores the new list. RecoverInterruptedUpdate finishes or discards what an
 * earlier run left in staging, so it runs before new downloads. The counters, passItems_ and
 * errorList describe one pass at a time, so two passes must not overlap.
 */
#include "net/HotDownloadManager.h"

#include <charconv>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "core/Configuration.h"
#include "core/FileUtil.h"
#include "core/Loom.h"
#include "core/Store.h"
#include "json/JsonLite.h"
#include "core/JsonUtil.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/Log.h"
#include "net/Bridge.h"
#include "net/bundle/AssetBundleManager.h"
#include "net/bundle/AssetBundleUtil.h"

namespace dova {

namespace fs = std::filesystem;
using CommonUitl::FileUtil;

namespace {

constexpr std::string_view kJournalName = VersionList::JournalName;
constexpr double kListTimeoutSeconds = 60;
// Shifts a count of 100-nanosecond units since 1970 onto the tick scale that NowTicks returns.
constexpr std::int64_t kTicksAt1970 = 621355968000000000;

// Local time for log lines, with padded fields, such as "09:05:03.007".
std::string TimeOfDay() {
    const auto now = std::chrono::system_clock::now();
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", local.tm_hour, local.tm_min,
                  local.tm_sec, static_cast<int>(ms % 1000));
    return text;
}

// Ends up in the "?t=" query of the server list's address, so the address changes with time and a
// cache is not asked for the same one twice.
std::string NowTicks() {
    const auto wall = FrameLoop::Main().GetClock().WallNow();
    const auto ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(wall.time_since_epoch()).count();
    return std::to_string(ns / 100 + kTicksAt1970);
}

std::string FileUrl(const std::string& folder) {
    return "file://" + fs::absolute(folder).lexically_normal().string();
}

// Writes the fewest digits that still read back as the same number: 1.5 gives "1.5", where
// std::to_string would give "1.500000".
std::string Shortest(double value) {
    char text[64];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : std::to_string(value);
}

std::int32_t ListVersion(const JsonObjectPtr& list) {
    return JsonUtil::GetInt(list, "version");
}

}  // namespace

HotDownloadManager::HotDownloadManager() {
    Log::Information(" HotDownloadManager awake.....");
    SetPaths(AssetBundleManager::PersistentAssetsPath().string(),
             AssetBundleManager::StreamAssetsPath().string());
}

// Both paths are stored before the recovery runs, because the staging folder and the local list
// are found through them. Calling this can therefore already move files or remove the staging
// folder.
void HotDownloadManager::SetPaths(std::string assetSavePath, std::string streamingAssetsPath) {
    AssetSavePath = std::move(assetSavePath);
    StreamingAssetsPath = std::move(streamingAssetsPath);
    Log::Information("AssetSavePath:" + AssetSavePath);
    Log::Information("StreamingAssetsPath:" + StreamingAssetsPath);
    RecoverInterruptedUpdate();
}

// Adds a slash only when the first part does not end in one, so "a" and "a/" joined with "b" both
// give "a/b". An empty first part adds none, which keeps the result relative.
std::string HotDownloadManager::Join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (a.back() == '/') return a + b;
    return a + "/" + b;
}

// Publishes the operation through the store with a new text. The Args object is created on first
// use and then reused, so other members in it survive. A negative progress leaves the current
// value alone, and a null operation is ignored.
void HotDownloadManager::Report(const std::shared_ptr<Operation>& operation,
                                const std::string& content, float progress) {
    if (!operation) return;
    auto args = operation->Args.AsObject();
    if (!args) {
        args = JsonObject::Create();
        operation->Args = args;
    }
    args->Set("content", content);
    if (progress >= 0) operation->Progress = progress;
    Store::Root().Do("resource.initing", Value(operation));
}

// Callers use it to choose the wording shown to the player; the transfer itself is the same either
// way.
bool HotDownloadManager::IsAppStore() const {
    return Bridge::Instance().GetChannel() == "appStore";
}

// Null stands for a list that is missing, empty, unreadable or not valid JSON. Callers treat all
// of these as having no installed version, which leads to a full unpack or download.
JsonObjectPtr HotDownloadManager::GetLocalVersionInfo() const {
    try {
        auto text = FileUtil::ReadString(LocalListPath());
        if (!text || text->empty()) return nullptr;
        Value parsed;
        if (!JsonLite::TryDeserializeObject(*text, parsed)) return nullptr;
        return parsed.AsObject();
    } catch (const std::exception& error) {
        Log::Error(std::string("local version list unreadable: ") + error.what());
        return nullptr;
    }
}

std::string HotDownloadManager::GetLocalVersionSource() const {
    try {
        return FileUtil::ReadString(Join(AssetSavePath, VersionSourceFileName)).value_or("");
    } catch (const std::exception&) {
        return {};
    }
}

// ---- First run ----------------------------------------------------------------------------

Task HotDownloadManager::CheckUnpackCoroutine() {
    Log::Information(" HotDownloadManager CheckUnpack....." + TimeOfDay());
    localResVersionInfo = GetLocalVersionInfo();
    Log::Information(" HotDownloadManager Configuration.RES_VERSION_CODE:" +
                     std::to_string(Configuration::RES_VERSION_CODE));
    // Unpacks when there is no usable list or it is older than the client's own resources. With
    // RES_VERSION_CODE 10005, a local 10003 is replaced, while 10005 or a newer 10007 from the
    // server is kept.
    if (!localResVersionInfo ||
        ListVersion(localResVersionInfo) < Configuration::RES_VERSION_CODE) {
        auto operation = std::make_shared<Operation>();
        Report(operation, "资源解压中，不消耗流量。。。");
        co_await UnPackToPersistentDataPathAndroid(operation);
        // Read again because a successful commit has replaced the file; after a failed one this
        // gives whatever list is on disk.
        localResVersionInfo = GetLocalVersionInfo();
    }
    Log::Information(" HotDownloadManager CheckUnpack.....finished" + TimeOfDay());
}

Task HotDownloadManager::UnPackToPersistentDataPathAndroid(std::shared_ptr<Operation> operation) {
    Log::Information("HotDownloadManager UnPackToPersistentDataPathAndroid");
    // Deals with an earlier pass first, since the new one uses the same staging folder.
    RecoverInterruptedUpdate();
    const std::string packagedUrl = FileUrl(StreamingAssetsPath);
    const std::string listUrl = Join(packagedUrl, VersionFileName);
    auto fetch = std::make_shared<Operation>();
    co_await RequestVersionInfo(listUrl, fetch);
    if (fetch->State() != OperationState::Successful) co_return;
    auto list = fetch->Result.AsObject();
    if (!list) {
        Log::Error("package versionInfo is null");
        co_return;
    }
    if (!list->Contains("files")) {
        Log::Information("HotDownloadManager UnPackToPersistentDataPathAndroid fileInfos == null");
        co_return;
    }
    Log::Information("HotDownloadManager UnPackToPersistentDataPathAndroid fileVersion:" +
                     std::to_string(ListVersion(list)));
    std::string reason;
    auto entries = VersionList::Entries(list, &reason);
    if (!entries) {
        Log::Error("package version list refused: " + reason);
        co_return;
    }
    std::vector<DownloadAssetBundlePtr> items;
    std::int64_t totalSize = 0;
    for (const auto& entry : *entries) {
        // Takes every entry without comparing it with the local list, unlike GetDownloadList,
        // which leaves out digests already installed.
        PushToDownloadList(items, packagedUrl, entry, entry.Md5);
        totalSize += entry.Size;
    }
    co_await DownloadAsssetBundle(items, static_cast<std::int32_t>(items.size()), 0, 0, totalSize,
                                  0, operation, "解压", true);
    // The order of the test matters: Commit runs only after every file has been verified. If
    // either part fails, staging is emptied and the failure text goes out, also with progress 1.
    if (operation->State() == OperationState::Successful && Commit(list, listUrl, items)) {
        Report(operation, "资源解压完成", 1);
        Log::Information("资源解压完成");
    } else {
        ClearStaging();
        Report(operation, "资源解压失败", 1);
        Log::Error("资源解压失败");
    }
}

// ---- Version check --------------------------------------------------------------------------

Task HotDownloadManager::CheckVersion(JsonObjectPtr config, std::shared_ptr<Operation> operation) {
    Report(operation, "检测版本");
    auto local = GetLocalVersionInfo();
    const std::int32_t serverVersion = JsonUtil::GetInt(config, "manifestBundleVersion");
    // Tests for equality, not for a newer number, so a server that goes back from 12 to 11 also
    // starts a download.
    if (local && ListVersion(local) == serverVersion) {
        Report(operation, "检测版本完成", 1);
        Log::Information("cur ver:" + std::to_string(serverVersion) +
                         " is server version,无需更新");
        co_return;
    }
    // Must be set before the download starts, because GetDownloadList builds its addresses from
    // this member.
    assetBundleHost = JsonUtil::GetString(config, "host").value_or("");
    Report(operation, IsAppStore() ? "资源解压中。。。" : "资源下载中。。。", 0);
    Log::Information(
        "down load start localversion:" + std::to_string(local ? ListVersion(local) : -1) +
        ";serverVersion:" + std::to_string(serverVersion));
    co_await DownloadAssetBundleCoroutine(operation);
}

Task HotDownloadManager::DownloadAssetBundleCoroutine(std::shared_ptr<Operation> operation) {
    RecoverInterruptedUpdate();
    std::vector<DownloadAssetBundlePtr> list;
    co_await GetDownloadList(list);
    // A null serverResVersionInfo means the list could not be fetched or was refused; an empty
    // list means no file was selected. Neither starts a transfer or a commit.
    if (!serverResVersionInfo || list.empty()) {
        Log::Information(std::string("res download break: serverResVersionInfo == null || "
                                     "downloadList.Count == 0 ,is null:") +
                         (serverResVersionInfo ? "False" : "True"));
        co_return;
    }
    operation->SetState(OperationState::Processing);
    std::int64_t totalSize = 0;
    for (const auto& item : list) totalSize += item->FileLength;
    const bool appStore = IsAppStore();
    co_await DownloadAsssetBundle(list, static_cast<std::int32_t>(list.size()), 0, 0, totalSize, 0,
                                  operation, appStore ? "解压" : "下载", true);
    // A failed commit turns the finished download into an error, so the branch below clears
    // staging and reports it like a failed transfer.
    if (operation->State() == OperationState::Successful &&
        !Commit(serverResVersionInfo, serverListUrl_, list))
        operation->SetState(OperationState::Erred);
    if (operation->State() == OperationState::Successful) {
        Report(operation, appStore ? "资源解压完成" : "资源下载完成", 1);
    } else {
        ClearStaging();
        Report(operation, appStore ? "资源解压失败" : "资源下载失败", 1);
        Log::Error("资源下载失败");
    }
}

// Fills the caller's vector through a reference, so the caller must keep it alive until the task
// ends; awaiting it in the same function does that.
Task HotDownloadManager::GetDownloadList(std::vector<DownloadAssetBundlePtr>& list) {
    // Cleared first and set only after the list has been checked, so each early return below reads
    // as a failure to the caller and no list from an earlier call is committed.
    serverResVersionInfo = nullptr;
    if (assetBundleHost.empty()) {
        Log::Error("download error url:");
        co_return;
    }
    const std::string serverFolder = Join(assetBundleHost, AssetBundleUtil::CurrentPlatformName());
    serverListUrl_ = Join(serverFolder, VersionFileName) + "?t=" + NowTicks();
    auto fetch = std::make_shared<Operation>();
    co_await RequestVersionInfo(serverListUrl_, fetch);
    if (fetch->State() == OperationState::Erred) {
        Log::Error("download error url:" + serverListUrl_);
        co_return;
    }
    auto server = fetch->Result.AsObject();
    if (!server) {
        Log::Error("cannot find server version.txt:" + serverListUrl_);
        co_return;
    }
    std::string reason;
    auto entries = VersionList::Entries(server, &reason);
    if (!entries) {
        Log::Error("server version list refused: " + reason);
        co_return;
    }
    serverResVersionInfo = server;
    auto local = GetLocalVersionInfo();
    // The local "files" object is looked up by digest. The comparison is with the local list and
    // not with files on disk, which is why ApplyJournal may store a list only after its files are
    // in place.
    auto localFiles = local ? JsonUtil::GetJsonObject(local, "files") : nullptr;
    if (!local || ListVersion(local) != ListVersion(server)) {
        for (const auto& entry : *entries)
            if (!local || !localFiles || !localFiles->Contains(entry.Md5))
                PushToDownloadList(list, serverFolder, entry, entry.Md5);
    }
    Log::Information("download list count:" + std::to_string(list.size()));
}

// Takes its arguments by value, because a coroutine can be suspended after the caller's
// temporaries are gone. The outcome is left in the operation: Successful with a JSON object as
// Result, or Erred.
Task HotDownloadManager::RequestVersionInfo(std::string url, std::shared_ptr<Operation> operation) {
    auto request = WwwRequest::Open(url, FileUrl(StreamingAssetsPath), DownloadItem::MAX_BYTES);
    const double deadline = FrameLoop::Main().UnscaledTime() + kListTimeoutSeconds;
    while (!request->IsDone()) {
        // After the deadline the loop still waits for IsDone, so the result is read only from a
        // request that has ended.
        if (FrameLoop::Main().UnscaledTime() >= deadline) request->Abort();
        co_await WaitForFrames(1);
    }
    if (!request->Error().empty()) {
        operation->SetState(OperationState::Erred);
        co_return;
    }
    if (request->Text().empty()) {
        Log::Error("没发现版本文件:" + url);
        operation->Result = Value();
        operation->SetState(OperationState::Erred);
        co_return;
    }
    // A leading byte order mark is removed before parsing. Valid JSON that is not an object, such
    // as an array, is refused too, so callers can read members from a successful result.
    Value parsed;
    if (!JsonLite::TryDeserializeObject(VersionList::WithoutByteOrderMark(request->Text()),
                                        parsed) ||
        !parsed.IsObject()) {
        Log::Error("version list is not a JSON object:" + url);
        operation->SetState(OperationState::Erred);
        co_return;
    }
    operation->Result = parsed;
    operation->SetState(OperationState::Successful);
}

// ---- Transfer passes ------------------------------------------------------------------------

void HotDownloadManager::PushToDownloadList(std::vector<DownloadAssetBundlePtr>& list,
                                            const std::string& downloadHost,
                                            const VersionEntry& fileInfo,
                                            const std::string& fileMd5) {
    // The listed path is mirrored below staging: "ui/main.ab" gets the folder "ui" there, and a
    // path without a slash goes directly into the staging folder.
    const auto slash = fileInfo.Path.rfind('/');
    const std::string folder = slash == std::string::npos
                                   ? StagingPath()
                                   : StagingPath() + "/" + fileInfo.Path.substr(0, slash);
    auto item = std::make_shared<DownloadAssetBundle>(Join(downloadHost, fileInfo.Path), folder);
    // The target is exactly the listed path, whatever the source address's name looks like.
    item->SaveFilePath = StagingPath() + "/" + fileInfo.Path;
    item->LocalRoot = FileUrl(StreamingAssetsPath);
    // Bodies arrive in the bookkeeping folder, which no list path can name, and move to their
    // path only once verified.
    item->PartPath = StagingPath() + "/" + std::string(kJournalName) + ".parts/" + fileMd5 + "-" +
                     std::to_string(list.size());
    item->Key = fileMd5;
    item->FileLength = fileInfo.Size;
    item->RelativePath = fileInfo.Path;
    // Added last, so the size used in the part name is this item's own index. Two entries with the
    // same digest thus get different part files, such as ones ending in "-0" and "-1", and can be
    // received at the same time.
    list.push_back(std::move(item));
}

// Starts the counters at given values, because a second pass continues from the files that already
// succeeded. It also empties errorList, so a caller that still needs the failed items must copy
// them first.
void HotDownloadManager::ResetDownloadVariable(std::int32_t totalCount, std::int32_t finishCount,
                                               std::int32_t sucessCount, std::int64_t totalSize,
                                               std::int64_t sucessSize,
                                               std::string downloadContext) {
    downloadTotalCount = totalCount;
    downloadFinishCount = finishCount;
    downloadSuccessCount = sucessCount;
    downloadingCount = 0;
    downloadTotalSize = totalSize;
    downloadSuccessSize = sucessSize;
    downloadDesc = std::move(downloadContext);
    errorList.clear();
}

// The item is passed by value so that the coroutine's frame owns it until the transfer ends. The
// manager is a plain pointer and must outlive the transfers. The cast holds because the parameter
// already is a DownloadAssetBundle.
Task HotDownloadManager::RunItem(DownloadAssetBundlePtr item, HotDownloadManager* manager) {
    co_await item->Download([manager](DownloadItem& done, bool success) {
        manager->DownloadCallback(static_cast<DownloadAssetBundle&>(done), success);
    });
}

Task HotDownloadManager::DownloadAsssetBundle(std::vector<DownloadAssetBundlePtr> list,
                                              std::int32_t totalCount, std::int32_t finishCount,
                                              std::int32_t sucessCount, std::int64_t totalSize,
                                              std::int64_t sucessSize,
                                              std::shared_ptr<Operation> operation,
                                              std::string desc, bool redownloadError) {
    // Returns without touching the operation, so its state stays as the caller left it.
    if (list.empty()) co_return;
    ResetDownloadVariable(totalCount, finishCount, sucessCount, totalSize, sucessSize, desc);
    // Keeps the owning pointers for DownloadCallback, which receives only a reference and needs
    // the owner to restart an item or record its failure.
    passItems_ = list;
    // Starts the items in list order, waiting a frame at a time while MaxDownloadCount slots are
    // taken. DownloadCallback frees a slot when an item has finally succeeded or failed.
    for (const auto& item : list) {
        while (downloadingCount >= MaxDownloadCount) co_await WaitForFrames(1);
        ++downloadingCount;
        Loom::Instance().Start(RunItem(item, this));
    }
    while (downloadFinishCount < downloadTotalCount) co_await WaitForFrames(1);
    // Reached once each item has either succeeded or used up its retries, since both count as
    // finished.
    if (errorList.empty()) {
        operation->SetState(OperationState::Successful);
        co_return;
    }
    if (redownloadError) {
        // A copy, because the nested call clears errorList when it starts.
        auto failed = errorList;
        std::int64_t failedSize = 0;
        for (const auto& item : failed) {
            // Restores the retry count. With MaxCount 3 an item gets four attempts in the first
            // pass and four more in the second.
            item->Reset();
            failedSize += item->FileLength;
        }
        const auto failedCount = static_cast<std::int32_t>(failed.size());
        // Carries the totals over: if 2 of 10 files failed, the second pass starts at 8 finished
        // and 8 successful and waits for 10. Passing false for redownloadError ends the recursion
        // after this one repeat.
        co_await DownloadAsssetBundle(failed, totalCount, totalCount - failedCount,
                                      totalCount - failedCount, totalSize, totalSize - failedSize,
                                      operation, desc, false);
        co_return;
    }
    for (const auto& item : errorList) {
        Log::Error("dowload error:" + item->Url);
        item->Destory();
    }
    operation->SetState(OperationState::Erred);
}

// Settles one attempt in one of three ways: success, another try, or final failure. Only the first
// and last raise downloadFinishCount and free the slot, so the waiting loops in
// DownloadAsssetBundle see each item once per pass.
void HotDownloadManager::DownloadCallback(DownloadAssetBundle& item, bool success) {
    if (success) {
        ++downloadFinishCount;
        --downloadingCount;
        ++downloadSuccessCount;
        downloadSuccessSize += item.FileLength;
        item.Destory();
    } else if (item.CurRetryCount < item.MaxCount) {
        // The item keeps its slot while it is tried again, so downloadingCount is left as it is
        // and a retry cannot exceed the limit on parallel transfers.
        ++item.CurRetryCount;
        for (const auto& held : passItems_) {
            if (held.get() == &item) {
                Loom::Instance().Start(RunItem(held, this));
                break;
            }
        }
    } else {
        for (const auto& held : passItems_)
            if (held.get() == &item) errorList.push_back(held);
        // The failed item stays in errorList, while its request or exchange is released.
        item.Destory();
        ++downloadFinishCount;
        --downloadingCount;
    }
    _operation->Progress = downloadTotalCount > 0 ? static_cast<float>(downloadFinishCount) /
                                                        static_cast<float>(downloadTotalCount)
                                                  : 0.0f;
    std::string content;
    // The unpacking text shows file counts only. The other one adds the sizes done and in total,
    // and falls back to a neutral verb in the app store or when no description was given.
    if (downloadDesc == "解压") {
        content = "资源解压中，不消耗流量(" + std::to_string(downloadSuccessCount) + "/" +
                  std::to_string(downloadTotalCount) + ")";
    } else {
        const std::string word = !IsAppStore() && !downloadDesc.empty() ? downloadDesc : "加载";
        content = "资源" + word + "中(" + std::to_string(downloadSuccessCount) + "/" +
                  std::to_string(downloadTotalCount) + "):" + FormatFileSize(downloadSuccessSize) +
                  "/" + FormatFileSize(downloadTotalSize);
    }
    Report(_operation, content);
}

// The limits are exclusive, so exactly 1048576 bytes is "1024KB", while 1572864 is "1.5MB".
// Gigabytes keep two decimals, megabytes one and kilobytes none, so 100 bytes also shows as "0KB".
std::string HotDownloadManager::FormatFileSize(std::int64_t size) {
    if (size <= 0) return "0KB";
    auto rounded = [](float value, int decimals) {
        const double scale = std::pow(10.0, decimals);
        // In the default rounding mode a tie goes to the even neighbour: 2560 bytes are 2.5 units
        // and come out as "2KB".
        return std::nearbyint(static_cast<double>(value) * scale) / scale;
    };
    if (size > 1073741824)
        return Shortest(rounded(static_cast<float>(size) * 9.31322574615478515625e-10f, 2)) + "GB";
    if (size > 1048576)
        return Shortest(rounded(static_cast<float>(size) * 9.5367431640625e-07f, 1)) + "MB";
    return Shortest(rounded(static_cast<float>(size) * 0.0009765625f, 0)) + "KB";
}

// ---- Staging and commit ---------------------------------------------------------------------

void HotDownloadManager::ClearStaging() const {
    std::error_code error;
    fs::remove_all(StagingPath(), error);
    if (error) Log::Error("staging folder not removed: " + error.message());
}

// Expects items whose transfers have all succeeded. Exceptions from writing the journal or moving
// files end here as false, and the caller then clears staging.
bool HotDownloadManager::Commit(const JsonObjectPtr& list, const std::string& source,
                                const std::vector<DownloadAssetBundlePtr>& items) {
    try {
        // The journal names the real source and every digest the pass verified, so a journal
        // that does not describe the staged files is recognised at the next start.
        auto journal = JsonObject::Create();
        journal->Set("list", list);
        journal->Set("source", source);
        auto files = JsonArray::Create();
        for (const auto& item : items) {
            auto file = JsonObject::Create();
            file->Set("path", item->RelativePath);
            file->Set("md5", item->Key);
            files->Add(Value(file));
        }
        journal->Set("files", files);
        // The journal must be on disk before the first file moves. If the process stops during the
        // moves, the next start finds it and can finish them.
        FileUtil::WriteString(Join(StagingPath(), std::string(kJournalName)),
                              JsonLite::SerializeObject(Value(journal)));
        ApplyJournal(journal);
        return true;
    } catch (const std::exception& error) {
        Log::Error(std::string("update not applied: ") + error.what());
        return false;
    }
}

// Decides whether a journal found at start still describes the files on disk; on false, reason
// tells why. The journal may name fewer files than its list, because an update fetches only what
// was not installed, so just the named ones are checked.
bool HotDownloadManager::JournalMatches(const JsonObjectPtr& journal, std::string& reason) const {
    auto list = JsonUtil::GetJsonObject(journal, "list");
    auto files = JsonUtil::GetArray(journal, "files");
    if (!list || !files || !JsonUtil::GetString(journal, "source")) {
        reason = "incomplete";
        return false;
    }
    auto entries = VersionList::Entries(list, &reason);
    if (!entries) return false;
    auto lower = [](std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    for (const Value& item : *files) {
        auto file = item.AsObject();
        const std::string path = JsonUtil::GetString(file, "path").value_or("");
        const std::string digest = lower(JsonUtil::GetString(file, "md5").value_or(""));
        if (!VersionList::IsSafePath(path) || VersionList::IsReservedPath(path) ||
            !VersionList::IsDigest(digest)) {
            reason = "bad entry";
            return false;
        }
        bool listed = false;
        // Path and digest must match in the same entry; a known digest under another path is not
        // enough. Both digests are lower-cased before they are compared.
        for (const auto& entry : *entries)
            if (entry.Path == path && lower(entry.Md5) == digest) listed = true;
        if (!listed) {
            reason = "not in its list: " + path;
            return false;
        }
        // Still staged, or moved in before the interruption: either way it must be the
        // verified content.
        const fs::path staged = fs::path(StagingPath()) / path;
        const fs::path live = fs::path(AssetSavePath) / path;
        std::error_code error;
        const auto actual =
            FileUtil::GetMD5Hash((fs::exists(staged, error) ? staged : live).string());
        if (!actual || *actual != digest) {
            reason = "digest differs: " + path;
            return false;
        }
    }
    return true;
}

// Works in three stages: check each target, move the files while keeping the old ones, then store
// the new list. It throws on failure. Files no longer in staging are skipped, so running it again
// on the same journal continues where it stopped.
void HotDownloadManager::ApplyJournal(const JsonObjectPtr& journal) {
    auto list = JsonUtil::GetJsonObject(journal, "list");
    auto files = JsonUtil::GetArray(journal, "files");
    if (!list || !files) throw std::runtime_error("commit journal incomplete");
    const fs::path liveRoot(AssetSavePath), stagingRoot(StagingPath());
    // Old files go aside below the staging folder, so a failure midway can put them back and
    // the set never ends half new.
    const fs::path backupRoot = stagingRoot / (std::string(kJournalName) + ".old");
    std::vector<std::string> paths;
    for (const Value& item : *files) {
        const std::string path = JsonUtil::GetString(item.AsObject(), "path").value_or("");
        if (!VersionList::IsSafePath(path) || VersionList::IsReservedPath(path))
            throw std::runtime_error("unsafe path in journal");
        if (!fs::exists(stagingRoot / path)) continue;  // moved before an interruption
        // Every target must be a place a file can go, before anything moves.
        const fs::path live = liveRoot / path;
        // symlink_status looks at the entry itself and does not follow a link, so only a real
        // directory in the file's place is refused here.
        if (fs::is_directory(fs::symlink_status(live)))
            throw fs::filesystem_error("cannot rename", live,
                                       std::make_error_code(std::errc::is_a_directory));
        // Walks up from the target to the live root: for "ui/icons/a.ab" it checks "ui/icons" and
        // then "ui". Whatever exists there must be a real directory, so a link to one is refused
        // as well, while a missing folder is created later.
        for (fs::path step = live.parent_path(); step != liveRoot && !step.empty();
             step = step.parent_path()) {
            const auto status = fs::symlink_status(step);
            if (fs::exists(status) && !fs::is_directory(status))
                throw fs::filesystem_error("cannot rename", step,
                                           std::make_error_code(std::errc::not_a_directory));
        }
        paths.push_back(path);
    }
    // What the rollback needs for one file: where it went, where its predecessor lies, and whether
    // it had one.
    struct Moved {
        fs::path Live, Backup;
        bool HadOld;
    };
    std::vector<Moved> moved;
    try {
        for (const auto& path : paths) {
            const fs::path live = liveRoot / path, backup = backupRoot / path;
            const bool hadOld = fs::exists(fs::symlink_status(live));
            if (hadOld) {
                fs::create_directories(backup.parent_path());
                fs::rename(live, backup);
            }
            // Recorded after the old file went aside but before the new one moves in. If either of
            // the next two steps throws, the rollback already knows about this file and puts the
            // old one back.
            moved.push_back({live, backup, hadOld});
            fs::create_directories(live.parent_path());
            fs::rename(stagingRoot / path, live);
        }
    } catch (...) {
        // Undoes the moves in reverse order: a file with a predecessor gets it back, one without
        // is removed. Errors go into a local code, so one failed step does not stop the others.
        for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
            std::error_code error;
            if (it->HadOld)
                fs::rename(it->Backup, it->Live, error);
            else
                fs::remove(it->Live, error);
        }
        // Passes on the original error, so Commit or RecoverInterruptedUpdate can log its cause.
        throw;
    }
    // Written only after all files are in place, because later version checks trust this list. If
    // the process stops just before, the journal still exists, and the next run finds nothing left
    // to move and writes the list then.
    FileUtil::WriteString(LocalListPath(), JsonLite::SerializeObject(Value(list)));
    FileUtil::WriteString(Join(AssetSavePath, VersionSourceFileName),
                          JsonUtil::GetString(journal, "source").value_or(""));
    // Comes last, since it removes the journal and the old files kept for the rollback.
    ClearStaging();
}

// Handles what may be left in staging. A journal that matches the files is applied, one that does
// not is dropped together with the folder, and a folder without a readable journal is removed as
// an unfinished download. With no staging folder there is nothing to do.
void HotDownloadManager::RecoverInterruptedUpdate() {
    if (AssetSavePath.empty()) return;
    std::error_code error;
    if (!fs::exists(StagingPath(), error)) return;
    try {
        auto text = FileUtil::ReadString(Join(StagingPath(), std::string(kJournalName)));
        Value parsed;
        if (text && JsonLite::TryDeserializeObject(*text, parsed) && parsed.IsObject()) {
            std::string reason;
            if (!JournalMatches(parsed.AsObject(), reason)) {
                Log::Error("commit journal discarded: " + reason);
                ClearStaging();
                return;
            }
            Log::Warning("finishing an interrupted resource update");
            ApplyJournal(parsed.AsObject());
            return;
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("interrupted update not finished: ") + e.what());
        // Leaves the folder and its journal in place, so a later call can try again.
        return;
    }
    // A pass that never verified completely: the live set is untouched, drop what it left.
    ClearStaging();
}

}  // namespace dova
