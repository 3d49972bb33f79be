/*
 * Feeds commands to CommandController and checks where each one comes out: as a store action such
 * as toast.pop or window.show, as a call on the fake native layer, or as a request in the fake
 * network. A command names its type and carries lists of text and number values, and a message
 * holds a list of commands that run in order. Replies from the server and pushes have the same
 * form, so they go back in by the same door. Payments take the longest way, from the command
 * through the device's answer to the server's confirmation, with state kept in the one shared
 * controller between these steps. Message boxes appear only after frames have run.
 */
#include "net/CommandController.h"

#include <gtest/gtest.h>

#include "board/BoardController.h"
#include "tests/net/NetTestSupport.h"
#include "tests/support/MainLoopFixture.h"
#include "core/GameToastData.h"
#include "core/MessageBox.h"
#include "ui/Navigation.h"
#include "core/SceneRequest.h"
#include "tests/support/LinkPeers.h"

namespace dova {
namespace {

using test::ActionLog;
using test::Cmd;
using test::Message;
using test::Parse;

// Pushes registered by the interpreter when it is made (once per process).
std::map<std::string, NetworkSeam::PushHandler>& Pushes() {
    // Made on first use, so it exists whenever a handler is registered, even while other globals
    // of the program are still being set up.
    static std::map<std::string, NetworkSeam::PushHandler> pushes;
    return pushes;
}
// Runs during static initialization, before any test can make the controller. Installed later, the
// hook would miss the controller's registration, which happens only once, and the push test would
// find no handler.
const bool kPushHookInstalled = [] {
    NetworkSeam::RegisterNetworkEventImpl = [](const std::string& route,
                                               NetworkSeam::PushHandler handler) {
        Pushes()[route] = std::move(handler);
    };
    return true;
}();

class CommandControllerTest : public test::MainLoopFixture {
protected:
    void SetUp() override {
        MainLoopFixture::SetUp();
        test::UseLinkPeers();
        native = &test::InstallFakeNative();
        // The current scene outlives a test, so the navigator goes back to its start both before
        // and after each one.
        test::NavigatorStandIn::Reset();
        CaptureLog();
    }
    void TearDown() override {
        test::NavigatorStandIn::Reset();
        MainLoopFixture::TearDown();
    }
    CommandController& Commands() { return CommandController::Instance(); }
    // Wraps one command in a list message. It thereby passes through the handling of bad entries
    // too: a failing command ends as a log line, not as an exception in the test.
    void Run(const JsonObjectPtr& command) { Commands().ProcessMessage(Message({command})); }

    // Toast texts in the order they were raised. Most tests here use toasts as a trace of which
    // commands ran.
    std::vector<std::string> Toasts(const ActionLog& log) {
        std::vector<std::string> contents;
        for (const auto& c : log.contexts) contents.push_back(c.AsRecord<GameToastData>()->Content);
        return contents;
    }

