// A competition on the stand-in table, headless, through the competition scene: the waiting
// room of a held table, a round played in take-over, the XueLiu competition result window
// handing over to the between-round panel, the server's promotion call, the final table and
// the award window.
#include <gtest/gtest.h>

#include "devserver/table/DevMatchTables.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "core/DataUtil.h"
#include "match/MatchController.h"
#include "match/MatchTableActions.h"
#include "match/UICompetitionRankAwardWindow.h"
#include "match/UICompetitionRoomInfo.h"
#include "match/UICompetitionWaitingInfo.h"
#include "match/UICompetitionWaitingPanel.h"
#include "tests/match/MatchTableFixture.h"

namespace dova {
namespace {

// Serves as window name, as file name and as the answer to WindowExists; the folder uses the same
// name in lower case.
constexpr const char* kResult = "CompetitionResultWindow_xlmj";

// Plays two tables of one competition in one scene. Round describes each table and writes the
// ranking that its last hand reports, while CallAndRun plays the part of the server between the
// rounds.
class GameTableCompetitionTest : public test::MatchTableFixture {
protected:
    void SetUp() override {
        MatchTableFixture::SetUp();
        windows.AddFile(kResult, std::string(DOVA_SOURCE_DIR) +
                                     "/assets/bundles/window/competitionresultwindow_xlmj/" + kResult + ".json");
        // Only this result window is reported as existing; other names are answered with false.
        GameTableController::WindowExists = [](const std::string& n) { return n == kResult; };
        MatchController::Instance();
        // The address of finish serves as the observer's key, so TearDown can remove exactly this
        // registration before the fixture's own members go away.
        Store::Root().Register(&finish, "board.finished", [this](Store*, ObserverCallbackEventArgs& e) {
            finish = e.Context;
        }, 1000);
        TakeOverOnceDealt();
    }
    void TearDown() override {
        Store::Root().Unregister(&finish);
        MatchTableFixture::TearDown();
    }
    /// A table of the competition's round; its last hand ends with the viewer ranked `rank`.
    DevTableOptions Round(int round, int rank, bool held) {
        // Two rounds, so index 0 is the first and index 1 the final. The plan is filled the same
        // way for both, and the shared MatchId is what makes them one competition.
        plan.RoundList = {16, 4};
        plan.MatchId = "m9";
        plan.Title = "周末赛";
        plan.Certificates = 3;
        DevTableOptions options;
        options.Game = "xlmj";
        options.RoomType = 4;
        // One hand per table, so the first hand played is also the last and ends the game.
        options.MaxRound = 1;
        // Gives 21 for round 0 and 22 for round 1: different from each other but the same in every
        // run.
        options.Seed = 21 + static_cast<std::uint64_t>(round);
        options.ThinkSeconds = 0.02;
        options.StartSeconds = 0.1;
        options.TurnSeconds = 0.3;
        options.ClaimSeconds = 0.3;
        options.ChooseSeconds = 0.3;
        options.AnnounceSeconds = 0.3;
        // A held table does not start until Release is called, which gives the test time to look
        // at the waiting room.
        options.HoldStart = held;
        options.ExtraConfig = DevMatchTables::RoundConfig(plan, round, 20);
        const bool final = round == 1;
        // Rank and final are captured by value because the callback runs long after this function
        // has returned.
        options.OnHandEnd = [rank, final](const DevTable&, JsonObject& finished, JsonObject& change, bool) {
            // The calls made later in the test carry 6000 and 7000, so both are newer than this
            // result.
            change.Set("timestamp", 5000.0);
            // Every result entry gets the same ranking, so it does not matter which seat the
            // viewer has.
            for (Value& entry : *finished.Get("results").ArrayPtr()) {
                auto infos = JsonObject::Create();
                infos->Set("promoteState", final ? 0 : 256);
                infos->Set("matchRank", rank);
                infos->Set("restTable", 1);
                infos->Set("isFinalRank", final ? 1 : 0);
                infos->Set("tableRank", 1);
                entry.ObjectPtr()->Set("matchInfos", Value(infos));
            }
        };
        // Cleared for each table, since the second one needs taking over as well.
        takenOver = false;
        return options;
    }
    /// The server's "SetWaitingPromotePanel" call as the competition controller takes it.
    void CallAndRun(const std::string&, const std::string& args) {
        // The call's name is ignored: whatever is passed, the arguments go to this one method.
        MatchController::Instance().SetWaitingPromotePanel(Value(Parse(args)));
        RunFrames(3);
    }
    UICompetitionRoomInfo* Banner() const {
        Node* n = world->Find("Canvas/Overlay/CompetitionRoomInfo");
        return n ? n->GetComponent<UICompetitionRoomInfo>() : nullptr;
    }

