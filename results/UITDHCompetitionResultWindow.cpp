#include "results/UITDHCompetitionResultWindow.h"

#include "board/BoardInfo.h"
#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/runtime/Log.h"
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

UITDHCompetitionResultWindow::~UITDHCompetitionResultWindow() = default;

void UITDHCompetitionResultWindow::Awake() {
    ItemWidgets::OnClick(*this, ShareButton, [this] { OnClickShare(); });
    ItemWidgets::OnClick(*this, ReplayButton, [this] { OnClickReplay(); });
}

void UITDHCompetitionResultWindow::OnEnable() {
    dataId_ = ItemWidgets::SubscribeData(*this, [this](const Value& v) { SetWindowData(v); });
}

void UITDHCompetitionResultWindow::OnDisable() {
    ItemWidgets::UnsubscribeData(*this, dataId_);
    dataId_ = 0;
    // The table's mask was dimmed for the points stage.
    Store::Root().Do("OnShowMask", Value(false));
}

void UITDHCompetitionResultWindow::SetWindowData(const Value& context) {
    context_ = context.IsObject() ? Value(JsonUtil::Copy(context.AsObject())) : Value();
    StopAllTasks();
    StartTask(Show(context_));
}

void UITDHCompetitionResultWindow::SetBGState(bool state, float duration) {
    for (int i = 0; i < 4; ++i) {
        if (duration <= 0) {
            W::SetAlpha(CGs[i], state ? 1 : 0);
            W::SetActive(ScoreBGs[i], state);
        } else {
            if (state) W::SetActive(ScoreBGs[i], true);
            W::Fade(*this, CGs[i], -1, state ? 1 : 0, duration);
        }
    }
}

void UITDHCompetitionResultWindow::SetScoresState(bool state) {
    for (auto& s : Scores) W::SetActive(s, state);
}

void UITDHCompetitionResultWindow::SetIconsState(bool state) {
    for (auto& i : MaIcons) W::SetActive(i, state);
}

void UITDHCompetitionResultWindow::SetCountsState(bool state) {
    for (auto& m : MaCounts) W::SetActive(m, state);
}

void UITDHCompetitionResultWindow::PointsRows(const Value& context) {
    const ResultContext ctx(context);
    Store::Root().Do("OnShowMask", Value(true));
    auto players = ctx.Players();
    for (int i = 0; i < 4; ++i) {
        W::SetActive(HuInfo[i], false);
        if (!players || static_cast<std::size_t>(i) >= players->Count() ||
            JsonUtil::GetDouble(ctx.Seat(i), "uid", 0) == 0) {
            W::SetActive(ScoreBGs[i], false);
            continue;
        }
        const auto h = JsonUtil::GetLong(ctx.Result(i), "huTypeScore", 0);
        W::SetActive(ScoreBGs[i], h != 0);
        if (h == 0) continue;
        W::SetActive(Scores[i], true);
        W::SetScore(Scores[i], h > 0 ? "+" + std::to_string(h) : std::to_string(h), h < 0);
        W::Fade(*this, CGs[i], 0, 1, 0.5f);
    }
}

void UITDHCompetitionResultWindow::FinalRows(const Value& context) {
    const ResultContext ctx(context);
    for (auto& mark : HuInfo) W::SetActive(mark, false);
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
            const int index = JsonUtil::GetInt(huCards->At(0), "index", -1);
            const int origin = JsonUtil::GetInt(huCards->At(0), "originIndex", -2);
            if (origin == index) W::ShowSprite(HuInfo[i], Atlas, "zimo_c");
            else if (origin >= 0 && origin < 4) W::ShowSprite(HuInfo[origin], Atlas, "dianpao_c");
        }
        const Value r = ctx.Result(i);
        const auto s = JsonUtil::GetLong(r, "score", 0);
        W::SetActive(ScoreBGs[i], true);
        W::SetActive(Scores[i], true);
        W::SetScore(Scores[i], W::Signed(s), s < 0);
        if (auto bonuses = JsonUtil::GetArray(r, "bonuses")) {
            W::SetActive(MaIcons[i], true);
            W::SetActive(MaCounts[i], true);
            ItemWidgets::SetText(MaCounts[i], "×" + std::to_string(W::Hits(bonuses)));
        } else {
            W::SetActive(MaIcons[i], false);
        }
        W::Fade(*this, CGs[i], 0, 1, 0.5f);
    }
}

Task UITDHCompetitionResultWindow::Show(Value context) {
    canClick_ = false;
    ended_ = false;
    CompetitionHandOver::SetPanelState(false);
    SetIconsState(false);
    SetCountsState(false);
    const bool skip = JsonUtil::GetBool(JsonUtil::GetObject(context, "finishedInfo"), "skipSettlement");
    isRoundEmpty_ = CompetitionHandOver::IsRoundEmpty(context);
    if (isRoundEmpty_) {
        SetBGState(false, 0);
        Log::Warning("本轮轮空！！！！");
    } else if (skip) {
        FinalRows(context);
    } else {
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
    canClick_ = CompetitionHandOver::HandOver(context, isRoundEmpty_);
    ended_ = true;
}

void UITDHCompetitionResultWindow::OnClickShare() {
    Log::Information("Share of the competition result: sharing is not available yet");
}

void UITDHCompetitionResultWindow::OnClickReplay() {
    if (canClick_) CompetitionHandOver::TogglePanel();
}

void UITDHCompetitionResultWindow::VisitFields(FieldVisitor& v) {
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        v.Field("ScoreBGs" + n, ScoreBGs[i]);
        v.Field("Scores" + n, Scores[i]);
        v.Field("CGs" + n, CGs[i]);
        v.Field("HuInfo" + n, HuInfo[i]);
        v.Field("MaIcons" + n, MaIcons[i]);
        v.Field("MaCounts" + n, MaCounts[i]);
    }
    v.Field("ShareButton", ShareButton);
    v.Field("ReplayButton", ReplayButton);
    v.Field("Atlas", Atlas);
}

}  // namespace dova
