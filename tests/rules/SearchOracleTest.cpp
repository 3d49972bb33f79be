// The rule sets' searches against the plain implementation on many random hands and tables:
// the same waits in the same order, the same remaining copies, points and totals.
#include <gtest/gtest.h>

#include <random>

#include "rules/NanningRule.h"
#include "rules/TuidaohuRule.h"
#include "rules/XueZhanRule.h"
#include "rules/XueliuRule.h"
#include "tests/support/PlainRules.h"
#include "tests/rules/RuleSetFixture.h"

namespace dova {
namespace {

using test::PlainKind;
using test::PlainRule;

std::unique_ptr<Rule> Make(PlainKind kind) {
    switch (kind) {
        case PlainKind::XueZhan:
            return std::make_unique<XueZhanRule>();
        case PlainKind::Xueliu:
            return std::make_unique<XueliuRule>();
        case PlainKind::Tuidaohu:
            return std::make_unique<TuidaohuRule>();
        case PlainKind::Nanning:
            return std::make_unique<NanningRule>();
    }
    return nullptr;
}

// One engine feeds each draw, so the seed fixes the whole run and a failing round comes back on
// the next one. Adding, dropping or reordering a draw changes the hands and tables after it.
class Generator {
public:
    explicit Generator(unsigned seed) : rng_(seed) {}

    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    // Faces a hand of this rule set may hold, a few strays beyond its deck included.
    int Face(PlainKind kind, const std::vector<int>& suits) {
        // One roll serves the tests below in order, so an earlier one takes its share first:
        // Tuidaohu gets face 45 for rolls 0 to 11 and suited faces for the rest, Nanning gets
        // honours for 3 to 29, the other two for 3 to 5.
        int roll = Pick(0, 99);
        if (kind == PlainKind::Tuidaohu && roll < 12) return 45;
        if (roll < 3) return Pick(1, 8);  // a bonus tile
        if ((kind == PlainKind::Nanning && roll < 30) || roll < 6) return Pick(41, 47);
        return suits[Pick(0, static_cast<int>(suits.size()) - 1)] * 10 + Pick(1, 9);
    }

    // A hand of `size` tiles built from groups, pairs and strays so that many are near a win.
    CardList Hand(PlainKind kind, int size, const std::vector<int>& suits, int copies[48]) {
        CardList cards;
        auto add = [&](int code) {
            // Extra tiles are dropped without notice once the hand is full or the face has four
            // copies, so a shape may be cut short and the loop below draws again. The id is face
            // times ten plus copy: the second 23 becomes 231.
            if (static_cast<int>(cards.size()) >= size || copies[code] >= 4) return;
            cards.push_back(Card::Create(code * 10 + copies[code]++));
        };
        while (static_cast<int>(cards.size()) < size) {
            int face = Face(kind, suits);
            int shape = Pick(0, 5);
            // A run must start at 7 or lower to stay inside its suit, and bonus and honour faces
            // form none. A face that fails here, such as 28, adds a single tile.
            if (shape <= 1 && face >= 11 && face % 10 <= 7 && face < 40) {
                add(face), add(face + 1), add(face + 2);
            } else if (shape == 2) {
                add(face), add(face), add(face);
            } else if (shape == 3) {
                add(face), add(face);
            } else if (shape == 4 && Pick(0, 9) == 0) {
                add(face), add(face), add(face), add(face);
            } else {
                add(face);
            }
        }
        std::shuffle(cards.begin(), cards.end(), rng_);
        return cards;
    }

    std::string Ids(int count, PlainKind kind, const std::vector<int>& suits, int copies[48]) {
        std::string s = "[";
        for (int i = 0; i < count; ++i) {
            int code = Face(kind, suits);
            // Stopping at 9 keeps the copy to one digit and leaves digit 9 to the card field in
            // Melds. A skipped draw makes the array shorter than count, so the comma depends on
            // the text so far, not on i.
            if (copies[code] >= 9) continue;
            if (s.size() > 1) s += ",";
            s += std::to_string(code * 10 + copies[code]++);
        }
        return s + "]";
    }

    // The melds need not be legal: the card and each id get a face of their own, and the types
    // include 0. Both searches must agree on such input too.
    std::string Melds(PlainKind kind, const std::vector<int>& suits, int copies[48]) {
        static const int types[] = {101, 201, 202, 301, 302, 303, 401, 0};
        std::string s = "[";
        int n = Pick(0, 3);
        for (int i = 0; i < n; ++i) {
            int type = types[Pick(0, 7)];
            int face = Face(kind, suits);
            std::string ids = Ids(type >= 300 && type < 400 ? 4
                                  : type >= 400             ? 1
                                                            : 3,
                                  kind, suits, copies);
            if (i) s += ",";
            s += R"({"type":)" + std::to_string(type) + R"(,"card":)" +
                 std::to_string(face * 10 + 9) + R"(,"cards":)" + ids + "}";
        }
        return s + "]";
    }

