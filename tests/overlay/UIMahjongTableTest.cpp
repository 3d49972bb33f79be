// A round against the stand-in with the overlay: the exchange of three through its button, the
// excluded suit by a press on its button, the countdown, banners and seat panels along the way,
// and the leave, take-over and robot presses.
#include "overlay/UIMahjongTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/DataUtil.h"
#include "engine/math/Color.h"
#include "engine/ui/Text.h"
#include "json/JsonLite.h"
#include "engine/runtime/Log.h"
#include "overlay/UIExcludeButtons.h"
#include "overlay/UIPlayerInfo.h"
#include "rules/Rule.h"
#include "rules/RuleUtil.h"
#include "table/GameTableController.h"
#include "tests/overlay/OverlaySceneFixture.h"
#include "tests/overlay/OverlayWidgetFixture.h"

namespace dova {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class UIMahjongTableTest : public test::OverlaySceneFixture {
protected:
    void SetUp() override {
        OverlaySceneFixture::SetUp();
        DevTableOptions options;
        options.Game = "xzdd";
        // The hands depend on this seed, and the first test relies on the viewer still holding
        // bamboo after the exchange.
        options.Seed = 7;
        options.ThinkSeconds = 0.02;
        options.StartSeconds = 0.1;
        // Turn and choice times are far longer than the tests wait, so those steps are answered by
        // a press or by take-over and not by a timeout.
        options.TurnSeconds = 600;
        options.ClaimSeconds = 0.5;
        options.ChooseSeconds = 600;
        options.Name = "新手场";
        options.BaseScore = 100;
        // One prize at three rounds gives the award panel its single row, which reads 0/3 at the
        // start.
        options.GamePrizes = JsonLite::DeserializeObject(
            R"([{"count":3,"gains":[{"key":"luckCard","name":"幸运卡","amount":2}]}])").AsArray();
        OpenTable(options);
    }
    Text* Countdown() const { return At("Countdown")->GetComponent<Text>(); }
    /// The dump line of one overlay node, without what lies below it.
    std::string Line(const std::string& path) const {
        return test::DumpNodeLines(*At(path)).front().substr(0);
    }
    /// The dump lines of a subtree that contain `part`, trimmed.
    std::vector<std::string> Lines(const std::string& path, const std::string& part) const {
        std::vector<std::string> out;
        // Inactive nodes are left out, and `part` may match anywhere in a line, with upper and
        // lower case kept apart: "info" finds the info label but not InfoBG.
        for (std::string line : test::DumpNodeLines(*At(path), {.includeInactive = false}))
            if (line.find(part) != std::string::npos) out.push_back(line.substr(line.find_first_not_of(' ')));
        return out;
    }
};

TEST_F(UIMahjongTableTest, ARoundIsAnsweredInTheOverlay) {
    // The exchange of three: the button sends the raised suggestion.
    ASSERT_TRUE(PlayUntil([&] {
        // The state alone is not enough: the button sends the raised tiles, so the three suggested
        // ones must be up before the press.
        return Store::Root().GetInt("board.state") == 25 && RaisedIds().size() == 3;
    }, 4000)) << "state " << Store::Root().GetInt("board.state");
    EXPECT_TRUE(Shown("Seat0/Container"));
    for (int i = 0; i < 4; ++i) {
        const std::string seat = "Seat" + std::to_string(i) + "/Container/";
        if (i > 0) {
            EXPECT_FALSE(At(seat + "Nickname")->GetComponent<Text>()->GetText().empty()) << seat;
        }
        EXPECT_FALSE(At(seat + "Score")->GetComponent<Text>()->GetText().empty()) << seat;
    }
    ASSERT_TRUE(world->Find("Canvas/TableLeast/ChangeButton")->ActiveInHierarchy());
    Click(world->Find("Canvas/TableLeast/ChangeButton"));
    ASSERT_TRUE(PlayUntil([&] { return changeSent.size() == 1; }, 30));

    // The excluded suit: three buttons with one recommendation, a press sends the suit digit.
    ASSERT_TRUE(PlayUntil([&] {
        // Waits for the buttons as well as the state, because the press below needs them on
        // screen.
        return Store::Root().GetInt("board.state") == 26 && Shown("Exclude/Container");
    }, 4000)) << "state " << Store::Root().GetInt("board.state");
    EXPECT_TRUE(Root()->HasSentCards);
    EXPECT_FALSE(Countdown()->GetText().empty()) << "the countdown runs once dealt";
    const std::string dump = Dump("Exclude");
    int recommended = 0;
    for (int s = 0; s < 3; ++s)
        recommended += Shown("Exclude/Container/Button" + std::to_string(s) + "/Optimal") ? 1 : 0;
    // A hand that lacks a suit gets no recommendation, so none is as valid as one.
    EXPECT_LE(recommended, 1) << dump;
    for (int i = 1; i < 4; ++i) {
        const std::string text = "Seat" + std::to_string(i) + "/StateText";
        if (Shown(text)) {
            EXPECT_THAT(At(text)->GetComponent<Text>()->GetText(),
                        ::testing::AnyOf(HasSubstr("定缺中"), HasSubstr("完成")));
        }
    }
    Click(At("Exclude/Container/Button1"));  // bamboo
    // Button 1 is bamboo, stored as 30, and button 2 is dots, stored as 20, so the slot order is
    // not the order of the codes.
    ASSERT_TRUE(PlayUntil([&] { return Store::Root().GetInt("board.players[0].typeCode") == 30; }, 200))
        << "the stand-in stores the tens digit";
    EXPECT_FALSE(Shown("Exclude/Container"));

    // Into play: the countdown is a whole number, red below 4, blue otherwise.
    ASSERT_TRUE(PlayUntil([&] { return Store::Root().GetInt("board.state") == 30; }, 4000));
    // The stand-in allows the flower-pig warning, and the viewer still holds bamboo.
    EXPECT_EQ(Store::Root().GetInt("board.players[0].showHuaZhuTip"), 1);
    EXPECT_EQ(GameTableController::MahjongRule().ExcludeType, CardType::Bamboo);
    // A precondition, not the subject: if another seed or deal leaves no bamboo in the hand, the
    // test stops here and not at the icon.
    ASSERT_TRUE(RuleUtil::CheckPig(CardType::Bamboo)) << "this seed's hand";
    EXPECT_TRUE(Shown("Pig/Icon")) << Dump("Pig");
    // The number is rounded first and the colour follows the result: 3.5 becomes 4 and stays blue
    // although it is below 4, while 3.4 becomes 3 and turns red.
    for (auto [seconds, text, red] : {std::tuple{3.5, "4", false}, {3.4, "3", true}, {0.0, "0", true}}) {
        Store::Root().Set("board.countdown", seconds);
        EXPECT_EQ(Countdown()->GetText(), text);
        EXPECT_EQ(Countdown()->color.r > 0.5f, red) << seconds;
    }
    // Other seats' status texts went away with the choice.
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(Shown("Seat" + std::to_string(i) + "/StateText"));

    // Score changes slide in on the seats and the labels follow the store.
    Store::Root().Set("board.players[1].score", 12345);
    // The event's change and the stored score are separate: seat 1 slides in -200, while its label
    // shows the 12345 set above, with nothing subtracted.
    Store::Root().Do("board.score.changed",
                     JsonLite::DeserializeObject(R"([{"index":1,"deltaScore":-200},{"index":2,"deltaScore":200,"isWinner":true}])"));
    RunFrames(1);
    EXPECT_EQ(At("Seat1/WinScore")->GetComponent<Text>()->GetText(), "-200");
    EXPECT_EQ(At("Seat2/WinScore")->GetComponent<Text>()->GetText(), "+200");
    EXPECT_EQ(At("Seat1/Container/Score")->GetComponent<Text>()->GetText(), DataUtil::FormatNumber(12345));

    // A seat's first discard reveals its excluded suit.
    Store::Root().Do("board.show.excluding", JsonLite::DeserializeObject(R"({"index":2,"typeCode":20})"));
    EXPECT_TRUE(Shown("Seat2/Container/Exclude"));
    // Code 0 means that no suit has been chosen, so seat 3 gets no mark.
    Store::Root().Do("board.show.excluding", JsonLite::DeserializeObject(R"({"index":3,"typeCode":0})"));
    EXPECT_FALSE(Shown("Seat3/Container/Exclude"));

    // The rest by take-over: the press asks for it and the panel shows while it lasts.
    Click(At("TakeOverButton"));
    ASSERT_TRUE(PlayUntil([&] { return Shown("TakeOverPanel"); }, 200));
    // Take-over plays the rest of the hand, so no further presses are needed.
    PlayHand();
    EXPECT_EQ(Countdown()->GetText(), "") << "no countdown after the hand";
}

TEST_F(UIMahjongTableTest, WhatThePlayerSeesAlongTheRound) {
    using Seen = std::vector<std::string>;
    // Dealt, exchanging: the room panel names the room and its base score; the prizes opened at
    // the deal and closed again.
    ASSERT_TRUE(PlayUntil([&] { return Store::Root().GetInt("board.state") == 25 && Root()->HasSentCards; }, 4000));
    // Each line gives a node's corner, size and text, so this pins the layout as well as the
    // words. An empty MatchName still counts, because its node is active.
    EXPECT_EQ(Lines("RoomInfo", "text"), (Seen{
        "GameType at 18,664 size 280x26 text \"川麻·血战到底\"",
        "RoomName at 18,640 size 200x22 text \"赚金场 新手场\"",
        "OnlinePlayerNumber at 218,640 size 80x22 text \"(0)\"",
        "BaseScore at 18,618 size 280x22 text \"基数:100\"", "MatchName at 18,618 size 280x22 text \"\"",
        "MahjongCount at 238,589 size 60x30 text \"55\"", "RuleName at 153,545 size 150x46 text \"换三张\""}));
    EXPECT_EQ(Lines("GameAward", "InfoBG"), (Seen{"InfoBG at 1144,509 size 176x181 #0E1C26"})) << "open at the deal";
    EXPECT_EQ(Lines("GameAward", "info"), (Seen{"info at 1236,644 size 72x18 text \"<color=#E5B961>0</color>/3\""}));
    ASSERT_TRUE(PlayUntil([&] { return !Shown("GameAward/Container"); }, 300)) << "closes by itself";
    // Only the lower edge moves: open, the panel runs from 509 up by 181 to 690, and closed from
    // 602 up by 88 to the same 690.
    EXPECT_EQ(Lines("GameAward", "InfoBG"), (Seen{"InfoBG at 1144,602 size 176x88 #0E1C26"}));
    Click(world->Find("Canvas/TableLeast/ChangeButton"));

    // Choosing the suit: three buttons in a row over the hand, the recommendation on one.
    ASSERT_TRUE(PlayUntil([&] { return Store::Root().GetInt("board.state") == 26 && Shown("Exclude/Container"); }, 4000));
    // The buttons are 110 wide and start 150 apart, which leaves gaps of 40.
    EXPECT_EQ(Lines("Exclude/Container", "Button"), (Seen{
        "Button0 at 462,195 size 110x110 #C8302A", "Button1 at 612,195 size 110x110 #2F8A4A",
        "Button2 at 762,195 size 110x110 #2F5D8A"}));
    EXPECT_THAT(Lines("Exclude/Container", "Optimal"), ::testing::SizeIs(::testing::Le(1)));
    // The number depends on how much time has passed, so the line is compared up to the opening
    // quote.
    EXPECT_THAT(Line("Countdown"), ::testing::StartsWith("Countdown at 622,455 size 90x60 text \""));
    EXPECT_THAT(Lines("RoomInfo/XLInfo", "Tile"), ::testing::SizeIs(4)) << "the row and the three tiles that came in";
    Click(At("Exclude/Container/Button2"));  // dots
    ASSERT_TRUE(PlayUntil([&] { return Store::Root().GetInt("board.players[0].typeCode") == 20; }, 200));

    // In play: the countdown in blue, then red; the seat panels with their scores and marks.
    ASSERT_TRUE(PlayUntil([&] { return Store::Root().GetInt("board.state") == 30; }, 4000));
    // Rounds up to 8, and 2.2 below rounds down to 2, one value on each side of the colour change.
    Store::Root().Set("board.countdown", 7.6);
    EXPECT_EQ(Line("Countdown"), "Countdown at 622,455 size 90x60 text \"8\"");
    EXPECT_EQ(Countdown()->color, Color(0.18039216f, 0.68235296f, 0.96862745f, 1));
    Store::Root().Set("board.countdown", 2.2);
    EXPECT_EQ(Line("Countdown"), "Countdown at 622,455 size 90x60 text \"2\"");
    EXPECT_EQ(Countdown()->color, Color(0.9254902f, 0, 0.11764706f, 1));
    Store::Root().Set("board.players[2].score", 56300);
    // 56300 is 5.63 units of ten thousand and is cut to one decimal.
    EXPECT_EQ(Lines("Seat2", "Score"), (Seen{"Score at 375,677 size 96x20 text \"5.6万\""}));
    Store::Root().Do("board.show.excluding", JsonLite::DeserializeObject(R"({"index":0,"typeCode":20})"));
    EXPECT_EQ(Lines("Seat0", "Exclude"), (Seen{"Exclude at 176,195 size 40x40 #FFFFFF"}));

    // A pung offer: the pung button and pass, in a row right of the hand's middle.
    Store::Root().Do("board.deciding", JsonLite::DeserializeObject(
        R"({"turn":77,"declarations":[{"id":5,"type":201,"cards":[352,350,351],"card":352}]})"));
    RunFrames(1);
    // " at " occurs in the line of each node, so this lists the whole visible subtree and would
    // catch an extra button.
    EXPECT_EQ(Lines("MeldBoard/Container", " at "), (Seen{
        "Container at 684,130 size 640x120", "Peng at 812,138 size 104x104 #2F5D8A",
        "Label at 812,138 size 104x104 text \"碰\"", "Pass at 1172,138 size 104x104 #6B6B6B",
        "Label at 1172,138 size 104x104 text \"过\""}));

    // A score change slides in above the viewer's panel and beside the top one, inside the window.
    Store::Root().Do("board.score.changed", JsonLite::DeserializeObject(
        R"([{"index":0,"deltaScore":300,"isWinner":true},{"index":2,"deltaScore":-300}])"));
    RunFrames(1);
    EXPECT_EQ(Lines("Seat0", "WinScore"), (Seen{"WinScore at 30,258 size 160x36 text \"+300\""}));
    EXPECT_EQ(Lines("Seat2", "WinScore"), (Seen{"WinScore at 495,672 size 160x36 text \"-300\""}));
    for (int i = 0; i < 4; ++i) {
        // The rectangle starts at its lower edge, so y plus height is the top edge, which must
        // stay within the 750 of the window. Seats 1 and 3 are checked too, though their scores
        // did not change here.
        const Rect r = At("Seat" + std::to_string(i) + "/WinScore")->Rect()->WorldRect();
        EXPECT_LE(r.y + r.height, 750) << "seat " << i << " is cut at the window's top";
    }
}

TEST_F(UIMahjongTableTest, WinOrderBadgesStandClearOfEachSeatsMarksAndScoreSlide) {
    // The comparisons are strict, so rectangles that merely touch along an edge do not count as
    // overlapping.
    auto overlaps = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    auto rect = [&](const std::string& path) { return At(path)->Rect()->WorldRect(); };
    for (int i = 0; i < 4; ++i) {
        const std::string seat = "Seat" + std::to_string(i);
        // The mark is brought up first, so that the badge is measured against a seat that shows
        // its excluded suit.
        Store::Root().Do("board.show.excluding",
                         JsonLite::DeserializeObject("{\"index\":" + std::to_string(i) + ",\"typeCode\":20}"));
        Store::Root().Do("ShowHuOrder", JsonLite::DeserializeObject(
            "{\"index\":" + std::to_string(i) + ",\"huOrder\":" + std::to_string(i + 1) + "}"));
        const std::string badge = "Effects/HuIcon" + std::to_string(i);
        ASSERT_TRUE(Shown(badge));
        const Rect r = rect(badge);
        // The badge must lie wholly inside the window, which is 1334 by 750.
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= 1334 && r.y + r.height <= 750) << badge;
        for (const std::string& other : {seat + "/Container", seat + "/Container/Exclude", seat + "/WinScore"})
            EXPECT_FALSE(overlaps(r, rect(other))) << badge << " over " << other;
    }
}

