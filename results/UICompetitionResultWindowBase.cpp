/*
 * Frames the stages of the competition result windows: the panel is hidden at the start, and the
 * hand-over at the end decides whether the view-table button works.
 */
#include "results/UICompetitionResultWindowBase.h"

#include "engine/runtime/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "market/ItemWidgets.h"
#include "results/CompetitionHandOver.h"

namespace dova {

void UICompetitionResultWindowBase::Awake() {
    ItemWidgets::OnClick(*this, ShareButton, [this] { OnClickShare(); });
    ItemWidgets::OnClick(*this, ReplayButton, [this] { OnClickReplay(); });
}

// Must run before `EndStages`, which passes on the bye flag read here. Clearing `canClick_` keeps
// the view-table button dead while the stages play.
void UICompetitionResultWindowBase::BeginStages(const Value& context) {
    canClick_ = false;
    ended_ = false;
    CompetitionHandOver::SetPanelState(false);
    isRoundEmpty_ = CompetitionHandOver::IsRoundEmpty(context);
}

void UICompetitionResultWindowBase::ShowBye() {
    SetBGState(false, 0);
    Log::Warning("本轮轮空！！！！");
}

void UICompetitionResultWindowBase::EndStages(const Value& context) {
    // The hand-over's return value, not the end of the stages alone, enables the toggle in
    // `OnClickReplay`.
    canClick_ = CompetitionHandOver::HandOver(context, isRoundEmpty_);
    ended_ = true;
}

void UICompetitionResultWindowBase::OnClickShare() {
    Log::Information("Share of the competition result: sharing is not available yet");
}

void UICompetitionResultWindowBase::OnClickReplay() {
    if (canClick_) CompetitionHandOver::TogglePanel();
}

void UICompetitionResultWindowBase::VisitButtons(FieldVisitor& v) {
    v.Field("ShareButton", ShareButton);
    v.Field("ReplayButton", ReplayButton);
    v.Field("Atlas", Atlas);
}

}  // namespace dova
