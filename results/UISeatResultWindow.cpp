/*
 * Holds what several result windows share: four seat slots with score and fade group, and, as a
 * separate mix-in, the win and bonus marks. Incoming data restarts the derived window's Stages
 * task, which calls the helpers here to fill and fade the slots. TDHSeatMarks keeps no state
 * beyond its widgets, so its callers decide when old marks are cleared.
 */
#include "results/UISeatResultWindow.h"

#include "core/JsonUtil.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "market/ItemWidgets.h"
#include "results/ResultContext.h"
#include "results/ResultWidgets.h"

namespace dova {

namespace {
using W = ResultWidgets;
}  // namespace

void UISeatResultWindow::OnEnable() {
    dataId_ = ItemWidgets::SubscribeData(*this, [this](const Value& v) { SetWindowData(v); });
}

void UISeatResultWindow::OnDisable() {
    ItemWidgets::UnsubscribeData(*this, dataId_);
    dataId_ = 0;
}

void UISeatResultWindow::SetWindowData(const Value& context) {
    context_ = context.IsObject() ? Value(JsonUtil::Copy(context.AsObject())) : Value();
    // The old run has to stop first, or two stage sequences would write to the same four slots.
    // Stages takes its context by value, so the coroutine holds its own Value across its waits.
    StopAllTasks();
    StartTask(Stages(context_));
}

void UISeatResultWindow::SetScoresState(bool state) {
    for (auto& s : Scores) W::SetActive(s, state);
}

void UISeatResultWindow::FadeSlots(bool state, float duration) {
    for (int i = 0; i < 4; ++i) {
        if (duration <= 0) {
            W::SetAlpha(CGs[i], state ? 1 : 0);
            W::SetActive(ScoreBGs[i], state);
        } else {
            // A timed fade in needs the slot active from the start. On a fade out the slot is left
            // active here, since hiding it at once would cut the fade off.
            if (state) W::SetActive(ScoreBGs[i], true);
            W::Fade(*this, CGs[i], -1, state ? 1 : 0, duration);
        }
    }
}

void UISeatResultWindow::VisitSeat(FieldVisitor& v, int i) {
    const std::string n = std::to_string(i);
    v.Field("ScoreBGs" + n, ScoreBGs[i]);
    v.Field("Scores" + n, Scores[i]);
    v.Field("CGs" + n, CGs[i]);
}

void TDHSeatMarks::SetIconsState(bool state) {
    for (auto& i : MaIcons) W::SetActive(i, state);
}

// ShowBonusHits leaves the count untouched for a seat without bonuses, so the stages switch the
// counts off with this first.
void TDHSeatMarks::SetCountsState(bool state) {
    for (auto& c : MaCounts) W::SetActive(c, state);
}

void TDHSeatMarks::ShowWinMark(const ResultContext& ctx, int i, const std::string& atlas,
                               const std::string& selfDrawn, const std::string& dealtIn) {
    auto huCards = JsonUtil::GetArray(ctx.Seat(i), "huCards");
    if (!huCards || huCards->Empty()) return;
    const Value group = huCards->At(0);
    const int index = JsonUtil::GetInt(group, "index", -1);
    // The two defaults differ, so a group with neither index is not taken for a self-draw, and -2
    // also fails the range test. For seat 1 with index 1, an origin of 1 marks slot 1 and an
    // origin of 3 marks slot 3.
    const int origin = JsonUtil::GetInt(group, "originIndex", -2);
    if (origin == index) W::ShowSprite(HuInfo[i], atlas, selfDrawn);
    else if (origin >= 0 && origin < 4) W::ShowSprite(HuInfo[origin], atlas, dealtIn);
}

void TDHSeatMarks::ShowBonusHits(const ResultContext& ctx, int i) {
    // The presence of the list decides, not its length: an empty list still shows the icon and a
    // count.
    if (auto bonuses = JsonUtil::GetArray(ctx.Result(i), "bonuses")) {
        W::SetActive(MaIcons[i], true);
        W::SetActive(MaCounts[i], true);
        ItemWidgets::SetText(MaCounts[i], "×" + std::to_string(W::Hits(bonuses)));
    } else {
        W::SetActive(MaIcons[i], false);
    }
}

void TDHSeatMarks::VisitMarks(FieldVisitor& v, int i) {
    const std::string n = std::to_string(i);
    v.Field("HuInfo" + n, HuInfo[i]);
    v.Field("MaIcons" + n, MaIcons[i]);
    v.Field("MaCounts" + n, MaCounts[i]);
}

}  // namespace dova
