/*
 * Wires the gold result windows' buttons, store events and count-down to the shared `ResultFrame`
 * and waiting panel. `BeginStages` hides the buttons and sets the end time; `EndStages` fills the
 * panel and opens the view-table toggle. Between enable and disable the window listens to the root
 * store, and `Update` drives the frame's lock and count-down. `canClick_` guards only the
 * view-table toggle; next game has its own lock inside the frame.
 */
#include "results/UIGoldResultWindowBase.h"

#include "board/BoardInfo.h"
#include "core/DataUtil.h"
#include "core/Operation.h"
#include "core/Store.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "market/ItemWidgets.h"
#include "results/ResultContext.h"
#include "results/ResultWidgets.h"

namespace dova {

namespace {
using W = ResultWidgets;
}  // namespace

UIGoldResultWindowBase::UIGoldResultWindowBase(std::string game)
    : frame_(2, std::move(game), "lobby.game.quitGoldRoom") {}

// Withdraws the observers, whose callbacks capture `this`, also when the window is destroyed
// without a disable before it.
UIGoldResultWindowBase::~UIGoldResultWindowBase() { Store::Root().Unregister(this); }

void UIGoldResultWindowBase::Awake() {
    ItemWidgets::OnClick(*this, NextButton, [this] { OnClickNext(); });
    ItemWidgets::OnClick(*this, ReturnButton, [this] { OnClickReturn(); });
    ItemWidgets::OnClick(*this, RescueButton, [this] { OnClickRescue(); });
    ItemWidgets::OnClick(*this, ChallengeButton, [] { ResultFrame::Challenge(); });
    ItemWidgets::OnClick(*this, ShareButton, [this] { frame_.Share(); });
    ItemWidgets::OnClick(*this, ReplayButton, [this] { OnClickReplay(); });
    // The list button flips the present shown state, so it opens and closes the list without a
    // flag of its own.
    ItemWidgets::OnClick(*this, ListButton, [this] { W::SetActive(ListBG, !W::IsActive(ListBG)); });
    ItemWidgets::SetText(TimeRemain, "");
}

void UIGoldResultWindowBase::OnEnable() {
    UISeatResultWindow::OnEnable();
    frame_.Activate();
    Store::Root().Register(this, "board.info.showed", [this](Store*, ObserverCallbackEventArgs& e) {
        // A successful answer turns the view-table toggle off; a failed one, or a context that is
        // no `Operation`, turns it on. The frame listens to the same event for its own lock.
        auto op = e.Context.AsRecord<Operation>();
        canClick_ = !op || op->State() != OperationState::Successful;
    });
    Store::Root().Register(this, "chip.increased", [this](Store*, ObserverCallbackEventArgs& e) {
        // Only a numeric context changes the chip total; it is shown as the new total and not
        // added to the old one.
        if (e.Context.IsNumber())
            ItemWidgets::SetText(Panel.Score, DataUtil::FormatNumber(static_cast<std::int64_t>(e.Context.NumberAsDouble())));
    });
    Store::Root().Register(this, "OnHideShareFinished",
                           [this](Store*, ObserverCallbackEventArgs&) { W::SetActive(ShareMask, false); });
}

void UIGoldResultWindowBase::OnDisable() {
    UISeatResultWindow::OnDisable();
    frame_.Deactivate();
    Store::Root().Unregister(this);
    ResultFrame::HideLeftovers();
}

void UIGoldResultWindowBase::Update(const FrameTime& time) {
    // The count-down compares against server time, so a wrong device clock does not shift it. The
    // lock uses unscaled time and keeps running when the game's time scale changes. `Tick` gives a
    // text only when it changed, which spares a text update each frame.
    const auto now = DataUtil::ToTimestamp(DataUtil::ServerTime(), true);
    if (auto text = frame_.Tick(time.unscaledDeltaTime, now)) ItemWidgets::SetText(TimeRemain, *text);
}

// An "expiredTimer" of 0 clears the end time, so a count-down left from an earlier result does not
// carry over.
void UIGoldResultWindowBase::BeginStages(const ResultContext& ctx) {
    canClick_ = false;
    ended_ = false;
    W::HideWindow("PositionTaskDetailWindow");
    W::SetActive(Panel.ButtonsContainer, false);
    frame_.SetEndTime(ctx.ExpiredTimer());
}

void UIGoldResultWindowBase::EndStages(const Value& context) {
    // `Fill` switches the buttons container back on, undoing the hiding in `BeginStages`, before
    // the toggle is enabled.
    Panel.Fill(context);
    ResultFrame::ClosingHooks(context);
    canClick_ = true;
    ended_ = true;
}

void UIGoldResultWindowBase::OnClickReturn() { frame_.ConfirmQuit("是否确认回到大厅？"); }
// The result is dropped on purpose: a locked tap simply does nothing.
void UIGoldResultWindowBase::OnClickNext() { (void)frame_.Next(); }
void UIGoldResultWindowBase::OnClickRescue() { frame_.Rescue(BoardInfo::ConfigId()); }

void UIGoldResultWindowBase::OnClickReplay() {
    // While the toggle is off the buttons stay as they are, but the position task window is hidden
    // on every tap.
    if (canClick_) W::SetActive(Panel.ButtonsContainer, !W::IsActive(Panel.ButtonsContainer));
    W::HideWindow("PositionTaskDetailWindow");
}

void UIGoldResultWindowBase::VisitFrame(FieldVisitor& v) {
    v.Field("TimeRemain", TimeRemain);
    v.Field("ShareMask", ShareMask);
    v.Field("ListBG", ListBG);
    v.Field("NextButton", NextButton);
    v.Field("ReturnButton", ReturnButton);
    v.Field("RescueButton", RescueButton);
    v.Field("ChallengeButton", ChallengeButton);
    v.Field("ShareButton", ShareButton);
    v.Field("ReplayButton", ReplayButton);
    v.Field("ListButton", ListButton);
    v.Field("Atlas", Atlas);
    Panel.Visit(v);
}

}  // namespace dova
