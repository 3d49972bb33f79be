/*
 * Plays complete hands on a DevTable without a server or a board, driven by a manual clock. A
 * Recorder stands in for the connection: it stores each push and checks the offered claims against
 * the table at that very moment. PlayHand moves the clock from one due time to the next until the
 * hand is over, comparing the tiles with the full deck on the way. The tests then read the
 * recorded pushes, the return codes of Act and the table's state, first for the wall alone, then
 * for whole hands, faults, refusals and room settings.
 */
#include "devserver/table/DevTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/JsonUtil.h"
#include "devserver/table/DevWall.h"
#include "json/JsonLite.h"
#include "rules/Card.h"
#include "rules/RuleUtil.h"

namespace dova {
namespace {

// Gives an empty list when the value is not an array, so a missing member fails a size or content
// check instead of crashing.
std::vector<int> IntsOf(const Value& value) {
    std::vector<int> out;
    if (auto* array = value.ArrayPtr())
        for (const auto& item : *array) out.push_back(static_cast<int>(item.NumberAsDouble()));
    return out;
}

// A code is the tile id without its last digit, so the copies of one tile share it: 110 has the
// code 11.
int CountCode(const std::vector<int>& tiles, int code) {
    return static_cast<int>(
        std::count_if(tiles.begin(), tiles.end(), [code](int id) { return id / 10 == code; }));
}

// A win test written apart from the table's rule objects: the standard shape with the game's
// wild, seven pairs where the game allows it, thirteen orphans in Nanning, and no tile of the
// excluded suit.
bool PlainWin(const std::string& game, std::vector<int> hand, int excludedTypeCode) {
    // Melds leave the hand in threes, so a complete hand holds 14, 11, 8, 5 or 2 tiles, and each
    // of these leaves 2 when divided by 3.
    if (hand.size() % 3 != 2) return false;
    // The excluded suit comes as a tens value: 30 rules out all ids from 300 to 399, and 0 means
    // that nothing is excluded.
    if (excludedTypeCode != 0)
        for (int id : hand)
            if (id / 100 == excludedTypeCode / 10) return false;
    std::map<int, int> counts;
    for (int id : hand) ++counts[id / 10];
    // Holding all four tiles of code 45, the wild of dztdh, does not count as a win here, whatever
    // the other tiles are.
    if (game == "dztdh" && counts[45] == 4) return false;
    // Counts tiles by code and asks for even numbers, so four alike pass as two pairs. A hand with
    // melds has fewer than 14 tiles and cannot qualify.
    const bool pairs = hand.size() == 14 && std::all_of(counts.begin(), counts.end(),
                                                        [](auto& c) { return c.second % 2 == 0; });
    if (pairs && (game == "xzdd" || game == "nnmj")) return true;
    if (game == "nnmj" && hand.size() == 14) {
        static const int kOrphans[] = {11, 19, 21, 29, 31, 39, 41, 42, 43, 44, 45, 46, 47};
        // Thirteen different codes in fourteen tiles mean that exactly one is doubled, and the
        // loop makes sure that they are the thirteen listed.
        bool all = counts.size() == 13;
        for (int code : kOrphans) all = all && counts.count(code);
        if (all) return true;
    }
    CardList cards;
    for (int id : hand) cards.push_back(Card::Create(id));
    // The second argument is the code of the wild tile, and 0 stands for a game without one.
    return RuleUtil::CanWin(cards, game == "dztdh" ? 45 : 0);
}

// Records every push and checks, at the moment it is sent, that each offered claim is legal.
class Recorder : public DevTablePusher {
public:
    struct Sent {
        int Uid;
        std::string Route;
        JsonObjectPtr Body;
    };
    // Set by PlayHand. While it is null, pushes are stored but not checked, which is what the
    // tests without a whole hand rely on.
    DevTable* Table = nullptr;
    std::vector<Sent> Pushes;
    // Findings are collected as text rather than reported here, so that the test can show the
    // first one with its seed's hand.
    std::vector<std::string> Illegal;
    // Number of claims examined; a test asks for more than zero, or the legality check would have
    // proved nothing.
    int Offers = 0;

    // The check has to happen now, because hand and pending discard change with the next step and
    // a later look would judge the claim against the wrong tiles.
    void Push(int uid, const std::string& route, const JsonObjectPtr& body) override {
        Pushes.push_back({uid, route, body});
        if (Table) Check(uid, body);
    }

