// The between-round panel: the round ladder, the promotion states and their animations, the
// ranking updates it accepts (newer, of its own competition), the next-round countdown and the
// award window after a final elimination.
#include "match/UICompetitionWaitingPanel.h"

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "core/DataUtil.h"
#include "match/MatchTableActions.h"
#include "match/UICompetitionRankAwardWindow.h"
#include "tests/match/MatchTableFixture.h"
#include "ui/UITextFrameAni.h"

namespace dova {
namespace {

// Each test fills the board, opens the panel with a seat entry, and may then send ranking updates.
// The window host is loaded beforehand because the panel can open the award window itself.
class UICompetitionWaitingPanelTest : public test::MatchTableFixture {
protected:
    void SetUp() override {
        MatchTableFixture::SetUp();
        LoadWindowHost();
    }
    // The more text goes inside the config object after its last member, so it has to begin with a
    // comma. rewardPoolRound stays at 2, which fixes the ladder nodes that carry the reward
    // effect.
    void Config(const std::string& roundList, int cur, const std::string& more = "") {
        SetBoard(R"({"config": {"roomType": 4, "matchId": "m1", "title": "周赛", "roundList": )" +
                 roundList + R"(, "curRound": )" + std::to_string(cur) +
                 R"(, "rewardPoolRound": 2)" + more + "}}");
    }
    // Builds the seat entry the panel opens with. The rank data sits nested under
    // result.matchInfos here, whereas ranking updates carry the same names at the top level. The
    // stamp of 1000 is the age that later updates are measured against.
    static std::string Seat(int state, int rank, int rest, int final = 0, double stamp = 1000) {
        return R"({"uid": 103, "score": 1860, "timestamp": )" + std::to_string(stamp) +
               R"(, "result": {"score": 20, "matchInfos": {"promoteState": )" + std::to_string(state) +
               R"(, "matchRank": )" + std::to_string(rank) + R"(, "restTable": )" + std::to_string(rest) +
               R"(, "isFinalRank": )" + std::to_string(final) + R"(, "tableRank": 2}}})";
    }
    UICompetitionWaitingPanel* Open(const std::string& seat, bool bye = false) {
        auto data = JsonObject::Create();
        data->Set("data", Value(Parse(seat)));
        data->Set("isRoundEmpty", bye);
        UIWindowController::CreateWindow("CompetitionWaitingPanel", UIWindowState::Show, Value(data));
        RunFrames(2);
        return WindowOf<UICompetitionWaitingPanel>();
    }
    // The data has to be stored before the action is sent, because the action carries no payload
    // and the panel reads the update from the store.
    static void Update(const std::string& json) {
        Store::Root().Set(std::string(MatchTableActions::kRankingPath), Value(Parse(json)));
        Store::Root().Do(MatchTableActions::kUpdateRanking);
    }
    // Writes the ladder as one line for comparison: text, @ and the x position cut to a whole
    // number, then F for the final step, * for a lit node and $ for an active effect. So
    // "16@532*$" is a lit reward round at 532.
    static std::string Texts(const UICompetitionWaitingPanel& panel) {
        std::string out;
        for (auto* step : panel.Steps())
            out += (out.empty() ? "" : " ") + step->Info.Get()->GetText() + "@" +
                   std::to_string(static_cast<int>(step->GetNode().LocalPosition().x)) +
                   (step->IsFinalStep() ? "F" : "") + (step->Lit() ? "*" : "") +
                   (step->Effect.Get()->ActiveSelf() ? "$" : "");
        return out;
    }
};

TEST_F(UICompetitionWaitingPanelTest, TheLadderShowsAtMostFourRoundsAroundTheCurrentOne) {
    // With six rounds, current 1 shows rounds 1 to 4 and index 0; current 4 can start no later
    // than 6 - 4 = 2, so it shows 2 to 5 and index 4 - 2 = 2. Four nodes are spaced by 800 / 3 cut
    // to 266, which puts the last at 798. The effect starts at round 2 and skips the final step.
    struct Case {
        const char* rounds;
        int cur;
        const char* nodes;
        float index;
    } cases[] = {
        {"[64, 16, 4]", 0, "64@0* 16@400 4@800F", 0},
        {"[64, 16, 4]", 1, "64@0* 16@400* 4@800F", 1},
        {"[512, 256, 128, 64, 16, 4]", 1, "256@0* 128@266$ 64@532$ 16@798$", 0},
        {"[512, 256, 128, 64, 16, 4]", 4, "128@0*$ 64@266*$ 16@532*$ 4@798F", 2},
    };
    for (const auto& c : cases) {
        Config(c.rounds, c.cur);
        auto* panel = Open(Seat(256, 5, 2));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(Texts(*panel), c.nodes) << c.rounds << " round " << c.cur;
        EXPECT_EQ(panel->ShowNodeIndex(), c.index) << c.rounds << " round " << c.cur;
        UIWindowController::ClearWindow();
        RunFrames(10);
    }
}

TEST_F(UICompetitionWaitingPanelTest, AOneRoundLadderNeedsNoDivisionAndAFillStartsTheLadderAfresh) {
    // One round means no gap between nodes, so spacing and bar width must not be divided by zero.
    // The isfinite check below would catch the resulting infinity or NaN.
    Config("[4]", 0);
    auto* panel = Open(Seat(256, 1, 0));
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->Steps().size(), 1u);
    EXPECT_EQ(panel->Steps()[0]->GetNode().LocalPosition().x, 0);
    // Gives the progress bar time to arrive, which is what sets Inited.
    RunFor(1.5);
    const float width = panel->ProgressBarFront.Get()->GetNode().GetComponent<RectTransform>()->Size().x;
    EXPECT_TRUE(std::isfinite(width));
    EXPECT_TRUE(panel->Inited());

