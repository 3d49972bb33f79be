/*
 * Tests wins along two paths that have to agree. CanWin works on a tile list and its grouped form,
 * while the wait search runs PrepareWin, CandidateFaces and CanWinWith on counts. Both try
 * thirteen orphans, seven pairs and the standard form, so a change to one path must be repeated in
 * the other.
 */
#include "rules/NanningRule.h"

#include <algorithm>
#include <array>

#include "rules/RuleUtil.h"

namespace dova {
namespace {

// One and nine of dots, bamboo, characters; the winds; the dragons; in the order tested.
constexpr std::array<int, 13> kOrphans = {21, 29, 31, 39, 11, 19, 41, 42, 43, 44, 45, 46, 47};

bool ThirteenOrphans(const HandCounts& hand, int face) {
    if (hand.TotalWith(face) != 14) return false;
    bool pair = false;
    // Thirteen faces present among 14 tiles leave one tile over. If it doubles a listed face, n is
    // 2 there; if it is, say, a five of dots, no pair is found and the test fails.
    for (int code : kOrphans) {
        int n = hand.CountWith(code, face);
        if (n == 0) return false;
        pair = pair || n == 2;
    }
    return pair;
}

}  // namespace

NanningRule::NanningRule() {
    Init();
}

CardDeck NanningRule::InitDeck() const {
    return RuleUtil::GetDeckWithoutFlowers();
}

bool NanningRule::CanWinThirteenOrphans() const {
    return ReadBoard().ConfigInt("ssy") != 0;
}

bool NanningRule::IsThirteenOrphans(const CardList& cards, const SortedCards& sortedCards) {
    if (cards.size() != 14) return false;
    bool pair = false;
    for (int code : kOrphans) {
        const CardList* tiles = sortedCards.Find(RuleUtil::ByCode(code).get());
        if (!tiles) return false;
        pair = pair || tiles->size() == 2;
    }
    return pair;
}

bool NanningRule::IsSevenPairs(const CardList& cards, const SortedCards& sortedCards) {
    if (cards.size() != 14) return false;
    for (const auto& [face, tiles] : sortedCards) {
        // Four copies of a face pass as two pairs.
        if (tiles.size() % 2 != 0) return false;
    }
    return true;
}

bool NanningRule::CanWin(const CardList& cards, const SortedCards& sortedCards) const {
    if (CanWinThirteenOrphans() && IsThirteenOrphans(cards, sortedCards)) return true;
    if (IsSevenPairs(cards, sortedCards)) return true;
    return RuleUtil::CanWin(cards, 0);
}

std::uint64_t NanningRule::CandidateFaces(const RuleSearch& search, const HandCounts& hand) const {
    std::uint64_t faces = Rule::CandidateFaces(search, hand);
    // With 13 tiles, seven pairs lacks one copy of a face already held, which the standard
    // candidates need not contain.
    if (hand.Total() == 13) faces |= hand.HeldMask();
    if (search.ThirteenOrphans) {
        // Codes reach 47, so the shifted one must be 64 bits wide.
        for (int code : kOrphans) faces |= std::uint64_t{1} << code;
    }
    return faces;
}

void NanningRule::PrepareWin(RuleSearch& search) const {
    search.ThirteenOrphans = search.Board.ConfigInt("ssy") != 0;
}

bool NanningRule::CanWinWith(const RuleSearch& search, const HandCounts& hand, int face) const {
    if (search.ThirteenOrphans && ThirteenOrphans(hand, face)) return true;
    if (hand.TotalWith(face) == 14 && hand.OddCodesWith(face) == 0) return true;
    return hand.StandardWinWith(face);
}

}  // namespace dova
