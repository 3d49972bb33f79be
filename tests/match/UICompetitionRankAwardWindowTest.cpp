// The final award window: which sheet, cup, certificate animations, voice and place word a
// final rank gets, the prizes of the matching band, the share entry, the replay toggle, and a
// missing rank that closes the window instead of crowning a champion.
#include "match/UICompetitionRankAwardWindow.h"

#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "core/DataUtil.h"
#include "market/UIItemList.h"
#include "tests/match/MatchTableFixture.h"

namespace dova {
namespace {

// Opens the award window on a prepared board and reads back what it chose. The nickname is put
// into the store before any window opens, since the normal sheet shows it.
class UICompetitionRankAwardWindowTest : public test::MatchTableFixture {
protected:
    void SetUp() override {
        MatchTableFixture::SetUp();
        LoadWindowHost();
        Store::Root().Set("user.social.nickname", "雀神");
    }
    // Sets up the two limits a rank is measured against. The second and third prize bands overlap
    // on ranks 6 to 8, which is what makes the choice between matching bands visible.
    void Config(int certificates, int pool) {
        SetBoard(R"({"config": {"roomType": 4, "game": "xlmj", "matchId": "m1", "title": "周赛",
            "startTime": 1700000000000, "levelTag": 2, "roundList": [64, 16, 4],
            "certificates": )" + std::to_string(certificates) + R"(, "rewardPoolRank": )" +
                 std::to_string(pool) + R"(, "rankAwards": [
              {"upper": 1, "lower": 1, "awards": [{"key": "gold", "amount": 900}]},
              {"upper": 2, "lower": 8, "awards": [{"key": "gold", "amount": 300}]},
              {"upper": 6, "lower": 10, "awards": [{"key": "gold", "amount": 100}]}]}})");
    }
    // Returns null when the window has already closed itself within the two frames, which the
    // bad-rank test has to allow for.
    UICompetitionRankAwardWindow* Open(const std::string& data) {
        UIWindowController::CreateWindow("CompetitionRankAwardWindow", UIWindowState::Show,
                                         Value(Parse(data)));
        RunFrames(2);
        return WindowOf<UICompetitionRankAwardWindow>();
    }
};

TEST_F(UICompetitionRankAwardWindowTest, TheFinalRankChoosesSheetVoiceAndPlaceWord) {
    // Ranks beyond certificates get the normal sheet: 4 with a limit of 3. Within it, ranks 1 to 3
    // have a cup and their own voice, and 4 and 6 show the place number instead. Rank 6 appears
    // twice because its voice also depends on the pool: 6 lies inside 10 but outside 5.
    struct Case {
        int certificates, pool, rank;
        bool finals, cup;
        const char* voice;
        const char* word;
        const char* states;
    } cases[] = {
        {3, 10, 4, false, false, "", "", ""},
        {8, 10, 1, true, true, "v_1st", "冠军", "guanjun1 guanjun2"},
        {8, 10, 2, true, true, "v_2nd", "亚军", "yajun1 yajun2"},
        {8, 10, 3, true, true, "v_3rd", "季军", "jijun1 jijun2"},
        {8, 10, 4, true, false, "v_jbtm", "第4名", ""},
        {8, 10, 6, true, false, "v_cjyy", "第6名", ""},
        {8, 5, 6, true, false, "v_zjzl", "第6名", ""},
    };
    for (const auto& c : cases) {
        Config(c.certificates, c.pool);
        auto* w = Open(R"({"matchRank": )" + std::to_string(c.rank) + R"(, "championTotal": 5})");
        ASSERT_NE(w, nullptr) << c.rank;
        EXPECT_EQ(w->NormalContainer.Get()->ActiveSelf(), !c.finals) << c.rank;
        EXPECT_EQ(w->Finals.Get()->ActiveSelf(), c.finals) << c.rank;
        EXPECT_EQ(w->Voice(), c.voice) << c.rank;
        EXPECT_EQ(w->PlaceWord(), c.word) << c.rank;
        std::string states;
        // Joins the names with single spaces, so the number and order of the animations are
        // compared along with the names; an empty string means none.
        for (const auto& s : w->StateNames()) states += (states.empty() ? "" : " ") + s;
        EXPECT_EQ(states, c.states) << c.rank;
        if (c.finals) {
            EXPECT_EQ(w->CupIcon.Get()->GetNode().ActiveSelf(), c.cup) << c.rank;
            // The count of championships is shown to a champion alone, although championTotal is
            // passed for each rank in the table.
            EXPECT_EQ(w->CountContainer.Get()->ActiveSelf(), c.rank == 1) << c.rank;
            // The number of entrants comes from the first entry of roundList, 64.
            EXPECT_NE(TextOf(w->Content).find("(64人参赛)"), std::string::npos);
            EXPECT_NE(TextOf(w->Content).find(std::string("<color=#c66a00>") + c.word), std::string::npos);
            // The title carries the place word just where no cup is shown.
            if (!c.cup) {
                EXPECT_EQ(TextOf(w->TitleText), c.word);
            }
        } else {
            EXPECT_EQ(TextOf(w->RankText), std::to_string(c.rank));
            EXPECT_EQ(TextOf(w->Nickname), "雀神");
            EXPECT_EQ(TextOf(w->MatchName), "周赛");
        }
        // The old window has to be gone before the next case, or WindowOf could return the sheet
        // of the previous rank.
        UIWindowController::ClearWindow();
        RunFrames(10);
    }
}

