#pragma once

#include "rules/Rule.h"

namespace dova {

/// Rule set of game type "xlmj" (blood flowing): three suits, one excluded suit, no pig hand
/// wins, and points are a base by hand shape plus kong points.
class XueliuRule : public Rule {
public:
    XueliuRule();

    CardDeck InitDeck() const override;

protected:
    void InitMeldRules() override {}
    void PrepareWin(RuleSearch& search) const override;
    void PreparePoints(RuleSearch& search) const override;
    bool CanWinWith(const RuleSearch& search, const HandCounts& hand, int face) const override;
    /// No face that would make a pig hand.
    std::uint64_t CandidateFaces(const RuleSearch& search, const HandCounts& hand) const override;
    /// The candidates make no pig hand: only the standard test is left.
    bool CandidateWins(const RuleSearch& search, const HandCounts& hand, int face) const override {
        return hand.StandardWinWith(face);
    }
    int PointsOf(const RuleSearch& search, const HandCounts& hand, int face,
                 int tingCode) const override;
    int SearchWildCode() const override { return HandCounts::WildCodeOf(LaiziCode); }
};

}  // namespace dova