    // The board is changed first because the ladder is built from the board's round list, while
    // SetData passes in just the seat.
    Config("[64, 16, 4]", 0);
    panel->SetData(Parse(Seat(256, 5, 2)), false);
    RunFrames(1);
    panel->SetData(Parse(Seat(256, 5, 2)), false);
    RunFrames(1);
    EXPECT_EQ(panel->Steps().size(), 3u) << "a second fill replaces the ladder";
    EXPECT_EQ(panel->StepsContainer.Get()->ChildCount(), 4u) << "three nodes and the template";
}

TEST_F(UICompetitionWaitingPanelTest, APromotionPlaysTheAnimationOfItsKind) {
    // The pair of names depends on what comes next: an ordinary promotion, a bye, or the final. In
    // the third round of this list the next is the final with 4 players, and that outranks the
    // bye, so both rows with round 2 expect the same names.
    struct Case {
        int cur;
        bool bye;
        const char* states;
    } cases[] = {{0, false, "gxjj1 gxjj2"}, {1, false, "gxjj1 gxjj2"}, {0, true, "lkjj1 lkjj2"},
                 {2, false, "jjjs1 jjjs2"}, {2, true, "jjjs1 jjjs2"}};
    for (const auto& c : cases) {
        Config("[64, 16, 8, 4]", c.cur);
        auto* panel = Open(Seat(128, 3, 1), c.bye);
        ASSERT_NE(panel, nullptr);
        std::string states;
        for (const auto& s : panel->StateNames()) states += (states.empty() ? "" : " ") + s;
        EXPECT_EQ(states, c.states) << c.cur << c.bye;
        UIWindowController::ClearWindow();
        RunFrames(10);
    }
    // The next round of four players is the final: its own animation.
    Config("[64, 16, 4]", 1);
    auto* panel = Open(Seat(128, 3, 1));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->StateNames(), (std::vector<std::string>{"jjjs1", "jjjs2"}));
    // The bar needs this time to travel from the current node to the next. On arrival it lights
    // node 2 and hides its moving point.
    RunFor(1.5);
    EXPECT_TRUE(panel->Steps()[2]->Lit()) << "the bar reached the next node and lit it";
    EXPECT_FALSE(panel->ProgressBarPoint.Get()->GetNode().ActiveSelf());
}

TEST_F(UICompetitionWaitingPanelTest, OnlyNewerUpdatesOfItsOwnCompetitionChangeThePanel) {
    Config("[64, 16, 4]", 0);
    // Stored while no panel is open yet. Its stamp of 900 is older than the seat's 1000, so
    // opening must not pick up this elimination.
    Update(R"({"matchId": "m1", "timestamp": 900, "promoteState": 8, "matchRank": 50, "isFinalRank": 1})");
    auto* panel = Open(Seat(256, 12, 3));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(JsonUtil::GetInt(Value(panel->Data()), "result.matchInfos.promoteState"), 256)
        << "an older update stored before changes nothing";

    // Before the bar has moved, updates wait; when it arrives the newest is applied.
    Update(R"({"matchId": "m1", "timestamp": 1500, "promoteState": 256, "matchRank": 9})");
    // The update is newer but is held back while the bar still moves, so the rank remains 12 until
    // the wait below is over, when it becomes 9.
    EXPECT_EQ(JsonUtil::GetInt(Value(panel->Data()), "result.matchInfos.matchRank"), 12);
    RunFor(1.5);
    EXPECT_TRUE(panel->Inited());
    EXPECT_EQ(JsonUtil::GetInt(Value(panel->Data()), "result.matchInfos.matchRank"), 9);
    EXPECT_EQ(JsonUtil::GetInt(Value(panel->Data()), "result.matchInfos.restTable"), 3)
        << "an update without restTable keeps the count";

    // The stamp of 5000 is the newest so far, so the competition's id alone has to reject it. Had
    // it been taken over as the last time, the updates at 2000 and 2500 below would be dropped.
    Update(R"({"matchId": "m2", "timestamp": 5000, "promoteState": 8, "matchRank": 60, "isFinalRank": 1})");
    EXPECT_EQ(panel->LastViewState(), 256) << "another competition's update is ignored";
    // Equal to the stamp of the last accepted update. An update has to be strictly newer to count.
    Update(R"({"matchId": "m1", "timestamp": 1500, "promoteState": 128, "matchRank": 2})");
    EXPECT_EQ(panel->LastViewState(), 256) << "the same time stamp changes nothing";

    // Promoted with no table left to wait for: both together start the countdown to the next
    // round.
    Update(R"({"matchId": "m1", "timestamp": 2000, "promoteState": 128, "matchRank": 4, "restTable": 0})");
    EXPECT_EQ(panel->LastViewState(), 128);
    EXPECT_TRUE(panel->CountingDown());
    // Two seconds bring the label to 28, so the count begins at 30.
    RunFor(2);
    EXPECT_EQ(TextOf(panel->RestTable.Get()->Label), "正在准备下轮组桌匹配，倒计时（28秒）");
    // Tables are open again, so the countdown is dropped and the label goes back to the number of
    // tables, here 2.
    Update(R"({"matchId": "m1", "timestamp": 2500, "promoteState": 128, "matchRank": 4, "restTable": 2})");
    EXPECT_FALSE(panel->CountingDown());
    EXPECT_NE(TextOf(panel->RestTable.Get()->Label).find("当前还有<color=#ffd200>2</color>桌未完成"),
              std::string::npos);
    EXPECT_EQ(TextOf(panel->PlayerRemain), "<color=#FFD200>4</color><size=24>/64</size>");
}

