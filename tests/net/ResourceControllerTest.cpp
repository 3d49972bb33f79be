/*
 * Runs ResourceController against an in-process hot-update server and a scripted native layer,
 * from a gate reply to the results in the store, the loaded bundles, the patched code and the
 * message boxes. The controller and its helpers are singletons that outlive a test, so the fixture
 * resets the shared ones around each case and gives every test its own folder. A full start-up
 * goes through ServeFullSet, which publishes the files and puts the server's address in the store,
 * and then RunInit, which ticks frames until the Init coroutine ends. Shorter cases call the
 * controller directly or dispatch store actions to it.
 */
#include "net/ResourceController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "core/Cache.h"
#include "core/FileUtil.h"
#include "core/Loom.h"
#include "json/JsonLite.h"
#include "devserver/DevHotUpdateServer.h"
#include "engine/bundle/AssetBundleManifest.h"
#include "engine/bundle/BundleWriter.h"
#include "engine/script/HotPatchRuntime.h"
#include "net/HotDownloadManager.h"
#include "net/bundle/AssetBundleManager.h"
#include "tests/net/NetTestSupport.h"
#include "tests/support/MainLoopFixture.h"
#include "core/MessageBox.h"
#include "ui/Navigation.h"
#include "core/SceneRequest.h"
#include "tests/support/LinkPeers.h"

