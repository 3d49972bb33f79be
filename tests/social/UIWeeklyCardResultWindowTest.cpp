// The weekly card summary: opened by the stand-in's window command for a card holder, with the
// perfect or missed mark, the gold total and one stamp per day.
#include "social/UIWeeklyCardResultWindow.h"

#include <gtest/gtest.h>

#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "json/JsonLite.h"
#include "tests/social/SocialWindowFixture.h"

namespace dova {
namespace {

class UIWeeklyCardResultWindowTest : public test::SocialWindowFixture {
protected:
    void SetUp() override {
        SocialWindowFixture::SetUp();
        AddAssetWindow("WeeklyCardResultWindow");
    }
    // Turns a request into a blocking call by pumping until the callback has stored the reply. A
    // wait that fails is recorded and null is returned. `message` may be null for a route without
    // arguments.
    JsonObjectPtr Ask(const std::string& route, const JsonObjectPtr& message) {
        JsonObjectPtr reply;
        NetworkSeam::Request(route, message, [&reply](const JsonObjectPtr& r) { reply = r; });
        EXPECT_TRUE(PumpUntil([&] { return reply != nullptr; }));
        return reply;
    }
    // Looks through the direct children of the window layer for an active one with the component.
    // A closed or hidden window therefore gives null, as does a missing layer.
    UIWeeklyCardResultWindow* Find() const {
        Node* windows = world->Find("Canvas/Windows");
        for (std::size_t k = 0; windows && k < windows->ChildCount(); ++k)
            if (auto* w = windows->Child(k)->GetComponent<UIWeeklyCardResultWindow>();
                w && windows->Child(k)->ActiveSelf())
                return w;
        return nullptr;
    }
    // One flag for each stamp icon, in day order, whatever sprite the icon carries.
    static std::vector<bool> StampsShown(const UIWeeklyCardResultWindow& w) {
        std::vector<bool> shown;
        for (const auto& s : w.StateIcons) shown.push_back(s.image.Get()->GetNode().ActiveSelf());
        return shown;
    }
};

// Follows the whole path: buy the card, ask for its information, run the commands in the reply and
// read the window they open. Asking a second time must bring no commands, or the summary would
// open again.
TEST_F(UIWeeklyCardResultWindowTest, ACardBoughtInTheMarketIsSummedUpOnce) {
    Login();
    // The purchase is paid in cash, so the player is credited before buying.
    ASSERT_TRUE(server->Players().Apply(uid, {{"cash", 60000}}).Ok);
    ASSERT_EQ(JsonUtil::GetInt(Value(Ask("lobby.market.buyItem", Json(R"({"key": "weeklyCard"})"))), "code"), 200);
    // The server's window command opens the summary.
    CommandController::Instance().Processor = nullptr;
    // Stands in for the handler that opens windows by name, passing the command's "context" on as
    // the window's data.
    Store::Root().Register(this, "window.show", [](Store*, ObserverCallbackEventArgs& e) {
        UIWindowController::CreateWindow(JsonUtil::GetString(e.Context, "name").value_or(""),
                                         UIWindowState::Show, JsonUtil::GetObject(e.Context, "context"));
    });
    auto card = Ask("lobby.item.getWeeklyCardInfo", nullptr);
    EXPECT_EQ(JsonUtil::GetInt(Value(card), "buy"), 1);
    // The reply is handed over explicitly, since asking for it through `Ask` just returns it.
    CommandController::ProcessMessage(card);
    PumpFor(0.02);
    UIWeeklyCardResultWindow* result = Find();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->ResultSprite(), "shameIcon");  // five of seven days
    const std::vector<std::string> stamps = {"iconGot2", "iconGot2", "iconMiss2", "iconGot2",
                                             "iconGot2", "iconMiss2", "iconGot2"};
    EXPECT_EQ(result->StampSprites(), stamps);
    // Five claimed days of 15000 each make the 75000.
    EXPECT_EQ(result->Info.Get()->GetText(),
              "恭喜您\n<size=34>活动期间累计领取<color=#e9922c>" + DataUtil::FormatNumber(75000) +
                  "</color>金币</size>");
    // Only once.
    auto again = Ask("lobby.item.getWeeklyCardInfo", nullptr);
    EXPECT_FALSE(JsonUtil::GetArray(Value(again), "cmds"));
    // The observer is registered under this fixture's address and has to go before the fixture
    // does.
    Store::Root().Unregister(this);
}

// The mark depends on `receiveCount` alone: 7 is perfect and 6 is not. The number of stamps
// follows the length of `validDateInfo`, up to the seven icons there are. So three entries show
// three stamps and nine entries show seven, and an empty entry still takes up a day.
TEST_F(UIWeeklyCardResultWindowTest, MarksFollowTheCountAndTheDays) {
    struct Case { const char* data; const char* mark; std::vector<bool> shown; };
    const Case cases[] = {
        {R"({"receiveCount": 7, "rewardsTotal": [{"key": "luckCard", "amount": 3}, {"key": "cash", "amount": 1}, {"key": "cash", "amount": 105000}],
             "validDateInfo": [{"showState": 2}, {"showState": 2}, {"showState": 2}, {"showState": 2},
                               {"showState": 2}, {"showState": 2}, {"showState": 2}]})",
         "perfectIcon2", {true, true, true, true, true, true, true}},
        {R"({"receiveCount": 6, "validDateInfo": [{"showState": 2}, {"showState": 1}, {}]})",
         "shameIcon", {true, true, true, false, false, false, false}},
        {R"({"receiveCount": 7, "validDateInfo": [{}, {}, {}, {}, {}, {}, {}, {"showState": 2}, {}]})",
         "perfectIcon2", {true, true, true, true, true, true, true}},
    };
    // One window serves all the cases, so each must undo what the last one left: the second hides
    // four stamps and the third has to bring them back.
    auto* window = [&] {
        UIWindowController::CreateWindow("WeeklyCardResultWindow", UIWindowState::Show, Value());
        PumpFor(0.02);
        return Find();
    }();
    ASSERT_NE(window, nullptr);
    for (const Case& c : cases) {
        window->SetWindowData(Value(Json(c.data)));
        EXPECT_EQ(window->ResultSprite(), c.mark) << c.data;
        EXPECT_EQ(StampsShown(*window), c.shown) << c.data;
    }
    // The last gold total wins; the second case had none and kept it.
    EXPECT_NE(window->Info.Get()->GetText().find(DataUtil::FormatNumber(105000)), std::string::npos);
    // The third case's second day has no `showState` and gets the missed stamp, although the mark
    // above it is the perfect one.
    EXPECT_EQ(window->StampSprites()[1], "iconMiss2");
    window->SetWindowData(Value("no card"));  // not an object: nothing changes
    EXPECT_EQ(window->ResultSprite(), "perfectIcon2");
}

}  // namespace
}  // namespace dova