    DevMatchPlan plan;
    Value finish;
};

TEST_F(GameTableCompetitionTest, WaitingRoomRoundsPromotionFinalAndAward) {
    LoadCompetitionScene();
    Store::Root().Set("user.social.nickname", "雀神");
    OpenTable(Round(0, 3, true), "T1");
    ASSERT_TRUE(PlayUntil([] { return Store::Root().GetInt("board.config.roomType") == 4; }, 300));
    for (int i = 0; i < 10; ++i) Step();
    auto* banner = Banner();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(Store::Root().GetInt("board.state", -1), 0) << "the held table is the waiting room";
    auto* waiting = banner->WaitingInfo.Get();
    ASSERT_NE(waiting, nullptr);
    EXPECT_TRUE(Shown(waiting->Container));
    // The 20 is the last argument given to RoundConfig in Round.
    EXPECT_EQ(TextOf(waiting->GameName), "<size=48>周末赛</size><size=24> （20人报名）</size>");

    table->Release();
    ASSERT_TRUE(PlayUntil([] { return Store::Root().GetInt("board.state") == 15; }, 600));
    ASSERT_TRUE(PlayUntil([&] { return banner->Played(); }, 100)) << "the first hand is announced";
    PlayHand();
    // A failed ASSERT inside PlayHand only leaves that helper, so the test has to stop itself
    // here.
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(Shown(waiting->Container));
    ASSERT_TRUE(JsonUtil::GetBool(finish, "gameOver")) << "the round's last hand ends the table's game";

    // The result window shows the hand, then hands over to the panel.
    RunFor(5);
    auto* panel = WindowOf<UICompetitionWaitingPanel>();
    ASSERT_NE(panel, nullptr) << "shown: " << [&] {
        std::string out;
        for (const auto& n : shownWindows) out += n + " ";
        return out;
    }();
    // 256 is the promoteState that Round wrote into the results, so the panel took its state from
    // the finished hand.
    EXPECT_EQ(panel->LastViewState(), 256);
    EXPECT_EQ(TextOf(panel->Title), "周末赛");
    // The panel has to be initialised before the server's calls are played to it.
    ASSERT_TRUE(PlayUntil([&] { return panel->Inited(); }, 100));
    CallAndRun("SetWaitingPromotePanel", R"({"matchId": "m8", "timestamp": 7000, "promoteState": 8, "matchRank": 30, "isFinalRank": 1})");
    // The call for m8 was newer, 7000 against 5000, so it is the matchId that keeps it out.
    EXPECT_EQ(panel->LastViewState(), 256) << "another competition's call changes nothing";
    CallAndRun("SetWaitingPromotePanel", R"({"matchId": "m9", "timestamp": 6000, "promoteState": 128, "matchRank": 3, "isFinalRank": 0, "restTable": 0})");
    // This call has the right matchId and a later time, 6000 after 5000, so the state moves from
    // 256 to 128.
    EXPECT_EQ(panel->LastViewState(), 128);
    EXPECT_EQ(panel->StateNames(), (std::vector<std::string>{"jjjs1", "jjjs2"}));
    EXPECT_TRUE(panel->CountingDown());

    // The next round: the final table, played the same way.
    UIWindowController::ClearWindow();
    // Emptied so that the first table's result cannot be taken for the second one's.
    finish = Value();
    // Not held, so the table starts without a Release, and the viewer is ranked 2 this time.
    OpenTable(Round(1, 2, false), "T2");
    ASSERT_TRUE(PlayUntil([] { return Store::Root().GetInt("board.config.isFinalTable") == 1; }, 300));
    EXPECT_NE(TextOf(banner->CompetitionInfo).find("局:决出冠军"), std::string::npos);
    PlayHand();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Store::Root().GetObject(std::string(MatchTableActions::kRankingPath)).IsObject(), true)
        << "the same competition keeps its stored update";
    RunFor(5);
    auto* award = WindowOf<UICompetitionRankAwardWindow>();
    ASSERT_NE(award, nullptr);
    // Rank 2 comes from the second argument of Round and is worded 亚军, the runner-up.
    EXPECT_EQ(award->FinalRank(), 2);
    EXPECT_EQ(award->PlaceWord(), "亚军");
    EXPECT_TRUE(award->Finals.Get()->ActiveSelf());
    // Leaving is what clears the stored ranking: it was still an object after the final hand and
    // is null after this call.
    UICompetitionRankAwardWindow::Quit();
    EXPECT_TRUE(Store::Root().GetObject(std::string(MatchTableActions::kRankingPath)).IsNull())
        << "leaving the competition drops its ranking update";
}

}  // namespace
}  // namespace dova
