#pragma once

#include "rules/Rule.h"

namespace dova {

/// Rule set of game type "xzdd" (blood battle to the end): three suits, one excluded suit, no
/// pig hand wins, seven pairs win, and points multiply up to 16.
class XueZhanRule : public Rule {
public:
    XueZhanRule();

    CardDeck InitDeck() const override;
    /// Fourteen tiles that pair up by code (a group of four counts as two pairs).
    static bool CheckSevenPairs(const CardList& cards);

protected:
    void InitMeldRules() override {}
    void PrepareWin(RuleSearch& search) const override;
    void PreparePoints(RuleSearch& search) const override;
    bool CanWinWith(const RuleSearch& search, const HandCounts& hand, int face) const override;
    /// Seven pairs are completed only by a face already held.
    std::uint64_t CandidateFaces(const RuleSearch& search, const HandCounts& hand) const override;
    /// The candidates hold no excluded tile and make no pig hand: only the shapes are left.
    bool CandidateWins(const RuleSearch& search, const HandCounts& hand, int face) const override;
    int PointsOf(const RuleSearch& search, const HandCounts& hand, int face,
                 int tingCode) const override;
    int SearchWildCode() const override { return HandCounts::WildCodeOf(LaiziCode); }
};

}  // namespace dova
