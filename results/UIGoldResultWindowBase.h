#pragma once

#include <string>

#include "results/ResultFrame.h"
#include "results/ResultWaitingPanel.h"
#include "results/UISeatResultWindow.h"

namespace dova {

class Text;

/// What the XueLiu and TuiDaoHu gold result windows share around their stages: the buttons
/// under the result, the waiting panel, the frame's lock and count-down (shown in `TimeRemain`),
/// the chip total that follows a top-up and the clean-up when the window goes. The windows
/// differ only in their game and their stages.
class UIGoldResultWindowBase : public UISeatResultWindow {
public:
    ~UIGoldResultWindowBase() override;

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
    ResultWaitingPanel Panel;

    void OnClickReturn();
    void OnClickNext();
    void OnClickRescue();
    void OnClickReplay();

    [[nodiscard]] ResultFrame& Frame() { return frame_; }

protected:
    /// A gold room (kind 2) of the game ("xlmj", "dztdh").
    explicit UIGoldResultWindowBase(std::string game);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update(const FrameTime& time) override;

    /// The start of the stages: no position task or buttons yet, the end time read.
    void BeginStages(const ResultContext& ctx);
    /// The end of the stages: the waiting panel filled, its closing hooks run, buttons live.
    void EndStages(const Value& context);
    /// The frame's fields after the seats', in template order ("TimeRemain" .. "Atlas", panel).
    void VisitFrame(FieldVisitor& visitor);

    ResultFrame frame_;
};

}  // namespace dova
