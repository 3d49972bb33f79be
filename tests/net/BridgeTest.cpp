/*
 * Drives Bridge from both ends: a test calls it as the game would, then plays the platform by
 * passing OnNativeMessage a message name and its JSON text. The fake native layer records each
 * call with its arguments and returns the answers set in `results`, while a waiting callback
 * receives an Operation with a state and a Result. The second half puts the real LinuxNative
 * behind the same Bridge, where answers arrive on the main loop, so frames must run before they
 * are checked. Bridge is one shared instance, so both fixtures reset its location, channel and
 * native layer around each test.
 */
#include "net/Bridge.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/sdl/ImageCodec.h"
#include "net/LinuxNative.h"
#include "tests/net/NetTestSupport.h"
#include "tests/support/LinkPeers.h"
#include "tests/support/MainLoopFixture.h"
#include "core/MessageBox.h"

namespace dova {
namespace {

using test::ActionLog;

// `native` points at the fake that SetUp installs. It is for use only while that fake is in place,
// since TearDown puts a new one there.
class BridgeTest : public test::MainLoopFixture {
protected:
    void SetUp() override {
        MainLoopFixture::SetUp();
        test::UseLinkPeers();
        native = &test::InstallFakeNative();
        // The location and the channel live in the shared Bridge, so a value left by an earlier
        // test would show up in this one.
        Bridge::Instance().Location = nullptr;
        Bridge::Instance().SetChannel("");
        CaptureLog();
    }
    void TearDown() override {
        test::InstallFakeNative();  // the answers set here must not reach later tests
        MainLoopFixture::TearDown();
    }
    Bridge& B() { return Bridge::Instance(); }
    // The Operation most recently handed to a callback made by Keep(). Reset it before an answer
    // when the test must prove that a callback ran, or that none did.
    std::shared_ptr<Operation> last;
    // The callback captures the fixture, so it must be answered or dropped before the test object
    // is gone.
    Bridge::OperationCallback Keep() {
        return [this](const std::shared_ptr<Operation>& op) { last = op; };
    }
    test::FakeNative* native = nullptr;
};

TEST_F(BridgeTest, CallsReachTheirNativeMethods) {
    // An entry in `results` is what the fake returns for that native method. Methods without an
    // entry leave Bridge with its own default, such as the notch width of 0 checked at the end.
    native->results["getChannel"] = "oppo";
    native->results["refreshMirtToken"] = "tok";
    EXPECT_EQ(B().GetChannel(), "oppo");
    EXPECT_EQ(B().GetPayToken(), "tok");
    B().OnInited();
    B().ShowExit();
    B().HideSplash();
    B().StartLocation();
    B().StopLocation();
    B().OnGetInstall(42);
    B().OnLoginSuccess();
    B().OnLogout();
    B().DeliverProduct("receipt");
    B().OnMirtAntiAddictionExecuted();  // not "mirt": no native call
    B().ForceQuit();
    // Some native names differ from the Bridge methods: GetPayToken asks refreshMirtToken and
    // DeliverProduct calls productReceived. The second getChannel comes from
    // OnMirtAntiAddictionExecuted, which looks at the channel, finds "oppo" and goes no further.
    EXPECT_EQ(native->Methods(),
              (std::vector<std::string>{"getChannel", "refreshMirtToken", "onInited", "showExit",
                                        "hideSplashView", "startLocation", "stopLocation",
                                        "getInstall", "loginSuccess", "logout", "productReceived",
                                        "getChannel", "forceQuit"}));
    // Entry 7, counting from 0, is getInstall. Arguments cross to the native side as text, so the
    // number 42 arrives as "42".
    EXPECT_EQ(native->calls[7].Args, (std::vector<std::string>{"42"}));
    EXPECT_EQ(B().ScreenNotchWidth(), 0);
}

TEST_F(BridgeTest, WechatSignInAnswers) {
    struct Case {
        const char* answer;
        OperationState state;
        Value result;
    };
    // Code 0 succeeds with the authorization as its result, and -2 is a cancel. Codes -4 and -100
    // have fixed texts for the player. An unknown code and text that isn't JSON both end as errors
    // with a null result, so the caller is answered in every case.
    const Case cases[] = {
        {R"({"code":0,"authorization":"abc"})", OperationState::Successful, Value("abc")},
        {R"({"code":-2})", OperationState::Canceled, Value()},
        {R"({"code":-4})", OperationState::Erred, Value("拒绝。")},
        {R"({"code":-100})", OperationState::Erred, Value("没有安装微信。")},
        {R"({"code":7})", OperationState::Erred, Value()},
        {"{not json", OperationState::Erred, Value()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Cleared so that the assertion after the message can't be met by the Operation of the
        // round before.
        last.reset();
        B().AuthorizeWechat(Keep());
        B().OnNativeMessage("OnWechatAuthorized", c.answer);
        ASSERT_TRUE(last);
        EXPECT_EQ(last->State(), c.state);
        EXPECT_TRUE(DeepEquals(last->Result, c.result));
        // Answered: a second answer finds nobody waiting.
        last.reset();
        B().OnNativeMessage("OnWechatAuthorized", c.answer);
        EXPECT_FALSE(last);
    }
    // The authorization code is a credential: it may reach the callback but no log line, whether
    // the answer was awaited or came a second time.
    for (const auto& line : logLines) EXPECT_EQ(line.Text.find("abc"), std::string::npos);
}

TEST_F(BridgeTest, StoreSignInAnswers) {
    B().Authorize("huawei", Keep());
    EXPECT_EQ(native->calls.back().Args, (std::vector<std::string>{"huawei"}));
    B().OnNativeMessage("OnAuthorized", R"({"code":-1})");
    EXPECT_EQ(last->State(), OperationState::Erred);
    EXPECT_TRUE(DeepEquals(last->Result, Value("")));
    B().Authorize("huawei", Keep());
    // Here an error text sent by the store becomes the result, where the WeChat answers above use
    // texts kept in the game.
    B().OnNativeMessage("OnAuthorized", R"({"code":3,"error":"e"})");
    EXPECT_TRUE(DeepEquals(last->Result, Value("e")));
    B().Authorize("huawei", Keep());
    B().OnNativeMessage("OnAuthorized", R"({"code":0,"authorization":"tok"})");
    EXPECT_EQ(last->State(), OperationState::Successful);
    B().Authorize("huawei", Keep());
    // A web page in place of JSON must still end the sign-in. The Operation before it was
    // successful, so the error state also shows that the callback ran again.
    B().OnNativeMessage("OnAuthorized", "<html>");
    EXPECT_EQ(last->State(), OperationState::Erred);
}

TEST_F(BridgeTest, ASecondShareCancelsTheFirst) {
    std::shared_ptr<Operation> first, second;
    B().ShareImagePath("wx", "/tmp/a.jpg", [&](auto op) { first = op; });
    // Only one share can wait. Starting the second runs the first callback at once with Canceled,
    // before any native answer, and the next OnShared belongs to the second.
    B().ShareUrl("wx", "t", "x", "http://u", "http://i", [&](auto op) { second = op; });
    ASSERT_TRUE(first);
    EXPECT_EQ(first->State(), OperationState::Canceled);
    EXPECT_FALSE(second);
    B().OnNativeMessage("OnShared", R"({"code":0})");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->State(), OperationState::Successful);
    B().OnNativeMessage("OnShared", R"({"code":0})");  // nobody waits: dropped

    // ShareDefault takes its picture address from the store and sends it as it is: the native
    // layer gets the address, not a file.
    Store::Root().Set("resource.shareGameImgUrl", "http://img");
    B().ShareDefault("wx", Keep());
    EXPECT_EQ(native->calls.back().Method, "shareImageUrl");
    EXPECT_EQ(native->calls.back().Args, (std::vector<std::string>{"wx", "http://img"}));
    // An unlisted failure code passes on the error text that came with it.
    B().OnNativeMessage("OnShared", R"({"code":-3,"error":"busy"})");
    EXPECT_EQ(last->State(), OperationState::Erred);
    EXPECT_TRUE(DeepEquals(last->Result, Value("busy")));
    B().ShareDefault("wx", Keep());
    B().OnNativeMessage("OnShared", "");
    EXPECT_EQ(last->State(), OperationState::Erred);
}

TEST_F(BridgeTest, SharedPicturesAreAtMost720PixelsHigh) {
    // The pictures are twice as wide as high. 2160 x 1080 is scaled to 1440 x 720 with its
    // proportions kept, 720 is on the limit and stays, and 300 is not enlarged.
    for (auto [height, expected] :
         std::vector<std::pair<int, int>>{{1080, 720}, {720, 720}, {300, 300}}) {
        SCOPED_TRACE(height);
        native->calls.clear();
        B().ShareImage("wx", std::make_shared<Image>(height * 2, height), Keep());
        ASSERT_EQ(native->calls.size(), 1u);
        EXPECT_EQ(native->calls[0].Method, "shareImage");
        // The picture goes to the native layer as a path, and the path is the same for each share.
        // The file must therefore be read before the next share writes over it.
        EXPECT_EQ(native->calls[0].Args.at(1), Bridge::ShareImageFile());
        std::ifstream in(Bridge::ShareImageFile(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        auto decoded = ImageCodec::Decode(bytes);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->Height(), expected);
        EXPECT_EQ(decoded->Width(), expected * 2);
        // Ends this share. Left waiting, it would be canceled by the next round's share, and that
        // callback would write to `last`.
        B().OnNativeMessage("OnShared", R"({"code":0})");
        EXPECT_EQ(last->State(), OperationState::Successful);
    }
}

TEST_F(BridgeTest, PaymentAnswers) {
    ActionLog payments(this, "payment.callback");
    B().OnNativeMessage("OnPayed", R"({"code":0})");  // nobody waits: nothing raised
    EXPECT_EQ(payments.Count(), 0u);
    EXPECT_TRUE(B().Pay("wx", "{}", Keep()));
    // The result text for -100 differs from the one for WeChat sign-in, as the missing app need
    // not be WeChat.
    B().OnNativeMessage("OnPayed", R"({"code":-100})");
    ASSERT_EQ(payments.Count(), 1u);
    EXPECT_EQ(last->State(), OperationState::Erred);
    EXPECT_TRUE(DeepEquals(last->Result, Value("没有安装App。")));
    // The same Operation object goes to the callback and to the observers of payment.callback: the
    // comparison is between pointers, not contents.
    EXPECT_EQ(payments.RecordAt<Operation>(), last);
    EXPECT_TRUE(B().Pay("wx", "{}", Keep()));
    B().OnNativeMessage("OnPayed", R"({"code":0,"result":"ok"})");
    EXPECT_EQ(last->State(), OperationState::Successful);
    EXPECT_TRUE(B().Pay("wx", "{}", Keep()));
    B().OnNativeMessage("OnPayed", "garbage");
    EXPECT_EQ(last->State(), OperationState::Erred);
    // Three payments were answered, by -100, by 0 and by unreadable text. Each raised the action
    // once, and the message at the top that nobody waited for is not among them.
    EXPECT_EQ(payments.Count(), 3u);
}

TEST_F(BridgeTest, ASecondPaymentWhileOneWaitsIsRefused) {
    std::vector<std::string> answered;
    EXPECT_TRUE(B().Pay("wx", "{}", [&](const std::shared_ptr<Operation>&) { answered.push_back("first"); }));
    EXPECT_TRUE(B().PaymentWaiting());
    // Payments work the other way round from shares: the waiting one keeps its place, and the
    // newcomer gets false and no callback. Dropping the first would lose the answer to a payment
    // that may already have gone through.
    EXPECT_FALSE(B().Pay("wx", "{}", [&](const std::shared_ptr<Operation>&) { answered.push_back("second"); }));
    B().OnNativeMessage("OnPayed", R"({"code":-2})");
    EXPECT_EQ(answered, (std::vector<std::string>{"first"}));
    EXPECT_FALSE(B().PaymentWaiting());
    EXPECT_TRUE(B().Pay("wx", "{}", Keep()));
    // Answered so that no payment stays waiting in the shared Bridge, where it would make the next
    // test's Pay return false.
    B().OnNativeMessage("OnPayed", R"({"code":0})");
}

TEST_F(BridgeTest, ReceiptsAndPurchaseStringsNeverReachTheLog) {
    ActionLog paid(this, "payment.verify");
    // Receipts enter by four ways: the payment data, a native OnDo, the payment answer and the
    // install callback. Each carries its own number, so a failing log line tells which way let it
    // through.
    EXPECT_TRUE(B().Pay("iap", R"({"productId":"p1","receipt":"RCPT-1"})", Keep()));
    B().OnNativeMessage("OnDo", R"({"route":"payment.verify","context":{"productId":"p1",
        "receipt":"RCPT-2","encodedReceipt":"RCPT-3","inAppPurchaseString":"PURCHASE-4",
        "transaction_ids":["TXN-5"]}})");
    B().OnNativeMessage("OnPayed", R"({"code":0,"result":"RCPT-6"})");
    B().OnNativeMessage("OnGetInstallCallback",
                        R"({"data":"{}","receipt":"RCPT-7","phone":"13900000000"})");
    ASSERT_EQ(paid.Count(), 1u);
    // The context itself reaches its observers whole.
    EXPECT_EQ(JsonUtil::GetString(paid.Object(), "receipt"), "RCPT-2");
    // Without any log lines the loop below would pass without checking a thing.
    ASSERT_FALSE(logLines.empty());
    for (const auto& line : logLines) {
        for (const char* secret : {"RCPT", "PURCHASE", "TXN-5", "13900000000"})
            EXPECT_EQ(line.Text.find(secret), std::string::npos) << line.Text;
    }
}

TEST_F(BridgeTest, LocationDebugLogDoAndInstall) {
    B().OnNativeMessage("OnLocationUpdated", R"({"latitude":1.5,"longitude":2})");
    ASSERT_TRUE(B().Location);
    // An update with an error code other than 0 is ignored, so the last good position of 1.5
    // stays. The next one has code 0, which means success: its latitude 3 is stored and the code
    // itself is taken out.
    B().OnNativeMessage("OnLocationUpdated", R"({"latitude":9,"errorCode":3})");
    EXPECT_DOUBLE_EQ(JsonUtil::GetDouble(B().Location, "latitude"), 1.5);
    B().OnNativeMessage("OnLocationUpdated", R"({"latitude":3,"errorCode":0})");
    EXPECT_DOUBLE_EQ(JsonUtil::GetDouble(B().Location, "latitude"), 3);
    EXPECT_FALSE(B().Location->Contains("errorCode"));

    logLines.clear();
    // Type 1 is dropped. A message without a type is logged as an error rather than lost, and type
    // 3 is logged as information, so two of the three lines remain.
    B().OnNativeMessage("OnDebugLog", R"({"type":1,"message":"quiet"})");
    B().OnNativeMessage("OnDebugLog", R"({"message":"loud"})");
    B().OnNativeMessage("OnDebugLog", R"({"type":3,"message":"info"})");
    ASSERT_EQ(logLines.size(), 2u);
    EXPECT_EQ(logLines[0].Kind, LogKind::Error);
    EXPECT_EQ(logLines[0].Text, "Linux native: loud");
    EXPECT_EQ(logLines[1].Kind, LogKind::Information);

    // Both logs must exist before the messages come in, since an action reaches only the observers
    // registered when it is raised.
    ActionLog done(this, "package.update.check.finish");
    ActionLog bound(this, "binding.user");
    // OnDo raises the action named by the route with the context unchanged, here a plain string. A
    // message that names no route raises nothing.
    B().OnNativeMessage("OnDo", R"({"route":"package.update.check.finish","context":"1"})");
    B().OnNativeMessage("OnDo", R"({"context":"1"})");
    B().OnNativeMessage("OnDo", "");
    ASSERT_EQ(done.Count(), 1u);
    EXPECT_TRUE(DeepEquals(done.contexts[0], Value("1")));
    // The data field is JSON text inside JSON. It is parsed once more before it is raised, so
    // observers of binding.user get an object with uid 77.
    B().OnNativeMessage("OnGetInstallCallback", R"({"data":"{\"uid\":\"77\"}"})");
    B().OnNativeMessage("OnGetInstallCallback", R"({"data":""})");
    B().OnNativeMessage("OnGetInstallCallback", "");
    ASSERT_EQ(bound.Count(), 1u);
    EXPECT_EQ(JsonUtil::GetString(bound.Object(), "uid"), "77");
}

TEST_F(BridgeTest, ReachabilityIsNullForAnEmptyAnswer) {
    // No answer is set in the fake yet, and the caller gets null instead of an object without
    // fields.
    EXPECT_EQ(B().GetInternetReachability(), nullptr);
    native->results["getInternetReachability"] = R"({"type":"WIFI","signalStrength":3})";
    EXPECT_EQ(JsonUtil::GetString(B().GetInternetReachability(), "type"), "WIFI");
}

TEST_F(BridgeTest, PackageUpdateByChannel) {
    struct Case {
        const char* channel;
        bool marketUpdate;
        const char* opened;  // store package whose missing-store box appears, or null
    };
    // vivo and oppo always go to their store, even with marketUpdate off, while huawei goes there
    // only when it is on. The other channels use the native update check. The tab after the vivo
    // name is part of the text expected in the message.
    const Case cases[] = {{"vivo", false, "VIVO应用商店\t"}, {"oppo", false, "OPPO应用商店"},
                          {"huawei", true, "华为应用商店"},  {"huawei", false, nullptr},
                          {"official", false, nullptr},      {"", false, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channel);
        // The log is made anew in each round, so its count covers one channel only.
        ActionLog boxes(this, "messageBox.showed");
        native->calls.clear();
        native->results["getChannel"] = c.channel;
        Store::Root().Set("resource.enables.marketUpdate", c.marketUpdate);
        B().CheckPackageUpdate();
        // The box is shown on a later frame, not inside CheckPackageUpdate.
        RunFrames(2);
        if (c.opened) {
            ASSERT_EQ(boxes.Count(), 1u);
            auto box = boxes.RecordAt<MessageBox>();
            EXPECT_EQ(box->Title, "温馨提示");
            EXPECT_EQ(box->Message, std::string("您没有安装") + c.opened + "，请先下载安装");
            // With no store installed the box leaves one way out: its button closes the game.
            box->Press(0);
            EXPECT_EQ(native->calls.back().Method, "forceQuit");
        } else {
            EXPECT_EQ(boxes.Count(), 0u);
            EXPECT_EQ(native->calls.back().Method, "checkUpdate");
        }
        // Takes this test's handlers off the store before `boxes`, a local of the round, goes out
        // of scope.
        Store::Root().Unregister(this);
    }
    // The same channel as in the first case, but now the store package is in the installed list.
    // The update opens the store page of this application, and no box is needed.
    native->results["getChannel"] = "vivo";
    native->results["getInstalledPackages"] = R"(["com.bbk.appstore"])";
    native->calls.clear();
    B().CheckPackageUpdate();
    EXPECT_EQ(native->calls.back().Method, "openMarket");
    EXPECT_EQ(native->calls.back().Args.at(1),
              "market://details?id=" + Bridge::ApplicationIdentifier);
}

TEST_F(BridgeTest, OpenUrlAndIpAddresses) {
    // Only web addresses are passed on, so the single call expected below is the https one.
    B().OpenUrl("ftp://x");
    B().OpenUrl("https://x.example/p");
    ASSERT_EQ(native->calls.size(), 1u);
    EXPECT_EQ(Bridge::ParseIPAddress("10.1.2.3"), "10.1.2.3");
    // Addresses already in numeric form come back unchanged, in IPv4 and IPv6 alike. What
    // localhost turns into depends on the machine, so only the presence of an answer is checked.
    EXPECT_EQ(Bridge::ParseIPAddress("::1"), "::1");
    EXPECT_EQ(Bridge::ParseIPAddress("localhost").has_value(), true);
}

// ---- The Linux layer ---------------------------------------------------------------------

class LinuxNativeTest : public test::MainLoopFixture {
protected:
    void SetUp() override {
        MainLoopFixture::SetUp();
        test::UseLinkPeers();
        // The test name in the path keeps the tests of this fixture apart when several run at
        // once.
        dir = std::filesystem::temp_directory_path() /
              ("dova-native-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left, since the tests count files and interfaces
        // found here.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        settings.ShareDirectory = dir / "shared";
        Bridge::Instance().Location = nullptr;
        Bridge::Instance().SetChannel("");
        // Stands in for the system's directory of network interfaces. Only the reachability test
        // creates it, so no test depends on the links of the machine it runs on.
        settings.NetClassDirectory = dir / "net";
    }
    void TearDown() override {
        test::InstallFakeNative();  // the layer's launcher points into this fixture
        std::filesystem::remove_all(dir);
        MainLoopFixture::TearDown();
    }
    // Builds the layer from the settings as they are now. Fill them in first, and call this again
    // after a change. The launcher given to it only notes the command line in `launched`, so no
    // program starts during a test.
    void Use() {
        Bridge::Instance().SetNative(std::make_unique<LinuxNative>(
            settings, [this](const std::vector<std::string>& argv) { launched.push_back(argv); }));
    }
    std::shared_ptr<Operation> last;
    Bridge::OperationCallback Keep() {
        return [this](const std::shared_ptr<Operation>& op) { last = op; };
    }
    std::filesystem::path dir;
    LinuxNativeSettings settings;
    std::vector<std::vector<std::string>> launched;
};

TEST_F(LinuxNativeTest, DeviceWithoutAppsAnswersNotInstalled) {
    Use();
    Bridge::Instance().AuthorizeWechat(Keep());
    EXPECT_FALSE(last);  // the answer arrives on the main loop
    // One frame of the main loop delivers the answer. Callers can thus rely on their callback not
    // running inside the call that set it up, with the Linux layer as with a real dialog.
    RunFrames(1);
    ASSERT_TRUE(last);
    EXPECT_TRUE(DeepEquals(last->Result, Value("没有安装微信。")));
    EXPECT_TRUE(Bridge::Instance().Pay("wx", "{}", Keep()));
    RunFrames(1);
    EXPECT_TRUE(DeepEquals(last->Result, Value("没有安装App。")));
    EXPECT_EQ(Bridge::Instance().GetChannel(), "");
    // No position is configured, so asking for one leaves Location null instead of making one up.
    Bridge::Instance().StartLocation();
    RunFrames(1);
    EXPECT_EQ(Bridge::Instance().Location, nullptr);
}

TEST_F(LinuxNativeTest, DevelopmentSettingsSupplyAnswers) {
    settings.Channel = "huawei";
    settings.AuthorizeAnswer = test::Parse(R"({"code":0,"authorization":"dev"})");
    settings.Location = test::Parse(R"({"latitude":22.8,"longitude":108.3})");
    for (const char* pay : {"success", "cancel", "failure"}) {
        SCOPED_TRACE(pay);
        settings.PayAnswer = pay;
        // The layer is built again for each value of PayAnswer, and Bridge then talks to the new
        // one. The frame that follows delivers the answer before the next round replaces the
        // layer.
        Use();
        EXPECT_TRUE(Bridge::Instance().Pay("wx", "{}", Keep()));
        RunFrames(1);
        const OperationState expected = std::string(pay) == "success"  ? OperationState::Successful
                                        : std::string(pay) == "cancel" ? OperationState::Canceled
                                                                       : OperationState::Erred;
        EXPECT_EQ(last->State(), expected);
    }
    // The channel, the sign-in answer and the position come from the settings as well. The sign-in
    // answer has the form a native message has, so it passes through the same parsing in Bridge.
    EXPECT_EQ(Bridge::Instance().GetChannel(), "huawei");
    Bridge::Instance().Authorize("huawei", Keep());
    RunFrames(1);
    EXPECT_EQ(last->State(), OperationState::Successful);
    EXPECT_TRUE(DeepEquals(last->Result, Value("dev")));
    Bridge::Instance().StartLocation();
    RunFrames(1);
    EXPECT_DOUBLE_EQ(JsonUtil::GetDouble(Bridge::Instance().Location, "latitude"), 22.8);
}

TEST_F(LinuxNativeTest, SharingWritesFilesAndSucceeds) {
    Use();
    const auto picture = dir / "pic.jpg";
    // The content is not a real picture, and the share still succeeds: the layer handles the file
    // without decoding it.
    std::ofstream(picture) << "jpeg";
    Bridge::Instance().ShareImagePath("wx", picture.string(), Keep());
    RunFrames(1);
    EXPECT_EQ(last->State(), OperationState::Successful);
    Bridge::Instance().ShareUrl("wx", "title", "text", "http://u", "http://i", Keep());
    RunFrames(1);
    EXPECT_EQ(last->State(), OperationState::Successful);
    // Counts what the two shares left behind: one file for the picture and one for the address. It
    // is done before the failing share below.
    int files = 0;
    for ([[maybe_unused]] const auto& f :
         std::filesystem::directory_iterator(settings.ShareDirectory))
        ++files;
    EXPECT_EQ(files, 2);
    // A source file that doesn't exist ends the share as an error, and the callback still runs.
    Bridge::Instance().ShareImagePath("wx", (dir / "missing.jpg").string(), Keep());
    RunFrames(1);
    EXPECT_EQ(last->State(), OperationState::Erred);
}

TEST_F(LinuxNativeTest, PackageCheckAnswersThroughDo) {
    Use();
    ActionLog done(this, "package.update.check.finish");
    Bridge::Instance().CheckPackageUpdate();
    RunFrames(1);
    ASSERT_EQ(done.Count(), 1u);
    // The Linux layer reports the end of its check by the same action a phone would raise, with
    // its result as text. Whoever waits for package.update.check.finish is thus not left hanging.
    EXPECT_TRUE(DeepEquals(done.contexts[0], Value("0")));
}

TEST_F(LinuxNativeTest, WebPagesOpenWithXdgOpenOnly) {
    Use();
    Bridge::Instance().OpenUrl("https://example.com/");
    // These two calls go to the native layer directly, past the address check in Bridge. The layer
    // must refuse a file address and an address with a space by itself.
    Bridge::Instance().Native().Call("openUrl", {"file:///etc/passwd"});
    Bridge::Instance().Native().Call("openUrl", {"http://a b"});
    ASSERT_EQ(launched.size(), 1u);
    // The program and the address are separate entries of the argument list, so the address is
    // never split or joined into one command line.
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "https://example.com/"}));
}