namespace dova {
namespace {

namespace fs = std::filesystem;
using test::ActionLog;
using test::Parse;

// Packs a single JSON asset into a bundle held in memory. The checks are EXPECT, because ASSERT
// cannot be used in a function that returns a value; after a failure the caller still gets
// whatever bytes there are.
std::string BundleBytes(const std::string& name, const std::string& asset,
                        const std::string& json) {
    BundleWriter writer(name);
    EXPECT_TRUE(writer.Add(asset, AssetKind::Json, json).Ok());
    std::string bytes;
    EXPECT_TRUE(writer.Build(bytes).Ok());
    return bytes;
}

// Keeps process-wide state from leaking between cases: SetUp clears what an earlier test may have
// left, and TearDown undoes what this one set.
class ResourceControllerTest : public test::MainLoopFixture {
protected:
    void SetUp() override {
        MainLoopFixture::SetUp();
        test::UseLinkPeers();
        // Tests script answers by method name through this pointer and read back the calls that
        // were made.
        native = &test::InstallFakeNative();
        test::NavigatorStandIn::Reset();
        // The process id and test name keep parallel runs apart; removing the folder first covers
        // a run that ended without its TearDown.
        root = fs::temp_directory_path() /
               ("dova-res-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        live = root / "data" / "Android";
        AssetBundleManager::SetAssetPaths(live, root / "package" / "Android");
        AssetBundleManager::UnloadAllBundles();
        // Destroyed before the paths are set, so that Instance() below starts without the previous
        // test's state. Both managers get the same live and package folders, because one reads
        // what the other downloads.
        HotDownloadManager::Destroy();
        HotDownloadManager::Instance().SetPaths(live.string(),
                                                (root / "package" / "Android").string());
        Cache::ClearCache("VersionCode");
        HotPatchRuntime::Instance().ReleaseAll();
        // The unpatched function answers 1, and the scripts in these tests replace it.
        // Registration has to follow ReleaseAll and come before any script that patches this name.
        HotPatchRuntime::Instance().RegisterPatchable("Test.Answer",
                                                      [](const PatchArgs&) { return Value(1); });
        CaptureLog();
    }
    // The server stops first, so nothing is served while the rest is taken down, and the folder
    // goes last, once the download manager that uses it is destroyed.
    void TearDown() override {
        server.Stop();
        AssetBundleManager::UnloadAllBundles();
        HotPatchRuntime::Instance().ReleaseAll();
        test::NavigatorStandIn::Reset();
        test::InstallFakeNative();  // a channel set here must not reach later tests' requests
        MainLoopFixture::TearDown();
        HotDownloadManager::Destroy();
        fs::remove_all(root);
    }
    ResourceController& R() { return ResourceController::Instance(); }

    // Publishes a manifest, the loader bundle and the code under version 20000. The same number
    // goes to the server and to manifestBundleVersion, so change both together. An ASSERT that
    // fails here leaves this helper but not the calling test.
    void ServeFullSet(const std::string& hotCode) {
        ASSERT_TRUE(server.Start());
        server.SetVersion(20000);
        // The manifest lists one bundle with no dependencies; it is itself packed as a bundle
        // named Android.
        auto manifest = AssetBundleManifest::Build({{"hotfix/hotfixloader", {}}});
        ASSERT_TRUE(manifest) << manifest.error;
        server.AddFile("Android",
                       BundleBytes("Android", "AssetBundleManifest",
                                   JsonLite::SerializeObject(manifest.manifest->ToJson())));
        server.AddFile("hotfix/hotfixloader", BundleBytes("hotfix/hotfixloader", "HotfixLoader",
                                                          R"({"HotLoader":{"_versionCode":7}})"));
        // The code is served as the plain script text passed in, not wrapped in a bundle.
        server.AddFile("hotfix/hot.dll.bytes", hotCode);
        // Writing the address straight into the store lets a test pass a reply without an
        // assetBundle entry, even an empty object, and still have Init find the server.
        Store::Root().Set("resource.assetBundle", Parse(R"({"host":")" + server.Host() +
                                                        R"(","manifestBundleVersion":20000})"));
    }
    // Runs Init to its end and returns the operation in whatever state Init left it. The state is
    // set to Processing beforehand, so a test can tell an operation that Init never ended.
    std::shared_ptr<Operation> RunInit(const JsonObjectPtr& reply) {
        auto operation = std::make_shared<Operation>();
        operation->SetState(OperationState::Processing);
        auto handle = Loom::Instance().Start(R().Init(reply, operation));
        // The sleep gives real network and file work time to proceed between simulated frames.
        // 20000 rounds of 200 microseconds bound the wait at a little over 4 seconds, so a stuck
        // start-up fails instead of hanging.
        for (int i = 0; i < 20000 && handle.Running(); ++i) {
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        EXPECT_FALSE(handle.Running());
        // Two more frames let actions queued by the last step reach their listeners before the
        // test looks at them.
        RunFrames(2);
        return operation;
    }

    test::FakeNative* native = nullptr;
    fs::path root, live;
    DevHotUpdateServer server;
};

// A reply without env changes nothing. Otherwise env is merged key by key and userEnv is laid over
// it: b is 2 in env and 3 in userEnv, so 3 is stored, while the unrelated keep survives.
TEST_F(ResourceControllerTest, EnvironmentFromTheGateReply) {
    auto& store = Store::Root();
    store.Set("resource.keep", 1);
    R().ProcessMessage(Parse(R"({"ip":"x"})"));
    EXPECT_EQ(store.GetInt("resource.keep"), 1);
    R().ProcessMessage(Parse(R"({"env":{"a":1,"b":2},"userEnv":{"b":3}})"));
    EXPECT_EQ(store.GetInt("resource.a"), 1);
    EXPECT_EQ(store.GetInt("resource.b"), 3);
    EXPECT_EQ(store.GetInt("resource.keep"), 1);
}

// The lookup tries resource.<scene>.<key>, then resource.<key>, then falls back to 0. The steps
// below add one level at a time, giving 0, 2 and 5.
TEST_F(ResourceControllerTest, LookupsPreferTheSceneValue) {
    auto& store = Store::Root();
    EXPECT_EQ(R().GetEnvironmentVariable<std::int32_t>(std::string("dova"), "sceneVersion"), 0);
    store.Set("resource.sceneVersion", 2);
    EXPECT_EQ(R().GetEnvironmentVariable<std::int32_t>(std::string("dova"), "sceneVersion"), 2);
    store.Set("resource.dova.sceneVersion", 5);
    EXPECT_EQ(R().GetEnvironmentVariable<std::int32_t>(std::string("dova"), "sceneVersion"), 5);
    // A scene id that is not a plain name never reaches a path.
    EXPECT_EQ(R().GetEnvironmentVariable<std::int32_t>(std::string("a.b"), "sceneVersion"), 2);
    // The one-argument form uses the current scene's id.
    SceneRequest::Navigate("CardLobby", false, Parse(R"({"sceneId":"dova"})"));
    EXPECT_EQ(R().GetEnvironmentVariable<std::int32_t>("sceneVersion"), 5);
    store.Set("resource.list", Parse(R"({"x":[1]})")->Get("x"));
    // The list has one element, yet the path with index 2 counts as present, so a true answer does
    // not promise an element at that index.
    EXPECT_TRUE(R().hasKey("resource.list[2]"));
    EXPECT_FALSE(R().hasKey("resource.none"));
    EXPECT_FALSE(R().hasKey("nothing.here"));
    EXPECT_TRUE(R().hasKey("resource"));
}

// The version code becomes the fourth part of the display version, and a code of 0 is still
// printed.
TEST_F(ResourceControllerTest, DisplayVersionAndReachability) {
    R().SetVersionCode(7);
    EXPECT_EQ(R().Version(), "1.5.6.7");
    R().SetVersionCode(0);
    EXPECT_EQ(R().Version(), "1.5.6.0");
    // The controller outlives the per-test queue, so its 2-second timer is driven by hand here.
    native->results["getInternetReachability"] = R"({"type":"WIFI","signalStrength":4})";
    // Passing the whole 2 seconds at once makes this single call due for a query.
    R().UpdateInternetReachability(2.0f);
    EXPECT_EQ(Store::Root().GetString("resource.internetReachability.type"), "WIFI");
    // An empty native answer keeps the last known type instead of clearing it.
    native->results["getInternetReachability"] = "";
    R().UpdateInternetReachability(2.0f);
    EXPECT_EQ(Store::Root().GetString("resource.internetReachability.type"), "WIFI");
}

TEST_F(ResourceControllerTest, PackageCheckAnswer) {
    // Called for its side effect: the controller must exist before the actions below are
    // dispatched, or nothing would be listening.
    R();
    Store::Root().Do("package.update.check.finish", Value("1"));
    EXPECT_FALSE(R().packageVersionCheckFinished);
    Store::Root().Do("package.update.check.finish", Value("0"));
    EXPECT_TRUE(R().packageVersionCheckFinished);
    Store::Root().Do("package.update.check.finish");
    EXPECT_TRUE(R().packageVersionCheckFinished);
}

// The debugger flag comes from the reply, the patch from the served script, and version code 7
// from the loader bundle's JSON, which also ends up in the display version.
TEST_F(ResourceControllerTest, StartUpDownloadsLoadsCodeManifestAndLoader) {
    ServeFullSet(R"(Hotfix.Patch("Test.Answer", function() return 2 end))");
    ActionLog progress(this, "resource.initing");
    auto operation = RunInit(Parse(R"({"env":{"debugger":1}})"));
    EXPECT_NE(operation->State(), OperationState::Erred);
    EXPECT_EQ(Store::Root().GetInt("resource.debugger"), 1);
    ASSERT_GE(progress.Count(), 2u);
    EXPECT_EQ(JsonUtil::GetString(progress.RecordAt<Operation>(0)->Args.AsObject(), "content"),
              "资源下载完成");  // the same operation, last text
    EXPECT_TRUE(AssetBundleManager::Manifest());
    EXPECT_TRUE(HotPatchRuntime::Instance().IsPatched("Test.Answer"));
    EXPECT_EQ(R().VersionCode(), 7);
    EXPECT_EQ(R().Version(), "1.5.6.7");
}

// LoadDll judges the code on disk again at each call, by the recorded source of the version list
// and by the file's digest. A refusal also drops the patch that was active before the call, which
// is why IsPatched turns false.
TEST_F(ResourceControllerTest, CodeFromAnUntrustedListDoesNotRun) {
    ServeFullSet(R"(Hotfix.Patch("Test.Answer", function() return 2 end))");
    RunInit(Parse("{}"));
    ASSERT_TRUE(HotPatchRuntime::Instance().IsPatched("Test.Answer"));
    // The same files, but the list came from a plain-http host on the network.
    CommonUitl::FileUtil::WriteString((live / "version.source").string(),
                                      "http://cdn.example.com/Android/version.txt");
    R().LoadDll();
    EXPECT_FALSE(HotPatchRuntime::Instance().IsPatched("Test.Answer"));
    // Trusted again, but the code on disk no longer matches its digest.
    CommonUitl::FileUtil::WriteString((live / "version.source").string(), "https://cdn/x");
    R().LoadDll();
    EXPECT_TRUE(HotPatchRuntime::Instance().IsPatched("Test.Answer"));
    // The new script differs in one digit, so its length is unchanged and only its content gives
    // it away. The temporary stream closes at the end of this statement, so the file is complete
    // before LoadDll reads it.
    std::ofstream(live / "hotfix" / "hot.dll.bytes")
        << R"(Hotfix.Patch("Test.Answer", function() return 3 end))";
    R().LoadDll();
    EXPECT_FALSE(HotPatchRuntime::Instance().IsPatched("Test.Answer"));
}

// The failure reaches the player as one box with one button, and pressing it asks the native layer
// to quit.
TEST_F(ResourceControllerTest, NoVersionListShowsTheQuitBox) {
    ActionLog boxes(this, "messageBox.showed");
    // A hot-update server is named but does not answer: no version list at all.
    auto operation = RunInit(Parse(
        R"({"env":{"assetBundle":{"host":"http://127.0.0.1:9","manifestBundleVersion":3}}})"));
    EXPECT_EQ(operation->State(), OperationState::Erred);
    ASSERT_EQ(boxes.Count(), 1u);
    auto box = boxes.RecordAt<MessageBox>();
    EXPECT_EQ(box->Message, "资源加载失败！");
    ASSERT_EQ(box->Buttons().size(), 1u);
    EXPECT_EQ(box->Buttons()[0]->Text, "退出");
    box->Press(0);
    EXPECT_EQ(native->calls.back().Method, "forceQuit");
}

// With no assetBundle entry, Init returns without touching the operation: Processing is the state
// RunInit gave it. Code that waits for this operation to end would wait forever.
TEST_F(ResourceControllerTest, WithoutAnyBundleSetOnlyTheEnvironmentIsStored) {
    ActionLog progress(this, "resource.initing");
    ActionLog boxes(this, "messageBox.showed");
    auto operation = RunInit(Parse(R"({"env":{"a":1}})"));
    EXPECT_EQ(operation->State(), OperationState::Processing);
    EXPECT_EQ(Store::Root().GetInt("resource.a"), 1);
    EXPECT_EQ(progress.Count(), 0u);
    EXPECT_EQ(boxes.Count(), 0u);
}

// On this channel Init asks for a package check once and holds until the answer is "0"; an answer
// of "1" keeps it waiting. RunInit cannot be used, since the test has to act while the coroutine
// is suspended.
TEST_F(ResourceControllerTest, HuaweiStartUpWaitsForThePackageCheck) {
    native->results["getChannel"] = "huawei";
    Store::Root().Set("resource.assetBundle", Parse(R"({"host":"http://127.0.0.1:9"})"));
    ActionLog asked(this, "package.update");
    auto operation = std::make_shared<Operation>();
    auto handle = Loom::Instance().Start(R().Init(Parse("{}"), operation));
    RunFrames(5);
    EXPECT_EQ(asked.Count(), 1u);
    EXPECT_TRUE(handle.Running());
    Store::Root().Do("package.update.check.finish", Value("1"));
    RunFrames(5);
    EXPECT_TRUE(handle.Running());
    Store::Root().Do("package.update.check.finish", Value("0"));
    for (int i = 0; i < 20000 && handle.Running(); ++i) {
        RunFrames(1);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_FALSE(handle.Running());
}

// The load is booked under the scene CardLobby, and the navigated action releases the block named
// by previousScene. The code file is empty because no patch matters here.
TEST_F(ResourceControllerTest, LeavingASceneReleasesItsBundles) {
    ServeFullSet("");
    RunInit(Parse("{}"));
    ASSERT_TRUE(
        AssetBundleManager::GetBundle("hotfix/hotfixloader", false, std::string("CardLobby")));
    ASSERT_EQ(AssetBundleManager::BlockEntries("CardLobby").size(), 1u);
    auto context = JsonObject::Create();
    context->Set("previousScene", "CardLobby");
    context->Set("currentScene", "GameTable");
    Store::Root().Do("navigation.navigated", Value(context));
    EXPECT_TRUE(AssetBundleManager::BlockEntries("CardLobby").empty());
}

}  // namespace
}  // namespace dova