TEST_F(UICompetitionRankAwardWindowTest, TheLaterOfTwoMatchingBandsGivesPrizesAndShare) {
    // Rank 7 lies in both 2 to 8 and 6 to 10. The later band wins, so the prize is 100 and not
    // 300. With a limit of 3 certificates, rank 7 also gets the normal sheet, which the replay
    // check below relies on.
    Config(3, 10);
    auto* w = Open(R"({"matchRank": 7})");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->ItemsContainer.Get()->ActiveSelf());
    auto shown = w->ItemList.Get()->GetData();
    ASSERT_TRUE(shown);
    EXPECT_EQ(JsonUtil::GetInt(shown->At(0), "amount"), 100);
    auto entry = w->ShareEntry();
    // Comparing the serialized text pins the key order and the number format as well as the
    // values. playerCount is again the first round's 64, and awards holds the one band that was
    // chosen.
    EXPECT_EQ(JsonLite::SerializeObject(Value(entry)),
              R"({"title":"周赛","matchRank":7,"game":"xlmj","startTime":1700000000000,"playerCount":64,)"
              R"("levelTag":2,"awards":[{"key":"gold","amount":100}]})");
    w->OnClickShare();
    EXPECT_EQ(shownWindows.back(), "ShareTemplateWindow");

    // The first click hides the sheet so the table can be seen, and the second brings it back.
    // Along the way the ranking window is hidden as well.
    w->OnClickReplay();
    EXPECT_FALSE(w->NormalContainer.Get()->ActiveSelf());
    w->OnClickReplay();
    EXPECT_TRUE(w->NormalContainer.Get()->ActiveSelf()) << "replay twice returns to the sheet";
    EXPECT_NE(std::find(hiddenWindows.begin(), hiddenWindows.end(), "CompetitionRankWindow"),
              hiddenWindows.end());
}

TEST_F(UICompetitionRankAwardWindowTest, AMissingOrUnreadableRankClosesTheWindowWithALog) {
    Config(8, 10);
    CaptureLog();
    // The inputs are a missing rank, zero, a number given as text, a negative one and an array in
    // place of an object. The text "1" must not be converted, or it would read as first place.
    for (const char* data : {R"({"championTotal": 5})", R"({"matchRank": 0})", R"({"matchRank": "1"})",
                             R"({"matchRank": -1})", "[]"}) {
        // Cleared per case, so that a message from an earlier input cannot satisfy the check for
        // this one.
        logLines.clear();
        auto* w = Open(data);
        // The window may be gone already or still waiting to close. If it is still there, it must
        // not show any place word in the meantime.
        if (w) {
            EXPECT_TRUE(w->PlaceWord().empty()) << data << " crowned " << w->PlaceWord();
        }
        // The closing need not be immediate, so a second is allowed before the window has to be
        // gone.
        RunFor(1);
        EXPECT_EQ(WindowOf<UICompetitionRankAwardWindow>(), nullptr) << data;
        EXPECT_NE(Logs().find("no final rank"), std::string::npos) << data;
        UIWindowController::ClearWindow();
        RunFrames(10);
    }
}

}  // namespace
}  // namespace dova
