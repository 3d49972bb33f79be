/*
 * Picks a robot's moves from tile ids, with PickDiscard also asking the rules through
 * GetReadyCards. An id holds the suit in its hundreds and the face in its tens, and id / 10 is the
 * code by which equal tiles are matched: 253 is code 25, suit 2, face 5. Isolation scores how
 * little a tile helps the hand, and the exchange and discard choices both prefer high scores.
 */
#include "devserver/table/DevRobot.h"

#include <algorithm>
#include <array>

namespace dova {
namespace {

int CountCode(const std::vector<int>& hand, int code) {
    return static_cast<int>(
        std::count_if(hand.begin(), hand.end(), [code](int id) { return id / 10 == code; }));
}

std::array<int, 4> SuitCounts(const std::vector<int>& hand) {
    std::array<int, 4> counts{};
    for (int id : hand)
        if (id / 100 >= 1 && id / 100 <= 3) ++counts[id / 100];
    return counts;
}

}  // namespace

// Higher means easier to part with. A lone honour scores 10, a lone 1 scores 2 + 6 = 8, and a 5
// with just 4 and 6 near it scores -4 - 4 + 6 = -2. Three alike return -20, below anything the sum
// can reach.
int DevRobot::Isolation(const std::vector<int>& hand, int id) {
    const int code = id / 10;
    const int same = CountCode(hand, code);
    int score = 0;
    if (same >= 3) return -20;
    if (same == 2) score -= 8;
    const bool suited = id / 100 >= 1 && id / 100 <= 3;
    if (!suited) return score + 10;  // honours: no runs
    const int face = code % 10;
    for (int delta : {-2, -1, 1, 2}) {
        const int other = face + delta;
        // Without this, stepping past 9 would reach another suit: code 19 + 2 is 21.
        if (other < 1 || other > 9) continue;
        if (CountCode(hand, code + delta) > 0) score -= (delta == 1 || delta == -1) ? 4 : 2;
    }
    if (face == 1 || face == 9)
        score += 2;
    else if (face == 2 || face == 8)
        score += 1;
    return score + 6;
}

std::vector<int> DevRobot::PickExchange(const std::vector<int>& hand) {
    auto counts = SuitCounts(hand);
    int suit = 0;
    // Takes the shortest suit that still has three tiles to give; on a tie the lower suit stays.
    for (int s = 1; s <= 3; ++s)
        if (counts[s] >= 3 && (suit == 0 || counts[s] < counts[suit])) suit = s;
    std::vector<int> tiles;
    for (int id : hand)
        if (id / 100 == suit) tiles.push_back(id);
    std::stable_sort(tiles.begin(), tiles.end(),
                     [&](int a, int b) { return Isolation(hand, a) > Isolation(hand, b); });
    if (tiles.size() > 3) tiles.resize(3);
    return tiles;
}

int DevRobot::PickExcluded(const std::vector<int>& hand) {
    auto counts = SuitCounts(hand);
    int suit = 1;
    for (int s = 2; s <= 3; ++s)
        if (counts[s] < counts[suit]) suit = s;
    return suit * 10;
}

int DevRobot::PickDiscard(const std::vector<int>& hand, int excludedTypeCode, int wildCode,
                          const Rule& rule, const JsonArrayPtr& melds) {
    const int excludedSuit = excludedTypeCode / 10;
    std::vector<int> candidates;
    if (excludedSuit > 0)
        for (int id : hand)
            if (id / 100 == excludedSuit) candidates.push_back(id);
    if (candidates.empty()) {
        for (int id : hand)
            if (wildCode == 0 || id / 10 != wildCode) candidates.push_back(id);
    }
    // Reached when the hand is all wild tiles; the hand must not be empty.
    if (candidates.empty()) return hand.back();
    auto isolationOrder = [&](int a, int b) { return Isolation(hand, a) > Isolation(hand, b); };
    // The list is either all excluded suit or has none of it, so the first tile tells which.
    if (excludedSuit > 0 && candidates.front() / 100 == excludedSuit) {
        return *std::min_element(candidates.begin(), candidates.end(), isolationOrder);
    }
    CardList cards;
    for (int id : hand) cards.push_back(Card::Create(id));
    ReadyCards ready;
    try {
        ready = rule.GetReadyCards(cards, melds);
    } catch (const std::exception&) {
        ready.clear();
    }
    int best = -1;
    int bestTotal = -1;
    for (const auto& option : ready) {
        const int id = option.Tile->Id();
        if (std::find(candidates.begin(), candidates.end(), id) == candidates.end()) continue;
        // The + 1 puts an option whose Total is 0 above one without Info.
        const int total = option.Info ? option.Info->Total + 1 : 0;
        if (total > bestTotal) {
            best = id;
            bestTotal = total;
        }
    }
    if (best >= 0) return best;
    return *std::min_element(candidates.begin(), candidates.end(), isolationOrder);
}

bool DevRobot::WantsPung(const std::vector<int>& hand, int card) {
    const int code = card / 10;
    if (card / 100 < 1 || card / 100 > 3) return true;
    const int face = code % 10;
    int neighbours = 0;
    for (int delta : {-1, 1})
        if (face + delta >= 1 && face + delta <= 9 && CountCode(hand, code + delta) > 0)
            ++neighbours;
    // A 5 with both 4 and 6 in hand is kept for the run; a 1 or 9 has one neighbour at most, so
    // the answer for it is true.
    return neighbours < 2;
}

}  // namespace dova
