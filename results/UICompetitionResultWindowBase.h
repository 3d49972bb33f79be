#pragma once

#include "results/UISeatResultWindow.h"

namespace dova {

/// What the XueLiu and TuiDaoHu competition result windows share around their stages: the
/// share and view-table buttons, the bye flag and the hand-over to the competition panels,
/// after which the view-table button toggles the between-round panel.
class UICompetitionResultWindowBase : public UISeatResultWindow {
public:
    NodeHandle ShareButton;
    NodeHandle ReplayButton;

    /// Fades every row to shown (true) or hidden (false) over `duration` seconds; 0 at once.
    void SetBGState(bool state, float duration) { FadeSlots(state, duration); }
    void OnClickShare();
    void OnClickReplay();

    [[nodiscard]] bool IsRoundEmpty() const { return isRoundEmpty_; }

protected:
    void Awake() override;

    /// The start of the stages: the panel hidden, the bye flag read.
    void BeginStages(const Value& context);
    /// A bye shows no scores: every row hidden at once.
    void ShowBye();
    /// The end of the stages: the hand-over to the competition panels.
    void EndStages(const Value& context);
    /// The buttons and the atlas after the seats' fields ("ShareButton", "ReplayButton", "Atlas").
    void VisitButtons(FieldVisitor& visitor);

    bool isRoundEmpty_ = false;
};

}  // namespace dova
