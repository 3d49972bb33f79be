// A round against the stand-in with the overlay: the exchange of three through its button, the
// excluded suit by a press on its button, the countdown, banners and seat panels along the way,
// and the leave, take-over and robot presses.
#include "overlay/UIMahjongTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/DataUtil.h"
#include "engine/ui/Text.h"
#include "overlay/UIExcludeButtons.h"
#include "overlay/UIPlayerInfo.h"
#include "tests/overlay/OverlaySceneFixture.h"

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
        options.Seed = 7;
        options.ThinkSeconds = 0.02;
        options.StartSeconds = 0.1;
        options.TurnSeconds = 600;
        options.ClaimSeconds = 0.5;
        options.ChooseSeconds = 600;
        OpenTable(options);
    }
    Text* Countdown() const { return At("Countdown")->GetComponent<Text>(); }
};

TEST_F(UIMahjongTableTest, ARoundIsAnsweredInTheOverlay) {
    // The exchange of three: the button sends the raised suggestion.
    ASSERT_TRUE(PlayUntil([&] {
        return Store::Root().GetInt("board.state") == 25 && RaisedIds().size() == 3;
    }, 4000)) << "state " << Store::Root().GetInt("board.state");
    EXPECT_TRUE(Shown("Seat0/Container"));
    for (int i = 0; i < 4; ++i) {
        const std::string seat = "Seat" + std::to_string(i) + "/Container/";
        if (i > 0) EXPECT_FALSE(At(seat + "Nickname")->GetComponent<Text>()->GetText().empty()) << seat;
        EXPECT_FALSE(At(seat + "Score")->GetComponent<Text>()->GetText().empty()) << seat;
    }
    ASSERT_TRUE(world->Find("Canvas/TableLeast/ChangeButton")->ActiveInHierarchy());
    Click(world->Find("Canvas/TableLeast/ChangeButton"));
    ASSERT_TRUE(PlayUntil([&] { return changeSent.size() == 1; }, 30));

    // The excluded suit: three buttons with one recommendation, a press sends the suit digit.
    ASSERT_TRUE(PlayUntil([&] {
        return Store::Root().GetInt("board.state") == 26 && Shown("Exclude/Container");
    }, 4000)) << "state " << Store::Root().GetInt("board.state");
    EXPECT_TRUE(Root()->HasSentCards);
    EXPECT_FALSE(Countdown()->GetText().empty()) << "the countdown runs once dealt";
    const std::string dump = Dump("Exclude");
    int recommended = 0;
    for (int s = 0; s < 3; ++s)
        recommended += Shown("Exclude/Container/Button" + std::to_string(s) + "/Optimal") ? 1 : 0;
    EXPECT_LE(recommended, 1) << dump;
    for (int i = 1; i < 4; ++i) {
        const std::string text = "Seat" + std::to_string(i) + "/StateText";
        if (Shown(text))
            EXPECT_THAT(At(text)->GetComponent<Text>()->GetText(), ::testing::AnyOf(HasSubstr("定缺中"), HasSubstr("完成")));
    }
    Click(At("Exclude/Container/Button1"));  // bamboo
    ASSERT_TRUE(PlayUntil([&] { return Store::Root().GetInt("board.players[0].typeCode") == 30; }, 200))
        << "the stand-in stores the tens digit";
    EXPECT_FALSE(Shown("Exclude/Container"));

    // Into play: the countdown is a whole number, red below 4, blue otherwise.
    ASSERT_TRUE(PlayUntil([&] { return Store::Root().GetInt("board.state") == 30; }, 4000));
    for (auto [seconds, text, red] : {std::tuple{3.5, "4", false}, {3.4, "3", true}, {0.0, "0", true}}) {
        Store::Root().Set("board.countdown", seconds);
        EXPECT_EQ(Countdown()->GetText(), text);
        EXPECT_EQ(Countdown()->color.r > 0.5f, red) << seconds;
    }
    // Other seats' status texts went away with the choice.
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(Shown("Seat" + std::to_string(i) + "/StateText"));

    // Score changes slide in on the seats and the labels follow the store.
    Store::Root().Set("board.players[1].score", 12345);
    Store::Root().Do("board.score.changed",
                     JsonLite::DeserializeObject(R"([{"index":1,"deltaScore":-200},{"index":2,"deltaScore":200,"isWinner":true}])"));
    RunFrames(1);
    EXPECT_EQ(At("Seat1/WinScore")->GetComponent<Text>()->GetText(), "-200");
    EXPECT_EQ(At("Seat2/WinScore")->GetComponent<Text>()->GetText(), "+200");
    EXPECT_EQ(At("Seat1/Container/Score")->GetComponent<Text>()->GetText(), DataUtil::FormatNumber(12345));

    // A seat's first discard reveals its excluded suit.
    Store::Root().Do("board.show.excluding", JsonLite::DeserializeObject(R"({"index":2,"typeCode":20})"));
    EXPECT_TRUE(Shown("Seat2/Container/Exclude"));
    Store::Root().Do("board.show.excluding", JsonLite::DeserializeObject(R"({"index":3,"typeCode":0})"));
    EXPECT_FALSE(Shown("Seat3/Container/Exclude"));

    // The rest by take-over: the press asks for it and the panel shows while it lasts.
    Click(At("TakeOverButton"));
    ASSERT_TRUE(PlayUntil([&] { return Shown("TakeOverPanel"); }, 200));
    PlayHand();
    EXPECT_EQ(Countdown()->GetText(), "") << "no countdown after the hand";
}

