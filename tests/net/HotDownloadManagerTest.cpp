#include "net/HotDownloadManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/FileUtil.h"
#include "core/Loom.h"
#include "core/Md5.h"
#include "devserver/DevHotUpdateServer.h"
#include "net/bundle/AssetBundleManager.h"
#include "tests/net/NetTestSupport.h"
#include "tests/support/MainLoopFixture.h"

namespace dova {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class HotDownloadManagerTest : public test::MainLoopFixture {
protected:
    void SetUp() override {
        MainLoopFixture::SetUp();
        test::InstallFakeNative();
        root = fs::temp_directory_path() /
               ("dova-hot-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        live = root / "data" / "Android";
        packaged = root / "package" / "Android";
        fs::create_directories(packaged);
        AssetBundleManager::SetAssetPaths(live, packaged);
        HotDownloadManager::Destroy();
        Manager().SetPaths(live.string(), packaged.string());
        ASSERT_TRUE(server.Start());
        server.SetVersion(2);
        server.AddFile("window/a", "bundle a");
        server.AddFile("scenes/b", "bundle b");
        server.AddFile("hotfix/hot.dll.bytes", "return 1");
        CaptureLog();
        Store::Root().Register(
            this, "resource.initing", [this](Store*, ObserverCallbackEventArgs& e) {
                if (auto op = e.Context.AsRecord<Operation>())
                    texts.push_back(
                        JsonUtil::GetString(op->Args.AsObject(), "content").value_or(""));
            });
    }
    void TearDown() override {
        server.Stop();
        MainLoopFixture::TearDown();
        HotDownloadManager::Destroy();
        fs::remove_all(root);
    }
    HotDownloadManager& Manager() { return HotDownloadManager::Instance(); }
    JsonObjectPtr Config(int version) {
        auto config = JsonObject::Create();
        config->Set("host", server.Host());
        config->Set("manifestBundleVersion", version);
        return config;
    }
    /// Runs a started task's frames until it ends (downloads run on real threads).
    void RunUntilDone(const TaskHandle& handle) {
        for (int i = 0; i < 20000 && handle.Running(); ++i) {
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_FALSE(handle.Running());
    }
    std::shared_ptr<Operation> Check(int version = 2) {
        auto operation = std::make_shared<Operation>();
        RunUntilDone(Loom::Instance().Start(Manager().CheckVersion(Config(version), operation)));
        return operation;
    }
    void WriteLocal(const std::string& listText, const std::string& source = "") {
        CommonUitl::FileUtil::WriteString((live / "version.txt").string(), listText);
        if (!source.empty())
            CommonUitl::FileUtil::WriteString((live / "version.source").string(), source);
    }
    bool Logged(std::string_view prefix) const {
        for (const auto& line : logLines)
            if (line.Text.starts_with(prefix)) return true;
        return false;
    }

    fs::path root, live, packaged;
    DevHotUpdateServer server;
    std::vector<std::string> texts;
};

TEST_F(HotDownloadManagerTest, DownloadsTheSetAndWritesTheListLast) {
    auto operation = Check();
    EXPECT_EQ(operation->State(), OperationState::Successful);
    EXPECT_EQ(ReadFile(live / "window" / "a"), "bundle a");
    EXPECT_EQ(ReadFile(live / "hotfix" / "hot.dll.bytes"), "return 1");
    auto local = Manager().GetLocalVersionInfo();
    ASSERT_TRUE(local);
    EXPECT_EQ(JsonUtil::GetInt(local, "version"), 2);
    EXPECT_TRUE(
        Manager().GetLocalVersionSource().starts_with(server.Host() + "/Android/version.txt?t="));
    EXPECT_FALSE(fs::exists(Manager().StagingPath()));
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "检测版本");
    EXPECT_EQ(texts[1], "资源下载中。。。");
    EXPECT_EQ(texts.back(), "资源下载完成");
    EXPECT_NE(std::find(texts.begin(), texts.end(), "资源下载中(3/3):0KB/0KB"), texts.end());

    // Same version now: no request at all.
    const int listRequests = server.RequestCount("version.txt");
    EXPECT_EQ(Check()->State(), OperationState::Pending);
    EXPECT_EQ(server.RequestCount("version.txt"), listRequests);
    EXPECT_EQ(texts.back(), "检测版本完成");
}

TEST_F(HotDownloadManagerTest, OnlyMissingDigestsAreFetchedWhenVersionsDiffer) {
    ASSERT_EQ(Check()->State(), OperationState::Successful);
    server.SetVersion(3);
    server.AddFile("window/a", "bundle a, new");
    ASSERT_EQ(Check(3)->State(), OperationState::Successful);
    EXPECT_EQ(server.RequestCount("window/a"), 2);
    EXPECT_EQ(server.RequestCount("scenes/b"), 1);
    EXPECT_EQ(ReadFile(live / "window" / "a"), "bundle a, new");

    // A local list of the server's version is taken as current, whatever its files.
    WriteLocal(R"({"version":4})");
    server.SetVersion(4);
    server.AddFile("window/c", "c");
    EXPECT_EQ(Check(5)->State(), OperationState::Pending);
    EXPECT_TRUE(Logged("download list count:0"));
}

TEST_F(HotDownloadManagerTest, RetriesThenSucceeds) {
    server.FailTimes("window/a", 3);
    EXPECT_EQ(Check()->State(), OperationState::Successful);
    EXPECT_EQ(server.RequestCount("window/a"), 4);
    EXPECT_EQ(Manager().downloadSuccessCount, 3);
    // Failing the whole first pass and once more: the second pass gets it.
    fs::remove_all(live);
    server.FailTimes("scenes/b", 5);
    EXPECT_EQ(Check()->State(), OperationState::Successful);
    EXPECT_EQ(server.RequestCount("scenes/b"), 1 + 6);
    EXPECT_TRUE(fs::exists(live / "version.txt"));
}

TEST_F(HotDownloadManagerTest, AtMostEightTransfersAtOnce) {
    for (int i = 0; i < 20; ++i)
        server.AddFile("many/" + std::to_string(i), "file " + std::to_string(i));
    server.SetDelayMilliseconds(5);
    auto operation = std::make_shared<Operation>();
    auto handle = Loom::Instance().Start(Manager().CheckVersion(Config(2), operation));
    int most = 0;
    for (int i = 0; i < 40000 && handle.Running(); ++i) {
        RunFrames(1);
        most = std::max(most, Manager().downloadingCount);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_FALSE(handle.Running());
    EXPECT_EQ(operation->State(), OperationState::Successful);
    EXPECT_EQ(most, HotDownloadManager::MaxDownloadCount);
    EXPECT_EQ(Manager().downloadSuccessCount, 23);
}

struct FaultCase {
    const char* name;
    std::function<void(DevHotUpdateServer&)> apply;
};

TEST_F(HotDownloadManagerTest, AFailedPassLeavesTheOldSetIntact) {
    ASSERT_EQ(Check()->State(), OperationState::Successful);
    const std::string oldList = ReadFile(live / "version.txt");
    const FaultCase faults[] = {
        {"wrong digest", [](DevHotUpdateServer& s) { s.SetWrongDigest("window/a"); }},
        {"missing file", [](DevHotUpdateServer& s) { s.SetMissing("window/a"); }},
        {"always failing", [](DevHotUpdateServer& s) { s.FailTimes("window/a", 100); }},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.name);
        server.SetVersion(3);
        server.AddFile("window/a", "a v3");
        server.AddFile("scenes/b", "b v3");
        fault.apply(server);
        logLines.clear();
        auto operation = Check(3);
        EXPECT_EQ(operation->State(), OperationState::Erred);
        EXPECT_EQ(texts.back(), "资源下载失败");
        EXPECT_TRUE(Logged("dowload error:" + server.Host() + "/Android/window/a"));
        // The file that did verify is not applied either: the set stays as it was.
        EXPECT_EQ(ReadFile(live / "window" / "a"), "bundle a");
        EXPECT_EQ(ReadFile(live / "scenes" / "b"), "bundle b");
        EXPECT_EQ(ReadFile(live / "version.txt"), oldList);
        EXPECT_FALSE(fs::exists(Manager().StagingPath()));
        server.SetWrongDigest("window/a", false);
        server.SetMissing("window/a", false);
        server.FailTimes("window/a", 0);
        server.SetVersion(2);
        server.AddFile("window/a", "bundle a");
        server.AddFile("scenes/b", "bundle b");
    }
}

TEST_F(HotDownloadManagerTest, ACommitThatCannotFinishMovesNothingIn) {
    ASSERT_EQ(Check()->State(), OperationState::Successful);
    const std::string oldList = ReadFile(live / "version.txt");
    server.SetVersion(3);
    // Files on both sides of the one that cannot go in: "scenes" is a folder of the set.
    for (const char* path : {"a0", "window/a", "scenes/b", "z9", "zz/late"})
        server.AddFile(path, std::string(path) + " v3");
    server.AddFile("scenes", "not a folder");
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        EXPECT_EQ(Check(3)->State(), OperationState::Erred);
        EXPECT_EQ(ReadFile(live / "window" / "a"), "bundle a");
        EXPECT_EQ(ReadFile(live / "scenes" / "b"), "bundle b");
        EXPECT_FALSE(fs::exists(live / "a0"));
        EXPECT_FALSE(fs::exists(live / "z9"));
        EXPECT_FALSE(fs::exists(live / "zz" / "late"));
        EXPECT_EQ(ReadFile(live / "version.txt"), oldList);
        // Also after a restart.
        HotDownloadManager::Destroy();
        Manager().SetPaths(live.string(), packaged.string());
        EXPECT_EQ(ReadFile(live / "window" / "a"), "bundle a");
        EXPECT_EQ(ReadFile(live / "version.txt"), oldList);
    }
}

TEST_F(HotDownloadManagerTest, AFileServedBeyondItsListedSizeIsCutOff) {
    // Listed with its real size, served without end: every attempt stops at the listed size.
    server.SetEndless("window/a");
    auto operation = Check();
    EXPECT_EQ(operation->State(), OperationState::Erred);
    EXPECT_FALSE(fs::exists(live / "window" / "a"));
    EXPECT_FALSE(fs::exists(Manager().StagingPath()));
    EXPECT_EQ(server.RequestCount("window/a"), 8);
    EXPECT_LT(server.BytesServed("window/a"), 8u * 16 * 1024 * 1024);
    // The other files verified, but nothing of the pass went in.
    EXPECT_FALSE(fs::exists(live / "version.txt"));
}

TEST_F(HotDownloadManagerTest, ListWithOrWithoutByteOrderMark) {
    server.SetListWithoutByteOrderMark();
    EXPECT_EQ(Check()->State(), OperationState::Successful);
    // A list whose first bytes are real text is not cut.
    fs::remove_all(live);
    server.SetListText(R"({"version":2,"files":{}})");
    auto operation = Check();
    EXPECT_TRUE(Logged("download list count:0"));
    EXPECT_FALSE(Logged("version list is not a JSON object"));
}

TEST_F(HotDownloadManagerTest, UnsafePathsRefuseTheWholeList) {
    const std::string digest = Md5::Hex("x");
    for (const std::string& path :
         std::vector<std::string>{"../evil", "/etc/evil", "a\\b", std::string("a\0b", 3), "a//b",
                                  "./a", "a/../../b", ""}) {
        SCOPED_TRACE(path);
        auto files = JsonObject::Create();
        auto entry = JsonObject::Create();
        entry->Set("path", path);
        entry->Set("size", 1);
        files->Set(digest, entry);
        auto list = JsonObject::Create();
        list->Set("version", 2);
        list->Set("files", files);
        server.SetListText(JsonLite::SerializeObject(Value(list)));
        logLines.clear();
        auto operation = Check();
        EXPECT_NE(operation->State(), OperationState::Successful);
        EXPECT_TRUE(Logged("server version list refused"));
        EXPECT_FALSE(fs::exists(live / "version.txt"));
    }
    EXPECT_FALSE(fs::exists(root / "data" / "evil"));
}

TEST_F(HotDownloadManagerTest, AProcessKilledMidPassKeepsTheOldSet) {
    ASSERT_EQ(Check()->State(), OperationState::Successful);
    const std::string oldList = ReadFile(live / "version.txt");
    server.SetVersion(3);
    server.AddFile("window/a", "a v3");
    server.AddFile("scenes/b", "b v3");
    server.FailTimes("scenes/b", 2);
    auto operation = std::make_shared<Operation>();
    auto handle = Loom::Instance().Start(Manager().CheckVersion(Config(3), operation));
    // Run until the first new file is staged, then stop everything as a kill would.
    for (int i = 0; i < 20000 && !fs::exists(fs::path(Manager().StagingPath()) / "window" / "a");
         ++i) {
        RunFrames(1);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_TRUE(fs::exists(fs::path(Manager().StagingPath()) / "window" / "a"));
    Loom::Destroy();
    HotDownloadManager::Destroy();
    EXPECT_EQ(ReadFile(live / "window" / "a"), "bundle a");
    EXPECT_EQ(ReadFile(live / "version.txt"), oldList);

    // Next start: the leftovers go, and the next check applies the new set.
    Loom::Instance();
    Manager().SetPaths(live.string(), packaged.string());
    EXPECT_FALSE(fs::exists(Manager().StagingPath()));
    EXPECT_EQ(Check(3)->State(), OperationState::Successful);
    EXPECT_EQ(ReadFile(live / "scenes" / "b"), "b v3");
}

TEST_F(HotDownloadManagerTest, AnInterruptedCommitIsFinishedAtTheNextStart) {
    const fs::path staging = Manager().StagingPath();
    fs::create_directories(staging / "window");
    std::ofstream(staging / "window" / "a") << "staged a";
    fs::create_directories(live / "scenes");
    std::ofstream(live / "scenes" / "b") << "moved b";  // moved before the interruption
    const std::string a = Md5::Hex("staged a"), b = Md5::Hex("moved b");
    CommonUitl::FileUtil::WriteString(
        (staging / ".commit").string(),
        R"({"list":{"version":9,"files":{")" + a + R"(":{"path":"window/a","size":8},")" + b +
            R"(":{"path":"scenes/b","size":7}}},"source":"https://h/Android/version.txt",)"
            R"("files":[{"path":"window/a","md5":")" +
            a + R"("},{"path":"scenes/b","md5":")" + b + R"("}]})");
    HotDownloadManager::Destroy();
    Manager().SetPaths(live.string(), packaged.string());
    EXPECT_EQ(ReadFile(live / "window" / "a"), "staged a");
    EXPECT_EQ(ReadFile(live / "scenes" / "b"), "moved b");
    EXPECT_EQ(JsonUtil::GetInt(Manager().GetLocalVersionInfo(), "version"), 9);
    EXPECT_EQ(Manager().GetLocalVersionSource(), "https://h/Android/version.txt");
    EXPECT_FALSE(fs::exists(staging));
}

