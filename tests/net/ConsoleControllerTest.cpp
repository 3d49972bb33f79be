/*
 * Drives the debug console through its text commands and checks the effects where they land: the
 * gate index, message boxes and toasts, the cache, the log and the folder of downloaded bundles.
 * ConsoleController::Init registers the commands and the console then runs them by name. The last
 * test goes the other way and changes store values that the console has to follow. Console, cache
 * and store are shared objects, so the tests set or compare against the state they start from.
 */
#include "net/ConsoleController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/Cache.h"
#include "core/Configuration.h"
#include "core/FileUtil.h"
#include "net/DebugConsole.h"
#include "net/HotDownloadManager.h"
#include "net/bundle/AssetBundleManager.h"
#include "tests/net/NetTestSupport.h"
#include "tests/support/LinkPeers.h"
#include "tests/support/MainLoopFixture.h"
#include "core/GameToastData.h"
#include "core/MessageBox.h"

namespace dova {
namespace {

namespace fs = std::filesystem;
using test::ActionLog;

class ConsoleControllerTest : public test::MainLoopFixture {
protected:
    void SetUp() override {
        MainLoopFixture::SetUp();
        test::UseLinkPeers();
        native = &test::InstallFakeNative();
        // Process id and test name keep runs and tests apart. The bundle folder sits one level
        // down so that the package path can be its sibling and TearDown can remove both through
        // the parent. The folder itself is not created here.
        folder = fs::temp_directory_path() /
                 ("dova-console-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name()) /
                 "Android";
        AssetBundleManager::SetAssetPaths(folder, folder.parent_path() / "package");
        ConsoleController::Init();
        // The switch test needs a start other than 6: asking for the index already in use gives a
        // toast instead of the restart box.
        NetworkSeam::SetGateServerIndex(0);
        CaptureLog();
    }
    void TearDown() override {
        fs::remove_all(folder.parent_path());
        MainLoopFixture::TearDown();
    }
    DebugConsole& Console() { return DebugConsole::Instance(); }
    test::FakeNative* native = nullptr;
    fs::path folder;
};

TEST_F(ConsoleControllerTest, CommandsAreRegisteredByName) {
    EXPECT_EQ(Console().Names(),
              (std::vector<std::string>{"GateSwitch", "GateUrl", "CacheClear", "StatsMoniterOnOff",
                                        "StatsMoniterTransform", "Replay", "SetCache",
                                        "ClearAllAssetBunldFiles",
                                        "ClearAssetBunldFilesInitVersionFile"}));
    EXPECT_EQ(Console().Completions("GateSwitch").back(), "  7  ");
    EXPECT_FALSE(Console().Execute("NoSuchCommand"));
    // SetCache needs a key and a value; with too few arguments Execute returns false, as it does
    // for an unknown name.
    EXPECT_FALSE(Console().Execute("SetCache onlyKey"));
    ConsoleController::Init();  // a second call changes nothing
    EXPECT_EQ(Console().Names().size(), 9u);
}

TEST_F(ConsoleControllerTest, GateSwitchClampsStoresAndAsksForARestart) {
    ActionLog boxes(this, "messageBox.showed");
    ActionLog toasts(this, "toast.pop");
    // The command and its argument travel as one argv entry after --console.
    const char* argv[] = {"dova", "--console", "GateSwitch 9", "--other"};
    EXPECT_EQ(Console().ExecuteCommandLine(4, argv), 1);
    // 9 is above the highest index and is clamped to 6.
    EXPECT_EQ(NetworkSeam::GetGateServerIndex(), 6);
    RunFrames(2);
    ASSERT_EQ(boxes.Count(), 1u);
    auto box = boxes.RecordAt<MessageBox>();
    std::string host = Configuration::GATE_SERVER_URLS()[6].substr(7);
    host.erase(host.find(":6088"));
    EXPECT_EQ(box->Message, "服务器已切换到:6\n" + host);
    ASSERT_EQ(box->Buttons().size(), 1u);
    EXPECT_EQ(box->Buttons()[0]->Text, "重启游戏");
    box->Press(0);
    EXPECT_EQ(native->calls.back().Method, "forceQuit");

    // -3 is clamped to 0, which is still a change from 6. The next command asks for 0 again, so it
    // alone produces the one toast counted below.
    Console().Execute("GateSwitch -3");
    EXPECT_EQ(NetworkSeam::GetGateServerIndex(), 0);
    Console().Execute("GateSwitch 0");
    ASSERT_EQ(toasts.Count(), 1u);
    EXPECT_EQ(toasts.RecordAt<GameToastData>()->Content, "当前服务器：0");
}

TEST_F(ConsoleControllerTest, ReplaySetCacheAndStats) {
    ActionLog replays(this, "record.replay");
    Console().Execute("Replay abc");
    // Quotes keep "x y" together as one argument. The number becomes targetUid, which is 0 when
    // left out, as in the first call.
    Console().Execute("Replay \"x y\" 42");
    ASSERT_EQ(replays.Count(), 2u);
    EXPECT_EQ(JsonLite::SerializeObject(Value(replays.Object(0))), R"({"id":"abc","targetUid":0})");
    EXPECT_EQ(JsonUtil::GetString(replays.Object(1), "id"), "x y");
    EXPECT_EQ(JsonUtil::GetInt(replays.Object(1), "targetUid"), 42);
    Console().Execute("SetCache AutoLoginType 2");
    EXPECT_EQ(Cache::GetString("AutoLoginType"), "2");
    Console().Execute("CacheClear");
    EXPECT_FALSE(Cache::Contains("AutoLoginType"));
    // Compared with the earlier value because the console instance keeps its state between tests.
    const bool before = Console().StatsVisible;
    Console().Execute("StatsMoniterOnOff");
    EXPECT_NE(Console().StatsVisible, before);
    const int style = Console().StatsStyle;
    Console().Execute("StatsMoniterTransform");
    EXPECT_NE(Console().StatsStyle, style);
    // Replaced only around the command and then set back to null, so that later tests do not see
    // this address.
    NetworkSeam::GateUrlImpl = [] { return std::string("http://127.0.0.1:6088/gate/entry"); };
    Console().Execute("GateUrl");
    NetworkSeam::GateUrlImpl = nullptr;
    EXPECT_EQ(logLines.back().Text, "Gate url: http://127.0.0.1:6088/gate/entry");
}

TEST_F(ConsoleControllerTest, ClearingDownloadedBundles) {
    Console().Execute("ClearAllAssetBunldFiles");  // no folder: nothing happens
    EXPECT_FALSE(fs::exists(folder));
    fs::create_directories(folder / "window");
    std::ofstream(folder / "window" / "a") << "a";
    // Deletes the folder's contents, then writes a fresh version.txt. Without an argument the
    // version is 10001; the second call passes 20000 and replaces it.
    Console().Execute("ClearAssetBunldFilesInitVersionFile");
    EXPECT_FALSE(fs::exists(folder / "window"));
    auto text = CommonUitl::FileUtil::ReadString((folder / "version.txt").string());
    EXPECT_EQ(text, R"({"version":10001})");
    Console().Execute("ClearAssetBunldFilesInitVersionFile 20000");
    EXPECT_EQ(CommonUitl::FileUtil::ReadString((folder / "version.txt").string()),
              R"({"version":20000})");
    Console().Execute("ClearAllAssetBunldFiles");
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(ConsoleControllerTest, EnvironmentShowsTheConsoleAndItsVersion) {
    auto& store = Store::Root();
    // Nonzero numbers and true show the console, while the string "1" does not. No frames run
    // between Set and the check, so the console has to follow at once. The last row leaves it
    // visible, which lets the Unset below prove that a missing value hides it.
    for (auto [value, shown] : std::vector<std::pair<Value, bool>>{{Value(1), true},
                                                                   {Value(0), false},
                                                                   {Value(true), true},
                                                                   {Value(false), false},
                                                                   {Value("1"), false},
                                                                   {Value(2.5), true}}) {
        store.Set("resource.debugger", value);
        EXPECT_EQ(Console().Visible, shown) << JsonLite::SerializeObject(value);
    }
    store.Unset("resource.debugger");
    EXPECT_FALSE(Console().Visible);
    store.Set("resource.version", "1.5.6.3");
    EXPECT_EQ(Console().GameVersion, "1.5.6.3");
}

}  // namespace
}  // namespace dova
