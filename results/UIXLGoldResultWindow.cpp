/*
 * Shows each seat's score and hand type for a finished gold hand, then leaves the rest of the
 * sequence to the base class. Stages calls BeginStages before it touches the rows and EndStages
 * after the wait; VisitFields adds the hand type images to the seat and frame fields that the base
 * visits.
 */
#include "results/UIXLGoldResultWindow.h"

#include "core/JsonUtil.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "results/ResultContext.h"
#include "results/ResultWidgets.h"

namespace dova {

namespace {
using W = ResultWidgets;
}  // namespace

UIXLGoldResultWindow::UIXLGoldResultWindow() : UIGoldResultWindowBase("xlmj") {}

UIXLGoldResultWindow::~UIXLGoldResultWindow() = default;

Task UIXLGoldResultWindow::Stages(Value context) {
    const ResultContext ctx(context);
    BeginStages(ctx);
    const bool skip = ctx.SkipSettlement();
    for (int i = 0; i < 4; ++i) {
        if (!ctx.Seated(i)) {
            W::SetActive(ScoreBGs[i], false);
            continue;
        }
        const Value r = ctx.Result(i);
        const auto s = JsonUtil::GetLong(r, "score", 0);
        W::ShowSprite(ScoreBGs[i], Atlas, s < 0 ? "loseBG" : "winBG");
        W::SetActive(Scores[i], true);
        W::SetScore(Scores[i], W::Signed(s), s < 0);
        if (!skip) W::Fade(*this, CGs[i], 0, 1, 0.5f);
        const std::string type = W::First(r, "huTypeInfo");
        const std::string sprite = type.empty() ? "" : ResultContext::XLHuTypeSprite(type);
        // The image is hidden in three cases: the result lists no hand type, the type maps to no
        // sprite name, or SetSprite returns false.
        if (sprite.empty() || !W::SetSprite(HuType[i], Atlas, sprite)) W::SetActive(HuType[i], false);
    }
    if (!skip) co_await WaitForSeconds(3);
    EndStages(context);
}

void UIXLGoldResultWindow::VisitFields(FieldVisitor& v) {
    for (int i = 0; i < 4; ++i) {
        VisitSeat(v, i);
        v.Field("HuType" + std::to_string(i), HuType[i]);
    }
    VisitFrame(v);
}

}  // namespace dova
