#include "results/UITDHGoldResultWindow.h"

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
}  // namespace

UITDHGoldResultWindow::UITDHGoldResultWindow() : frame_(2, "dztdh", "lobby.game.quitGoldRoom") {}

UITDHGoldResultWindow::~UITDHGoldResultWindow() { Store::Root().Unregister(this); }

void UITDHGoldResultWindow::Awake() {
    ItemWidgets::OnClick(*this, NextButton, [this] { OnClickNext(); });
    ItemWidgets::OnClick(*this, ReturnButton, [this] { OnClickReturn(); });
    ItemWidgets::OnClick(*this, RescueButton, [this] { OnClickRescue(); });
    ItemWidgets::OnClick(*this, ChallengeButton, [] { ResultFrame::Challenge(); });
    ItemWidgets::OnClick(*this, ShareButton, [this] { frame_.Share(); });
    ItemWidgets::OnClick(*this, ReplayButton, [this] { OnClickReplay(); });
    ItemWidgets::OnClick(*this, ListButton, [this] { W::SetActive(ListBG, !W::IsActive(ListBG)); });
    ItemWidgets::SetText(TimeRemain, "");
}

void UITDHGoldResultWindow::OnEnable() {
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

void UITDHGoldResultWindow::OnDisable() {
    ItemWidgets::UnsubscribeData(*this, dataId_);
    dataId_ = 0;
    frame_.Deactivate();
    Store::Root().Unregister(this);
    ResultFrame::HideLeftovers();
}

void UITDHGoldResultWindow::SetWindowData(const Value& context) {
    context_ = context.IsObject() ? Value(JsonUtil::Copy(context.AsObject())) : Value();
    StopAllTasks();
    StartTask(Stages(context_));
}

void UITDHGoldResultWindow::Update(const FrameTime& time) {
    const auto now = DataUtil::ToTimestamp(DataUtil::ServerTime(), true);
    if (auto text = frame_.Tick(time.unscaledDeltaTime, now)) ItemWidgets::SetText(TimeRemain, *text);
}

void UITDHGoldResultWindow::SetScoresState(bool state) {
    for (auto& s : Scores) W::SetActive(s, state);
}

void UITDHGoldResultWindow::SetIconsState(bool state) {
    for (auto& i : MaIcons) W::SetActive(i, state);
}

void UITDHGoldResultWindow::SetCountsState(bool state) {
    for (auto& c : MaCounts) W::SetActive(c, state);
}

void UITDHGoldResultWindow::SetBGState(bool state) {
    for (int k = 0; k < 4; ++k) {
        if (state) W::SetActive(ScoreBGs[k], true);
        W::Fade(*this, CGs[k], -1, state ? 1 : 0, 0.5f);
    }
}

void UITDHGoldResultWindow::ShowScore1(const ResultContext& ctx) {
    auto players = ctx.Players();
    for (int i = 0; i < 4; ++i) {
        W::SetActive(HuInfo[i], false);
        if (!players || static_cast<std::size_t>(i) >= players->Count() ||
            JsonUtil::GetDouble(ctx.Seat(i), "uid", 0) == 0) {
            W::SetActive(ScoreBGs[i], false);
            continue;
        }
        const auto h = JsonUtil::GetLong(ctx.Result(i), "huTypeScore", 0);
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
    auto players = ctx.Players();
    for (int i = 0; i < 4; ++i) {
        const Value seat = ctx.Seat(i);
        if (!players || static_cast<std::size_t>(i) >= players->Count() ||
            JsonUtil::GetDouble(seat, "uid", 0) == 0) {
            W::SetActive(ScoreBGs[i], false);
            continue;
        }
        auto huCards = JsonUtil::GetArray(seat, "huCards");
        if (huCards && !huCards->Empty()) {
            const Value group = huCards->At(0);
            const int index = JsonUtil::GetInt(group, "index", -1);
            const int origin = JsonUtil::GetInt(group, "originIndex", -2);
            // A discarder outside the four slots gets no mark.
            if (origin == index) W::ShowSprite(HuInfo[i], Atlas, "zimo");
            else if (origin >= 0 && origin < 4) W::ShowSprite(HuInfo[origin], Atlas, "dianpao");
        }
        const Value r = ctx.Result(i);
        const auto s = JsonUtil::GetLong(r, "score", 0);
        W::ShowSprite(ScoreBGs[i], Atlas, s < 0 ? "finalLoseBG" : "finalWinBG");
        W::SetActive(Scores[i], true);
        W::SetScore(Scores[i], W::Signed(s), s < 0);
        if (auto bonuses = JsonUtil::GetArray(r, "bonuses")) {
            W::SetActive(MaIcons[i], true);
            W::SetActive(MaCounts[i], true);
            ItemWidgets::SetText(MaCounts[i], "×" + std::to_string(W::Hits(bonuses)));
        } else {
            W::SetActive(MaIcons[i], false);
        }
        if (fade) W::Fade(*this, CGs[i], 0, 1, 0.5f);
        else W::SetAlpha(CGs[i], 1);
    }
}

Task UITDHGoldResultWindow::Stages(Value context) {
    const ResultContext ctx(context);
    canClick_ = false;
    ended_ = false;
    W::HideWindow("PositionTaskDetailWindow");
    W::SetActive(Panel.ButtonsContainer, false);
    SetIconsState(false);
    SetCountsState(false);
    const bool skip = ctx.SkipSettlement();
    frame_.SetEndTime(ctx.ExpiredTimer());
    if (skip) {
        ShowScore2(ctx, true);
        co_await WaitForSeconds(0.5);
    } else {
        ShowScore1(ctx);
        co_await WaitForSeconds(2);
        SetBGState(false);
        co_await WaitForSeconds(1);
        ShowScore2(ctx, false);
        co_await WaitForSeconds(3);
    }
    Panel.Fill(context);
    ResultFrame::ClosingHooks(context);
    canClick_ = true;
    ended_ = true;
}

void UITDHGoldResultWindow::OnClickReturn() { frame_.ConfirmQuit("是否确认回到大厅？"); }
void UITDHGoldResultWindow::OnClickNext() { (void)frame_.Next(); }
void UITDHGoldResultWindow::OnClickRescue() { frame_.Rescue(BoardInfo::ConfigId()); }

void UITDHGoldResultWindow::OnClickReplay() {
    if (canClick_) W::SetActive(Panel.ButtonsContainer, !W::IsActive(Panel.ButtonsContainer));
    W::HideWindow("PositionTaskDetailWindow");
}

void UITDHGoldResultWindow::VisitFields(FieldVisitor& v) {
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        v.Field("ScoreBGs" + n, ScoreBGs[i]);
        v.Field("Scores" + n, Scores[i]);
        v.Field("CGs" + n, CGs[i]);
        v.Field("HuInfo" + n, HuInfo[i]);
        v.Field("MaIcons" + n, MaIcons[i]);
        v.Field("MaCounts" + n, MaCounts[i]);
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
