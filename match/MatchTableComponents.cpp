/*
 * Binds the component names of the competition table's templates to their classes, apart from the
 * registration of the competition windows. Key and class name are equal in each pair;
 * UICompetitionStep and UICompetitionScoreRankItem have no header named after them and come in
 * through one of the others.
 */
#include "match/MatchTableComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "match/UICompetitionRankAwardWindow.h"
#include "match/UICompetitionRoomInfo.h"
#include "match/UICompetitionTotalScore.h"
#include "match/UICompetitionWaitingInfo.h"
#include "match/UICompetitionWaitingPanel.h"

namespace dova {

void RegisterMatchTableComponents(ComponentRegistry& registry) {
    registry.Register<UICompetitionRoomInfo>("UICompetitionRoomInfo");
    registry.Register<UICompetitionWaitingInfo>("UICompetitionWaitingInfo");
    registry.Register<UICompetitionWaitingPanel>("UICompetitionWaitingPanel");
    registry.Register<UICompetitionStep>("UICompetitionStep");
    registry.Register<UICompetitionTotalScore>("UICompetitionTotalScore");
    registry.Register<UICompetitionScoreRankItem>("UICompetitionScoreRankItem");
    registry.Register<UICompetitionRankAwardWindow>("UICompetitionRankAwardWindow");
}

}  // namespace dova
