#pragma once

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "json/JsonValue.h"
#include "ui/UIGridItem.h"

namespace dova {

class Text;
class Toggle;
class UIGrid;
class UIImage;

/// The referral programme's people ("BoostAwardWiindow"): the luck cards earned so far, the
/// number of referred players, and two tabs, the referred players with their joining dates and
/// the boosting players with their last active dates and experience. Its share button asks for
/// the archive's share cards and opens them in the share-card window.
class UIBoostAwardWindow : public Component {
public:
    static constexpr const char* kShareRoute = "lobby.item.kRecordExchangeShare";

    ComponentRef<Toggle> NewPlayers;
    ComponentRef<Toggle> BoostAward;
    ComponentRef<UIGrid> ItemList;
    ComponentRef<Text> HistoryLuckCardNum;
    ComponentRef<Text> SubPlayersCount;
    NodeHandle HelpButton;
    NodeHandle ShareButton;
    NodeHandle CloseButton;

    void SetData(const Value& data);
    void UpdateView();
    void OnClickToggle(Toggle* toggle);
    void OnClickHelp();
    void OnClickShare();
    [[nodiscard]] Toggle* CurrentToggle() const noexcept { return currentToggle; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    JsonObjectPtr data;
    Toggle* currentToggle = nullptr;
    Event<const Value&>::Id dataId_ = 0;
};

/// One person of the referral programme: avatar, shortened nickname, id, luck cards, and by the
/// tab ("key" of the extra data) the joining date, or the last active date with the experience.
class UIBoostAwardItem : public UIGridItem {
public:
    ComponentRef<UIImage> Avatar;
    ComponentRef<Text> Nickname;
    ComponentRef<Text> UID;
    ComponentRef<Text> Date;
    ComponentRef<Text> LuckCardNum;
    ComponentRef<Text> ExperienceNum;
    NodeHandle ExperienceContainer;

    void UpdateData() override;

    void VisitFields(FieldVisitor& visitor) override;
};

}  // namespace dova