TEST_F(UIMahjongTableTest, ScoreChangesAndFlowersHoldTheirEvent) {
    // The address of this vector also serves as the owner key for the observers below, so one
    // Unregister call removes both.
    std::vector<std::string> after;
    for (const char* key : {"board.score.changed", "board.buhua"})
        Store::Root().Register(&after, key, [&after, key](Store*, ObserverCallbackEventArgs&) { after.push_back(key); }, -10);
    // Checks a hold from both sides. For 1.0 s nothing may have come through after 0.9 s, and
    // exactly one event must have arrived by 1.1 s. The observers sit at priority -10, behind the
    // overlay's own handlers, so they are reached once the hold is over.
    auto run = [&](const char* key, const char* context, double seconds) {
        after.clear();
        Store::Root().Do(key, JsonLite::DeserializeObject(context));
        RunFor(seconds - 0.1);
        const bool early = !after.empty();
        RunFor(0.2);
        // Takes away the observers of both events, which is why they are registered again before
        // each further run.
        Store::Root().Unregister(&after);
        return !early && after.size() == 1;
    };
    EXPECT_TRUE(run("board.score.changed", R"([{"index":1,"deltaScore":-2}])", 1.0)) << "held 1 s";
    for (const char* key : {"board.score.changed", "board.buhua"})
        Store::Root().Register(&after, key, [&after, key](Store*, ObserverCallbackEventArgs&) { after.push_back(key); }, -10);
    EXPECT_TRUE(run("board.buhua", R"({"index":2,"card":51,"players":[]})", 1.0)) << "another seat's flower: 1 s";
    for (const char* key : {"board.score.changed", "board.buhua"})
        Store::Root().Register(&after, key, [&after, key](Store*, ObserverCallbackEventArgs&) { after.push_back(key); }, -10);
    EXPECT_TRUE(run("board.buhua", R"({"index":0,"card":52,"players":[]})", 2.0)) << "the viewer's own flower: 2 s";
}

