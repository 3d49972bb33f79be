/*
 * Decides wins and points for a three-suit rule set that knows only the standard shape. PrepareWin
 * and PreparePoints reduce the melds to type bits, kong points and a flag, which the per-face
 * methods read. CandidateFaces removes faces that would make a pig hand, and CandidateWins relies
 * on that; CanWinWith repeats the check itself.
 */
#include "rules/XueliuRule.h"

#include <bit>

#include "rules/MeldCode.h"
#include "rules/RuleUtil.h"

namespace dova {

XueliuRule::XueliuRule() {
    Init();
}

CardDeck XueliuRule::InitDeck() const {
    CardDeck deck;
    RuleUtil::AddCharacters(deck, 4);
    RuleUtil::AddDots(deck, 4);
    RuleUtil::AddBamboos(deck, 4);
    return deck;
}

void XueliuRule::PrepareWin(RuleSearch& search) const {
    JsonArrayPtr melds = search.Board.MyMelds();
    search.PigMeldBits = RuleUtil::PigMeldTypeBits(melds.get());
}

void XueliuRule::PreparePoints(RuleSearch& search) const {
    // Without melds the search keeps its initial values, so the points rest on the concealed tiles
    // alone.
    if (!search.Melds) return;
    for (const auto& item : *search.Melds) {
        const JsonObject* meld = item.ObjectPtr();
        if (!meld) continue;
        if (const JsonArray* ids = BoardSnapshot::ArrayOf(*meld, "cards")) {
            for (const auto& id : *ids) {
                // Types are taken from each tile of the meld, so a meld contributes every type
                // found among its ids.
                search.MeldTypeBits |= RuleUtil::TypeBit(Card::TypeOfId(BoardSnapshot::IdOf(id)));
            }
        }
        const long long type = BoardSnapshot::IntOf(*meld, "type");
        // A triplet fits the all-triplets shape and earns nothing extra. A kong fits it too and
        // adds 2 points when concealed, else 1; a meld of another type rules the shape out.
        if (MeldCode::IsTriplet(type)) continue;
        if (MeldCode::IsKong(type)) {
            search.KongPoints += type == MeldCode::kConcealedKong ? 2 : 1;
        } else {
            search.OnlyGroups = false;
        }
    }
}

std::uint64_t XueliuRule::CandidateFaces(const RuleSearch& search, const HandCounts& hand) const {
    return Rule::CandidateFaces(search, hand) &
           RuleUtil::CodesAvoidingPig(hand.TypeBits() | search.PigMeldBits, ExcludeType);
}

bool XueliuRule::CanWinWith(const RuleSearch& search, const HandCounts& hand, int face) const {
    const unsigned types = hand.TypeBitsWith(face) | search.PigMeldBits;
    // Two types at most may remain once hand, tried face and melds are joined.
    if ((types & RuleUtil::KindBit(ExcludeType)) || HandCounts::Bits(types) > 2) return false;
    return hand.StandardWinWith(face);
}

int XueliuRule::PointsOf(const RuleSearch& search, const HandCounts& hand, int face,
                         int tingCode) const {
    const bool allGroups =
        hand.CodesWithAfter(1, face) == 0 && hand.CodesWithAfter(2, face) == 1 && search.OnlyGroups;
    const bool oneSuit = HandCounts::Bits(hand.TypeBitsWith(face) | search.MeldTypeBits) == 1;
    // Both shapes together score 14, more than either alone. One suit with all triplets and a
    // concealed kong gives 14 + 2 = 16; a plain hand with one other kong gives 3 + 1 = 4.
    int base = 3;
    if (oneSuit && allGroups) {
        base = 14;
    } else if (oneSuit) {
        base = 8;
    } else if (allGroups) {
        base = 6;
    }
    return search.KongPoints + base;
}

}  // namespace dova