    // Keeps the order in which the pushes were sent, which the numbering checks depend on.
    std::vector<Sent> Of(int uid) const {
        std::vector<Sent> out;
        for (const auto& p : Pushes)
            if (p.Uid == uid) out.push_back(p);
        return out;
    }

private:
    void Check(int uid, const JsonObjectPtr& body) {
        auto* decisions = body->Get("decisions").ArrayPtr();
        if (!decisions) return;
        const auto& game = Table->Options().Game;
        const auto hand = Table->HandOf(uid);
        const int que = Table->ExcludedOf(uid);
        for (const auto& item : *decisions) {
            ++Offers;
            const int type = JsonUtil::GetInt(item, "type");
            const int card = JsonUtil::GetInt(item, "card");
            // 0 means that no discard is open, so the offers below either need this tile or need
            // it to be absent.
            const int pending = Table->PendingDiscard();
            auto withCard = hand;
            withCard.push_back(card);
            bool legal = JsonUtil::GetInt(item, "uid") == uid;
            switch (type) {
                // Win on another player's discard: the hand holds one tile too few by itself and
                // is tested with the discard added, for example 13 + 1 = 14.
                case 401:
                    legal = legal && card == pending && PlainWin(game, withCard, que);
                    break;
                // Win on a tile drawn by the player: it is already in the hand, so the hand is
                // tested as it stands and must contain that tile once.
                case 402:
                    legal = legal && pending == 0 && PlainWin(game, hand, que) &&
                            std::count(hand.begin(), hand.end(), card) == 1;
                    break;
                // Claiming a discard for three alike needs two of the same code in hand.
                case 201:
                    legal = legal && card == pending && CountCode(hand, card / 10) >= 2;
                    break;
                // Claiming a discard for four alike needs the other three in hand.
                case 302:
                    legal = legal && card == pending && CountCode(hand, card / 10) >= 3;
                    break;
                // Four alike from the player's own hand, possible only while no discard is open.
                case 301:
                    legal = legal && pending == 0 && CountCode(hand, card / 10) == 4;
                    break;
                // Only the single tile in hand is checked for this type, not the meld it would
                // join.
                case 303:
                    legal =
                        legal && pending == 0 && std::count(hand.begin(), hand.end(), card) == 1;
                    break;
                // A type not listed above counts as illegal, so a new kind of claim has to be
                // added here first.
                default:
                    legal = false;
            }
            // These sets may not use the excluded suit or the wild of dztdh. With 30 excluded,
            // card 352 is refused because 352 / 100 equals 30 / 10.
            if (type == 201 || type == 302 || type == 301)
                legal = legal && (que == 0 || card / 100 != que / 10) &&
                        !(game == "dztdh" && card / 10 == 45);
            if (!legal)
                Illegal.push_back(game + " uid " + std::to_string(uid) + " type " +
                                  std::to_string(type) + " card " + std::to_string(card));
        }
    }
};

// Short waits on the manual clock; StartSeconds of 0.5 is why tests can reach the deal with
// Advance(0.5).
DevTableOptions Fast(const std::string& game, std::uint64_t seed) {
    DevTableOptions options;
    options.Game = game;
    options.Seed = seed;
    options.ThinkSeconds = 0.5;
    options.StartSeconds = 0.5;
    return options;
}

// Seats four people, lets the table play for all of them, and runs the manual clock until the
// hand ends; checks that no tile is lost or doubled on the way.
void PlayHand(DevTable& table, Recorder& recorder, double& now) {
    // Turns on the claim check, which needs the table to look into the hands.
    recorder.Table = &table;
    const auto deck = DevWall::Deck(table.Options().Game);
    bool takenOver = false;
    // Compared with the count before, not with zero, so the same helper can play a second or third
    // hand at one table.
    const int before = table.HandsPlayed();
    // The limit ends a hand that never finishes; the last assertion then fails instead of the test
    // hanging.
    for (int step = 0; step < 20000 && table.HandsPlayed() == before; ++step) {
        auto due = table.NextDue();
        ASSERT_TRUE(due.has_value()) << "the table stopped in state " << table.State();
        // A due time may already have passed, and the clock must not run backwards.
        now = std::max(now, *due);
        table.Advance(now);
        // Only from the deal on, because a take-over without a running hand is refused with 404.
        // After that the table decides for the people too.
        if (!takenOver && table.State() >= DevTable::kDealing) {
            for (int uid : table.People())
                ASSERT_TRUE(JsonUtil::Ok(table.Act(uid, "takeOver", nullptr)));
            takenOver = true;
        }
        if (table.State() >= DevTable::kDealing && table.State() < DevTable::kOver) {
            // All tiles together, wherever they lie, must be the deck again after each step.
            // Sorting makes the comparison independent of where they were, and set_difference
            // needs it as well.
            auto tiles = table.AllTiles();
            std::sort(tiles.begin(), tiles.end());
            if (tiles != deck) {
                std::vector<int> extra, missing;
                std::set_difference(tiles.begin(), tiles.end(), deck.begin(), deck.end(),
                                    std::back_inserter(extra));
                std::set_difference(deck.begin(), deck.end(), tiles.begin(), tiles.end(),
                                    std::back_inserter(missing));
                // A tile that turned into a copy of another shows up twice, such as " +110 -120":
                // 110 is there once too often and 120 is gone.
                std::string text;
                for (int id : extra) text += " +" + std::to_string(id);
                for (int id : missing) text += " -" + std::to_string(id);
                FAIL() << table.Options().Game << " tiles lost or doubled at step " << step << ":"
                       << text;
            }
        }
    }
    // Catches the way out through the step limit, where no hand was completed.
    ASSERT_EQ(table.HandsPlayed(), before + 1);
}

void SeatFour(DevTable& table) {
    for (int uid = 1; uid <= 4; ++uid) ASSERT_TRUE(table.Seat(uid, nullptr));
}

TEST(DevWallTest, EveryGameDealsItsWholeSetOnceOverManySeeds) {
    const std::pair<const char*, std::size_t> kSets[] = {
        {"xzdd", 108}, {"xlmj", 108}, {"dztdh", 120}, {"nnmj", 136}};
    for (auto [game, size] : kSets) {
        const auto deck = DevWall::Deck(game);
        ASSERT_EQ(deck.size(), size) << game;
        // A set drops duplicates, so the same size means that no id occurs twice.
        EXPECT_EQ(std::set<int>(deck.begin(), deck.end()).size(), size) << game;
        for (int id : deck) EXPECT_NO_THROW(Card{id}) << id;
        for (std::uint64_t seed = 1; seed <= 300; ++seed) {
            auto wall = DevWall::Shuffle(game, seed);
            std::string why;
            ASSERT_TRUE(DevWall::IsLegal(game, wall, &why)) << game << " seed " << seed << why;
        }
        // Different seeds give different walls, and one seed gives the same wall again, which the
        // tests with fixed seeds depend on.
        EXPECT_NE(DevWall::Shuffle(game, 1), DevWall::Shuffle(game, 2));
        EXPECT_EQ(DevWall::Shuffle(game, 7), DevWall::Shuffle(game, 7));
    }
    auto tdh = DevWall::Deck("dztdh");
    // 8 + 4 = 12 is the difference between the 120 tiles of dztdh and the 108 of xzdd.
    EXPECT_EQ(std::count_if(tdh.begin(), tdh.end(), DevWall::IsBonus), 8);
    EXPECT_EQ(CountCode(tdh, 45), 4);
}

TEST(DevWallTest, IllegalWallsAreRefusedWithTheReason) {
    auto wall = DevWall::Deck("xzdd");
    // Doubles one tile and loses another while the length stays right, so only the check for
    // duplicates can catch it.
    wall[5] = wall[6];
    std::string why;
    EXPECT_FALSE(DevWall::IsLegal("xzdd", wall, &why));
    EXPECT_NE(why.find("not once"), std::string::npos);
    EXPECT_FALSE(DevWall::IsLegal("nnmj", DevWall::Deck("xzdd"), &why));
    // Here the tiles are all different but too few for nnmj, and the reason has to give the number
    // found.
    EXPECT_NE(why.find("108"), std::string::npos);
}

class DevTableRounds : public ::testing::TestWithParam<std::string> {};

TEST_P(DevTableRounds, WholeHandsEndWithZeroSumScoresAndOnlyLegalClaims) {
    const std::string game = GetParam();
    int offers = 0;
    int wins = 0;
    int checked = 0;  // drawn XueZhan and XueLiu hands with their ready-hand check
    for (std::uint64_t seed = 1; seed <= 25; ++seed) {
        // Declared before the table, which pushes into it, so that it is destroyed after the
        // table.
        Recorder recorder;
        DevTable table("t" + std::to_string(seed), Fast(game, seed), recorder);
        SeatFour(table);
        double now = 0;
        PlayHand(table, recorder, now);
        if (HasFatalFailure()) return;
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(recorder.Illegal.empty()) << recorder.Illegal.front();
        offers += recorder.Offers;
        auto last = recorder.Of(1).back().Body;
        EXPECT_EQ(JsonUtil::GetInt(Value(last), "controls.playingState"), DevTable::kOver);
        auto* results = last->Get("finished").ObjectPtr()->Get("results").ArrayPtr();
        ASSERT_EQ(results->Count(), 4u);
        int total = 0, change = 0;
        for (const auto& result : *results) {
            // The first score is the change from this hand and the second the running total. Both
            // add up to zero over the four seats, and the total has to match the table.
            auto scores = IntsOf(result.ObjectPtr()->Get("scores"));
            change += scores[0];
            total += scores[1];
            EXPECT_EQ(scores[1], table.ScoreOf(JsonUtil::GetInt(result, "uid")));
            // Final hand plus melds: always thirteen tiles (kongs count three).
            int tiles = 0;
            for (const auto& group : *result.ObjectPtr()->Get("fixedCardGroups").ArrayPtr()) {
                // Type 0 holds the tiles left in hand and counts one by one. Melds count three
                // even when they show four, so 7 tiles, a set of three and a set of four give 7 +
                // 3 + 3 = 13. Groups from 400 up are left out.
                const int type = JsonUtil::GetInt(group, "type");
                const int n = static_cast<int>(IntsOf(group.ObjectPtr()->Get("cards")).size());
                if (type == 0)
                    tiles += n;
                else if (type < 400)
                    tiles += 3;
            }
            EXPECT_EQ(tiles, 13) << game << " seed " << seed;
        }
        EXPECT_EQ(total, 0);
        EXPECT_EQ(change, 0);
        const Value finished(last->Get("finished"));
        if ((game == "xzdd" || game == "xlmj") && JsonUtil::Exists(finished, "checkTingResults")) {
            ++checked;
            int checkSum = 0;
            // The settlement between the seats after the ready-hand check is also a mere transfer,
            // so its scores add up to zero.
            for (const auto& entry : *JsonUtil::GetArray(finished, "checkTingResults"))
                checkSum += JsonUtil::GetInt(entry, "scores[0]");
            EXPECT_EQ(checkSum, 0);
        }
        wins +=
            static_cast<int>(last->Get("finished").ObjectPtr()->Get("winners").ArrayPtr()->Count());
        // One numbering per person across both kinds of push, without gaps.
        for (int uid = 1; uid <= 4; ++uid) {
            // Counts along with the pushes of one person: the first must say last 0 and current 1,
            // the next last 1 and current 2. A client detects a lost push by exactly this chain.
            int expected = 1;
            for (const auto& push : recorder.Of(uid)) {
                auto* entry = push.Body->Get("pushCounts").ArrayPtr()->At(0).ObjectPtr();
                EXPECT_EQ(static_cast<int>(entry->Get("uid").NumberAsDouble()), uid);
                EXPECT_EQ(static_cast<int>(entry->Get("current").NumberAsDouble()), expected);
                EXPECT_EQ(static_cast<int>(entry->Get("last").NumberAsDouble()), expected - 1);
                ++expected;
            }
        }
    }
    // Guards against an empty success: without a single offer, no claim would have been checked.
    EXPECT_GT(offers, 0);
    EXPECT_GT(wins, 0) << "robots never won a hand of " << game;
    if (game == "xlmj") {
        EXPECT_EQ(checked, 25);  // XueLiu always plays to the wall's end
    }
}

INSTANTIATE_TEST_SUITE_P(Games, DevTableRounds, ::testing::Values("xzdd", "xlmj", "dztdh", "nnmj"));

TEST(DevTableTest, XueZhanMessagesFollowTheHandsPhases) {
    Recorder recorder;
    DevTable table("t", Fast("xzdd", 11), recorder);
    SeatFour(table);
    double now = 0;
    PlayHand(table, recorder, now);
    ASSERT_FALSE(HasFatalFailure());
    auto pushes = recorder.Of(1);
    EXPECT_TRUE(JsonUtil::GetBool(Value(pushes.front().Body), "init"));
    std::vector<int> states;
    bool sawHiddenHand = false, sawDeal = false, sawPartial = false;
    for (const auto& push : pushes) {
        const Value body(push.Body);
        const int state = JsonUtil::GetInt(body, "controls.playingState");
        // Many pushes share one state, so only changes are stored and the list shows the order of
        // the phases.
        if (states.empty() || states.back() != state) states.push_back(state);
        if (state == DevTable::kDealing && body.ObjectPtr()->Contains("commons")) {
            sawDeal = true;
            EXPECT_EQ(JsonUtil::GetInt(body, "commons.maxCards"), 108);
            EXPECT_EQ(IntsOf(body.ObjectPtr()->Get("commons").ObjectPtr()->Get("dices")).size(),
                      2u);
            for (const auto& entry : *body.ObjectPtr()->Get("players").ArrayPtr()) {
                auto cards = IntsOf(entry.ObjectPtr()->Get("cards"));
                EXPECT_GE(cards.size(), 13u);
                // The viewer sees how many tiles the others hold but not which, because each id is
                // replaced by 0.
                if (JsonUtil::GetInt(entry, "uid") != 1) {
                    sawHiddenHand = true;
                    EXPECT_TRUE(
                        std::all_of(cards.begin(), cards.end(), [](int t) { return t == 0; }));
                }
            }
        }
        if (JsonUtil::GetInt(body, "finished.type", -1) == 6) sawPartial = true;
    }
    EXPECT_TRUE(sawDeal);
    EXPECT_TRUE(sawHiddenHand);
    const std::vector<int> phases = {10, 20, 25, 26, 30, 40};
    EXPECT_EQ(states, phases);
    // The hand either reported a finish of type 6 on its way or ended with isHuangZhuang set; one
    // of the two has to be seen.
    EXPECT_TRUE(sawPartial ||
                JsonUtil::GetInt(Value(pushes.back().Body), "finished.isHuangZhuang") == 1);
}

TEST(DevTableTest, OneSeedGivesOneHandAndAFixedWallIsDealtAsGiven) {
    Recorder a, b;
    DevTable first("t", Fast("xzdd", 42), a);
    DevTable second("t", Fast("xzdd", 42), b);
    SeatFour(first);
    SeatFour(second);
    // Each table has its own clock, so both start from zero and run through the same times.
    double t1 = 0, t2 = 0;
    PlayHand(first, a, t1);
    PlayHand(second, b, t2);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(first.DealtWall(), second.DealtWall());
    for (int uid = 1; uid <= 4; ++uid) EXPECT_EQ(first.ScoreOf(uid), second.ScoreOf(uid));

    auto options = Fast("nnmj", 3);
    options.Wall = DevWall::Deck("nnmj");  // sorted: the dealer holds the first tiles
    Recorder c;
    DevTable fixed("t", options, c);
    SeatFour(fixed);
    // Just reaches StartSeconds, so the wall is dealt and no further time passes.
    fixed.Advance(0.5);
    EXPECT_EQ(fixed.DealtWall(), DevWall::Deck("nnmj"));
    auto dealer = fixed.HandOf(1);
    // The dealer starts with 14 tiles, one more than the others, and with a sorted wall the first
    // is 110.
    EXPECT_EQ(dealer.size(), 14u);
    EXPECT_EQ(dealer.front(), 110);

    options.Wall[0] = options.Wall[1];  // illegal: a shuffled wall instead
    Recorder d;
    DevTable refused("t", options, d);
    SeatFour(refused);
    refused.Advance(0.5);
    EXPECT_TRUE(DevWall::IsLegal("nnmj", refused.DealtWall()));
}

TEST(DevTableTest, ChosenPushesAreDroppedRepeatedOrReorderedAndSyncMendsThem) {
    auto options = Fast("xzdd", 5);
    // The faults are picked by the number a push carries, and each number here is hit by a
    // different one.
    options.Faults.Drop = {3};
    options.Faults.Repeat = {4};
    options.Faults.Reorder = {5};
    Recorder recorder;
    DevTable table("t", options, recorder);
    ASSERT_TRUE(table.Seat(1, nullptr));
    // The loop variable only counts four chats. With the snapshot as 1 they become pushes 2 to 5.
    for (int uid = 2; uid <= 5; ++uid) table.Act(1, "chat", JsonObject::Create());
    // 1: init; chats 2..5; pushes 3 dropped, 4 twice, 5 after 6.
    table.Act(1, "chat", JsonObject::Create());
    std::vector<int> order;
    for (const auto& push : recorder.Of(1))
        order.push_back(JsonUtil::GetInt(Value(push.Body), "pushCounts[0].current"));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 4, 4, 6, 5}));

    recorder.Pushes.clear();
    auto sync = JsonObject::Create();
    sync->Set("inited", true);
    // Says that everything up to push 2 has arrived, so the table sends 3 to 6 again, in order and
    // once each; the faults do not strike a second time.
    sync->Set("pushCount", 2);
    EXPECT_TRUE(JsonUtil::Ok(table.Act(1, "sync", sync)));
    order.clear();
    for (const auto& push : recorder.Of(1))
        order.push_back(JsonUtil::GetInt(Value(push.Body), "pushCounts[0].current"));
    EXPECT_EQ(order, (std::vector<int>{3, 4, 5, 6}));

    recorder.Pushes.clear();
    // A client that has nothing yet gets one new snapshot instead of the old pushes. It takes the
    // next number, 7, so the numbering goes on and does not start over.
    sync->Set("inited", false);
    EXPECT_TRUE(JsonUtil::Ok(table.Act(1, "sync", sync)));
    ASSERT_EQ(recorder.Pushes.size(), 1u);
    EXPECT_TRUE(JsonUtil::GetBool(Value(recorder.Pushes[0].Body), "init"));
    EXPECT_EQ(JsonUtil::GetInt(Value(recorder.Pushes[0].Body), "pushCounts[0].current"), 7);
}