TEST_F(UICompetitionWaitingPanelTest, AFinalEliminationOpensTheAwardWindowOnceAfterFiveSeconds) {
    // Rank 40 lies far beyond the 3 certificates, and isFinalRank marks the elimination as
    // settled, which is what starts the wait for the award window.
    Config("[64, 16, 4]", 0, R"(, "certificates": 3)");
    auto* panel = Open(Seat(8, 40, 0, 1));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->ReturnButton.Get()->ActiveSelf());
    EXPECT_FALSE(panel->InfoBG.Get()->ActiveSelf());
    EXPECT_EQ(panel->StateNames(), (std::vector<std::string>{"jjsb1", "jjsb2"}));
    // 4.5 seconds is still short of the five-second wait, and one second more takes it past.
    RunFor(4.5);
    EXPECT_EQ(WindowOf<UICompetitionRankAwardWindow>(), nullptr);
    RunFor(1);
    auto* award = WindowOf<UICompetitionRankAwardWindow>();
    ASSERT_NE(award, nullptr) << "windows shown: " << shownWindows.size();
    // The award window gets its rank from the panel's data, 40, and the panel hides its own
    // content once the award is up.
    EXPECT_EQ(award->FinalRank(), 40);
    EXPECT_FALSE(panel->Container.Get()->ActiveSelf());
    // A newer elimination arrives after the award has opened. Waiting 6 seconds, longer than the
    // delay, shows that it does not start a second award.
    Update(R"({"matchId": "m1", "timestamp": 3000, "promoteState": 8, "matchRank": 41, "isFinalRank": 1})");
    RunFor(6);
    EXPECT_EQ(std::count(shownWindows.begin(), shownWindows.end(), "CompetitionRankAwardWindow"), 1);
    // A plain true asks the panel to show itself. The request has to be turned down here, or the
    // panel would cover the award.
    Store::Root().Do(MatchTableActions::kPanelSetState, Value(true));
    EXPECT_FALSE(panel->Container.Get()->ActiveSelf()) << "the panel stays hidden behind the award";
}

TEST_F(UICompetitionWaitingPanelTest, ResultWindowsToggleThePanelAndBadDataClosesIt) {
    Config("[64, 16, 4]", 0);
    auto* panel = Open(Seat(256, 5, 2));
    ASSERT_NE(panel, nullptr);
    // An object with toggle flips the current visibility instead of setting it, so sending it
    // twice returns the panel to where it was.
    Store::Root().Do(MatchTableActions::kPanelSetState, Value(Parse(R"({"toggle": true})")));
    EXPECT_FALSE(panel->Container.Get()->ActiveSelf());
    Store::Root().Do(MatchTableActions::kPanelSetState, Value(Parse(R"({"toggle": true})")));
    EXPECT_TRUE(panel->Container.Get()->ActiveSelf());
    UIWindowController::ClearWindow();
    RunFrames(10);

    CaptureLog();
    // The object has no data entry, so there is no seat to show. The panel has to log this and
    // close itself, leaving no window behind.
    UIWindowController::CreateWindow("CompetitionWaitingPanel", UIWindowState::Show, Value(Parse("{}")));
    RunFor(1);
    EXPECT_EQ(UIWindowController::WindowCount(), 0) << Logs();
    EXPECT_NE(Logs().find("window data without a seat entry"), std::string::npos);
}

}  // namespace
}  // namespace dova
