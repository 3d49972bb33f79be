// The win test against an independent brute-force search over every way of cutting a hand into
// groups of three and one pair, wild tiles standing for any tile.
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "rules/HandCounts.h"
#include "rules/RuleUtil.h"
#include "rules/WinTable.h"
#include "rules/WinTableBuilder.h"
#include "tests/rules/RulesTestUtil.h"

namespace dova {
namespace {

constexpr int kWild = 45;  // the red dragon, as in TuiDaoHu

using Counts = std::array<int, 48>;

bool Suited(int code) {
    return code >= 11 && code <= 39 && code % 10 != 0;
}

// Every group that holds the first tile left: of three equal faces, or a run in which that tile
// sits at any place, each other member a tile or a wild; or the pair.
bool BruteForce(Counts& c, int wilds, bool pair) {
    int x = 11;
    while (x < 48 && c[x] == 0) ++x;
    if (x == 48) return pair ? wilds % 3 == 0 : wilds >= 2 && (wilds - 2) % 3 == 0;
    for (int k = 1; k <= 3 && k <= c[x]; ++k) {
        if (3 - k > wilds) continue;
        c[x] -= k;
        bool ok = BruteForce(c, wilds - (3 - k), pair);
        c[x] += k;
        if (ok) return true;
    }
    if (!pair) {
        for (int k = 1; k <= 2 && k <= c[x]; ++k) {
            if (2 - k > wilds) continue;
            c[x] -= k;
            bool ok = BruteForce(c, wilds - (2 - k), true);
            c[x] += k;
            if (ok) return true;
        }
    }
    if (!Suited(x)) return false;
    for (int start = x - 2; start <= x; ++start) {
        if (start % 10 < 1 || start % 10 > 7 || start / 10 != x / 10) continue;
        int others[2], n = 0;
        for (int f = start; f <= start + 2; ++f) {
            if (f != x) others[n++] = f;
        }
        for (int mask = 0; mask < 4; ++mask) {  // bit set: that member is a tile
            bool fits = true;
            int spent = 0;
            for (int i = 0; i < 2; ++i) {
                if (mask & (1 << i)) {
                    fits = fits && c[others[i]] > 0;
                } else {
                    ++spent;
                }
            }
            if (!fits || spent > wilds) continue;
            c[x]--;
            for (int i = 0; i < 2; ++i) {
                if (mask & (1 << i)) c[others[i]]--;
            }
            bool ok = BruteForce(c, wilds - spent, pair);
            c[x]++;
            for (int i = 0; i < 2; ++i) {
                if (mask & (1 << i)) c[others[i]]++;
            }
            if (ok) return true;
        }
    }
    return false;
}

CardList ListOf(const Counts& c, int wilds) {
    CardList cards;
    for (int code = 11; code < 48; ++code) {
        for (int k = 0; k < c[code]; ++k) cards.push_back(Card::Create(code * 10 + k));
    }
    for (int k = 0; k < wilds; ++k) cards.push_back(Card::Create(kWild * 10 + k));
    return cards;
}

HandCounts FastOf(const Counts& c, int wilds) {
    HandCounts hand(kWild);
    for (int code = 11; code < 48; ++code) {
        for (int k = 0; k < c[code]; ++k) hand.Add(code);
    }
    for (int k = 0; k < wilds; ++k) hand.Add(kWild);
    return hand;
}

std::string Show(const Counts& c, int wilds) {
    std::string s;
    for (int code = 11; code < 48; ++code) {
        for (int k = 0; k < c[code]; ++k) s += std::to_string(code) + " ";
    }
    return s + "+" + std::to_string(wilds) + "W";
}

void ExpectAgree(Counts c, int wilds) {
    const bool expected = BruteForce(c, wilds, false);
    const CardList cards = ListOf(c, wilds);
    EXPECT_EQ(RuleUtil::CanWin(cards, kWild), expected) << Show(c, wilds);
    EXPECT_EQ(FastOf(c, wilds).StandardWin(), expected) << Show(c, wilds);
}

TEST(WinTestTest, EverySmallOneSuitHandAgreesWithBruteForce) {
    // All hands of dots with up to 8 tiles and up to 2 wilds whose size can form a hand.
    Counts c{};
    std::array<int, 9> d{};
    int checked = 0;
    for (;;) {
        int k = 0;
        while (k < 9 && ++d[k] > 4) d[k++] = 0;
        if (k == 9) break;
        int n = 0;
        for (int f = 0; f < 9; ++f) n += d[f];
        if (n > 8) continue;
        for (int f = 0; f < 9; ++f) c[21 + f] = d[f];
        for (int w = 0; w <= 2; ++w) {
            if ((n + w) % 3 != 2) continue;
            ExpectAgree(c, w);
            ++checked;
        }
    }
    EXPECT_GT(checked, 10000);
}

TEST(WinTestTest, RandomMixedHandsAgreeWithBruteForce) {
    std::mt19937 rng(20261230);
    const int faces[] = {21, 22, 23, 24, 27, 28, 29, 31, 32, 33, 38, 39, 11, 15, 19, 41, 44, 47};
    std::uniform_int_distribution<int> face(0, std::size(faces) - 1);
    for (int round = 0; round < 4000; ++round) {
        const int size = 2 + 3 * std::uniform_int_distribution<int>(0, 4)(rng);
        const int wilds = std::uniform_int_distribution<int>(0, std::min(3, size))(rng);
        Counts c{};
        // Build from runs and groups so many hands are near a win, then spoil some.
        int n = 0;
        while (n < size - wilds) {
            int f = faces[face(rng)];
            int kind = std::uniform_int_distribution<int>(0, 3)(rng);
            int want = kind == 0 && Suited(f) && f % 10 <= 7 ? 3 : kind == 1 ? 2 : 1;
            for (int i = 0; i < want && n < size - wilds; ++i) {
                int g = want == 3 ? f + i : f;
                if (c[g] < 4) {
                    ++c[g];
                    ++n;
                }
            }
        }
        ExpectAgree(c, wilds);
    }
}

TEST(WinTestTest, FastTestEqualsRecursionOnAnyHand) {
    // Hands of any size, also those no table would deal, and counts past four copies.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> code(11, 47);
    for (int round = 0; round < 20000; ++round) {
        const int size = std::uniform_int_distribution<int>(0, 15)(rng);
        HandCounts fast(kWild);
        CardList cards;
        int copies[48] = {};
        while (static_cast<int>(cards.size()) < size) {
            int c = code(rng);
            if (c % 10 == 0 || copies[c] >= 6) continue;
            if (c == kWild && std::uniform_int_distribution<int>(0, 1)(rng)) continue;
            fast.Add(c);
            cards.push_back(Card::Create(c * 10 + copies[c]++));
        }
        ASSERT_EQ(fast.StandardWin(), RuleUtil::CanWin(cards, kWild)) << round;
    }
}

struct WinCase {
    const char* hand;
    int laizi;
    bool wins;
};

TEST(WinTestTest, NamedHands) {
    const WinCase cases[] = {
        {"111234p 55p 789s 444m", 0, true},
        {"", 0, false},                 // 0 wilds: 0 mod 3 is not 2
        {"55z", 45, true},              // two wilds make the pair
        {"5z", 45, false},              // one wild alone
        {"89p 5z 11m", 45, true},       // the wild plays the seven
        {"89p 1s 55s", 0, false},       // runs never cross from dots into bamboo
        {"123z 44z", 0, false},         // honours form no runs
        {"12p 5z 555s 77m", 45, true},  // the red dragon plays the three of dots
        {"123p x 55p", 0, false},       // a back tile
        {"123p 1f 55p", 0, false},      // a flower
        {"55p 5z", 45, true},           // pair plus a spare wild: the recursion accepts it
        {"11112222333344p", 0, true},
        {"1112345678999m", 0, false},  // thirteen tiles: no pair
        {"11123456789999m", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hand);
        CardList cards = test::Hand(c.hand);
        EXPECT_EQ(RuleUtil::CanWin(cards, c.laizi), c.wins);
        EXPECT_EQ(HandCounts::Of(cards, HandCounts::WildCodeOf(c.laizi)).StandardWin(), c.wins);
    }
}

TEST(WinTableTest, GeneratedTableIsWhatTheBuilderGives) {
    WinTable::Preload();  // reads every page, changes nothing
    const auto built = BuildWinTable();
    ASSERT_EQ(built.size(), WinTable::kKeys);
    for (std::uint32_t key = 0; key < WinTable::kKeys; ++key) {
        const SuitNeed need = WinTable::Suit(key);
        ASSERT_EQ(need.Groups | (need.WithPair << 4), built[key]) << key;
    }
}

TEST(WinTableTest, KeysAreBoundsChecked) {
    EXPECT_THROW(WinTable::Suit(WinTable::kKeys), std::out_of_range);
    EXPECT_THROW(WinTable::Honour(5), std::out_of_range);
    EXPECT_THROW(WinTable::Honour(-1), std::out_of_range);
    EXPECT_EQ(WinTable::Suit(0).Groups, 0);
    EXPECT_EQ(WinTable::Honour(2).WithPair, 0);
}

}  // namespace
}  // namespace dova
