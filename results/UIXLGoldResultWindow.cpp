#include "results/UIXLGoldResultWindow.h"

#include "board/BoardInfo.h"
#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "core/Operation.h"
#include "core/Store.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "market/ItemWidgets.h"
#include "results/ResultContext.h"
#include "results/ResultWidgets.h"
#include "ui/GameHelper.h"

namespace dova {

namespace {
using W = ResultWidgets;
// XueLiu names fewer hand types than XueZhan: the others hide the image.
std::string XLHuTypeSprite(const std::string& type) {
    for (const char* known : {"未听", "平胡", "清一色", "碰碰胡", "清碰", "花猪"})
        if (type == known) return ResultContext::HuTypeSprite(type);
    return "";
}
}  // namespace

UIXLGoldResultWindow::UIXLGoldResultWindow() : frame_(2, "xlmj", "lobby.game.quitGoldRoom") {}

UIXLGoldResultWindow::~UIXLGoldResultWindow() { Store::Root().Unregister(this); }

void UIXLGoldResultWindow::Awake() {
    ItemWidgets::OnClick(*this, NextButton, [this] { OnClickNext(); });
    ItemWidgets::OnClick(*this, ReturnButton, [this] { OnClickReturn(); });
    ItemWidgets::OnClick(*this, RescueButton, [this] { OnClickRescue(); });
    ItemWidgets::OnClick(*this, ChallengeButton, [] { ResultFrame::Challenge(); });
    ItemWidgets::OnClick(*this, ShareButton, [this] { frame_.Share(); });
    ItemWidgets::OnClick(*this, ReplayButton, [this] { OnClickReplay(); });
    ItemWidgets::OnClick(*this, ListButton, [this] { W::SetActive(ListBG, !W::IsActive(ListBG)); });
    ItemWidgets::SetText(TimeRemain, "");
}

void UIXLGoldResultWindow::OnEnable() {
    dataId_ = ItemWidgets::SubscribeData(*this, [this](const Value& v) { SetWindowData(v); });
    frame_.Activate();
    Store::Root().Register(this, "board.info.showed", [this](Store*, ObserverCallbackEventArgs& e) {
        auto op = e.Context.AsRecord<Operation>();
        canClick_ = !op || op->State() != OperationState::Successful;
    });
    Store::Root().Register(this, "chip.increased", [this](Store*, ObserverCallbackEventArgs& e) {
        if (e.Context.IsNumber())
            ItemWidgets::SetText(Panel.Score, DataUtil::FormatNumber(static_cast<std::int64_t>(e.Context.NumberAsDouble())));
    });
    Store::Root().Register(this, "OnHideShareFinished",
                           [this](Store*, ObserverCallbackEventArgs&) { W::SetActive(ShareMask, false); });
}

void UIXLGoldResultWindow::OnDisable() {
    ItemWidgets::UnsubscribeData(*this, dataId_);
    dataId_ = 0;
    frame_.Deactivate();
    Store::Root().Unregister(this);
    ResultFrame::HideLeftovers();
}

void UIXLGoldResultWindow::SetWindowData(const Value& context) {
    context_ = context.IsObject() ? Value(JsonUtil::Copy(context.AsObject())) : Value();
    StopAllTasks();
    StartTask(Stages(context_));
}

void UIXLGoldResultWindow::Update(const FrameTime& time) {
    const auto now = DataUtil::ToTimestamp(DataUtil::ServerTime(), true);
    if (auto text = frame_.Tick(time.unscaledDeltaTime, now)) ItemWidgets::SetText(TimeRemain, *text);
}

void UIXLGoldResultWindow::SetScoresState(bool state) {
    for (auto& s : Scores) W::SetActive(s, state);
}

Task UIXLGoldResultWindow::Stages(Value context) {
    const ResultContext ctx(context);
    canClick_ = false;
    ended_ = false;
    W::HideWindow("PositionTaskDetailWindow");
    W::SetActive(Panel.ButtonsContainer, false);
    const bool skip = ctx.SkipSettlement();
    frame_.SetEndTime(ctx.ExpiredTimer());
    auto players = ctx.Players();
    for (int i = 0; i < 4; ++i) {
        const Value seat = ctx.Seat(i);
        if (!players || static_cast<std::size_t>(i) >= players->Count() ||
            JsonUtil::GetDouble(seat, "uid", 0) == 0) {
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
        const std::string sprite = type.empty() ? "" : XLHuTypeSprite(type);
        if (sprite.empty() || !W::SetSprite(HuType[i], Atlas, sprite)) W::SetActive(HuType[i], false);
    }
    if (!skip) co_await WaitForSeconds(3);
    Panel.Fill(context);
    ResultFrame::ClosingHooks(context);
    canClick_ = true;
    ended_ = true;
}

void UIXLGoldResultWindow::OnClickReturn() { frame_.ConfirmQuit("是否确认回到大厅？"); }
void UIXLGoldResultWindow::OnClickNext() { (void)frame_.Next(); }
void UIXLGoldResultWindow::OnClickRescue() { frame_.Rescue(BoardInfo::ConfigId()); }

void UIXLGoldResultWindow::OnClickReplay() {
    if (canClick_) W::SetActive(Panel.ButtonsContainer, !W::IsActive(Panel.ButtonsContainer));
    W::HideWindow("PositionTaskDetailWindow");
}

void UIXLGoldResultWindow::VisitFields(FieldVisitor& v) {
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        v.Field("ScoreBGs" + n, ScoreBGs[i]);
        v.Field("Scores" + n, Scores[i]);
        v.Field("CGs" + n, CGs[i]);
        v.Field("HuType" + n, HuType[i]);
    }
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
