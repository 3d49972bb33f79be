/*
 * Decides wins and points for a three-suit rule set where seven pairs also win. The Prepare
 * methods condense the melds into fields of the search, and the per-face tests then combine those
 * with the hand's counts instead of walking the melds again. CandidateFaces filters out pig hands
 * up front, which lets CandidateWins test shapes alone, while CanWinWith does the full check for a
 * face that was not filtered.
 */
#include "rules/XueZhanRule.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "rules/MeldCode.h"
#include "rules/RuleUtil.h"

namespace dova {
namespace {

// With 14 tiles and no face held once or three times, the faces are held in twos and fours, which
// split into seven pairs.
bool SevenPairs(const HandCounts& hand, int face) {
    return hand.TotalWith(face) == 14 && hand.CodesWithAfter(1, face) == 0 &&
           hand.CodesWithAfter(3, face) == 0;
}

}  // namespace

XueZhanRule::XueZhanRule() {
    Init();
}

CardDeck XueZhanRule::InitDeck() const {
    CardDeck deck;
    RuleUtil::AddCharacters(deck, 4);
    RuleUtil::AddDots(deck, 4);
    RuleUtil::AddBamboos(deck, 4);
    return deck;
}

bool XueZhanRule::CheckSevenPairs(const CardList& cards) {
    // The list is already the whole hand, so -1 stands for no added face.
    return SevenPairs(HandCounts::Of(cards), -1);
}

void XueZhanRule::PrepareWin(RuleSearch& search) const {
    JsonArrayPtr melds = search.Board.MyMelds();
    search.PigMeldBits = RuleUtil::PigMeldTypeBits(melds.get());
}

// Adds to the search's counters, so running it twice on one search would count the kongs twice.
void XueZhanRule::PreparePoints(RuleSearch& search) const {
    if (!search.Melds) return;
    std::vector<long long> others;
    for (const auto& item : *search.Melds) {
        const JsonObject* meld = item.ObjectPtr();
        if (!meld) continue;
        if (MeldCode::IsKong(BoardSnapshot::IntOf(*meld, "type"))) ++search.MeldKongs;
        long long digit = BoardSnapshot::IntOf(*meld, "card") / 100;
        if (digit >= 0 && digit <= 4) {
            // Digits 0 to 4 get a bit each, which PointsOf can merge with the hand's own suits; a
            // card value of 203 gives digit 2 and sets bit 2. Other digits have no bit and are
            // counted once per distinct value.
            search.MeldSuitDigitBits |= 1u << digit;
        } else if (std::find(others.begin(), others.end(), digit) == others.end()) {
            others.push_back(digit);
        }
    }
    search.MeldOtherSuitDigits = static_cast<int>(others.size());
}

std::uint64_t XueZhanRule::CandidateFaces(const RuleSearch& search, const HandCounts& hand) const {
    // The base candidates serve the standard shape. A hand of 13 can also finish as seven pairs,
    // and then the missing tile matches a face already held.
    const std::uint64_t shapes =
        Rule::CandidateFaces(search, hand) | (hand.Total() == 13 ? hand.HeldMask() : 0);
    return shapes & RuleUtil::CodesAvoidingPig(hand.TypeBits() | search.PigMeldBits, ExcludeType);
}

bool XueZhanRule::CandidateWins(const RuleSearch& search, const HandCounts& hand, int face) const {
    return SevenPairs(hand, face) || hand.StandardWinWith(face);
}

bool XueZhanRule::CanWinWith(const RuleSearch& search, const HandCounts& hand, int face) const {
    if (hand.TypeCountWith(ExcludeType, face) > 0) return false;
    const unsigned types = hand.TypeBitsWith(face) | search.PigMeldBits;
    // Melds count here too: dots and bamboo in hand with a characters meld make three types and
    // fail. An exclude type that is a mask has a kind bit of 0, so it excludes nothing at this
    // point.
    if ((types & RuleUtil::KindBit(ExcludeType)) || HandCounts::Bits(types) > 2) return false;
    if (SevenPairs(hand, face)) return true;
    return hand.StandardWinWith(face);
}

int XueZhanRule::PointsOf(const RuleSearch& search, const HandCounts& hand, int face,
                          int tingCode) const {
    const int singles = hand.CodesWithAfter(1, face), pairs = hand.CodesWithAfter(2, face);
    const int triples = hand.CodesWithAfter(3, face), fours = hand.CodesWithAfter(4, face);
    // A face held four times in the concealed hand scores like a melded kong, even inside seven
    // pairs.
    const int kongs = fours + search.MeldKongs;
    const int suits = HandCounts::Bits(hand.SuitDigitBitsWith(face) | search.MeldSuitDigitBits) +
                      search.MeldOtherSuitDigits;
    // Every factor is a power of two: add exponents and cap at 16 = 2^4.
    int exponent = kongs;
    const int total = hand.TotalWith(face);
    // Seven pairs with one face held four times, in two suits, give 1 + 2 = 3, so 8 points; in one
    // suit the exponent is 5 and the cap gives 16.
    if (singles == 0 && triples == 0 && total == 14) exponent += 2;  // seven pairs
    const bool allGroups = singles == 0 && fours == 0 && pairs == 1;
    if (allGroups) exponent += 1;
    // Two tiles in total means that one tile was waiting for its match; the tile waited for must
    // be the one that now forms the pair.
    if (allGroups && total == 2 && tingCode >= 0 && hand.CountWith(tingCode, face) == 2) {
        exponent += 1;  // the pair left alone after four melds
    }
    if (suits == 1) exponent += 2;
    return exponent >= 4 ? 16 : 1 << exponent;
}

}  // namespace dova