    std::mt19937& Rng() { return rng_; }

private:
    std::mt19937 rng_;
};

void ExpectSameInfo(const ReadHandInfo& fast, const ReadHandInfo& plain) {
    EXPECT_EQ(test::WaitsText(fast), test::WaitsText(plain));
    EXPECT_EQ(fast.Total, plain.Total);
    ASSERT_EQ(fast.ReadHandList.size(), plain.ReadHandList.size());
    for (std::size_t i = 0; i < fast.ReadHandList.size(); ++i) {
        EXPECT_EQ(fast.ReadHandList[i].Mahjong, plain.ReadHandList[i].Mahjong);
    }
}

TEST(SearchOracleTest, RuleSetsMatchThePlainSearch) {
    Generator gen(424242);
    const PlainKind kinds[] = {PlainKind::XueZhan, PlainKind::Xueliu, PlainKind::Tuidaohu,
                               PlainKind::Nanning};
    const CardType excludes[] = {CardType::Unknown, CardType::Dots, CardType::Bamboo,
                                 CardType::Characters};
    int nonEmpty = 0;
    for (int round = 0; round < 500; ++round) {
        const PlainKind kind = kinds[round % 4];
        std::vector<int> suits = {1, 2, 3};
        std::shuffle(suits.begin(), suits.end(), gen.Rng());
        if (kind == PlainKind::XueZhan || kind == PlainKind::Xueliu) {
            // Three rounds in four narrow these two rule sets to one or two suits, picked by the
            // shuffle above, because a hand of three suits cannot win there.
            suits.resize(gen.Pick(0, 3) == 0 ? 3 : gen.Pick(1, 2));
        }
        // Hand, melds and discards share these counters, so no id is dealt twice in their tile
        // lists. With the table starting at copy 4, a face can show up more than four times in
        // all.
        int copies[48] = {};
        // One round in five takes 2, 5, 8 or 11 tiles, the rest 14. Each is 3k + 2, a hand just
        // after a draw, and never empty, which hand.back() and hand.end() - 1 below rely on.
        const int size = gen.Pick(0, 4) == 0 ? 3 * gen.Pick(0, 3) + 2 : 14;
        CardList hand = gen.Hand(kind, size, suits, copies);
        for (int& c : copies) c = std::max(c, 4);  // table tiles use copy digits 4 to 9
        std::string myMelds = gen.Melds(kind, suits, copies);
        std::string others;
        for (int seat = 1; seat < 4; ++seat) {
            if (seat > 1) others += ",";
            others += R"({"cards":[0,0],"discards":)" +
                      gen.Ids(gen.Pick(0, 8), kind, suits, copies) + R"(,"melds":)" +
                      gen.Melds(kind, suits, copies) + "}";
        }
        std::string config =
            R"({"intData":[{"key":"ssy","values":[)" + std::to_string(gen.Pick(0, 1)) + "]}]}";
        std::string table = test::TableJson(hand, myMelds, others, config);
        JsonArrayPtr melds = test::JsonArrayOf(myMelds);
        SCOPED_TRACE(table);

        auto rule = Make(kind);
        PlainRule plain(kind);
        // A single draw is assigned to both sides; two draws could give them different excluded
        // suits.
        rule->ExcludeType = plain.ExcludeType = excludes[gen.Pick(0, 3)];
        rule->SetBoardSource(test::BoardOf(table));
        plain.Source = test::BoardOf(table);

        ReadyCards fast = rule->GetReadyCards(hand, melds);
        ReadyCards slow = plain.GetReadyCards(hand, melds);
        ASSERT_EQ(fast.size(), slow.size());
        for (std::size_t i = 0; i < fast.size(); ++i) {
            EXPECT_EQ(fast[i].Tile, slow[i].Tile);
            ExpectSameInfo(*fast[i].Info, *slow[i].Info);
            for (std::size_t j = 0; j < i; ++j) {
                // Discards may share one info object; the fast search has to share it for exactly
                // the pairs where the plain one does.
                EXPECT_EQ(fast[i].Info == fast[j].Info, slow[i].Info == slow[j].Info);
            }
        }
        nonEmpty += fast.empty() ? 0 : 1;

        CardList thirteen(hand.begin(), hand.end() - 1);
        ExpectSameInfo(rule->GetWinCards(thirteen, melds), plain.GetWinCards(thirteen, melds));
        SortedCards sortedThirteen = RuleUtil::SortBySame(thirteen);
        ExpectSameInfo(rule->GetWinCards(thirteen, melds, sortedThirteen, rule->GetRemain()),
                       plain.GetWinCards(thirteen, melds));
        SortedCards sorted = RuleUtil::SortBySame(hand);
        EXPECT_EQ(rule->CanWin(hand, sorted), plain.CanWin(hand, sorted));
        EXPECT_EQ(rule->GetPoints(hand, melds, hand.back()),
                  plain.GetPoints(hand, melds, hand.back()));
        // A failed assertion in ExpectSameInfo returns only from that helper, so the round runs
        // on; leaving here keeps the log to one failing table.
        if (HasFailure()) break;
    }
    EXPECT_GT(nonEmpty, 80);  // the generator reaches ready hands often enough to matter
}

}  // namespace
}  // namespace dova
