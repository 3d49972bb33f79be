#pragma once

#include "json/JsonValue.h"

namespace dova {

/// How the competition result windows reach the competition table panels: only through the
/// store ("competition.waitingPanel.setState", "competition.totalScore.setData", the
/// "CompetitionWaitingPanel" and "CompetitionRankAwardWindow" windows), since the competition
/// floor sits above this one.
class CompetitionHandOver {
public:
    /// Shows or hides the between-round panel.
    static void SetPanelState(bool state);
    /// Shows the panel the other way round.
    static void TogglePanel();
    /// The total-score badge of a result row.
    static void SetTotalScore(int index, int score, const Value& matchInfo, bool isGameOver);
    /// After the hand: nothing unless the table's game is over; at the final table the final
    /// award window with the viewer's "matchInfos"; elsewhere the between-round panel with the
    /// viewer's seat (its "timestamp" set from the context). True when the panel was filled.
    static bool HandOver(const Value& context, bool isRoundEmpty);
    /// players[0]."result"."matchInfos"."isRoundEmpty" is 1 (a bye this round).
    [[nodiscard]] static bool IsRoundEmpty(const Value& context);
};

}  // namespace dova
