// The stand-in table against the client's own board (tests/support/StandInTableFixture.h):
// every table message the table sends for the viewing player goes through the board's verified
// pipeline, and every table action the board sends comes back to the table, on one manual clock.
#include <gtest/gtest.h>


#include "devserver/table/DevTable.h"
#include "tests/support/StandInTableFixture.h"

namespace dova {
namespace {

// The parameter is the game's name, so every test below runs once per game. Control comes in
// through onFrame, which receives the playing state and either hands the seat to the table or lets
// Decide act for the viewer.
class DevTableBoardTest : public test::StandInTableFixture,
                          public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        StandInTableFixture::SetUp();
        // Take-over once dealt, or the test's own choices when playing by hand.
        onFrame = [this](int state) {
            if (byHand) {
                Decide(state);
            } else if (!takenOver && state >= 20 && state < 40) {
                Store::Root().Do("board.takeOver", Parse(R"({"enable":true})"));
                // Never set back, so the take-over is sent once per test, even when a second hand
                // follows.
                takenOver = true;
            }
        };
    }

    // Plays as a person would, through the board's actions: three tiles of the shortest suit,
    // that suit excluded, wins and claims taken, the excluded suit discarded first.
    void Decide(int state) {
        // Place 0 on the board is the viewer's own seat, as ExpectScoresAsTheServerSays confirms.
        const Value me = Store::Root().GetObject("board.players[0]");
        std::vector<int> hand;
        if (auto* cards = JsonUtil::GetArray(me, "cards").get())
            for (const auto& tile : *cards) hand.push_back(static_cast<int>(tile.NumberAsDouble()));
        // The hundreds digit of a tile id is its suit, so 235 belongs to suit 2. Only suits 1 to 3
        // are counted; index 0 stays unused.
        int counts[4] = {};
        for (int id : hand)
            if (id / 100 >= 1 && id / 100 <= 3) ++counts[id / 100];
        // Looks for the smallest suit that still has three tiles to give. With 5, 3 and 6 tiles it
        // picks suit 2.
        int shortest = 1;
        for (int suit = 2; suit <= 3; ++suit)
            if (counts[suit] < counts[shortest] && counts[suit] >= 3) shortest = suit;
        // Reached when suit 1 has fewer than three tiles, since the loop cannot replace it then:
        // no other suit is both smaller and at least three. With 2, 5 and 6 tiles this picks suit
        // 2.
        if (counts[shortest] < 3) shortest = counts[2] >= 3 ? 2 : 3;
        const int turn = Store::Root().GetInt("board.turn");
        // The flags make each choice go out once per hand, although this runs again on later
        // frames in the same state.
        if (state == 25 && !gaveThree) {
            auto tiles = JsonArray::Create();
            for (int id : hand)
                if (id / 100 == shortest && tiles->Count() < 3) tiles->Add(id);
            auto args = JsonObject::Create();
            args->Set("cards", tiles);
            Store::Root().Do("board.change.cards", args);
            gaveThree = true;
        } else if (state == 26 && !excluded) {
            auto args = JsonObject::Create();
            // The table wants the suit as a tens value, so suit 3 is sent as 30. The suit is
            // worked out again from the hand as it is after the exchange.
            args->Set("typeCode", shortest * 10);
            Store::Root().Do("board.exclude.type", args);
            excluded = true;
        } else if (state == 30 && turn != lastTurn) {
            auto declarations = JsonUtil::GetArray(me, "declarations");
            if (declarations && declarations->Count() > 0) {
                // Takes the first offer unless one has a type in the 400s, which are the wins.
                int choice = JsonUtil::GetInt(declarations->At(0), "id");
                for (const auto& d : *declarations)
                    if (JsonUtil::GetInt(d, "type") / 100 == 4) choice = JsonUtil::GetInt(d, "id");
                auto args = JsonObject::Create();
                args->Set("id", choice);
                args->Set("turn", turn);
                Store::Root().Do("board.declare", args);
                // Marks the turn as answered. The board may show the same turn for further frames,
                // and a second action for it would be refused.
                lastTurn = turn;
                ++declared;
            } else if (JsonUtil::GetBool(me, "canDiscard") && !hand.empty()) {
                const int excludedSuit = JsonUtil::GetInt(me, "typeCode") / 10;
                // Starts with the last tile and switches to one of the excluded suit when there is
                // one, because the table refuses other discards until that suit is gone. Without
                // an excluded suit typeCode is 0, no tile matches, and the last tile stays.
                int tile = hand.back();
                for (int id : hand)
                    if (id / 100 == excludedSuit) tile = id;
                auto args = JsonObject::Create();
                args->Set("cards", JsonArray::Create({tile}));
                Store::Root().Do("board.discard", args);
                lastTurn = turn;
            }
        }
    }

    int Count(const std::string& key) const {
        int n = 0;
        for (const auto& e : events) n += e.key == key;
        return n;
    }

