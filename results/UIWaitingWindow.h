#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "json/JsonValue.h"

namespace dova {

class Text;
class UIImage;
class UIItemList;

/// The wait-for-next-game window ("WaitingWindow", opened by the server's "window" command):
/// who the player is, the room and level, what the game brought (chips or kills, items, the
/// win streak and its award), and buttons to play on, leave, top up, share, open the challenge
/// tasks and the item list. Play on is locked from a tap until "board.info.showed" reports a
/// failed join; the count-down to "timer" (Unix ms, server clock) leaves the room by itself.
class UIWaitingWindow : public Component {
public:
    ComponentRef<UIImage> Avatar;
    ComponentRef<Text> Name;
    ComponentRef<UIImage> GameNameIcon;
    ComponentRef<UIImage> RoomTypeIcon;
    ComponentRef<Text> RoomTypeName;
    ComponentRef<Text> RoomLevelName;
    ComponentRef<Text> TimeRemain;
    NodeHandle Buttons;
    ComponentRef<UIImage> ContinueBtnText;
    ComponentRef<UIImage> SaveBtnText;
    NodeHandle ListBG;
    NodeHandle Gold;
    ComponentRef<Text> GoldCount;
    NodeHandle ItemsContainer;
    ComponentRef<UIItemList> ItemsGold;
    ComponentRef<UIImage> BoxIcon;
    NodeHandle winStreakBG;
    ComponentRef<Text> winStreakText;
    NodeHandle starsContainer;
    std::vector<ComponentRef<UIImage>> stars = std::vector<ComponentRef<UIImage>>(5);
    ComponentRef<Text> deltaScore;
    NodeHandle Hunt;
    ComponentRef<Text> HuntCount;
    ComponentRef<UIImage> HuntResultIcon;
    NodeHandle Tips;
    ComponentRef<UIItemList> ItemsHunt;
    ComponentRef<UIItemList> ItemsHuntBox;
    NodeHandle KillCountContainer;
    NodeHandle GameAwardBG;
    NodeHandle GameAward;
    NodeHandle MasterScore;
    ComponentRef<Text> MasterScoreAmount;
    NodeHandle HuntItemsContainer;
    NodeHandle HuntItemsTips;
    NodeHandle NextButton;
    NodeHandle ReturnButton;
    NodeHandle RescueButton;
    NodeHandle ShareButton;
    NodeHandle ReplayButton;
    NodeHandle ListButton;
    NodeHandle ChallengeButton;

    void SetWindowData(const Value& data);
    void OnClickNext();
    void OnClickReturn();
    void OnClickRescue();
    void OnClickShare();
    void OnClickReplay();
    void OnClickList();
    void OnClickChallege();
    /// Leaves the room by the room type's route; any other room type raises "board.leave".
    void Quit();

    [[nodiscard]] bool CanClick() const { return canClick_; }
    [[nodiscard]] bool HasEndTime() const { return endMs_.has_value(); }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update(const FrameTime& time) override;

private:
    void ShowMasterScore(const JsonArrayPtr& box, const std::string& format);
    void SetAwardHeight(float height);

    int roomType_ = 0;
    std::string game_;
    std::string levelName_;
    int configId_ = 0;
    std::int64_t timer_ = 0;
    std::optional<std::int64_t> endMs_;
    bool canClick_ = true;
    Event<const Value&>::Id dataId_ = 0;
};

}  // namespace dova