TEST(DevTableTest, ActionsOutOfPlaceAreRefused) {
    Recorder recorder;
    auto options = Fast("xzdd", 9);
    // Long limits keep the table from choosing for the people while the clock moves on below.
    options.TurnSeconds = 100;
    options.ChooseSeconds = 100;
    DevTable table("t", options, recorder);
    SeatFour(table);
    auto act = [&](int uid, const char* type, JsonObjectPtr action = nullptr) {
        return JsonUtil::GetInt(Value(table.Act(uid, type, action)), "code");
    };
    EXPECT_EQ(act(1, "takeOver"), 404);  // no hand yet
    EXPECT_EQ(act(9, "ready"), 404);     // not seated
    table.Advance(0.5);                  // dealt
    table.Advance(1.0);                  // exchange of three
    ASSERT_EQ(table.State(), DevTable::kExchanging);
    auto que = JsonObject::Create();
    que->Set("typeCode", 10);
    // Right action, wrong phase: the suit can be chosen only after the exchange, so this gives
    // 403.
    EXPECT_EQ(act(1, "makeQue", que), 403);
    auto cards = JsonObject::Create();
    auto hand = table.HandOf(1);
    cards->Set("cards", JsonArray::Create({hand[0], hand[1]}));
    // The phase is right but two tiles are not three, so the content is refused with 400.
    EXPECT_EQ(act(1, "changeCards", cards), 400);
    auto play = JsonObject::Create();
    play->Set("cards", JsonArray::Create({hand[0]}));
    EXPECT_EQ(act(1, "play", play), 403);
    // Leaving is refused while a hand is running; the private room test shows it allowed after the
    // last hand.
    EXPECT_EQ(act(1, "leave"), 403);
    EXPECT_EQ(act(1, "kick"), 403);
    EXPECT_EQ(act(1, "make"), 403);
    EXPECT_EQ(act(1, "somethingElse"), 400);
    EXPECT_EQ(act(1, "focus"), 200);

    // The people give three tiles and choose a suit; a wrong suit code is refused.
    for (int uid = 1; uid <= 4; ++uid) {
        auto three = JsonObject::Create();
        std::vector<int> tiles;
        auto h = table.HandOf(uid);
        // Takes the first suit with three tiles. At least 13 tiles in three suits put 5 or more
        // into one of them, so the search succeeds.
        for (int suit = 1; suit <= 3 && tiles.size() < 3; ++suit) {
            tiles.clear();
            for (int id : h)
                if (id / 100 == suit && tiles.size() < 3) tiles.push_back(id);
        }
        auto array = JsonArray::Create();
        for (int id : tiles) array->Add(id);
        three->Set("cards", array);
        EXPECT_EQ(act(uid, "changeCards", three), 200);
        // The exchange is accepted once per person; repeating it gives 403.
        EXPECT_EQ(act(uid, "changeCards", three), 403);
    }
    table.Advance(1.5);
    ASSERT_EQ(table.State(), DevTable::kExcluding);
    // There is no suit 4 to exclude, neither as 40 nor as the digit 4 in the loop below.
    que->Set("typeCode", 40);
    EXPECT_EQ(act(1, "makeQue", que), 400);
    for (int bad : {4, 0}) {
        que->Set("typeCode", bad);
        EXPECT_EQ(act(1, "makeQue", que), 400) << bad;
    }
    // The buttons send the suit digit, older clients the tens digit: both store 30.
    for (int uid = 1; uid <= 4; ++uid) {
        que->Set("typeCode", uid <= 2 ? 30 : 3);
        EXPECT_EQ(act(uid, "makeQue", que), 200);
        EXPECT_EQ(table.ExcludedOf(uid), 30);
    }
    table.Advance(2.0);
    ASSERT_EQ(table.State(), DevTable::kPlaying);
    // The dealer (seat 1) must start with the excluded suit when he holds any.
    auto dealerHand = table.HandOf(1);
    auto other =
        std::find_if(dealerHand.begin(), dealerHand.end(), [](int id) { return id / 100 != 3; });
    bool holdsBamboo =
        std::any_of(dealerHand.begin(), dealerHand.end(), [](int id) { return id / 100 == 3; });
    // The hand depends on the exchange, so the rule is tested only when the dealer holds both the
    // excluded suit and something else.
    if (holdsBamboo && other != dealerHand.end()) {
        play->Set("cards", JsonArray::Create({*other}));
        EXPECT_EQ(act(1, "play", play), 403);
    }
    play->Set("cards", JsonArray::Create({dealerHand.back()}));
    // The dealer is the one to play, so seat 2 is refused.
    EXPECT_EQ(act(2, "play", play), 403);
}

