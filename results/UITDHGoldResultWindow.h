#pragma once

#include <array>
#include <string>

#include "engine/runtime/Event.h"
#include "engine/runtime/Task.h"
#include "engine/scene/Component.h"
#include "json/JsonValue.h"
#include "results/ResultFrame.h"
#include "results/ResultWaitingPanel.h"

namespace dova {

class Text;
class ResultContext;
class UIImage;

/// The TuiDaoHu gold result window ("GoldResultWindow_dztdh"): the hand-type points, then the
/// final scores with self-draw or discard marks and bonus-tile hits, then the waiting panel with the viewer's chips, streak and award. Next game is
/// locked from a tap until the match answer or a time-out; the count-down to the room's time
/// limit leaves the room by itself.
class UITDHGoldResultWindow : public Component {
public:
    UITDHGoldResultWindow();
    ~UITDHGoldResultWindow() override;

    std::array<ComponentRef<UIImage>, 4> ScoreBGs;
    std::array<ComponentRef<Text>, 4> Scores;
    std::array<NodeHandle, 4> CGs;
    std::array<ComponentRef<UIImage>, 4> HuInfo;
    std::array<ComponentRef<UIImage>, 4> MaIcons;
    std::array<ComponentRef<Text>, 4> MaCounts;
    ComponentRef<Text> TimeRemain;
    NodeHandle ShareMask;
    NodeHandle ListBG;
    NodeHandle NextButton;
    NodeHandle ReturnButton;
    NodeHandle RescueButton;
    NodeHandle ChallengeButton;
    NodeHandle ShareButton;
    NodeHandle ReplayButton;
    NodeHandle ListButton;
    std::string Atlas = "ResultAtlas";
    ResultWaitingPanel Panel;

    void SetWindowData(const Value& context);
    void SetScoresState(bool state);
    void SetIconsState(bool state);
    void SetCountsState(bool state);
    /// Fades every slot in (true) or out (false) in 0.5 s; a slot faded out is hidden.
    void SetBGState(bool state);
    void OnClickReturn();
    void OnClickNext();
    void OnClickRescue();
    void OnClickReplay();

    [[nodiscard]] bool CanClick() const { return canClick_; }
    [[nodiscard]] bool Ended() const { return ended_; }
    [[nodiscard]] ResultFrame& Frame() { return frame_; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update(const FrameTime& time) override;

private:
    Task Stages(Value context);
    void ShowScore1(const ResultContext& ctx);
    void ShowScore2(const ResultContext& ctx, bool fade);

    ResultFrame frame_;
    Value context_;
    bool canClick_ = false;
    bool ended_ = false;
    Event<const Value&>::Id dataId_ = 0;
};

}  // namespace dova