    test::FakeNative* native = nullptr;
    test::FakeNetwork network;
};

TEST_F(CommandControllerTest, ListsSkipNullsAndBadEntriesAndRunTheRest) {
    ActionLog toasts(this, "toast.pop");
    Commands().ProcessMessage(nullptr);
    Commands().ProcessMessage(JsonObject::Create());
    Commands().ProcessMessage(Message({}));
    EXPECT_EQ(toasts.Count(), 0u);

    // Null is passed over in silence. The number 7, the broken context and the context that is
    // valid JSON but not an object each log one error, which makes three. The toasts on both sides
    // of them still run.
    Commands().ProcessMessage(Message({Value(), Cmd("toast").S("content", "a").Get(), Value(7),
                                       Cmd("window").S("name", "W").S("context", "{bad").Get(),
                                       Cmd("window").S("name", "W").S("context", "[1]").Get(),
                                       Cmd("toast").S("content", "b").Get()}));
    EXPECT_EQ(Toasts(toasts), (std::vector<std::string>{"a", "b"}));
    int errors = 0;
    for (const auto& line : logLines)
        if (line.Kind == LogKind::Error && line.Text.starts_with("command skipped")) ++errors;
    EXPECT_EQ(errors, 3);
}

TEST_F(CommandControllerTest, ABadSingleCommandIsLoggedAndTheCallerGoesOn) {
    EXPECT_NO_THROW(Commands().ProcessCommand(Cmd("window").S("context", "{").Get()));
    // A command can also be a link in text form. This one has no key=value part after the scheme,
    // so it is refused like the broken context above it.
    EXPECT_NO_THROW(Commands().ProcessCommand(std::string("x://a")));
    int errors = 0;
    for (const auto& line : logLines)
        if (line.Kind == LogKind::Error && line.Text.starts_with("command skipped")) ++errors;
    EXPECT_EQ(errors, 2);
}

TEST_F(CommandControllerTest, KindsAreExactAndUnknownKindsDoNothing) {
    // The kind is compared with its exact case: "Gate" matches nothing, while "gate" with the same
    // address further down is carried out.
    Run(Cmd("Gate").S("url", "http://127.0.0.1:1/gate/entry"));
    Run(Cmd("nothing"));
    Run(JsonObject::Create());
    EXPECT_TRUE(network.gates.empty());
    Run(Cmd("gate").S("url", ""));
    Run(Cmd("gate").S("url", "http://127.0.0.1:1/gate/entry"));
    EXPECT_EQ(network.gates, (std::vector<std::string>{"http://127.0.0.1:1/gate/entry"}));
}

TEST_F(CommandControllerTest, AGateThatIsNotHttpIsRefusedWithALogLine) {
    // The last entry has the right scheme but names no host, so a check of the prefix alone would
    // let it through.
    for (const char* url : {"file:///etc/passwd", "gopher://127.0.0.1:70/gate", "ftp://h/x",
                            "javascript:alert(1)", "http://"}) {
        SCOPED_TRACE(url);
        // Emptied in each round, so every address has to produce its own log line.
        logLines.clear();
        Run(Cmd("gate").S("url", url));
        EXPECT_TRUE(network.gates.empty());
        bool logged = false;
        for (const auto& line : logLines) logged |= line.Text.starts_with("gate command refused");
        EXPECT_TRUE(logged);
    }
    // Unlike the kind of a command, the scheme of an address is matched without regard to case.
    Run(Cmd("gate").S("url", "HTTPS://127.0.0.1:1/gate/entry"));
    EXPECT_EQ(network.gates.size(), 1u);
}

TEST_F(CommandControllerTest, ToastCarriesItsFieldsAndDurationInSeconds) {
    ActionLog toasts(this, "toast.pop");
    // The duration is sent in milliseconds and kept in seconds: 2500 / 1000 = 2.5. The second
    // toast has no duration and keeps a lifetime of 0.
    Run(Cmd("toast")
            .S("content", "c")
            .S("type", "t")
            .S("title", "T")
            .S("titleIcon", "i")
            .I("duration", 2500));
    Run(Cmd("toast").S("content", "d"));
    ASSERT_EQ(toasts.Count(), 2u);
    auto first = toasts.RecordAt<GameToastData>(0);
    EXPECT_EQ(first->Type, "t");
    EXPECT_EQ(first->Title, "T");
    EXPECT_EQ(first->TitleIcon, "i");
    EXPECT_FLOAT_EQ(first->LifeTime, 2.5f);
    EXPECT_FLOAT_EQ(toasts.RecordAt<GameToastData>(1)->LifeTime, 0.0f);
}

TEST_F(CommandControllerTest, WindowShowsOrHides) {
    ActionLog shown(this, "window.show");
    ActionLog hidden(this, "window.hide");
    // The context arrives as JSON text and is handed on as an object, so the window reads tab 2
    // without parsing. Without a context the key holds null.
    Run(Cmd("window").S("name", "Shop").S("context", R"({"tab":2})"));
    Run(Cmd("window").S("name", "Bag"));
    // With hide set, the same command kind closes the window by name instead of opening it.
    Run(Cmd("window").S("name", "Shop").I("hide", 1));
    ASSERT_EQ(shown.Count(), 2u);
    EXPECT_EQ(JsonLite::SerializeObject(Value(shown.Object(0))),
              R"({"name":"Shop","context":{"tab":2}})");
    EXPECT_TRUE(shown.Object(1)->Get("context").IsNull());
    ASSERT_EQ(hidden.Count(), 1u);
    EXPECT_EQ(JsonUtil::GetString(hidden.Object(), "name"), "Shop");
}

TEST_F(CommandControllerTest, MessageBoxButtons) {
    ActionLog boxes(this, "messageBox.showed");
    ActionLog closed(this, "messageBox.closed");
    ActionLog toasts(this, "toast.pop");
    // A box without any button values gets the single default button 确定.
    Run(Cmd("msgbox")
            .S("content", "hello")
            .S("title", "T")
            .I("cancelable", 1)
            .I("contentSize", 30));
    // An empty list of button texts is not the same as no list: it asks for a box without buttons,
    // so the default one is left out.
    Run(Cmd("msgbox").S("content", "none").EmptyList("strData", "btn.text"));
    // Taken before the command, because the automatic click is stored as a point in time. Its
    // distance from here must be the 5 seconds the command asks for.
    const auto ranAt = clock->WallNow();
    // The button lists run side by side: entry i of each list describes button i. B thus gets the
    // automatic click after 5 and level 2, and the 0 for A means no automatic click.
    Run(Cmd("msgbox")
            .S("content", "two")
            .S("btn.text", "A")
            .S("btn.text", "B")
            .S("btn.click", "toast://content=clicked")
            .S("btn.click", "")
            .I("btn.auto", 0)
            .I("btn.auto", 5)
            .I("btn.level", 1)
            .I("btn.level", 2));
    EXPECT_EQ(boxes.Count(), 0u);  // shown after the caller returned
    RunFrames(2);
    ASSERT_EQ(boxes.Count(), 3u);
    auto one = boxes.RecordAt<MessageBox>(0);
    EXPECT_EQ(one->Message, "hello");
    EXPECT_EQ(one->Title, "T");
    EXPECT_TRUE(one->Cancelable);
    EXPECT_EQ(one->ContentSize, 30);
    ASSERT_EQ(one->Buttons().size(), 1u);
    EXPECT_EQ(one->Buttons()[0]->Text, "确定");
    EXPECT_TRUE(boxes.RecordAt<MessageBox>(1)->Buttons().empty());

    auto two = boxes.RecordAt<MessageBox>(2);
    ASSERT_EQ(two->Buttons().size(), 2u);
    EXPECT_EQ(two->Buttons()[1]->Level, 2);
    EXPECT_FALSE(two->Buttons()[0]->AutoClickDate());
    ASSERT_TRUE(two->Buttons()[1]->AutoClickDate());
    EXPECT_EQ(*two->Buttons()[1]->AutoClickDate() - ranAt, std::chrono::seconds(5));
    // Pressing a button closes the box and runs the link given for it as a further command. The
    // closed action carries the very box that was shown.
    two->Press(0);
    EXPECT_EQ(Toasts(toasts), (std::vector<std::string>{"clicked"}));
    ASSERT_EQ(closed.Count(), 1u);
    EXPECT_EQ(closed.RecordAt<MessageBox>(), two);
}

TEST_F(CommandControllerTest, UserEnvAndResourceUpdateTheStore) {
    auto& root = Store::Root();
    // Set before the first update, to prove that an update merges into the user's data and does
    // not replace it.
    root.Set("user.keep", 1);
    Run(Cmd("user").S("data", R"({"gold":5,"name":"x"})"));
    EXPECT_EQ(root.GetInt("user.gold"), 5);
    EXPECT_EQ(root.GetInt("user.keep"), 1);
    // Under update type 2 a null removes its key, so gold is gone altogether and not stored as
    // null. The name, which the update doesn't mention, stays.
    Run(Cmd("user").S("data", R"({"gold":null})").I("updateType", 2));
    EXPECT_FALSE(JsonUtil::Exists(root.GetData(), "user.gold"));
    EXPECT_EQ(root.GetString("user.name"), "x");
    root.Set("user.bag", Parse(R"({"a":1})"));
    // Type 1 merges nested objects too: the bag holds a = 1 beforehand and has both a = 1 and b =
    // 2 afterwards.
    Run(Cmd("user").S("data", R"({"bag":{"b":2}})").I("updateType", 1));
    EXPECT_EQ(root.GetInt("user.bag.a"), 1);
    EXPECT_EQ(root.GetInt("user.bag.b"), 2);
    Run(Cmd("user"));  // without data nothing changes

    // Commands of kind env and resource both write under "resource" in the store. UpdateResource,
    // called directly below, does the same.
    Run(Cmd("env").S("data", R"({"requestTimeout":9})"));
    Run(Cmd("resource").S("data", R"({"serverStop":true})"));
    EXPECT_EQ(root.GetInt("resource.requestTimeout"), 9);
    EXPECT_TRUE(root.GetBool("resource.serverStop"));
    Commands().UpdateResource(Cmd("env").S("data", R"({"GPS":1})"));
    EXPECT_EQ(root.GetInt("resource.GPS"), 1);
}

TEST_F(CommandControllerTest, CallRaisesTheNamedAction) {
    ActionLog called(this, "some.action");
    // Without args the action is raised with a null context, and otherwise the args text is parsed
    // first. The key is used as the action's name as it stands.
    Run(Cmd("call").S("key", "some.action"));
    Run(Cmd("call").S("key", "some.action").S("args", ""));
    Run(Cmd("call").S("key", "some.action").S("args", R"({"v":1})"));
    ASSERT_EQ(called.Count(), 3u);
    EXPECT_TRUE(called.contexts[0].IsNull());
    EXPECT_TRUE(called.contexts[1].IsNull());
    EXPECT_EQ(JsonUtil::GetInt(called.Object(2), "v"), 1);
}

TEST_F(CommandControllerTest, EntryPassesContextAsText) {
    ActionLog entered(this, "user.enter.lobby");
    // The context of an entry command stays text for the lobby to pass on, where a window's is
    // parsed. When it is missing, its key is left out instead of being set to null.
    Run(Cmd("entry").S("scene", "CardLobby").S("sceneId", "dova"));
    Run(Cmd("entry").S("scene", "CardLobby").S("sceneId", "dova").S("context", R"({"a":1})"));
    ASSERT_EQ(entered.Count(), 2u);
    EXPECT_EQ(JsonLite::SerializeObject(Value(entered.Object(0))),
              R"({"sceneId":"dova","scene":"CardLobby"})");
    EXPECT_EQ(JsonUtil::GetString(entered.Object(1), "context"), R"({"a":1})");
}

TEST_F(CommandControllerTest, GotoNavigatesKeepsContentAndRunsFollowUp) {
    ActionLog navigated(this, "navigation.navigated");
    ActionLog toasts(this, "toast.pop");
    Run(Cmd("goto").S("scene", "").S("cmd", "toast://content=no"));
    EXPECT_EQ(navigated.Count(), 0u);
    // Four things follow from one command: the scene changes, its id becomes the current one, the
    // context is stored under resource.hall, and the follow-up link runs.
    Run(Cmd("goto")
            .S("scene", "CardLobby")
            .S("sceneId", "hall")
            .S("context", R"({"sceneVersion":3})")
            .S("cmd", "toast://content=after"));
    ASSERT_EQ(navigated.Count(), 1u);
    EXPECT_EQ(SceneRequest::CurrentSceneName(), "CardLobby");
    EXPECT_EQ(SceneRequest::CurrentSceneContextSceneId(), "hall");
    EXPECT_EQ(Store::Root().GetInt("resource.hall.sceneVersion"), 3);
    EXPECT_EQ(Toasts(toasts), (std::vector<std::string>{"after"}));
    // The same scene again: nothing more, the follow-up does not run.
    Run(Cmd("goto").S("scene", "CardLobby").S("cmd", "toast://content=again"));
    EXPECT_EQ(navigated.Count(), 1u);
    EXPECT_EQ(toasts.Count(), 1u);
}

TEST_F(CommandControllerTest, GotoRefusesNamesThatAreNotPlain) {
    ActionLog navigated(this, "navigation.navigated");
    // A scene name with a slash, dot or space is refused. The next command has a plain scene name
    // but a dot in its id: as the context is stored under resource.<id>, "user.token" would reach
    // down into a nested path. Such a command is dropped whole, without even navigating.
    for (const char* scene : {"../Main", "a.b", "a b", "x/y"}) Run(Cmd("goto").S("scene", scene));
    Run(Cmd("goto").S("scene", "Lobby").S("sceneId", "user.token").S("context", "{}"));
    EXPECT_EQ(navigated.Count(), 0u);
    EXPECT_FALSE(JsonUtil::Exists(Store::Root().GetData(), "resource.user"));
}

TEST_F(CommandControllerTest, UrlOpensWebAddressesOnly) {
    Run(Cmd("url").S("path", "https://example.com/a?b=1"));
    // The inApp flag makes no difference here: the address goes out through the same openUrl call.
    Run(Cmd("url").S("path", "http://example.com").I("inApp", 1));
    Run(Cmd("url").S("path", "file:///etc/passwd"));
    Run(Cmd("url").S("path", "javascript:alert(1)"));
    Run(Cmd("url").S("path", ""));
    std::vector<std::string> opened;
    for (const auto& c : native->calls)
        if (c.Method == "openUrl") opened.push_back(c.Args.at(0));
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://example.com/a?b=1", "http://example.com"}));
}

TEST_F(CommandControllerTest, ExecNeverStartsAnything) {
    // The command is complete, with a program, arguments and a flag, and still reaches no native
    // method.
    Run(Cmd("exec").S("path", "/bin/sh").S("args", "-c id").S("hidden", "1"));
    EXPECT_TRUE(native->calls.empty());
}

TEST_F(CommandControllerTest, SmallKinds) {
    ActionLog ads(this, "ads.show");
    ActionLog broadcast(this, "command.broadcasted");
    ActionLog boardDo(this, "board.do");
    Run(Cmd("ads"));
    Run(Cmd("broadcast").S("context", R"({"text":"hi"})"));
    // A broadcast whose context is not an object is still raised, with null in its place. The same
    // text in a window command makes that command fail.
    Run(Cmd("broadcast").S("context", "[1]"));
    Run(Cmd("roomAction").S("type", "t").S("action", R"({"x":1})"));
    // The second badge command has value type -1 and subtracts: 3 - 1 = 2. It doesn't mention
    // hold, and the hold set by the first is off afterwards.
    Run(Cmd("badge").S("key", "mail").I("value", 3).I("hold", 1));
    Run(Cmd("badge").S("key", "mail").I("value", 1).I("valueType", -1));
    Run(Cmd("quit"));
    ASSERT_EQ(ads.Count(), 1u);
    // Even an ads command without any values hands on an object with an identity of its own.
    EXPECT_NE(JsonUtil::GetIdentity(ads.Object()), 0);
    ASSERT_EQ(broadcast.Count(), 2u);
    EXPECT_EQ(JsonUtil::GetString(broadcast.Object(0), "text"), "hi");
    EXPECT_TRUE(broadcast.contexts[1].IsNull());
    EXPECT_EQ(JsonLite::SerializeObject(Value(boardDo.Object())),
              R"({"type":"t","action":{"x":1}})");
    EXPECT_EQ(Store::Root().GetInt("badges.mail.value"), 2);
    EXPECT_FALSE(Store::Root().GetBool("badges.mail.hold"));
    EXPECT_EQ(native->Methods(), (std::vector<std::string>{"forceQuit"}));
}

TEST_F(CommandControllerTest, CallbackAndTappedLinksGoToTheServer) {
    ActionLog toasts(this, "toast.pop");
    Run(Cmd("callback").S("session", "s1").S("serverId", "lobby-1"));
    ASSERT_EQ(network.sent.size(), 1u);
    EXPECT_EQ(network.sent[0].Route, "lobby.command.callback");
    // A field the command doesn't carry is sent as null, so the server finds all three keys in
    // each callback.
    EXPECT_EQ(JsonLite::SerializeObject(Value(network.sent[0].Message)),
              R"({"session":"s1","serverId":"lobby-1","serverType":null})");
    EXPECT_TRUE(network.sent[0].LoginedOnly && network.sent[0].RetryWhenErrord &&
                network.sent[0].ConnectedOnly);
    // The reply is itself a list of commands and runs like any other message, so the server can
    // answer a callback with a toast.
    network.sent[0].Responded(Message({Cmd("toast").S("content", "back").Get()}));

    // A tapped link is not interpreted on the device. Its address goes to the server, and what
    // happens next is up to the commands in the reply.
    Bridge::Instance().OnNativeMessage("OnLinkClicked", "app://page/1");
    ASSERT_EQ(network.sent.size(), 2u);
    EXPECT_EQ(network.sent[1].Route, "lobby.command.link");
    EXPECT_EQ(JsonUtil::GetString(network.sent[1].Message, "url"), "app://page/1");
    network.sent[1].Responded(Message({Cmd("toast").S("content", "linked").Get()}));
    EXPECT_EQ(Toasts(toasts), (std::vector<std::string>{"back", "linked"}));
}

TEST_F(CommandControllerTest, OnCommandsPushRunsItsList) {
    ActionLog toasts(this, "toast.pop");
    // Makes the controller, and with it the registration, in case this test runs alone. After
    // other tests the controller already exists and this does nothing new.
    Commands();
    ASSERT_TRUE(Pushes().contains("onCommands"));
    Pushes()["onCommands"](Message({Cmd("toast").S("content", "pushed").Get()}));
    EXPECT_EQ(Toasts(toasts), (std::vector<std::string>{"pushed"}));
}

TEST_F(CommandControllerTest, MultiRunsLinksInOrderSkippingBadOnes) {
    ActionLog toasts(this, "toast.pop");
    // Calling S again with the same key adds a further value to its list, so this is one command
    // with three links. The middle one is malformed and is skipped without stopping the third.
    Run(Cmd("multi")
            .S("cmds", "toast://content=one")
            .S("cmds", "toast://a")
            .S("cmds", "toast://content=two"));
    Run(Cmd("multi"));
    EXPECT_EQ(Toasts(toasts), (std::vector<std::string>{"one", "two"}));
}

// One payment outcome: the device's answer, the goods sent along with the command, and what the
// player sees at the end.
struct PayCase {
    const char* answer;
    const char* goods;
    const char* message;  // null: the rewards window opens instead
};

TEST_F(CommandControllerTest, PayReportsItsOutcome) {
    // Cancel and failure have texts of their own, and an error text from the device is added after
    // a comma. Text that isn't JSON is reported as a plain failure. The last case has goods, so
    // the rewards window takes the place of the success box.
    const PayCase cases[] = {
        {R"({"code":0,"result":"r"})", "", "支付成功！"},
        {R"({"code":-2})", "", "支付取消！"},
        {R"({"code":-4,"error":"no money"})", "", "支付失败,no money"},
        {R"({"code":-1})", "", "支付失败！"},
        {"not json", "", "支付失败！"},
        {R"({"code":0})", R"({"gains":[{"key":"gold","amount":5}],"content":"ok"})", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        ActionLog boxes(this, "messageBox.showed");
        ActionLog windows(this, "window.show");
        ActionLog payments(this, "payment.callback");
        native->calls.clear();
        Run(Cmd("pay").S("type", "wx").S("data", R"({"order":1})").S("goodsInfo", c.goods));
        ASSERT_EQ(native->calls.size(), 1u);
        EXPECT_EQ(native->calls[0].Method, "pay");
        // The payment data goes to the device as the text it came in, without being parsed and
        // written again.
        EXPECT_EQ(native->calls[0].Args, (std::vector<std::string>{"wx", R"({"order":1})"}));
        Bridge::Instance().OnNativeMessage("OnPayed", c.answer);
        RunFrames(2);
        EXPECT_EQ(payments.Count(), 1u);
        // Only an answer with code 0 leads here. A cancel or failure has nothing to confirm and
        // shows its box at once.
        if (CommandController::Instance().PaymentConfirming()) {
            // Paid on the device: nothing is shown until the server confirms.
            EXPECT_EQ(boxes.Count(), 0u);
            EXPECT_EQ(windows.Count(), 0u);
            // The data of this payment has no orderId, so a confirmation without one is enough to
            // end the wait.
            Store::Root().Do(CommandController::PAYMENT_CONFIRMED, Value(test::Parse("{}")));
            RunFrames(2);
            EXPECT_FALSE(CommandController::Instance().PaymentConfirming());
        }
        if (c.message) {
            ASSERT_EQ(boxes.Count(), 1u);
            EXPECT_EQ(boxes.RecordAt<MessageBox>()->Message, c.message);
            EXPECT_EQ(windows.Count(), 0u);
        } else {
            ASSERT_EQ(windows.Count(), 1u);
            EXPECT_EQ(
                JsonLite::SerializeObject(Value(windows.Object())),
                R"({"name":"GetItemsWindow","context":{"rewards":[{"key":"gold","amount":5}],"content":"ok","windowType":"payResult"}})");
            EXPECT_EQ(boxes.Count(), 0u);
        }
        // Removes the three logs of this round from the store, so that the next payment is counted
        // only by its own.
        Store::Root().Unregister(this);
    }
}

TEST_F(CommandControllerTest, PaidGoodsShowOnceOnlyWhenTheServerConfirmsTheirOrder) {
    ActionLog boxes(this, "messageBox.showed");
    ActionLog windows(this, "window.show");
    ActionLog toasts(this, "toast.pop");
    ActionLog masks(this, "ShowMask");
    // The orderId inside the payment data ties the later confirmation to this payment. P1 is the
    // order to remember for the rest of the test.
    Run(Cmd("pay").S("type", "dev").S("data", R"({"orderId":"P1","payToken":"t"})")
            .S("goodsInfo", R"({"gains":[{"key":"cash","amount":5}],"content":"ok"})"));
    // A second payment while the first waits is refused; the first keeps waiting.
    Run(Cmd("pay").S("type", "dev").S("data", R"({"orderId":"P2"})"));
    // The refused payment never reached the device: the only call is the one for P1. The player is
    // told by a box, which stays the only box of this test.
    ASSERT_EQ(native->calls.size(), 1u);
    RunFrames(2);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.RecordAt<MessageBox>()->Message, CommandController::PAY_BUSY_TEXT);
    // Success on the device is not yet the end: a mask and a toast cover the wait, and the goods
    // stay back until the server speaks.
    Bridge::Instance().OnNativeMessage("OnPayed", R"({"code":0,"result":"r"})");
    RunFrames(2);
    EXPECT_EQ(masks.Count(), 1u);
    EXPECT_EQ(toasts.RecordAt<GameToastData>()->Content, CommandController::PAY_CONFIRMING_TEXT);
    // A confirmation for another order is ignored, and P1 goes on waiting.
    Store::Root().Do(CommandController::PAYMENT_CONFIRMED, Value(test::Parse(R"({"orderId":"P9"})")));
    RunFrames(2);
    EXPECT_EQ(windows.Count(), 0u);
    EXPECT_TRUE(CommandController::Instance().PaymentConfirming());
    // The server may confirm the same order more than once. The first confirmation ends the wait,
    // so the second finds nothing to show.
    for (int i = 0; i < 2; ++i)
        Store::Root().Do(CommandController::PAYMENT_CONFIRMED, Value(test::Parse(R"({"orderId":"P1"})")));
    RunFrames(2);
    EXPECT_EQ(windows.Count(), 1u);
    EXPECT_EQ(boxes.Count(), 1u);
    // Longer than the time-out tested below, so a timer still running would show its notice by
    // now.
    RunFor(40);
    EXPECT_EQ(boxes.Count(), 1u);  // no time-out notice after the confirmation
    EXPECT_FALSE(CommandController::Instance().PaymentConfirming());
}

TEST_F(CommandControllerTest, AConfirmationBeforeTheDevicesAnswerShowsTheGoodsOnItsSuccess) {
    ActionLog boxes(this, "messageBox.showed");
    Run(Cmd("pay").S("type", "dev").S("data", R"({"orderId":"P1"})"));
    // The server can be faster than the device. This confirmation is remembered but shows nothing,
    // because the device might still report a failure.
    Store::Root().Do(CommandController::PAYMENT_CONFIRMED, Value(test::Parse(R"({"orderId":"P1"})")));
    RunFrames(2);
    EXPECT_EQ(boxes.Count(), 0u);
    // With the confirmation already there, success leads straight to the result and no waiting
    // begins.
    Bridge::Instance().OnNativeMessage("OnPayed", R"({"code":0})");
    RunFrames(2);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.RecordAt<MessageBox>()->Message, "支付成功！");
    EXPECT_FALSE(CommandController::Instance().PaymentConfirming());
}

TEST_F(CommandControllerTest, AnUnconfirmedPaymentEndsWithANoticeAfterItsTimeOut) {
    ActionLog boxes(this, "messageBox.showed");
    ActionLog hides(this, "HideMask");
    Run(Cmd("pay").S("type", "dev").S("data", R"({"orderId":"P1"})"));
    Bridge::Instance().OnNativeMessage("OnPayed", R"({"code":0})");
    // The time-out is enclosed from both sides: nothing after 29 seconds, the notice after 29 + 2
    // = 31.
    RunFor(29);
    EXPECT_EQ(boxes.Count(), 0u);
    RunFor(2);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.RecordAt<MessageBox>()->Message, CommandController::PAY_UNCONFIRMED_TEXT);
    // Giving up also takes the mask away, or the player could not go on.
    EXPECT_EQ(hides.Count(), 1u);
    // A confirmation that comes after the notice is too late to show a second box for the same
    // payment.
    Store::Root().Do(CommandController::PAYMENT_CONFIRMED, Value(test::Parse(R"({"orderId":"P1"})")));
    RunFrames(2);
    EXPECT_EQ(boxes.Count(), 1u);
}