TEST(DevTableTest, ChatAndEmojiArriveAsActedMessagesInTheSameNumbering) {
    Recorder recorder;
    DevTable table("t", Fast("xzdd", 1), recorder);
    ASSERT_TRUE(table.Seat(1, nullptr));
    ASSERT_TRUE(table.Seat(2, nullptr));
    auto chat = JsonObject::Create();
    chat->Set("type", "emote");
    chat->Set("key", "smile");
    EXPECT_TRUE(JsonUtil::Ok(table.Act(2, "chat", chat)));
    auto emoji = JsonObject::Create();
    emoji->Set("type", "egg");
    emoji->Set("target", 1);
    EXPECT_TRUE(JsonUtil::Ok(table.Act(2, "emoji", emoji)));
    auto pushes = recorder.Of(1);
    ASSERT_EQ(pushes.size(), 4u);  // init, seat 2, chat, emoji
    EXPECT_EQ(pushes[2].Route, "onGameRoomAction");
    auto action = pushes[2].Body->Get("action").AsObject();
    // A chat arrives as an action with a list of players, and the sender's uid is in the entry
    // along with the text's type and key.
    auto entry = action->Get("players").ArrayPtr()->At(0).AsObject();
    EXPECT_EQ(JsonUtil::GetInt(Value(entry), "uid"), 2);
    EXPECT_EQ(JsonUtil::GetDicValue<std::string>(entry, "type").value_or(""), "emote");
    EXPECT_EQ(JsonUtil::GetDicValue<std::string>(entry, "key").value_or(""), "smile");
    auto thrown = pushes[3].Body->Get("action").AsObject();
    // The dictionary's own type names the action, while the member "type" holds what was thrown.
    // Both must survive side by side.
    EXPECT_EQ(JsonUtil::GetDicType(thrown).value_or(""), "emoji");
    EXPECT_EQ(JsonUtil::GetDicValue<std::string>(thrown, "type").value_or(""), "egg");
    EXPECT_EQ(JsonUtil::GetDicValue<std::int32_t>(thrown, "source"), 2);
    EXPECT_EQ(JsonUtil::GetDicValue<std::int32_t>(thrown, "target"), 1);
    EXPECT_EQ(JsonUtil::GetInt(Value(pushes[3].Body), "pushCounts[0].current"), 4);
}

