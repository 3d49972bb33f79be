#include "lobby/LobbyComponents.h"

#include "account/AccountComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "lobby/LobbyBoxInfo.h"
#include "lobby/LobbyCompetitionInfo.h"
#include "lobby/UIJoinPanels.h"
#include "lobby/UIPositionTask.h"
#include "lobby/UIRoomDetailWindow.h"
#include "lobby/UILevelInfo.h"
#include "lobby/UILobby.h"
#include "lobby/UIRoomItem.h"
#include "lobby/UIRoomsWindow.h"
#include "lobby/UIRuleWindow.h"

namespace dova {

void RegisterLobbyComponents(ComponentRegistry& registry) {
    RegisterAccountComponents(registry);
    registry.Register<UILobby>("UILobby");
    registry.Register<UILobbyIcon>("UILobbyIcon");
    registry.Register<UILevelInfo>("UILevelInfo");
    registry.Register<LobbyBoxInfo>("LobbyBoxInfo");
    registry.Register<LobbyAdPanel>("LobbyAdPanel");
    registry.Register<LobbyBoxPress>("LobbyBoxPress");
    registry.Register<LobbyCompetitionInfo>("LobbyCompetitionInfo");
    registry.Register<LobbyNoticeInfo>("LobbyNoticeInfo");
    registry.Register<LobbyResultInfo>("LobbyResultInfo");
    registry.Register<LobbyCompetitionNotice>("LobbyCompetitionNotice");
    registry.Register<LobbyCompetitionResult>("LobbyCompetitionResult");
    registry.Register<LobbyCompetitionResultItem>("LobbyCompetitionResultItem");
    registry.Register<LobbyUserLevelInfo>("LobbyUserLevelInfo");
    registry.Register<UIRoomsWindow>("UIRoomsWindow");
    registry.Register<UIRoomsWindowXZDD>("UIRoomsWindowXZDD");
    registry.Register<UIRoomItem>("UIRoomItem");
    registry.Register<UIRoomItem2>("UIRoomItem2");
    registry.Register<UIGoldJoin>("UIGoldJoin");
    registry.Register<UIHuntJoin>("UIHuntJoin");
    registry.Register<UIRoomDetailWindow>("UIRoomDetailWindow");
    registry.Register<UIPositionTask>("UIPositionTask");
    registry.Register<UIPositionTaskTitle>("UIPositionTaskTitle");
    registry.Register<UIPositionTaskDetailWindow>("UIPositionTaskDetailWindow");
    registry.Register<UIPositionTaskItem>("UIPositionTaskItem");
    registry.Register<UIDetailAwardItem>("UIDetailAwardItem");
    registry.Register<UIDetailRuleItem>("UIDetailRuleItem");
    registry.Register<UIRuleWindow>("UIRuleWindow");
}

}  // namespace dova