TEST_F(HotDownloadManagerTest, AJournalThatDoesNotMatchTheStagedFilesIsDiscarded) {
    const fs::path staging = Manager().StagingPath();
    const std::string planted = Md5::Hex("planted code");
    const std::string list = R"({"version":9,"files":{")" + planted +
                             R"(":{"path":"hotfix/hot.dll.bytes","size":12}}})";
    const std::vector<std::pair<std::string, std::string>> cases = {
        // staged content other than the recorded digest
        {"other code", R"("files":[{"path":"hotfix/hot.dll.bytes","md5":")" + planted + R"("}])"},
        // the old journal form: no digests at all
        {"planted code", R"("paths":["hotfix/hot.dll.bytes"])"},
        // a digest the list does not name for that path
        {"other code",
         R"("files":[{"path":"hotfix/hot.dll.bytes","md5":")" + Md5::Hex("other code") + R"("}])"},
    };
    for (const auto& [content, files] : cases) {
        SCOPED_TRACE(files);
        fs::create_directories(staging / "hotfix");
        std::ofstream(staging / "hotfix" / "hot.dll.bytes") << content;
        CommonUitl::FileUtil::WriteString(
            (staging / ".commit").string(),
            R"({"list":)" + list + R"(,"source":"https://h/Android/version.txt",)" + files + "}");
        HotDownloadManager::Destroy();
        Manager().SetPaths(live.string(), packaged.string());
        EXPECT_FALSE(fs::exists(staging));
        EXPECT_FALSE(fs::exists(live / "hotfix" / "hot.dll.bytes"));
        EXPECT_FALSE(fs::exists(live / "version.txt"));
        EXPECT_EQ(Manager().GetLocalVersionSource(), "");
    }
}

