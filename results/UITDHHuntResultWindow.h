#pragma once

#include <array>
#include <string>

#include "engine/runtime/Event.h"
#include "engine/runtime/Task.h"
#include "engine/scene/Component.h"
#include "json/JsonValue.h"
#include "results/ResultFrame.h"

namespace dova {

class SkeletonAnimation;
class Text;
class UIImage;
class UIItemList;

/// The hunt result window ("HuntResultWindow_" + game type): the seats' scores, the shots at
/// the players hunted out (played by the table overlay), the hunt result per seat with rank and
/// wind, then the waiting panel with the viewer's kills, outcome, room gains and award. Leaving
/// asks a confirmation that depends on whether the viewer was hunted out.
class UITDHHuntResultWindow : public Component {
public:
    UITDHHuntResultWindow();
    ~UITDHHuntResultWindow() override;

    NodeHandle ScoresContainar;
    std::array<ComponentRef<UIImage>, 4> ScoreBGs;
    std::array<ComponentRef<Text>, 4> Scores;
    NodeHandle HuntResultContainar;
    std::array<ComponentRef<SkeletonAnimation>, 4> HuntResultAni;
    ComponentRef<SkeletonAnimation> PeaceAni;
    std::array<ComponentRef<UIImage>, 4> ranks;
    std::array<ComponentRef<Text>, 4> Direction;
    NodeHandle Containar;
    ComponentRef<UIImage> Avatar;
    ComponentRef<Text> Name;
    ComponentRef<Text> Count;
    ComponentRef<UIImage> Icon;
    NodeHandle Tips;
    ComponentRef<Text> RoomLevelName;
    ComponentRef<UIImage> ContinueBtnText;
    ComponentRef<UIImage> SaveBtnText;
    ComponentRef<UIItemList> Items;
    NodeHandle BoxItems;
    NodeHandle ItemsContainer;
    NodeHandle ItemsTips;
    NodeHandle GameAwardBG;
    NodeHandle GameAward;
    NodeHandle MasterScore;
    ComponentRef<Text> MasterScoreAmount;
    ComponentRef<Text> TimeRemain;
    NodeHandle ShareMask;
    NodeHandle ListBG;
    NodeHandle NextButton;
    NodeHandle ReturnButton;
    NodeHandle ChallengeButton;
    NodeHandle ShareButton;
    NodeHandle ReplayButton;
    NodeHandle ListButton;
    std::string Atlas = "ResultAtlas";

    void SetWindowData(const Value& context);
    void OnClickReturn();
    void OnClickNext();
    void OnClickReplay();
    /// The leave confirmation of the viewer's outcome.
    [[nodiscard]] std::string QuitText() const;

    [[nodiscard]] bool CanClick() const { return canClick_; }
    [[nodiscard]] bool Ended() const { return ended_; }
    [[nodiscard]] bool Killed() const { return killed_; }
    [[nodiscard]] ResultFrame& Frame() { return frame_; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update(const FrameTime& time) override;

private:
    Task Stages(Value context);
    void ShowScore(const Value& context);
    void ShowShootAni(const Value& context);
    int ShowHuntResult(const Value& context);
    void ShowWaitingPanel(const Value& context, int killedCount);

    ResultFrame frame_;
    Value context_;
    bool canClick_ = false;
    bool ended_ = false;
    bool killed_ = false;
    Event<const Value&>::Id dataId_ = 0;
};

}  // namespace dova