TEST(DevTableTest, TheNextHandStartsWhenEveryPersonIsReady) {
    Recorder recorder;
    DevTable table("t", Fast("dztdh", 8), recorder);
    ASSERT_TRUE(table.Seat(1, nullptr));
    // Robots take the free seats, so uid 1 is the only person and its consent alone starts the
    // next hand.
    table.FillWithRobots();
    double now = 0;
    PlayHand(table, recorder, now);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(table.State(), DevTable::kOver);
    // The hand is over, so there is nothing left to take over.
    EXPECT_EQ(JsonUtil::GetInt(Value(table.Act(1, "takeOver", nullptr)), "code"), 404);
    table.ContinueGame(1);
    // One second is more than the StartSeconds of 0.5, so the second hand is dealt in this step.
    table.Advance(now + 1);
    EXPECT_EQ(table.Round(), 2);
    EXPECT_GE(table.State(), DevTable::kDealing);
    EXPECT_LT(table.State(), DevTable::kOver);
    PlayHand(table, recorder, now);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(table.HandsPlayed(), 2);
}

TEST(DevTableTest, APrivateRoomsLastHandEndsTheGame) {
    Recorder recorder;
    auto options = Fast("nnmj", 4);
    options.RoomType = 1;
    options.MaxRound = 1;
    DevTable table("t", options, recorder);
    ASSERT_TRUE(table.Seat(1, nullptr));
    // Asked for through the player's action, not FillWithRobots, and the hand below needs the
    // table to start after it.
    EXPECT_EQ(JsonUtil::GetInt(Value(table.Act(1, "addRobot", nullptr)), "code"), 200);
    double now = 0;
    PlayHand(table, recorder, now);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(JsonUtil::GetInt(Value(recorder.Of(1).back().Body), "finished.type"), 1);
    // With MaxRound reached no further hand can be asked for, but the player may now leave.
    EXPECT_EQ(JsonUtil::GetInt(Value(table.Act(1, "ready", nullptr)), "code"), 403);
    EXPECT_EQ(JsonUtil::GetInt(Value(table.Act(1, "leave", nullptr)), "code"), 200);
}

}  // namespace
}  // namespace dova