TEST_F(CommandControllerTest, RewardsBuildsTheWindowData) {
    ActionLog windows(this, "window.show");
    // Keys and amounts are paired by their place in the lists to form the rewards, and the button
    // values are renamed in the same way for the window.
    Run(Cmd("rewards")
            .S("content", "c")
            .S("reward.key", "gold")
            .I("reward.amount", 5)
            .S("btn.text", "ok")
            .S("btn.click", "toast://content=x")
            .I("btn.auto", 3)
            .I("btn.level", 1));
    // Without rewards and buttons both keys are left out, while content is still there as null.
    Run(Cmd("rewards"));
    ASSERT_EQ(windows.Count(), 2u);
    EXPECT_EQ(
        JsonLite::SerializeObject(windows.Object(0)->Get("context")),
        R"({"rewards":[{"key":"gold","amount":5}],"buttons":[{"buttonTexts":"ok","buttonClicks":"toast://content=x","buttonAutos":3,"buttonLevels":1}],"content":"c"})");
    EXPECT_EQ(JsonLite::SerializeObject(windows.Object(1)->Get("context")), R"({"content":null})");
}

TEST_F(CommandControllerTest, RewardAmountsKeepAll64Bits) {
    ActionLog windows(this, "window.show");
    // Written in the form sent by the server, where the lists pair a key with its values.
    // 5000000000 is above 2147483647 and -3000000000 below -2147483648, so a step that narrowed an
    // amount to 32 bits would change both.
    Run(JsonLite::DeserializeObject(
            R"({"type":"rewards","strData":[{"key":"reward.key","values":["cash","kCoin"]}],
                "intData":[{"key":"reward.amount","values":[5000000000,-3000000000]}]})")
            .AsObject());
    ASSERT_EQ(windows.Count(), 1u);
    EXPECT_EQ(JsonLite::SerializeObject(windows.Object(0)->Get("context").AsObject()->Get("rewards")),
              R"([{"key":"cash","amount":5000000000},{"key":"kCoin","amount":-3000000000}])");
}