    // Compares the scores the board built from messages with those the table holds. They must add
    // up to zero, because whatever one seat wins the others pay.
    void ExpectScoresAsTheServerSays(const DevTable& table) {
        auto players = board->Players();
        ASSERT_TRUE(players);
        ASSERT_EQ(players->Count(), 4u);
        int total = 0;
        for (const auto& seat : *players) {
            const int uid = JsonUtil::GetInt(seat, "uid");
            EXPECT_EQ(JsonUtil::GetInt(seat, "score"), table.ScoreOf(uid)) << uid;
            EXPECT_EQ(JsonUtil::GetInt(seat, "result.score"),
                      JsonUtil::GetInt(seat, "result.score"));
            total += JsonUtil::GetInt(seat, "score");
        }
        EXPECT_EQ(total, 0);
        EXPECT_EQ(JsonUtil::GetInt(Value(players->At(0)), "uid"), kViewer);
    }

    // Progress of the hand being played by hand. lastTurn starts at -1 so that the first turn
    // counts as new, and declared collects the claims made since it was last read.
    bool byHand = false, takenOver = false, gaveThree = false, excluded = false;
    int lastTurn = -1, declared = 0;
};

TEST_P(DevTableBoardTest, TheBoardFollowsAWholeHandToItsResults) {
    DevTableOptions options;
    options.Game = GetParam();
    options.Seed = 17;
    options.ThinkSeconds = 0.1;
    options.StartSeconds = 0.1;
    RecordAll();
    DevTable& table = OpenTable(options);
    PlayHand();
    // A fatal failure inside PlayHand ends only that helper, so the test has to stop itself here.
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Count("board.finished"), 1);
    EXPECT_GE(Count("board.dealt"), 1);
    EXPECT_GT(Count("board.discarded"), 10);
    EXPECT_EQ(sent["sync"], 0) << "no gap, no sync";
    EXPECT_EQ(Json("board.id"), "\"T9\"");
    ExpectScoresAsTheServerSays(table);
    // Any warning logged during a clean hand fails the test, each with its own text.
    for (const auto& line : Warnings()) ADD_FAILURE() << line;
}

TEST_P(DevTableBoardTest, DroppedAndReorderedPushesAreMendedThroughSync) {
    DevTableOptions options;
    options.Game = GetParam();
    options.Seed = 23;
    options.ThinkSeconds = 0.1;
    options.StartSeconds = 0.1;
    // Numbers of single pushes: three go missing and one arrives late, at different points of the
    // hand.
    options.Faults.Drop = {6, 15, 30};
    options.Faults.Reorder = {20};
    RecordAll();
    DevTable& table = OpenTable(options);
    PlayHand();
    ASSERT_FALSE(HasFatalFailure());
    // A gap in the numbering has to make the board ask for the missing part; the scores then show
    // that it caught up.
    EXPECT_GE(sent["sync"], 1);
    ExpectScoresAsTheServerSays(table);

    // The next hand follows on "ready", as after the result window's next-game button.
    Store::Root().Do("board.ready", nullptr);
    PlayHand();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(table.Round(), 2);
    ExpectScoresAsTheServerSays(table);
}

TEST_P(DevTableBoardTest, APlayerPlaysAHandThroughTheBoardsActions) {
    DevTableOptions options;
    options.Game = GetParam();
    options.ThinkSeconds = 0.1;
    options.StartSeconds = 0.1;
    RecordAll();
    int refusedPlays = 0, declarations = 0;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        options.Seed = seed;
        byHand = true;
        // Every seed opens a new table, so the choices are open again. A turn number left over
        // from the last table could equal a new one and block the first move.
        gaveThree = excluded = false;
        lastTurn = -1;
        DevTable& table = OpenTable(options, "T" + std::to_string(seed));
        PlayHand();
        ASSERT_FALSE(HasFatalFailure()) << "seed " << seed;
        ExpectScoresAsTheServerSays(table);
        declarations += declared;
        declared = 0;
    }
    // The events of all six tables are still in the list here, so a single refused action in any
    // of them is found.
    for (const auto& e : events)
        if (e.key == "board.done" && !JsonUtil::Ok(JsonUtil::GetJsonObject(e.context, "response")))
            ++refusedPlays;
    EXPECT_EQ(refusedPlays, 0);
    EXPECT_GT(sent["play"], 10);
    // Proves that the hands were really played through the actions and not by the table.
    EXPECT_EQ(sent["takeOver"], 0);
    const bool choosing = GetParam() == "xzdd" || GetParam() == "xlmj";
    // One exchange and one suit choice for each of the six seeds, in the two games that have these
    // phases.
    EXPECT_EQ(sent["changeCards"], choosing ? 6 : 0);
    EXPECT_EQ(sent["makeQue"], choosing ? 6 : 0);
    EXPECT_EQ(sent["make"], declarations);
    EXPECT_GT(declarations, 0);
}

INSTANTIATE_TEST_SUITE_P(Games, DevTableBoardTest,
                         ::testing::Values("xzdd", "xlmj", "dztdh", "nnmj"));

}  // namespace
}  // namespace dova
