/*
 * Ties strings to C++ classes in a component registry, so that data holding only a name can lead
 * to the right class. One function does it all: it hands the registry to the account's own
 * registration first, then adds the lobby's classes one by one. No state is kept here; whatever is
 * stored lives in the registry passed in, which has to be filled before a template naming these
 * classes is loaded. The string and the class name are the same on every line.
 */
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
#include "lobby/UIHonorMain.h"
#include "lobby/UIRankWindow.h"
#include "lobby/UIRecordsWindow.h"
#include "lobby/UIUserChangeAvatar.h"
#include "lobby/UIUserInfo.h"

namespace dova {

// A new component needs its header above and a line here. The string is the key that template data
// uses, so renaming a class in C++ means keeping the old string or changing the templates along
// with it.
void RegisterLobbyComponents(ComponentRegistry& registry) {
    RegisterAccountComponents(registry);
    registry.Register<UILobby>("UILobby");
    registry.Register<UILobbyIcon>("UILobbyIcon");
    registry.Register<UILevelInfo>("UILevelInfo");
    registry.Register<LobbyBoxInfo>("LobbyBoxInfo");
    registry.Register<LobbyAdPanel>("LobbyAdPanel");
    registry.Register<LobbyBoxPress>("LobbyBoxPress");
    registry.Register<LobbyCompetitionInfo>("LobbyCompetitionInfo");
    // LobbyNoticeInfo and LobbyResultInfo share the base LobbyBannerInfo, which has no line of its
    // own: its Path and Fill are pure virtual, so it cannot be instantiated.
    registry.Register<LobbyNoticeInfo>("LobbyNoticeInfo");
    registry.Register<LobbyResultInfo>("LobbyResultInfo");
    registry.Register<LobbyCompetitionNotice>("LobbyCompetitionNotice");
    registry.Register<LobbyCompetitionResult>("LobbyCompetitionResult");
    // A grid row, derived from UIGridItem, goes through the same call as the plain components.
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
    registry.Register<UIRecordsWindow>("UIRecordsWindow");
    registry.Register<UIRecordItem>("UIRecordItem");
    registry.Register<UIRecordRoundsWindow>("UIRecordRoundsWindow");
    registry.Register<UIRecordRoundItem>("UIRecordRoundItem");
    registry.Register<UIRankWindow>("UIRankWindow");
    registry.Register<UIRankItem>("UIRankItem");
    registry.Register<UIUserInfo>("UIUserInfo");
    registry.Register<AvatarFrameItem>("AvatarFrameItem");
    registry.Register<UIUserRename>("UIUserRename");
    registry.Register<UIUserChangeAvatar>("UIUserChangeAvatar");
    registry.Register<UIUserChangeAvatarItem>("UIUserChangeAvatarItem");
    registry.Register<UIHonorMain>("UIHonorMain");
    registry.Register<UIWeekHonorInfo>("UIWeekHonorInfo");
    registry.Register<UIHonorLevelList>("UIHonorLevelList");
    registry.Register<UIHonorLevelItem>("UIHonorLevelItem");
    registry.Register<UIHonorRecord>("UIHonorRecord");
    registry.Register<UIChampionList>("UIChampionList");
    registry.Register<UIChampionItem>("UIChampionItem");
    registry.Register<UIChampionDetail>("UIChampionDetail");
}

}  // namespace dova
