// The table controller in the table scene: a live round against the stand-in, then the same
// round replayed from its table messages at x2 with a pause and a jump; and the result-window
// guard and the time scale on leaving.
#include "table/GameTableController.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/runtime/FrameLoop.h"
#include "rules/Rule.h"
#include "tests/support/TableSceneFixture.h"

namespace dova {
namespace {

// The animated and announced table events, as the controller and the overlay receive them.
const char* const kRecorded[] = {"board.inited",   "board.dealt",         "board.drawn",
                                 "board.discarded", "board.declared",     "board.changing",
                                 "board.selected.excluding", "board.partialFinished",
                                 "board.finished", "board.show.excluding"};

std::string Join(const std::vector<std::string>& keys) {
    std::string text;
    for (const auto& k : keys) text += k.substr(6) + " ";
    return text;
}

class GameTableControllerTest : public test::TableSceneFixture {
protected:
    void SetUp() override {
        TableSceneFixture::SetUp();
        for (const char* key : kRecorded)
            Store::Root().Register(&recorded, key, [this, key](Store*, ObserverCallbackEventArgs&) {
                recorded.push_back(key);
            }, -1000);  // after every table observer has finished
        onFrame = [this](int state) {
            if (!takenOver && state >= 20 && state < 40 && !Store::Root().GetBool("board.isReplay")) {
                Store::Root().Do("board.takeOver", Value(Parse(R"({"enable":true})")));
                takenOver = true;
            }
        };
    }
    void TearDown() override {
        Store::Root().Unregister(&recorded);
        TableSceneFixture::TearDown();
    }
    DevTableOptions Options() const {
        DevTableOptions options;
        options.Game = "xzdd";
        options.Seed = 11;
        options.ThinkSeconds = 0.02;
        options.StartSeconds = 0.1;
        options.TurnSeconds = 0.3;
        options.ClaimSeconds = 0.3;
        options.ChooseSeconds = 0.3;
        return options;
    }
    /// Frames of the replay alone (the stand-in table is gone).
    bool PlayUntilReplay(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            RunFrames(1);
            if (done()) return true;
        }
        return false;
    }
    std::vector<std::string> recorded;
    bool takenOver = false;
};

TEST_F(GameTableControllerTest, ARecordedRoundReplaysAtX2WithAPauseAndAJumpAsItWasLive) {
    LoadTable();
    OpenTable(Options());
    PlayHand();
    ASSERT_FALSE(HasFatalFailure());
    RunFor(12);  // the finish's own waits
    const std::vector<std::string> live = recorded;
    ASSERT_GT(live.size(), 20u);
    ASSERT_EQ(live.back(), "board.finished");
    auto messages = JsonArray::Create();
    for (const dova::Step& step : board->Steps())
        if (step.Type == StepType::Updated) messages->Add(Value(JsonUtil::Copy(step.Message)));

    // The replay opens a new table scene, paced by its clock.
    recorded.clear();
    table.reset();
    board->Replay(messages, kViewer);
    LoadTable();
    controller->SetReplaySpeed(ReplaySpeed::x2);
    EXPECT_DOUBLE_EQ(Loop().TimeScale(), 2);
    ASSERT_TRUE(PlayUntilReplay([&] { return recorded.size() >= 8; }, 3000));

    controller->Pause();
    RunFor(3);
    const std::size_t held = recorded.size();
    RunFor(10);
    EXPECT_EQ(recorded.size(), held) << "a paused replay raises nothing further";
    EXPECT_TRUE(controller->IsBeginWaiting());
    controller->ToNext();
    RunFor(6);
    EXPECT_GT(recorded.size(), held) << "one step goes on";
    controller->Play();
    ASSERT_TRUE(PlayUntilReplay([&] { return recorded.size() >= held + 6; }, 3000));
    // From the exchange on (the scene's first-frame refresh repeats the opening differently
    // when the scene comes before or after the table) the events are the live round's.
    auto from = [](const std::vector<std::string>& keys, const char* key) {
        return std::find(keys.begin(), keys.end(), key);
    };
    const std::vector<std::string> snapshot = recorded;
    const std::vector<std::string> beforeJump(from(snapshot, "board.changing"), snapshot.end());
    const std::vector<std::string> liveRound(from(live, "board.changing"), live.end());
    ASSERT_GT(beforeJump.size(), 4u);
    ASSERT_LE(beforeJump.size(), liveRound.size());
    EXPECT_TRUE(std::equal(beforeJump.begin(), beforeJump.end(), liveRound.begin()))
        << "the replay's events before the jump are the live round's\nlive: " << Join(live)
        << "\nreplay: " << Join(recorded);

    // A jump ahead rebuilds the table and plays on to the end as the live round did.
    const int target = Store::Root().GetInt("board.stepIndex") + 6;
    ASSERT_LT(target, static_cast<int>(messages->Count()));
    recorded.clear();
    controller->Jump(target);
    ASSERT_TRUE(PlayUntilReplay([&] { return !recorded.empty() && recorded.back() == "board.finished"; },
                                20000));
    // The jump rebuilds the table ("board.inited"); from there the animated events follow the
    // live round's to its end.
    auto inited = std::find(recorded.begin(), recorded.end(), "board.inited");
    ASSERT_NE(inited, recorded.end());
    const std::vector<std::string> after(inited + 1, recorded.end());
    ASSERT_GT(after.size(), 10u);
    ASSERT_LE(after.size(), live.size());
    EXPECT_TRUE(std::equal(after.begin(), after.end(), live.end() - static_cast<long>(after.size())))
        << "after the jump the events follow the live round's to its end\nlive: " << Join(live)
        << "\nreplay: " << Join(recorded);
    EXPECT_DOUBLE_EQ(Loop().TimeScale(), 2) << "a jump leaves the speed";

    // Leaving the table mid-replay puts the time scale back.
    controller->SetReplaySpeed(ReplaySpeed::half);
    EXPECT_DOUBLE_EQ(Loop().TimeScale(), 0.5);
    world.reset();
    EXPECT_DOUBLE_EQ(Loop().TimeScale(), 1);
}

TEST_F(GameTableControllerTest, RoomsWithoutAResultWindowLogOneLineAndKeepTheTable) {
    LoadTable();
    CaptureLog();
    struct Case {
        int roomType;
        const char* line;
    };
    for (const Case& c : {Case{1, "Room type Error:Private"}, Case{3, "Room type Error:Practive"},
                          Case{2, "No result window GoldResultWindow_nnmj; the table stays"}}) {
        Store::Root().Set("board.config",
                          Parse(R"({"game":"nnmj","roomType":)" + std::to_string(c.roomType) + "}"));
        logLines.clear();
        GameTableController::ShowResultWindow(JsonObject::Create());
        ASSERT_EQ(logLines.size(), 1u) << c.roomType;
        EXPECT_EQ(logLines[0].Text, c.line);
        EXPECT_EQ(UIWindowController::WindowCount(), 0);
    }
    // The name by room kind, for the windows that will exist.
    Store::Root().Set("board.config", Parse(R"({"game":"xzdd","roomType":5})"));
    EXPECT_EQ(GameTableController::ResultWindowName(), "HuntResultWindow_xzdd");
    Store::Root().Set("board.config", Parse(R"({"game":"xzdd","roomType":4})"));
    EXPECT_EQ(GameTableController::ResultWindowName(), "CompetitionResultWindow_xzdd");
}

TEST(GameTableDeclaredWait, ClaimsAndWinsHoldTheTableByTheirKinds) {
    struct Case {
        const char* entries;
        const char* game;
        double wait;
    };
    const Case cases[] = {
        {R"([{"index":1,"meld":{"type":201,"originIndex":0}}])", "xzdd", 1},
        {R"([{"index":0,"meld":{"type":403,"originIndex":0,"types":[515]}}])", "xzdd", 2.7},
        {R"([{"index":0,"meld":{"type":403,"originIndex":0,"types":[501]}}])", "xzdd", 3},
        {R"([{"index":2,"meld":{"type":401,"originIndex":1,"types":[]}}])", "xzdd", 2.5},
        {R"([{"index":2,"meld":{"type":401,"originIndex":1,"types":[515]}}])", "xzdd", 1},
        {R"([{"index":2,"meld":{"type":401,"originIndex":1,"types":[515]}}])", "dztdh", 2.5},
        {R"([{"index":2,"meld":{"type":407,"originIndex":1,"types":[515,503]}}])", "xzdd", 4.6},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(GameTableController::DeclaredWait(JsonLite::DeserializeObject(c.entries), c.game),
                         c.wait)
            << c.entries << " " << c.game;
}

TEST_F(GameTableControllerTest, TheRuleFollowsTheGameTypeAndTheCameraFitsNarrowScreens) {
    Store::Root().Set("board.config", Parse(R"({"game":"xlmj","roomType":2})"));
    GameTableController::ClearRule();
    const Rule* first = &GameTableController::MahjongRule();
    EXPECT_EQ(first, &GameTableController::MahjongRule()) << "one rule object per table";
    EXPECT_FLOAT_EQ(GameTableController::FitFieldOfView(21.3f, {1334, 750}, 2436, 1125), 21.3f);
    EXPECT_NEAR(GameTableController::FitFieldOfView(21.3f, {1334, 750}, 1024, 768), 28.41f, 0.01f);
}
}  // namespace
}  // namespace dova

