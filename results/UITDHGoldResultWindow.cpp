/*
 * Plays the gold-table result in timed stages over the four seat slots. Stages shows the hand-type
 * points with ShowScore1, fades them out and draws the final scores with ShowScore2, or goes
 * straight to the final scores when settlement is skipped. Both drawing steps reuse the same
 * slots, texts and fade groups, and either way EndStages comes last.
 */
#include "results/UITDHGoldResultWindow.h"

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

UITDHGoldResultWindow::UITDHGoldResultWindow() : UIGoldResultWindowBase("dztdh") {}

UITDHGoldResultWindow::~UITDHGoldResultWindow() = default;

void UITDHGoldResultWindow::SetBGState(bool state) { FadeSlots(state, 0.5f); }

void UITDHGoldResultWindow::ShowScore1(const ResultContext& ctx) {
    for (int i = 0; i < 4; ++i) {
        W::SetActive(HuInfo[i], false);
        if (!ctx.Seated(i)) {
            W::SetActive(ScoreBGs[i], false);
            continue;
        }
        const auto h = JsonUtil::GetLong(ctx.Result(i), "huTypeScore", 0);
        // A seat without points keeps its slot hidden until ShowScore2. Otherwise the sign picks
        // the background and the text: 8 gives "winBG" and "+8", -8 gives "loseBG" and "-8".
        if (h == 0) {
            W::SetActive(ScoreBGs[i], false);
            continue;
        }
        W::ShowSprite(ScoreBGs[i], Atlas, h > 0 ? "winBG" : "loseBG");
        W::SetActive(Scores[i], true);
        W::SetScore(Scores[i], h > 0 ? "+" + std::to_string(h) : std::to_string(h), h < 0);
        W::Fade(*this, CGs[i], 0, 1, 0.5f);
    }
}

void UITDHGoldResultWindow::ShowScore2(const ResultContext& ctx, bool fade) {
    for (int i = 0; i < 4; ++i) {
        if (!ctx.Seated(i)) {
            W::SetActive(ScoreBGs[i], false);
            continue;
        }
        // A discarder outside the four slots gets no mark.
        ShowWinMark(ctx, i, Atlas, "zimo", "dianpao");
        const auto s = JsonUtil::GetLong(ctx.Result(i), "score", 0);
        // A final score of 0 counts as a win here and gets "finalWinBG".
        W::ShowSprite(ScoreBGs[i], Atlas, s < 0 ? "finalLoseBG" : "finalWinBG");
        W::SetActive(Scores[i], true);
        W::SetScore(Scores[i], W::Signed(s), s < 0);
        ShowBonusHits(ctx, i);
        // Without a fade the alpha still has to be set, because the fade out before this step
        // leaves the groups at 0.
        if (fade) W::Fade(*this, CGs[i], 0, 1, 0.5f);
        else W::SetAlpha(CGs[i], 1);
    }
}

Task UITDHGoldResultWindow::Stages(Value context) {
    const ResultContext ctx(context);
    BeginStages(ctx);
    SetIconsState(false);
    SetCountsState(false);
    if (ctx.SkipSettlement()) {
        ShowScore2(ctx, true);
        // Matches the 0.5 s fade started by ShowScore2, so EndStages does not come before the rows
        // have had time to appear.
        co_await WaitForSeconds(0.5);
    } else {
        ShowScore1(ctx);
        co_await WaitForSeconds(2);
        SetBGState(false);
        // Leaves room for the 0.5 s fade out to finish before ShowScore2 sets the same groups to
        // full alpha. The final rows then stand for 3 s before EndStages.
        co_await WaitForSeconds(1);
        ShowScore2(ctx, false);
        co_await WaitForSeconds(3);
    }
    EndStages(context);
}

void UITDHGoldResultWindow::VisitFields(FieldVisitor& v) {
    for (int i = 0; i < 4; ++i) {
        VisitSeat(v, i);
        VisitMarks(v, i);
    }
    VisitFrame(v);
}

}  // namespace dova
