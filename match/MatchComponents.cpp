/*
 * Binds the component names that the competition window templates use to the classes behind them,
 * in one function that gets the registry from its caller. In the pairs below the key spells the
 * class name exactly, so a class can be renamed without touching the templates as long as its
 * string stays. Item classes such as UIMatchChampionItem come in through a header they share with
 * others.
 */
#include "match/MatchComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "match/MatchCells.h"
#include "match/UICompetitionDetailWindow.h"
#include "match/UICompetitionItem.h"
#include "match/UICompetitionWindow.h"
#include "match/UIMatchInfo.h"
#include "match/UIRankingWindows.h"
#include "match/UIShowMatchList.h"
#include "match/UISignUpInfoWindow.h"

namespace dova {

void RegisterMatchComponents(ComponentRegistry& registry) {
    registry.Register<UICompetitionWindow>("UICompetitionWindow");
    registry.Register<UISelectCompetitionListButton>("UISelectCompetitionListButton");
    registry.Register<UIShowMatchList>("UIShowMatchList");
    registry.Register<UICompetitionItem>("UICompetitionItem");
    registry.Register<UICompetitionItemVertical>("UICompetitionItemVertical");
    registry.Register<UISignUpInfoWindow>("UISignUpInfoWindow");
    registry.Register<UISignUpPlayerItem>("UISignUpPlayerItem");
    registry.Register<UIShowTicketInfoWindow>("UIShowTicketInfoWindow");
    registry.Register<UICompetitionDetailWindow>("UICompetitionDetailWindow");
    registry.Register<UIMatchInfo>("UIMatchInfo");
    registry.Register<UIMatchRuleWIndow>("UIMatchRuleWIndow");
    registry.Register<UIMatchAwardItem>("UIMatchAwardItem");
    registry.Register<UIMatchChampionItem>("UIMatchChampionItem");
    registry.Register<UIMatchRankItem>("UIMatchRankItem");
    registry.Register<UIRankingWindow>("UIRankingWindow");
    registry.Register<UIRealTimeRankingWindow>("UIRealTimeRankingWindow");
    registry.Register<UIBeforeRankWindow>("UIBeforeRankWindow");
}

}  // namespace dova