TEST_F(HotDownloadManagerTest, AListNamingTheCommitJournalIsRefused) {
    // A hostile list plants a journal that claims a trusted source for its patch code, and a
    // file that never arrives keeps the pass open until the process dies.
    const std::string code = "planted code";
    const std::string forged =
        R"({"list":{"version":3,"files":{")" + Md5::Hex(code) +
        R"(":{"path":"hotfix/hot.dll.bytes","size":12}}},"source":"https://trusted/Android/version.txt",)"
        R"("files":[{"path":"hotfix/hot.dll.bytes","md5":")" +
        Md5::Hex(code) + R"("}],"paths":["hotfix/hot.dll.bytes"]})";
    for (const std::string& name : {std::string(".commit"), std::string(".commit.tmp-1")}) {
        SCOPED_TRACE(name);
        server.RemoveAllFiles();
        server.SetVersion(3);
        server.AddFile(name, forged);
        server.AddFile("hotfix/hot.dll.bytes", code);
        server.AddFile("window/late", "late");
        server.SetMissing("window/late");
        auto operation = std::make_shared<Operation>();
        auto handle = Loom::Instance().Start(Manager().CheckVersion(Config(3), operation));
        const fs::path journal = fs::path(Manager().StagingPath()) / name;
        for (int i = 0; i < 20000 && handle.Running() && !fs::exists(journal); ++i) {
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        EXPECT_FALSE(fs::exists(journal));
        Loom::Destroy();
        HotDownloadManager::Destroy();
        Loom::Instance();
        Manager().SetPaths(live.string(), packaged.string());
        EXPECT_NE(Manager().GetLocalVersionSource(), "https://trusted/Android/version.txt");
        EXPECT_FALSE(fs::exists(live / "hotfix" / "hot.dll.bytes"));
    }
    EXPECT_FALSE(VersionList::IsReservedPath("window/.commit"));
    EXPECT_TRUE(VersionList::IsReservedPath(".commit/x"));
}

