#pragma once

#include "rules/Rule.h"

namespace dova {

/// Rule set of game type "nnmj": suits and honours without bonus tiles, no wild tile, seven
/// pairs always win, and thirteen orphans wins where the table's configuration ("ssy") allows
/// it. Waits carry no points.
class NanningRule : public Rule {
public:
    NanningRule();

    CardDeck InitDeck() const override;
    bool CanWin(const CardList& cards, const SortedCards& sortedCards) const override;

    /// The table's switch for thirteen orphans; false without a configuration.
    bool CanWinThirteenOrphans() const;
    /// Fourteen tiles: each terminal and honour face, one of them twice.
    static bool IsThirteenOrphans(const CardList& cards, const SortedCards& sortedCards);
    /// Fourteen tiles, every face held an even number of times.
    static bool IsSevenPairs(const CardList& cards, const SortedCards& sortedCards);

protected:
    void InitMeldRules() override {}
    void PrepareWin(RuleSearch& search) const override;
    bool CanWinWith(const RuleSearch& search, const HandCounts& hand, int face) const override;
    /// Thirteen orphans may be completed by a face the hand does not hold yet; seven pairs only
    /// by a held one.
    std::uint64_t CandidateFaces(const RuleSearch& search, const HandCounts& hand) const override;
};

}  // namespace dova