TEST_F(UIMahjongTableTest, WrongKindsOfContextAreIgnored) {
    ASSERT_TRUE(PlayUntil([&] { return Root()->HasSentCards; }, 4000));
    Store::Root().Set("board.countdown", 9.0);
    const std::string before = Countdown()->GetText();
    // A text where a number belongs leaves the label as it was and does not clear it.
    Store::Root().Set("board.countdown", "soon");
    EXPECT_EQ(Countdown()->GetText(), before);
    // The mask needs a real boolean: the text "yes" is not taken as true.
    Store::Root().Do("OnShowMask", Value("yes"));
    EXPECT_FALSE(Shown("Mask"));
    Store::Root().Do("OnShowMask", Value(true));
    EXPECT_TRUE(Shown("Mask"));
}

TEST_F(UIMahjongTableTest, PressesBecomeBoardActions) {
    std::vector<std::string> raised;
    for (const char* key : {"board.leave", "board.add.robot", "board.update.robot", "board.takeOver"})
        Store::Root().Register(&raised, key, [&raised, key](Store*, ObserverCallbackEventArgs& e) {
            raised.push_back(std::string(key) + " " + JsonLite::SerializeObject(e.Context));
        }, 100);
    Store::Root().Set("board.state", 10);
    UIMahjongTable::OnClickAddRobot();
    // The same button press means something else once the state has gone from 10 to 20: it updates
    // the robots where it added one before.
    Store::Root().Set("board.state", 20);
    UIMahjongTable::OnClickAddRobot();
    UIMahjongTable::OnClickTakeOver();
    Root()->OnClickLeave();  // a private room leaves at once
    // The observers hold a reference to the local `raised`, so they must go before the test
    // returns.
    Store::Root().Unregister(&raised);
    EXPECT_EQ(raised, (std::vector<std::string>{"board.add.robot null", "board.update.robot null",
                                                "board.takeOver {\"enable\":true}", "board.leave null"}));
}