TEST_F(CommandControllerTest, RollCallHandsTheBoardItsMessageAndOpensTheTable) {
    struct Case {
        const char* message;
        const char* scene;  // null: no scene change
    };
    // The config is JSON text inside the message. Room type 4 opens the competition table, while
    // another type or a missing config opens the common one. With init 0 the scene stays as it is,
    // whatever the config says.
    const Case cases[] = {
        {R"({"init":1,"config":"{\"roomType\":4}","players":[]})", "GameTableCompetition"},
        {R"({"init":1,"config":"{\"roomType\":2}"})", "GameTable"},
        {R"({"init":1})", "GameTable"},
        {R"({"init":0,"config":"{\"roomType\":4}"})", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        test::NavigatorStandIn::Reset();
        // The board counts across the whole process, so only the difference has meaning. It gets
        // the message in all four cases, with or without a change of scene.
        const int before = BoardController::Instance().ReceivedCount();
        Run(Cmd("rollCall").S("onGameRoomUpdated", c.message));
        EXPECT_EQ(BoardController::Instance().ReceivedCount(), before + 1);
        EXPECT_EQ(SceneRequest::CurrentSceneName(), c.scene ? c.scene : "Main");
        if (c.scene) EXPECT_EQ(SceneRequest::CurrentSceneContextSceneId(), "dova");
    }
    const int before = BoardController::Instance().ReceivedCount();
    Run(Cmd("rollCall").S("onGameRoomUpdated", ""));
    EXPECT_EQ(BoardController::Instance().ReceivedCount(), before);
}

