#include "results/UIXLCompetitionResultWindow.h"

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
std::string XLHuTypeSprite(const std::string& type) {
    for (const char* known : {"未听", "平胡", "清一色", "碰碰胡", "清碰", "花猪"})
        if (type == known) return ResultContext::HuTypeSprite(type);
    return "";
}
}  // namespace

UIXLCompetitionResultWindow::~UIXLCompetitionResultWindow() = default;

void UIXLCompetitionResultWindow::Awake() {
    ItemWidgets::OnClick(*this, ShareButton, [this] { OnClickShare(); });
    ItemWidgets::OnClick(*this, ReplayButton, [this] { OnClickReplay(); });
}

void UIXLCompetitionResultWindow::OnEnable() {
    dataId_ = ItemWidgets::SubscribeData(*this, [this](const Value& v) { SetWindowData(v); });
}

void UIXLCompetitionResultWindow::OnDisable() {
    ItemWidgets::UnsubscribeData(*this, dataId_);
    dataId_ = 0;
    W::HideWindow("GetItemsWindow");
}

void UIXLCompetitionResultWindow::SetWindowData(const Value& context) {
    context_ = context.IsObject() ? Value(JsonUtil::Copy(context.AsObject())) : Value();
    StopAllTasks();
    StartTask(Show(context_));
}

void UIXLCompetitionResultWindow::SetBGState(bool state, float duration) {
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

void UIXLCompetitionResultWindow::SetScoresState(bool state) {
    for (auto& s : Scores) W::SetActive(s, state);
}

Task UIXLCompetitionResultWindow::Show(Value context) {
    const ResultContext ctx(context);
    canClick_ = false;
    ended_ = false;
    CompetitionHandOver::SetPanelState(false);
    const bool skip = ctx.SkipSettlement();
    isRoundEmpty_ = CompetitionHandOver::IsRoundEmpty(context);
    const bool gameOver = JsonUtil::GetBool(context, "gameOver");
    if (isRoundEmpty_) {
        SetBGState(false, 0);
        Log::Warning("本轮轮空！！！！");
    } else {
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
            const int total = JsonUtil::GetInt(seat, "score", 0);
            ItemWidgets::SetText(TotalScores[i], std::to_string(total));
            CompetitionHandOver::SetTotalScore(i, total, JsonUtil::GetObject(r, "matchInfos"), gameOver);
            W::Fade(*this, CGs[i], 0, 1, 0.5f);
            const std::string sprite = XLHuTypeSprite(W::First(r, "huTypeInfo"));
            W::ShowSprite(HuType[i], Atlas, sprite);
        }
        if (!skip) co_await WaitForSeconds(3);
    }
    canClick_ = CompetitionHandOver::HandOver(context, isRoundEmpty_);
    ended_ = true;
}

void UIXLCompetitionResultWindow::OnClickShare() {
    Log::Information("Share of the competition result: sharing is not available yet");
}

void UIXLCompetitionResultWindow::OnClickReplay() {
    if (canClick_) CompetitionHandOver::TogglePanel();
}

void UIXLCompetitionResultWindow::VisitFields(FieldVisitor& v) {
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        v.Field("ScoreBGs" + n, ScoreBGs[i]);
        v.Field("Scores" + n, Scores[i]);
        v.Field("CGs" + n, CGs[i]);
        v.Field("HuType" + n, HuType[i]);
        v.Field("TotalScores" + n, TotalScores[i]);
    }
    v.Field("ShareButton", ShareButton);
    v.Field("ReplayButton", ReplayButton);
    v.Field("Atlas", Atlas);
}

}  // namespace dova