TEST_F(UIMahjongTableTest, ARefreshedOverlayStillListens) {
    // Switching the overlay off and on must leave its listeners connected, neither lost nor tied
    // to the old activation.
    Overlay()->SetActive(false);
    Overlay()->SetActive(true);
    Store::Root().Do("board.deciding", JsonLite::DeserializeObject(R"({"turn":3,"declarations":[]})"));
    // The offer has no declarations, and pass is still shown.
    EXPECT_TRUE(Shown("MeldBoard/Container/Pass"));
}

// The flower-pig warning on an overlay root built in code: the viewer's hand, the rule's
// excluded suit and the server's flag come from the store.
class UIMahjongTablePigTest : public test::OverlayWidgetFixture {
protected:
    // Dots excluded; the hand holds two dots.
    static constexpr const char* kPigHand = "[111,121,131,141,151,161,311,321,331,341,351,211,221]";
    // Thirteen tiles like the hand above, but without an id in the two hundreds, which are the
    // dots.
    static constexpr const char* kCleanHand = "[111,121,131,141,151,161,311,321,331,341,351,361,371]";
    void SetUp() override {
        OverlayWidgetFixture::SetUp();
        // The store is filled before the overlay exists, so the component starts with a valid
        // board.
        Baseline();
        Node* overlay = Make("Overlay");
        icon = overlay->CreateChild("Icon");
        // The tip is a child of the icon, so hiding the icon hides the tip with it.
        tips = icon->CreateChild("Tips");
        icon->SetActive(false);
        tips->SetActive(false);
        root = overlay->AddComponent<UIMahjongTable>();
        root->PigIcon = NodeHandle(icon);
        root->PigTips = NodeHandle(tips);
        RunFrames(1);
    }
    // The rule is static, so the excluded suit set here would otherwise carry over into later
    // tests.
    void TearDown() override {
        GameTableController::ClearRule();
        OverlayWidgetFixture::TearDown();
    }
    /// A pig on his turn in a XueZhan hand with a full wall.
    static void Baseline() {
        // The old rule goes first and the suit is set last; a clear after that would lose it. The
        // 50 wall tiles lie well above the limit of 36, so the wall does not hold back the tip.
        GameTableController::ClearRule();
        Store::Root().Set("board.config", JsonLite::DeserializeObject(R"({"game":"xzdd","roomType":1})"));
        Store::Root().Set("board.players", JsonLite::DeserializeObject(
            std::string(R"([{"uid":1,"showHuaZhuTip":1,"canDiscard":true,"cards":)") + kPigHand + "},{\"uid\":2}]"));
        Store::Root().Set("board.remain", 50);
        GameTableController::MahjongRule().ExcludeType = CardType::Dots;
    }
    void Hand(const char* ids) { Store::Root().Set("board.players[0].cards", JsonLite::DeserializeObject(ids)); }
    /// "icon", "icon+tip" or "none".
    std::string Seen() const {
        // The icon is tested first, and the tip by hierarchy, so a tip that is switched on under a
        // hidden icon does not count.
        if (!icon->ActiveSelf()) return "none";
        return tips->ActiveInHierarchy() ? "icon+tip" : "icon";
    }
    void Raise(const char* key, const char* context = nullptr) {
        // Without a context an empty Value is sent, which the tests use for events that carry
        // none.
        Store::Root().Do(key, context ? JsonLite::DeserializeObject(context) : Value());
    }
    Node* icon = nullptr;
    Node* tips = nullptr;
    UIMahjongTable* root = nullptr;
};