TEST_F(CommandControllerTest, UpdateLevelReadsLevelAsIntAndTheRestAsDouble) {
    auto& root = Store::Root();
    // The text under keys names the prefix of the other values. Experience is looked up among the
    // doubles only, so the 5 sent as an integer isn't found and 0.0 is stored. Level is read as an
    // integer and becomes 2.
    Commands().UpdateLevel(Cmd("x").S("keys", "k").I("k.experience", 5).I("k.level", 2));
    EXPECT_EQ(root.GetObject("user.levels.k.experience").Kind(), ValueKind::Double);
    EXPECT_DOUBLE_EQ(root.GetDouble("user.levels.k.experience"), 0.0);
    EXPECT_EQ(root.GetInt("user.levels.k.level"), 2);
    root.Set("user.levels.k.level", 3);
    // With isDelta the values are added to what is stored: level 3 + 2 = 5 and experience 0.0 +
    // 1.5 = 1.5.
    Commands().UpdateLevel(
        Cmd("x").S("keys", "k").I("isDelta", 1).I("k.level", 2).D("k.experience", 1.5));
    EXPECT_EQ(root.GetInt("user.levels.k.level"), 5);
    EXPECT_DOUBLE_EQ(root.GetDouble("user.levels.k.experience"), 1.5);
}

}  // namespace
}  // namespace dova
