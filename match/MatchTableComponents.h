#pragma once

namespace dova {

class ComponentRegistry;

/// Registers the components that the competition table's templates name
/// ("UICompetitionRoomInfo", "UICompetitionWaitingInfo", "UICompetitionWaitingPanel",
/// "UICompetitionStep", "UICompetitionTotalScore", "UICompetitionScoreRankItem",
/// "UICompetitionRankAwardWindow").
void RegisterMatchTableComponents(ComponentRegistry& registry);

}  // namespace dova
