/*
 * Fills the four seat rows of a finished competition hand from the finish context, or shows the
 * bye instead, between the base class's BeginStages and EndStages. Stages is a coroutine: the rows
 * are written at once, then it waits so they stay on screen before EndStages runs. On the way it
 * hands each seated player's running total to CompetitionHandOver.
 */
#include "results/UIXLCompetitionResultWindow.h"

#include "core/JsonUtil.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "market/ItemWidgets.h"
#include "results/CompetitionHandOver.h"
#include "results/ResultContext.h"
#include "results/ResultWidgets.h"

namespace dova {

namespace {
using W = ResultWidgets;
}  // namespace

UIXLCompetitionResultWindow::~UIXLCompetitionResultWindow() = default;

void UIXLCompetitionResultWindow::OnDisable() {
    UICompetitionResultWindowBase::OnDisable();
    W::HideWindow("GetItemsWindow");
}

Task UIXLCompetitionResultWindow::Stages(Value context) {
    const ResultContext ctx(context);
    BeginStages(context);
    const bool skip = ctx.SkipSettlement();
    const bool gameOver = JsonUtil::GetBool(context, "gameOver");
    if (isRoundEmpty_) {
        ShowBye();
    } else {
        for (int i = 0; i < 4; ++i) {
            // An empty seat leaves the loop body here, so no total is handed over for it.
            if (!ctx.Seated(i)) {
                W::SetActive(ScoreBGs[i], false);
                continue;
            }
            const Value seat = ctx.Seat(i);
            const Value r = ctx.Result(i);
            const auto s = JsonUtil::GetLong(r, "score", 0);
            // A score below 0 counts as a loss; 0 gets the win background.
            W::ShowSprite(ScoreBGs[i], Atlas, s < 0 ? "loseBG" : "winBG");
            W::SetActive(Scores[i], true);
            W::SetScore(Scores[i], W::Signed(s), s < 0);
            const int total = JsonUtil::GetInt(seat, "score", 0);
            ItemWidgets::SetText(TotalScores[i], std::to_string(total));
            CompetitionHandOver::SetTotalScore(i, total, JsonUtil::GetObject(r, "matchInfos"), gameOver);
            W::Fade(*this, CGs[i], 0, 1, 0.5f);
            const std::string sprite = ResultContext::XLHuTypeSprite(W::First(r, "huTypeInfo"));
            W::ShowSprite(HuType[i], Atlas, sprite);
        }
        // Skipping drops this wait but not the fades started above, and the bye branch has no wait
        // of its own.
        if (!skip) co_await WaitForSeconds(3);
    }
    EndStages(context);
}

void UIXLCompetitionResultWindow::VisitFields(FieldVisitor& v) {
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        VisitSeat(v, i);
        v.Field("HuType" + n, HuType[i]);
        v.Field("TotalScores" + n, TotalScores[i]);
    }
    VisitButtons(v);
}

}  // namespace dova