TEST_F(UIMahjongTableTest, WrongKindsOfContextAreIgnored) {
    ASSERT_TRUE(PlayUntil([&] { return Root()->HasSentCards; }, 4000));
    Store::Root().Set("board.countdown", 9.0);
    const std::string before = Countdown()->GetText();
    Store::Root().Set("board.countdown", "soon");
    EXPECT_EQ(Countdown()->GetText(), before);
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
    Store::Root().Set("board.state", 20);
    UIMahjongTable::OnClickAddRobot();
    UIMahjongTable::OnClickTakeOver();
    Root()->OnClickLeave();  // a private room leaves at once
    Store::Root().Unregister(&raised);
    EXPECT_EQ(raised, (std::vector<std::string>{"board.add.robot null", "board.update.robot null",
                                                "board.takeOver {\"enable\":true}", "board.leave null"}));
}

TEST_F(UIMahjongTableTest, ARefreshedOverlayStillListens) {
    Overlay()->SetActive(false);
    Overlay()->SetActive(true);
    Store::Root().Do("board.deciding", JsonLite::DeserializeObject(R"({"turn":3,"declarations":[]})"));
    EXPECT_TRUE(Shown("MeldBoard/Container/Pass"));
}

TEST(UIExcludeButtons, RecommendsTheSmallestSuitOrMarksTheMissingOnes) {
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
        buttons->SetState(true);
        int shownOptimal = -1;
        for (int s = 0; s < 3; ++s) {
            if (optimal[s]->ActiveSelf()) shownOptimal = s;
            if (tianque[s]->ActiveSelf()) missing += std::to_string(s);
            EXPECT_EQ(effects[s]->ActiveSelf(), optimal[s]->ActiveSelf() || tianque[s]->ActiveSelf());
        }
        EXPECT_EQ(shownOptimal, c.optimal);
        EXPECT_EQ(missing, c.missing);
        Store::Root().Unset("board.players");
    }
}

TEST(UIPlayerInfo, ExcludedSuitSpritesFollowTheTensDigitCode) {
    EXPECT_EQ(UIPlayerInfo::TypeCodeSprite(0, 10), "que10");
    EXPECT_EQ(UIPlayerInfo::TypeCodeSprite(3, 30), "que30");
    EXPECT_EQ(UIPlayerInfo::TypeCodeSprite(1, 21), "que21_1");
    EXPECT_EQ(UIPlayerInfo::TypeCodeSprite(2, 11), "que11_1");
    EXPECT_EQ(UIPlayerInfo::TypeCodeSprite(0, 31), "que31_2");
}

}  // namespace
}  // namespace dova