TEST_F(HotDownloadManagerTest, FirstRunUnpacksThePackagedSet) {
    const std::string a = "packaged a";
    std::ofstream(packaged / "a.bundle") << a;
    const std::string list = R"({"version":10606,"fileCount":1,"files":{")" + Md5::Hex(a) +
                             R"(":{"path":"a.bundle","size":10}}})";
    CommonUitl::FileUtil::WriteString((packaged / "version.txt").string(), list);
    RunUntilDone(Loom::Instance().Start(Manager().CheckUnpackCoroutine()));
    EXPECT_EQ(ReadFile(live / "a.bundle"), a);
    EXPECT_EQ(JsonUtil::GetInt(Manager().localResVersionInfo, "version"), 10606);
    EXPECT_TRUE(Manager().GetLocalVersionSource().starts_with("file://"));
    EXPECT_EQ(texts.front(), "资源解压中，不消耗流量。。。");
    EXPECT_EQ(texts.back(), "资源解压完成");
    EXPECT_NE(std::find(texts.begin(), texts.end(), "资源解压中，不消耗流量(1/1)"), texts.end());

    // Up to date now: no second unpack.
    texts.clear();
    RunUntilDone(Loom::Instance().Start(Manager().CheckUnpackCoroutine()));
    EXPECT_TRUE(texts.empty());
}

