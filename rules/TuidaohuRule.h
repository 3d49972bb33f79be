#pragma once

#include "rules/Rule.h"

namespace dova {

/// Rule set of game type "dztdh" (push down), also used for unknown game types: the red dragons
/// are wild, there is no excluded suit, and every win scores 3.
class TuidaohuRule : public Rule {
public:
    /// The red dragon's code, the wild tile of this rule set.
    static constexpr int kRedDragonCode = 45;

    TuidaohuRule();

    CardDeck InitDeck() const override;

protected:
    void InitMeldRules() override {}
    bool CanWinWith(const RuleSearch& search, const HandCounts& hand, int face) const override;
    int PointsOf(const RuleSearch& search, const HandCounts& hand, int face,
                 int tingCode) const override {
        return 3;
    }
    int SearchWildCode() const override { return HandCounts::WildCodeOf(LaiziCode); }
};

}  // namespace dova