namespace dova {
namespace {

class SubmitOutCardTest : public test::TableSceneFixture {
protected:
    void SetUp() override {
        TableSceneFixture::SetUp();
        Store::Root().Set("board.config", Parse(R"({"game":"xzdd","roomType":2})"));
        LoadTable();
        RunFrames(2);
        Store::Root().Register(this, "board.discard", [this](Store*, ObserverCallbackEventArgs& e) {
            discards.push_back(JsonLite::SerializeObject(JsonUtil::GetObject(e.Context, "cards")));
        }, 100);
    }
    void Hand(const std::string& cards) {
        Store::Root().Set("board.players", Value(JsonLite::DeserializeObject(
                                               R"([{"uid":103,"canDiscard":true,"cards":)" + cards +
                                               "}]")));
        Store::Root().Set("board.state", 30);
        Me()->ClearHandContainer();
        Me()->UpdateHandContainer(Store::Root().GetObject("board.players[0]"), 0, false, false);
    }
    std::vector<std::string> discards;
};

TEST_F(SubmitOutCardTest, TheExcludedSuitGoesFirstAndOutOfTurnOrOutOfStepNothingIsSent) {
    // Fourteen tiles, two of them bamboo (3xx), bamboo excluded: a dots tile (2xx) asks for the
    // last bamboo tile in hand order.
    const std::string full = "[111,112,113,121,122,123,211,212,213,221,222,311,321,151]";
    Hand(full);
    GameTableController::MahjongRule().ExcludeType = CardType::Bamboo;
    ASSERT_EQ(Me()->Mahjongs().size(), 14u);
    ASSERT_TRUE(Me()->IsFull());
    std::string lastBamboo;
    for (MahjongView* tile : Me()->Mahjongs())
        if (tile->Data()->Type() == CardType::Bamboo)
            lastBamboo = "[" + std::to_string(tile->Data()->Id()) + "]";
    EXPECT_FALSE(lastBamboo.empty());
    controller->SubmitOutCard(Card::Create(211));
    ASSERT_EQ(discards.size(), 1u);
    EXPECT_EQ(discards[0], lastBamboo);
    // A bamboo tile itself goes as touched.
    Hand(full);
    controller->SubmitOutCard(Card::Create(311));
    ASSERT_EQ(discards.size(), 2u);
    EXPECT_EQ(discards[1], "[311]");

    // Thirteen tiles: out of turn, nothing.
    GameTableController::MahjongRule().ExcludeType = CardType::Unknown;
    Hand("[111,112,113,121,122,123,211,212,213,221,222,311,321]");
    controller->SubmitOutCard(Card::Create(111));
    EXPECT_EQ(discards.size(), 2u);

    // The view out of step with the board: the hand is rebuilt, nothing is sent.
    Store::Root().Set("board.players[0].cards",
                      Value(JsonLite::DeserializeObject(full)));
    controller->SubmitOutCard(Card::Create(111));
    EXPECT_EQ(discards.size(), 2u);
    EXPECT_EQ(Me()->Mahjongs().size(), 14u) << "the hand is rebuilt from the board";
    controller->SubmitOutCard(Card::Create(111));
    EXPECT_EQ(discards.size(), 3u) << "once in step, the touch goes";
}

}  // namespace
}  // namespace dova
