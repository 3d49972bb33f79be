/*
 * Plays the competition result in timed stages over the four seat slots. Stages picks one of three
 * courses: a bye without rows, the final rows alone, or the hand-type points followed by the final
 * rows. PointsRows and FinalRows write to the same slots, so the first has to be faded out before
 * the second is drawn. All courses end in EndStages.
 */
#include "results/UITDHCompetitionResultWindow.h"

#include "board/BoardInfo.h"
#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/runtime/Log.h"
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

UITDHCompetitionResultWindow::~UITDHCompetitionResultWindow() = default;

// Overrides the base method, so the base's own cleanup has to be called explicitly. The mask is
// switched off even when the points stage did not run, which also covers a window closed in
// mid-stage.
void UITDHCompetitionResultWindow::OnDisable() {
    UICompetitionResultWindowBase::OnDisable();
    // The table's mask was dimmed for the points stage.
    Store::Root().Do("OnShowMask", Value(false));
}

void UITDHCompetitionResultWindow::PointsRows(const Value& context) {
    const ResultContext ctx(context);
    Store::Root().Do("OnShowMask", Value(true));
    for (int i = 0; i < 4; ++i) {
        W::SetActive(HuInfo[i], false);
        if (!ctx.Seated(i)) {
            W::SetActive(ScoreBGs[i], false);
            continue;
        }
        const auto h = JsonUtil::GetLong(ctx.Result(i), "huTypeScore", 0);
        // A seat with 0 points is hidden for this stage only; FinalRows shows it again, even with
        // a score of 0.
        W::SetActive(ScoreBGs[i], h != 0);
        if (h == 0) continue;
        W::SetActive(Scores[i], true);
        W::SetScore(Scores[i], h > 0 ? "+" + std::to_string(h) : std::to_string(h), h < 0);
        W::Fade(*this, CGs[i], 0, 1, 0.5f);
    }
}

void UITDHCompetitionResultWindow::FinalRows(const Value& context) {
    const ResultContext ctx(context);
    // Cleared for all four slots before the seat loop, because ShowWinMark may mark another seat's
    // slot: clearing inside the loop would wipe a mark that seat 0 had just put on slot 3.
    for (auto& mark : HuInfo) W::SetActive(mark, false);
    for (int i = 0; i < 4; ++i) {
        if (!ctx.Seated(i)) {
            W::SetActive(ScoreBGs[i], false);
            continue;
        }
        ShowWinMark(ctx, i, Atlas, "zimo_c", "dianpao_c");
        const auto s = JsonUtil::GetLong(ctx.Result(i), "score", 0);
        W::SetActive(ScoreBGs[i], true);
        W::SetActive(Scores[i], true);
        W::SetScore(Scores[i], W::Signed(s), s < 0);
        ShowBonusHits(ctx, i);
        W::Fade(*this, CGs[i], 0, 1, 0.5f);
    }
}

Task UITDHCompetitionResultWindow::Stages(Value context) {
    BeginStages(context);
    SetIconsState(false);
    SetCountsState(false);
    const bool skip = JsonUtil::GetBool(JsonUtil::GetObject(context, "finishedInfo"), "skipSettlement");
    // The bye is tested first, so it shows no rows even with "skipSettlement" set.
    if (isRoundEmpty_) {
        ShowBye();
    } else if (skip) {
        FinalRows(context);
    } else {
        // Points show at 0 s, the slots start to fade at 2 s, the final rows come at 3 s and
        // EndStages at 6 s. The 1 s wait must stay longer than the 0.5 s fade, or the fade out
        // would still run when FinalRows starts fading the same groups in.
        PointsRows(context);
        co_await WaitForSeconds(2);
        SetBGState(false, 0.5f);
        co_await WaitForSeconds(1);
        FinalRows(context);
        co_await WaitForSeconds(3);
    }
    auto config = BoardInfo::Config();
    const bool final = config && JsonUtil::GetInt(Value(config), "isFinalTable", 0) == 1;
    Log::Warning(std::string("isFinalTable:") + (final ? "True" : "False") + "    GameOver:" +
                 (JsonUtil::GetBool(context, "gameOver") ? "True" : "False"));
    EndStages(context);
}

void UITDHCompetitionResultWindow::VisitFields(FieldVisitor& v) {
    for (int i = 0; i < 4; ++i) {
        VisitSeat(v, i);
        VisitMarks(v, i);
    }
    VisitButtons(v);
}

}  // namespace dova
