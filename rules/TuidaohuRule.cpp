/*
 * Supplies the tile set and win condition of a rule set with wild tiles: 108 suited tiles, eight
 * bonus tiles and four red dragons, 120 in all.
 */
#include "rules/TuidaohuRule.h"

#include "rules/RuleUtil.h"

namespace dova {

TuidaohuRule::TuidaohuRule() {
    Init();
    // Assigned after Init so that this wild code stands whatever Init sets.
    LaiziCode = kRedDragonCode;
}

CardDeck TuidaohuRule::InitDeck() const {
    CardDeck deck;
    RuleUtil::AddCharacters(deck, 4);
    RuleUtil::AddDots(deck, 4);
    RuleUtil::AddBamboos(deck, 4);
    RuleUtil::AddSeasons(deck, 1);
    RuleUtil::AddFlowers(deck, 1);
    deck.Add(RuleUtil::Static().Red, 4);
    return deck;
}

bool TuidaohuRule::CanWinWith(const RuleSearch& search, const HandCounts& hand, int face) const {
    // Four wild tiles never win.
    const bool codeInRange = LaiziCode >= 0 && LaiziCode < HandCounts::kCodes;
    // The count includes the face being tried: three wilds in hand and a fourth as that face are
    // refused before the shape test.
    if (codeInRange && hand.CountWith(LaiziCode, face) == 4) return false;
    return hand.StandardWinWith(face);
}

}  // namespace dova
