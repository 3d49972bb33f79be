// The competition table banner in the competition scene: game names, format lines, the rank
// line, the exchange board, the start animation once, and the sign-up count call.
#include "match/UICompetitionRoomInfo.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "core/DataUtil.h"
#include "match/MatchTableActions.h"
#include "match/UICompetitionWaitingInfo.h"
#include "tests/match/MatchTableFixture.h"

namespace dova {
namespace {

class UICompetitionRoomInfoTest : public test::MatchTableFixture {
protected:
    // Looks the banner up by its path on each call. It gives null if the scene has no such node,
    // which Load checks before a test goes on.
    UICompetitionRoomInfo* Banner() const {
        Node* n = world->Find("Canvas/Overlay/CompetitionRoomInfo");
        return n ? n->GetComponent<UICompetitionRoomInfo>() : nullptr;
    }
    // The config text is spliced in as the last members of the config object, so it must not end
    // with a comma. The more text follows the players array and has to begin with one.
    void Load(const std::string& config, int state, const std::string& more = "") {
        // The player's match rank 7 and table rank 2 differ on purpose, so the rank line shows
        // which of them it was built from.
        SetBoard(R"({"config": {"roomType": 4, "matchId": "m1", "title": "周赛", "baseScore": 1200,
            "roundList": [64, 16, 4], "curRound": 0, "roundOutCount": 48, "tableOutCount": 3,
            "promoteNum": 16, "daLiStopCount": 20, "finalTableTitle": "决赛", "finalTableSubhead": "争冠",
            )" + config + R"(}, "state": )" + std::to_string(state) +
                 R"(, "round": 1, "totalRound": 2, "players": [{"uid": 103, "matchRank": 7, "tableRank": 2}])" +
                 more + "}");
        // The board is filled before the scene loads, so the banner finds complete data when it
        // first draws.
        LoadCompetitionScene();
        RunFrames(2);
        ASSERT_NE(Banner(), nullptr);
    }
};

TEST_F(UICompetitionRoomInfoTest, GameNamesFormatLinesAndHandCount) {
    // tableOutCount 3 appears in two forms: the second row says that 3 leave the table, the first
    // that the top 1 goes on. On a final table the line is built from the final's title, the round
    // number and its subhead. For dztdh, dianPaoWithHZLimit alone changes the game name.
    struct Case {
        const char* config;
        const char* game;
        float x, scale;
        const char* line;
    } cases[] = {
        {R"("game": "xlmj", "curMatchFormatType": 3)", "血流换三张", 80, 1,
         "64进16:本轮淘汰<color=#E5B961>48</color>人，本桌前<color=#E5B961>1</color>名晋级"},
        {R"("game": "xzdd", "curMatchFormatType": 2)", "川麻·血战到底", 80, 1,
         "首轮取整:本轮淘汰<color=#E5B961>48</color>人，本桌淘汰<color=#E5B961>3</color>人"},
        {R"("game": "dztdh", "curMatchFormatType": 1, "dianPaoWithHZLimit": 0)", "红中麻将", 0, 1.5f,
         "打立出局:前<color=#E5B961>16</color>名晋级（截止到<color=#E5B961>20</color>人）"},
        {R"("game": "dztdh", "dianPaoWithHZLimit": 1, "isFinalTable": 1)", "红中自摸", 0, 1.5f,
         "决赛第1局:争冠"},
    };
    for (const auto& c : cases) {
        Load(c.config, 30);
        auto* b = Banner();
        EXPECT_EQ(TextOf(b->GameType), c.game);
        // The tile counter moves and grows with the game: at 80 with scale 1 for the first two
        // rows, at 0 with scale 1.5 for the dztdh rows.
        EXPECT_EQ(b->MahjongCount.Get()->GetNode().LocalPosition().x, c.x) << c.game;
        EXPECT_EQ(b->MahjongCount.Get()->GetNode().LocalScale().x, c.scale) << c.game;
        EXPECT_EQ(TextOf(b->CompetitionInfo), c.line);
        EXPECT_EQ(TextOf(b->BaseScore), "基数:1200");
        EXPECT_EQ(TextOf(b->Eliminate), "第1/2局");
        EXPECT_EQ(TextOf(b->MatchName), "周赛");
        // The match rank is set against the first round's entrants, 7 of 64.
        EXPECT_EQ(TextOf(b->Rank), "排名 <color=#E5B961>7</color>/64");
    }
}

TEST_F(UICompetitionRoomInfoTest, TheFirstAnnouncementPlaysTheStartAnimationOnce) {
    // Starts in state 10, so that setting 15 below is a real change the banner can react to.
    Load(R"("game": "xlmj", "curMatchFormatType": 3)", 10);
    auto* b = Banner();
    Store::Root().Set("board.state", 15);
    RunFrames(2);
    EXPECT_TRUE(b->Played());
    EXPECT_EQ(b->StartAni.Get()->CurrentAnimation(), "BSKS");
    EXPECT_TRUE(b->StartAni.Get()->GetNode().ActiveSelf());
    EXPECT_FALSE(b->InfoBoard.Get()->ActiveSelf()) << "the board waits for the animation";
    // Once the animation has had its time, its node is switched off and the board takes its place.
    RunFor(2.5);
    EXPECT_FALSE(b->StartAni.Get()->GetNode().ActiveSelf());
    EXPECT_TRUE(b->InfoBoard.Get()->ActiveSelf());
    EXPECT_EQ(TextOf(b->MainInfoText), "<size=65>定局积分 64进16</size>");

    // The state has to leave 15 and come back, otherwise there would be no second announcement to
    // observe.
    Store::Root().Set("board.state", 20);
    RunFrames(1);
    EXPECT_FALSE(b->InfoBoard.Get()->ActiveSelf());
    // Empties the animation's track, so a repeated start would show up as a name again and not be
    // mistaken for the leftover of the first run.
    b->StartAni.Get()->ClearTracks();
    Store::Root().Set("board.state", 15);
    RunFrames(1);
    EXPECT_TRUE(b->InfoBoard.Get()->ActiveSelf()) << "a second announcement goes straight to the board";
    EXPECT_EQ(b->StartAni.Get()->CurrentAnimation(), "");
}