namespace dova {
namespace {

// The configuration carries the room's name, layout and per-game prizes; each seat its place,
// its competition rank and its progress towards the prizes, which grows with every hand played.
TEST(DevTableTest, TheConfigurationAndSeatsCarryTheRoomsPrizesAndPlaces) {
    Recorder recorder;
    DevTableOptions options = Fast("xzdd", 5);
    options.Name = "新手场";
    options.TableViewIndex = 2;
    options.GamePrizes = JsonLite::DeserializeObject(
        R"([{"count":2,"gains":[{"key":"luckCard","name":"幸运卡","amount":3}]}])").AsArray();
    DevTable table("t", options, recorder);
    ASSERT_TRUE(table.Seat(1, nullptr));
    table.FillWithRobots();
    // Goes through all pushes to uid 1 and keeps the latest entry for the wanted seat, so it shows
    // the state after the last message. It stays a null value when the seat never appeared.
    auto lastSeat = [&](int uid) {
        Value seat;
        for (const auto& sent : recorder.Of(1))
            if (JsonArrayPtr seats = JsonUtil::GetArray(Value(sent.Body), "seats"))
                for (const Value& s : *seats)
                    if (JsonUtil::GetInt(s, "uid") == uid) seat = s;
        return seat;
    };
    Value config;
    for (const auto& sent : recorder.Of(1))
        if (auto text = JsonUtil::GetString(Value(sent.Body), "config")) config = JsonLite::DeserializeObject(*text);
    ASSERT_TRUE(config.IsObject());
    EXPECT_EQ(JsonUtil::GetString(config, "name").value_or(""), "新手场");
    EXPECT_EQ(JsonUtil::GetInt(config, "tableViewIndex"), 2);
    EXPECT_EQ(JsonLite::SerializeObject(JsonUtil::GetObject(config, "gamePrizes")),
              R"([{"count":2,"gains":[{"key":"luckCard","name":"幸运卡","amount":3}]}])");

    Value mine = lastSeat(1);
    // The default of -1 tells a missing rank from the real value 0.
    EXPECT_EQ(JsonUtil::GetInt(mine, "tableRank", -1), 0);
    EXPECT_TRUE(JsonUtil::GetObject(mine, "location").IsObject());
    // Progress starts at 0 under the prize's key, and the amount of 3 stands next to it under the
    // key with _count.
    EXPECT_EQ(JsonLite::SerializeObject(JsonUtil::GetObject(mine, "gamePrizesCount")),
              R"({"luckCard":0,"luckCard_count":3})");
    int robotUid = 0;
    for (const auto& sent : recorder.Of(1))
        if (JsonArrayPtr seats = JsonUtil::GetArray(Value(sent.Body), "seats"))
            for (const Value& s : *seats)
                if (JsonUtil::GetInt(s, "uid") != 1) robotUid = JsonUtil::GetInt(s, "uid");
    ASSERT_NE(robotUid, 0);
    EXPECT_FALSE(JsonUtil::GetString(lastSeat(robotUid), "location.city").value_or("").empty())
        << "robots come from somewhere";

    double now = 0;
    for (int hand = 1; hand <= 3; ++hand) {
        PlayHand(table, recorder, now);
        ASSERT_FALSE(HasFatalFailure());
        // The prize needs two hands, so the progress reads 1, 2 and again 2 over the three hands.
        EXPECT_EQ(JsonUtil::GetInt(lastSeat(1), "gamePrizesCount.luckCard"), std::min(hand, 2))
            << "hands played, up to the prize's count";
        table.ContinueGame(1);
        table.Advance(now + 1);
    }
}

TEST(DevTableTest, OnlyTheBloodBattleGamesAllowTheFlowerPigWarning) {
    for (auto [game, flag] : {std::pair{"xzdd", 1}, {"xlmj", 1}, {"dztdh", 0}}) {
        SCOPED_TRACE(game);
        Recorder recorder;
        DevTable table("t", Fast(game, 5), recorder);
        ASSERT_TRUE(table.Seat(1, nullptr));
        table.FillWithRobots();
        table.Advance(0.5);  // dealt
        std::vector<int> seen;  // the viewer's flag in the snapshot and the deal
        for (const auto& sent : recorder.Of(1))
            if (JsonArrayPtr players = JsonUtil::GetArray(Value(sent.Body), "players"))
                for (const Value& p : *players)
                    if (JsonUtil::GetInt(p, "uid") == 1 && p.ObjectPtr()->Contains("showHuaZhuTip"))
                        seen.push_back(JsonUtil::GetInt(p, "showHuaZhuTip", -1));
        // Parentheses build two entries with the flag's value, {1, 1} or {0, 0}. This also checks
        // that the flag came exactly twice, once in the snapshot and once in the deal.
        EXPECT_EQ(seen, std::vector<int>(2, flag));
    }
}

}  // namespace
}  // namespace dova
