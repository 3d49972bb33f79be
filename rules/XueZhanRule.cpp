#include "rules/XueZhanRule.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "rules/MeldCode.h"
#include "rules/RuleUtil.h"

namespace dova {
namespace {

bool SevenPairs(const HandCounts& hand, int face) {
    return hand.TotalWith(face) == 14 && hand.CodesWithAfter(1, face) == 0 &&
           hand.CodesWithAfter(3, face) == 0;
}

}  // namespace

XueZhanRule::XueZhanRule() { Init(); }

CardDeck XueZhanRule::InitDeck() const {
    CardDeck deck;
    RuleUtil::AddCharacters(deck, 4);
    RuleUtil::AddDots(deck, 4);
    RuleUtil::AddBamboos(deck, 4);
    return deck;
}

bool XueZhanRule::CheckSevenPairs(const CardList& cards) {
    return SevenPairs(HandCounts::Of(cards), -1);
}

void XueZhanRule::PrepareWin(RuleSearch& search) const {
    JsonArrayPtr melds = search.Board.MyMelds();
    search.PigMeldBits = RuleUtil::PigMeldTypeBits(melds.get());
}

void XueZhanRule::PreparePoints(RuleSearch& search) const {
    if (!search.Melds) return;
    std::vector<long long> others;
    for (const auto& item : *search.Melds) {
        const JsonObject* meld = item.ObjectPtr();
        if (!meld) continue;
        if (MeldCode::IsKong(BoardSnapshot::IntOf(*meld, "type"))) ++search.MeldKongs;
        long long digit = BoardSnapshot::IntOf(*meld, "card") / 100;
        if (digit >= 0 && digit <= 4) {
            search.MeldSuitDigitBits |= 1u << digit;
        } else if (std::find(others.begin(), others.end(), digit) == others.end()) {
            others.push_back(digit);
        }
    }
    search.MeldOtherSuitDigits = static_cast<int>(others.size());
}

bool XueZhanRule::CanWinWith(const RuleSearch& search, const HandCounts& hand, int face) const {
    if (hand.TypeCountWith(ExcludeType, face) > 0) return false;
    const unsigned types = hand.TypeBitsWith(face) | search.PigMeldBits;
    if ((types & RuleUtil::KindBit(ExcludeType)) || HandCounts::Bits(types) > 2) return false;
    if (SevenPairs(hand, face)) return true;
    return hand.StandardWinWith(face);
}

int XueZhanRule::PointsOf(const RuleSearch& search, const HandCounts& hand, int tingCode) const {
    const int singles = hand.CodesWith(1), pairs = hand.CodesWith(2);
    const int triples = hand.CodesWith(3), fours = hand.CodesWith(4);
    const int kongs = fours + search.MeldKongs;
    const int suits =
        HandCounts::Bits(hand.SuitDigitBits() | search.MeldSuitDigitBits) + search.MeldOtherSuitDigits;
    // Every factor is a power of two: add exponents and cap at 16 = 2^4.
    int exponent = kongs;
    if (singles == 0 && triples == 0 && hand.Total() == 14) exponent += 2;  // seven pairs
    const bool allGroups = singles == 0 && fours == 0 && pairs == 1;
    if (allGroups) exponent += 1;
    if (allGroups && hand.Total() == 2 && tingCode >= 0 && hand.Count(tingCode) == 2) {
        exponent += 1;  // the pair left alone after four melds
    }
    if (suits == 1) exponent += 2;
    return exponent >= 4 ? 16 : 1 << exponent;
}

}  // namespace dova