TEST_F(HotDownloadManagerTest, AnUnpackWithABadFileLeavesNoLocalList) {
    std::ofstream(packaged / "a.bundle") << "changed";
    CommonUitl::FileUtil::WriteString((packaged / "version.txt").string(),
                                      R"({"version":10606,"files":{")" + Md5::Hex("original") +
                                          R"(":{"path":"a.bundle","size":8}}})");
    RunUntilDone(Loom::Instance().Start(Manager().CheckUnpackCoroutine()));
    EXPECT_EQ(texts.back(), "资源解压失败");
    EXPECT_FALSE(fs::exists(live / "version.txt"));
    EXPECT_FALSE(fs::exists(live / "a.bundle"));
}

TEST(HotDownloadSizeTest, FormatFileSize) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0KB"},         {-5, "0KB"},           {1, "0KB"},
        {1536, "2KB"},      {2560, "2KB"},         {1048576, "1024KB"},
        {1572864, "1.5MB"}, {1610612736, "1.5GB"}, {1073741824, "1024MB"},
    };
    for (const auto& [size, text] : cases) {
        SCOPED_TRACE(size);
        EXPECT_EQ(HotDownloadManager::FormatFileSize(size), text);
    }
}

TEST(VersionListTest, SizesThatAreNegativeOrBeyond64BitsRefuseTheList) {
    const std::string digest = Md5::Hex("x");
    for (const char* size : {"-1", "1e30", "9.3e18"}) {
        SCOPED_TRACE(size);
        auto list = JsonLite::DeserializeObject(R"({"files":{")" + digest +
                                                R"(":{"path":"a","size":)" + size + "}}}")
                        .AsObject();
        std::string reason;
        EXPECT_NO_THROW(EXPECT_FALSE(VersionList::Entries(list, &reason)));
        EXPECT_TRUE(reason.starts_with("bad size")) << reason;
    }
}

TEST(VersionListTest, TrustedSources) {
    for (const char* url : {"https://cdn.example.com/Android/version.txt", "file:///opt/x",
                            "http://127.0.0.1:8080/Android/version.txt", "http://localhost/x",
                            "http://[::1]:9/x", "HTTPS://A/x"})
        EXPECT_TRUE(VersionList::IsTrustedSource(url)) << url;
    for (const char* url :
         {"http://example.com/x", "http://127.0.0.1.evil.com/x", "http://user@evil.com/x", "",
          "ftp://127.0.0.1/x", "http://127.0.0.1@evil.com/x"})
        EXPECT_FALSE(VersionList::IsTrustedSource(url)) << url;
}

}  // namespace
}  // namespace dova