TEST_F(LinuxNativeTest, ReachabilityFollowsTheLinkState) {
    // Each interface is a directory with an operstate file, as in the kernel's own layout. The
    // links add up during the test: the last check sees lo, eth0 and wlan0 together.
    auto link = [&](const char* name, const char* state) {
        std::filesystem::create_directories(settings.NetClassDirectory / name);
        std::ofstream(settings.NetClassDirectory / name / "operstate") << state << "\n";
    };
    // The loopback device reports "unknown" even when it works, and must not count as a
    // connection.
    link("lo", "unknown");
    EXPECT_EQ(
        JsonUtil::GetString(LinuxNative::ReadReachability(settings.NetClassDirectory), "type"),
        "NONE");
    link("eth0", "down");
    EXPECT_EQ(
        JsonUtil::GetString(LinuxNative::ReadReachability(settings.NetClassDirectory), "type"),
        "NONE");
    // The test directories hold nothing but operstate, so only the name sets this link apart from
    // eth0. Being up, it decides the type although eth0 is still down.
    link("wlan0", "up");
    EXPECT_EQ(
        JsonUtil::GetString(LinuxNative::ReadReachability(settings.NetClassDirectory), "type"),
        "WIFI");
    // A directory that can't be read means no connection, not an error.
    EXPECT_EQ(JsonUtil::GetString(LinuxNative::ReadReachability(dir / "absent"), "type"), "NONE");
}

}  // namespace
}  // namespace dova