TEST_F(UIMahjongTablePigTest, TheWarningFollowsTheHandTheGameAndTheWall) {
    // Each row changes one thing from the baseline. Icon and tip have separate conditions: the
    // flag, the game, no win and a tile of the excluded suit decide the icon, while the tip also
    // needs his turn and more than 36 wall tiles, so 36 gives the icon alone and 37 gives both.
    struct Case {
        const char* what;
        const char* path;   // a store path set before the check, or "" for none
        const char* value;
        bool showTip;
        const char* seen;
    } cases[] = {
        {"a pig on his turn with a full wall", "", "", true, "icon+tip"},
        {"the warning without the tip", "", "", false, "icon"},
        {"the server does not allow it", "board.players[0].showHuaZhuTip", "0", true, "none"},
        {"no flag at all", "board.players[0].showHuaZhuTip", "null", true, "none"},
        {"not a blood-battle game", "board.config.game", "\"dztdh\"", true, "none"},
        {"the other blood-battle game", "board.config.game", "\"xlmj\"", true, "icon+tip"},
        {"not his turn", "board.players[0].canDiscard", "false", true, "icon"},
        {"36 wall tiles left", "board.remain", "36", true, "icon"},
        {"37 wall tiles left", "board.remain", "37", true, "icon+tip"},
        {"no wall count", "board.remain", "null", true, "icon"},
        {"he has won", "board.players[0].huCards", "[{\"card\":111}]", true, "none"},
        {"the excluded suit is gone", "board.players[0].cards", kCleanHand, true, "none"},
        {"three suits with no suit chosen yet", "board.players[0].cards",
         "[111,121,131,211,221,231,311,321,331,341,351,361,371]", true, "icon+tip"},
        {"no hand", "board.players[0].cards", "null", true, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rebuilds the board for each row, so a value set by one case cannot reach the next.
        Baseline();
        // The value is parsed as JSON, which is why the game names carry quotes of their own and
        // null stands for a missing value.
        if (*c.path) Store::Root().Set(c.path, JsonLite::DeserializeObject(c.value));
        if (std::string_view(c.what) == "three suits with no suit chosen yet")
            GameTableController::MahjongRule().ExcludeType = CardType::Unknown;
        root->SetPig(c.showTip);
        EXPECT_EQ(Seen(), c.seen);
    }
}

TEST_F(UIMahjongTablePigTest, TheIconMovesWithTheSizeOfTheHand) {
    // The icon moves right by 246 for every three tiles that leave the hand, 82 for each tile: 11
    // tiles give 331 and 8 give 577. Hands of 13 and 14 share x = 85, so drawing a tile does not
    // shift it. Each hand holds the dot 211, which keeps the warning on.
    const std::pair<const char*, float> hands[] = {
        {"[211,111,121,131,141,151,161,171,181,191,311,321,331,341]", 85},  // 14 tiles
        {"[211,111,121,131,141,151,161,171,181,191,311,321,331]", 85},
        {"[211,111,121,131,141,151,161,171,181,191,311]", 331},
        {"[211,111,121,131,141,151,161,171]", 577},
        {"[211,111,121,131,141]", 823},
        {"[211,111]", 1069},
    };
    for (auto [hand, x] : hands) {
        Hand(hand);
        root->SetPig(true);
        EXPECT_FLOAT_EQ(icon->LocalPosition().x, x) << hand;
    }
}

TEST_F(UIMahjongTablePigTest, TheWarningShowsAndHidesAlongTheHand) {
    // The change to state 30 is itself the trigger; SetPig is not called in this test.
    Store::Root().Set("board.state", 30);
    EXPECT_EQ(Seen(), "icon+tip") << "play begins";
    // The event does not touch the stored hand, which still has its two dots, so the icon stays
    // and the tip alone goes.
    Raise("board.discarded", R"({"index":0,"cards":[371]})");
    EXPECT_EQ(Seen(), "icon") << "his discard hides the tip, he still holds dots";
    Store::Root().Set("board.players[0].canDiscard", true);
    // Drawn by seat 1. The viewer could discard again by now, so a check made by mistake would
    // bring the tip back.
    Raise("board.drawn", R"({"index":1,"cards":[0]})");
    EXPECT_EQ(Seen(), "icon") << "another seat's draw changes nothing";
    Raise("board.drawn", R"({"index":0,"cards":[381]})");
    EXPECT_EQ(Seen(), "icon+tip") << "his own draw";
    Raise("board.discarded.successfully");
    EXPECT_EQ(Seen(), "icon");
    Raise("board.declared", R"([{"index":0,"meld":{"type":201,"originIndex":1,"types":[]}}])");
    EXPECT_EQ(Seen(), "icon+tip") << "his meld";
    // With canDiscard off, the check on board.inited still finds the pig but withholds the tip.
    Store::Root().Set("board.players[0].canDiscard", false);
    Raise("board.inited", R"({"players":[]})");
    EXPECT_EQ(Seen(), "icon") << "a refreshed board, not his turn";

    // The banker's first turn checks again.
    Store::Root().Set("board.players[0].canDiscard", true);
    Store::Root().Set("board.turn", 1);
    // The banker is seat 0, the viewer, and the turn is 1, which makes this his opening turn.
    Store::Root().Set("board.bankerIndex", 0);
    Raise("OnSetPlayingSignal");
    EXPECT_EQ(Seen(), "icon+tip");

    // Discarding the last tile of the excluded suit ends the warning.
    Hand(kCleanHand);
    // The stored hand was replaced before the event, because the check reads the store and not the
    // discarded card.
    Raise("board.discarded", R"({"index":0,"cards":[221]})");
    EXPECT_EQ(Seen(), "none");
    Hand(kPigHand);
    Store::Root().Set("board.config.game", "dztdh");
    // Going through 26 makes the return to 30 a real change of state, so the check has a reason to
    // run again.
    Store::Root().Set("board.state", 26);
    Store::Root().Set("board.state", 30);
    EXPECT_EQ(Seen(), "none") << "no check outside the blood-battle games";

    // The next hand's deal takes the last hand's warning away.
    Store::Root().Set("board.config.game", "xzdd");
    Store::Root().Set("board.state", 26);
    Store::Root().Set("board.state", 30);
    ASSERT_EQ(Seen(), "icon+tip");
    // The end of the hand does not clear the warning; the next deal does.
    Store::Root().Set("board.state", 40);
    EXPECT_EQ(Seen(), "icon+tip") << "the hand is over, the warning stays";
    Raise("board.dealt", R"({"players":[]})");
    EXPECT_EQ(Seen(), "none");
}

TEST_F(UIMahjongTablePigTest, AMalformedContextOrHandIsLoggedAndIgnored) {
    std::vector<std::string> lines;
    auto hook = Log::AddHook([&](const LogLine& line) { lines.push_back(line.Text); });
    // The context here is a JSON string, which differs from having none: it is logged and ignored,
    // while the raise without a context further down adds no line.
    Raise("board.drawn", R"("index 0")");
    EXPECT_EQ(Seen(), "none") << "a draw context that is not an object";
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], HasSubstr("board.drawn"));
    Raise("board.drawn");
    EXPECT_EQ(lines.size(), 1u) << "no context at all is allowed";

    // The warning is brought up first, so that the bad hand below has something to take down.
    root->SetPig(true);
    ASSERT_EQ(Seen(), "icon+tip");
    Hand("[1215,111]");
    Raise("board.drawn", R"({"index":0,"cards":[111]})");
    // A hand that cannot be read counts as no pig, so the old warning does not stay on the screen.
    EXPECT_EQ(Seen(), "none") << "a tile id the tile model does not know";
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[1], HasSubstr("1215"));
    // The hook writes into the local `lines` and is removed before that vector goes out of scope.
    Log::RemoveHook(hook);
    Hand(kPigHand);
    Raise("board.drawn", R"({"index":0,"cards":[211]})");
    EXPECT_EQ(Seen(), "icon+tip") << "and the overlay goes on";
}

