#pragma once

#include <string_view>

namespace dova {

/// The store keys through which the floors below (the competition result windows) and the
/// competition controller reach the competition table panels.
class MatchTableActions {
public:
    /// The latest ranking update ("SetWaitingPromotePanel"), kept in the root document.
    static constexpr std::string_view kRankingPath = "updateRankingData";
    /// Raised when a new ranking update was stored.
    static constexpr std::string_view kUpdateRanking = "match.updateRanking";
    /// Shows or hides the between-round panel: a bool, {"state": bool} or {"toggle": true}.
    static constexpr std::string_view kPanelSetState = "competition.waitingPanel.setState";
    /// Fills a seat's total-score badge of a competition result row: {"index", "score",
    /// "matchInfo", "isGameOver"}.
    static constexpr std::string_view kTotalScoreSetData = "competition.totalScore.setData";

    /// Drops the stored ranking update (the player left the competition).
    static void ClearRanking();
};

}  // namespace dova
