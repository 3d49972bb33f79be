#pragma once

#include "engine/runtime/Task.h"
#include "json/JsonValue.h"
#include "results/UIGoldResultWindowBase.h"
#include "results/UISeatResultWindow.h"

namespace dova {

class ResultContext;

/// The TuiDaoHu gold result window ("GoldResultWindow_dztdh"): the hand-type points, then the
/// final scores with self-draw or discard marks and bonus-tile hits, then the waiting panel with
/// the viewer's chips, streak and award. Next game is locked from a tap until the match answer
/// or a time-out; the count-down to the room's time limit leaves the room by itself.
class UITDHGoldResultWindow : public UIGoldResultWindowBase, public TDHSeatMarks {
public:
    UITDHGoldResultWindow();
    ~UITDHGoldResultWindow() override;

    /// Fades every slot in (true) or out (false) in 0.5 s; a slot faded out is hidden.
    void SetBGState(bool state);

    void VisitFields(FieldVisitor& visitor) override;

protected:
    Task Stages(Value context) override;

private:
    void ShowScore1(const ResultContext& ctx);
    void ShowScore2(const ResultContext& ctx, bool fade);
};

}  // namespace dova