TEST(UIExcludeButtons, RecommendsTheSmallestSuitOrMarksTheMissingOnes) {
    // Slot 0 is characters, 1 bamboo and 2 dots. With counts of 5, 4 and 4 bamboo and dots tie and
    // the lower slot, 1, wins; in the second hand characters and dots tie at 4 and slot 0 wins. As
    // soon as a suit is missing there is no recommendation, and without a hand all three count as
    // missing.
    struct Case {
        const char* hand;
        int optimal;      // slot, -1 for none
        const char* missing;  // slots with the missing-suit mark
    } cases[] = {
        {"[111,121,131,141,151,211,221,231,241,311,321,331,341]", 1, ""},  // 5 4 4: bamboo
        {"[111,121,131,141,211,221,231,241,311,321,331,341,351]", 0, ""},  // 4 4 5: characters
        {"[111,121,131,141,151,161,311,321,331,341,351,361,371]", -1, "2"},
        {"[111,121,131,141,151,161,171,181,191,112,122,132,142]", -1, "12"},
        {"null", -1, "012"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hand);
        // The hand must be in the store before SetState, which works out the marks from it.
        Store::Root().Set("board.players", JsonLite::DeserializeObject(std::string("[{\"cards\":") + c.hand + "}]"));
        auto root = Node::Create("Exclude");
        auto* buttons = root->AddComponent<UIExcludeButtons>();
        std::string missing;
        std::vector<Node*> optimal, tianque, effects;
        for (int s = 0; s < 3; ++s) {
            optimal.push_back(root->CreateChild("O"));
            tianque.push_back(root->CreateChild("T"));
            effects.push_back(root->CreateChild("E"));
            buttons->OptimalIcon[s] = NodeHandle(optimal.back());
            buttons->TianQueIcon[s] = NodeHandle(tianque.back());
            buttons->Effects[s] = NodeHandle(effects.back());
        }
        // Showing the buttons is what sets the marks, so the nodes have to be connected by now.
        buttons->SetState(true);
        int shownOptimal = -1;
        for (int s = 0; s < 3; ++s) {
            if (optimal[s]->ActiveSelf()) shownOptimal = s;
            if (tianque[s]->ActiveSelf()) missing += std::to_string(s);
            // The effect goes with either mark: the recommended slot has it, and so has each slot
            // whose suit is missing.
            EXPECT_EQ(effects[s]->ActiveSelf(), optimal[s]->ActiveSelf() || tianque[s]->ActiveSelf());
        }
        EXPECT_EQ(shownOptimal, c.optimal);
        EXPECT_EQ(missing, c.missing);
        // There is no fixture to clean up here, so the shared store is cleared by hand after each
        // case.
        Store::Root().Unset("board.players");
    }
}

// A code that ends in 0 gives the plain sprite name. One that ends in 1 gets a suffix that depends
// on the seat: _2 for seat 0, and _1 for seats 1 and 2.
TEST(UIPlayerInfo, ExcludedSuitSpritesFollowTheTensDigitCode) {
    EXPECT_EQ(UIPlayerInfo::TypeCodeSprite(0, 10), "que10");
    EXPECT_EQ(UIPlayerInfo::TypeCodeSprite(3, 30), "que30");
    EXPECT_EQ(UIPlayerInfo::TypeCodeSprite(1, 21), "que21_1");
    EXPECT_EQ(UIPlayerInfo::TypeCodeSprite(2, 11), "que11_1");
    EXPECT_EQ(UIPlayerInfo::TypeCodeSprite(0, 31), "que31_2");
}

}  // namespace
}  // namespace dova