TEST_F(UICompetitionRoomInfoTest, TheExchangeBoardAndTheFinalTablesRankLines) {
    // The cards are given as 291, 112, 183, out of order, so the check below can tell that the
    // banner sorts them.
    Load(R"("game": "xlmj", "isFinalTable": 1)", 30,
         R"(, "changeData": {"state": 2, "dice": 3, "players": [{"index": 0, "cards": [291, 112, 183]}]})");
    auto* b = Banner();
    // SetXLInfo is called directly with a state number. At 10 both the tile counter and the
    // exchange board are hidden, at 25 the rule name is shown, and at 30 the exchanged cards are.
    b->SetXLInfo(10);
    EXPECT_FALSE(b->MahjongCount.Get()->GetNode().ActiveSelf());
    EXPECT_FALSE(b->XLInfo.Get()->ActiveSelf());
    b->SetXLInfo(25);
    EXPECT_EQ(TextOf(b->XLRuleName), "换三张");
    EXPECT_TRUE(b->ChangeCards().empty()) << "during the exchange the rule name shows";
    b->SetXLInfo(30);
    EXPECT_EQ(b->ChangeCards(), (std::vector<int>{112, 183, 291}));

    // The text is read without running a frame, so the banner has to react to this store write at
    // once.
    Store::Root().Set("board.players[0].tableRank", 3);
    EXPECT_EQ(TextOf(b->Rank), "排名 <color=#E5B961>3</color>/64") << "the final table shows the table rank";
    Store::Root().Set("board.state", 31);
    RunFrames(1);
    EXPECT_EQ(TextOf(b->Rank), "排名 <color=#E5B961>7</color>/64") << "a later state change shows the match rank";
}

TEST_F(UICompetitionRoomInfoTest, TheWaitingRoomCountsDownAndHearsTheSignUpCount) {
    // The start is taken relative to the server's time, since the countdown would drift from the
    // expected text if the two used different clocks. The timestamp is in milliseconds.
    const double now = DataUtil::ToTimestamp(DataUtil::ServerTime(), true);
    Load(R"("game": "xlmj", "signUpCount": 20, "rewardPoolRank": 16, "levelTag": 2, "startTime": )" +
             std::to_string(static_cast<long long>(now + 3909500)) + R"(, "rankAwards": [
             {"upper": 1, "lower": 1, "awards": [{"key": "gold", "amount": 9}, {"key": "masterScore", "amount": 3}]}])",
         0);
    auto* b = Banner();
    auto* waiting = b->WaitingInfo.Get();
    ASSERT_NE(waiting, nullptr);
    EXPECT_TRUE(Shown(waiting->Container));
    EXPECT_TRUE(Shown(b->MatchNameTitle));
    EXPECT_FALSE(Shown(b->RankButton));
    EXPECT_EQ(TextOf(waiting->InfoText), "本场比赛奖励圈为前16名");
    EXPECT_EQ(TextOf(waiting->GameName), "<size=48>周赛</size><size=24> （20人报名）</size>");
    EXPECT_EQ(TextOf(waiting->CountDown), "<size=53>01:05:09</size><size=32> 后比赛开始，请耐心等待</size>");
    // Two prizes were configured and one is left in the store itself, so later readers of the
    // board get the shortened list too.
    auto awards = Store::Root().GetArray("board.config.rankAwards[0].awards");
    ASSERT_TRUE(awards);
    EXPECT_EQ(awards->Count(), 1u) << "the table's own prize list loses the master score";

    // Sends the new count as an action, without touching the board. Both the banner's own number
    // and the waiting label, 20 before, have to take up 37.
    Store::Root().Do("SetWaitingRoomData", Value(Parse(R"({"signUpCount": 37})")));
    EXPECT_EQ(b->signUpCount(), 37);
    EXPECT_EQ(TextOf(waiting->GameName), "<size=48>周赛</size><size=24> （37人报名）</size>");

    // Any move on from state 0 to a running one is expected to end the waiting view; 10 is the
    // example used here.
    Store::Root().Set("board.state", 10);
    RunFrames(1);
    EXPECT_FALSE(Shown(waiting->Container));
}

// Uses no fixture because the formatter is static and needs neither board nor scene.
TEST(UICompetitionWaitingInfoFormat, TheCountdownShowsHoursOnlyFromOneHourOnAndNoDays) {
    using namespace std::chrono;
    // 3599 is the last second without hours, giving 59:59. 30 hours wrap round the day: 30 - 24 =
    // 6, shown as 06:00:00.
    struct Case {
        long long seconds;
        const char* text;
    } cases[] = {{3909, "01:05:09"}, {3599, "59:59"}, {0, "00:00"}, {30 * 3600, "06:00:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(UICompetitionWaitingInfo::FormatRemaining(duration_cast<TimeSpan>(seconds(c.seconds))),
                  c.text);
}

}  // namespace
}  // namespace dova
