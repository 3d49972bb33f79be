/*
 * Plays the settlement of a gold hand as one coroutine and then lets the player act on it. Data
 * arrives through the subscription made in OnEnable; SetWindowData copies it and starts Stages,
 * which shows banners and seat rows in turn and finishes with the information board. The flag
 * canClick_ joins the two halves: Stages clears it at the start and sets it at the end, and the
 * handlers that change the display or move to another table return early while it is false. The
 * time limit, ticked from Update, and the next, rescue and share actions go through frame_.
 */
#include "results/UIXZGoldResultWindow.h"

#include "board/BoardInfo.h"
#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "market/ItemController.h"
#include "market/ItemWidgets.h"
#include "net/CommandController.h"
#include "net/NetworkSeam.h"
#include "results/ResultContext.h"
#include "results/ResultWidgets.h"
#include "ui/GameHelper.h"

namespace dova {

namespace {
using W = ResultWidgets;
const Color kWin(1.0f, 0.85f, 0.2f, 1);
const Color kLose(0.55f, 0.75f, 1.0f, 1);
constexpr float kBannerWidth = 380;
}  // namespace

UIXZGoldResultWindow::UIXZGoldResultWindow() : frame_(2, "xzdd", "lobby.game.quitGoldRoom") {}

// The showResultInfo observer captures this, so it must not stay registered once the window is
// gone.
UIXZGoldResultWindow::~UIXZGoldResultWindow() { Store::Root().Unregister(this); }

void UIXZGoldResultWindow::Awake() {
    ItemWidgets::OnClick(*this, StreamButton, [this] { OnClickStream(true); });
    ItemWidgets::OnClick(*this, ChangeTableButton, [this] { OnClickChangeTable(); });
    ItemWidgets::OnClick(*this, RescueButton, [this] { OnClickRescue(); });
    ItemWidgets::OnClick(*this, ReturnButton, [this] { OnClickReturn(); });
    ItemWidgets::OnClick(*this, ShareButton, [this] { OnClickShare(); });
    ItemWidgets::OnClick(*this, ScoreStateButton, [this] { OnClicChangeScoreState(); });
    ItemWidgets::OnClick(*this, NextGameButton, [this] { OnClickNextGame(); });
    if (Text* t = TimeRemain.Get()) t->SetText("");
}

void UIXZGoldResultWindow::OnEnable() {
    dataId_ = ItemWidgets::SubscribeData(*this, [this](const Value& v) { SetWindowData(v); });
    frame_.Activate();
}

void UIXZGoldResultWindow::OnDisable() {
    ItemWidgets::UnsubscribeData(*this, dataId_);
    dataId_ = 0;
    frame_.Deactivate();
    // Drops a showResultInfo observer still waiting from OnClickStream, so that event does not
    // reopen the board of a disabled window.
    Store::Root().Unregister(this);
}

void UIXZGoldResultWindow::SetWindowData(const Value& context) {
    // The window reads its own copy; nothing it does reaches the store.
    context_ = context.IsObject() ? Value(JsonUtil::Copy(context.AsObject())) : Value();
    // A second context may arrive while the first is still playing. Without the stop, two Stages
    // would run side by side and switch the same nodes on and off.
    StopAllTasks();
    StartTask(Stages(context_));
}

void UIXZGoldResultWindow::Update(const FrameTime& time) {
    const auto now = DataUtil::ToTimestamp(DataUtil::ServerTime(), true);
    if (auto text = frame_.Tick(time.unscaledDeltaTime, now))
        if (Text* t = TimeRemain.Get()) t->SetText(*text);
}

void UIXZGoldResultWindow::ShowBanner(const std::string& text, float width) {
    if (Node* n = CenterContainer.Get()) {
        if (auto* rect = n->GetComponent<RectTransform>())
            rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width);
        n->SetActive(true);
    }
    if (Text* t = Title.Get()) t->SetText(text);
}

void UIXZGoldResultWindow::HideBanner() { W::SetActive(CenterContainer, false); }

// Runs reset, banners, seat rows and information board in that order, with pauses between them.
// The context is taken by value because the coroutine outlives the call that started it; a
// reference could dangle after the first pause.
Task UIXZGoldResultWindow::Stages(Value context) {
    const ResultContext ctx(context);
    for (auto& badge : HuOrder) W::SetActive(badge, false);
    for (const char* name : {"PositionTaskDetailWindow", "PlayerInfoWindow"}) {
        auto args = JsonObject::Create();
        args->Set("name", name);
        Store::Root().Do("window.hide", Value(args));
    }
    for (const NodeHandle* n : {&ScoreContainer, &InfoContainer, &NextButton, &CenterContainer, &Mask})
        W::SetActive(*n, false);
    canClick_ = false;
    ended_ = false;

    huangZhuang_ = ctx.HuangZhuang();
    finishedType_ = ctx.FinishedType();
    const bool skip = ctx.SkipSettlement();
    frame_.SetEndTime(ctx.ExpiredTimer());
    if (!frame_.HasEndTime())
        if (Text* t = TimeRemain.Get()) t->SetText("");

    // Type 6 skips the whole settlement and goes straight to the information board; the mask at
    // the end stays hidden for it too.
    if (finishedType_ != 6) {
        auto hu = JsonObject::Create();
        // False goes with visible seat rows, the same pairing that OnClicChangeScoreState sends.
        hu->Set("state", false);
        Store::Root().Do("ShowHuOrder", Value(hu));
        if (!skip) {
            if (huangZhuang_ == 1 || huangZhuang_ == 2) {
                ShowBanner(huangZhuang_ == 1 ? "流局" : "玩家积分被清空，牌局结束",
                           huangZhuang_ == 1 ? kBannerWidth : 900);
                co_await WaitForSeconds(2);
                HideBanner();
                ShowBanner("", kBannerWidth);
                HideBanner();
                co_await WaitForSeconds(0.5);
            }
            // A missing finishedInfo leaves both lists below null, so the tax and check stages are
            // passed over together with their pauses.
            auto info = JsonUtil::GetJsonObject(context, "finishedInfo");
            auto tax = info ? JsonUtil::GetArray(Value(info), "backTaxResults") : nullptr;
            if (tax && !tax->Empty()) {
                ShowBanner("退税", kBannerWidth);
                Store::Root().Do("board.score.changed", Value(tax));
                co_await WaitForSeconds(2);
                HideBanner();
                co_await WaitForSeconds(0.5);
            }
            auto check = info ? JsonUtil::GetArray(Value(info), "checkTingResults") : nullptr;
            if (check && !check->Empty()) {
                ShowBanner("查大叫", kBannerWidth);
                FillFromCheck(check);
                co_await WaitForSeconds(2);
                HideBanner();
                W::SetActive(ScoreContainer, false);
                co_await WaitForSeconds(0.5);
            }
        }
        // Runs in skip mode as well: skipping removes the banners and waits, but the rows are
        // still filled.
        FillFromPlayers(context);
        if (!skip) co_await WaitForSeconds(3);
    }
    ShowInfoBoard();
    W::SetActive(QRCodeNode, true);
    Store::Root().Do("OnShowReturnButton");
    // Opened after the board is filled, so the guarded handlers cannot act on a half-built
    // display.
    canClick_ = true;
    ended_ = true;
    Log::Information("Result: stages-ended");
    if (finishedType_ != 6) W::SetActive(Mask, true);
}

// Shared by the ready-hand check and the final scores. The nodes are switched on again because an
// earlier pass may have hidden them for an empty seat. A score of 0 takes the win background and
// colour.
void UIXZGoldResultWindow::FillRow(int i, std::int64_t score, const Value& huTypes) {
    if (UIImage* bg = ScoreBGs[i].Get()) {
        GameHelper::SetSprite(bg, Atlas, score < 0 ? "loseBG" : "winBG", false);
        bg->GetNode().SetActive(true);
    }
    if (Text* t = Scores[i].Get()) {
        t->GetNode().SetActive(true);
        t->SetText(ResultContext::SeatScore(score));
        t->color = score < 0 ? kLose : kWin;
    }
    auto types = huTypes.AsArray();
    std::string sprite;
    // Just the first type is drawn; with an empty list or a first entry that is not a string, the
    // sprite name stays empty.
    if (types && !types->Empty() && types->At(0).IsString())
        sprite = ResultContext::HuTypeSprite(types->At(0).AsString());
    W::ShowSprite(HuType[i], Atlas, sprite);
}

void UIXZGoldResultWindow::FillFromPlayers(const Value& context) {
    const ResultContext ctx(context);
    W::SetActive(ScoreContainer, true);
    for (int i = 0; i < 4; ++i) {
        const Value seat = ctx.Seat(i);
        if (!ctx.Seated(i)) {
            // An empty seat shows no row at all.
            W::SetActive(ScoreBGs[i], false);
            W::SetActive(Scores[i], false);
            W::SetActive(HuType[i], false);
            W::SetActive(HuOrder[i], false);
            W::SetActive(WinType[i], false);
            continue;
        }
        // A huOrder of 2 picks the sprite winOrder2; 0 or a missing value means no badge.
        const int order = JsonUtil::GetInt(seat, "huOrder", 0);
        if (order > 0)
            W::ShowSprite(HuOrder[i], "ResultAtlas", "winOrder" + std::to_string(order));
        else
            W::SetActive(HuOrder[i], false);
        const Value r = ctx.Result(i);
        // Read as a double and then cut toward zero: 12.7 becomes 12, and -0.5 becomes 0, which
        // FillRow treats as a win.
        const auto score = static_cast<std::int64_t>(JsonUtil::GetDouble(r, "score", 0));
        auto types = JsonUtil::GetArray(r, "huTypeInfo");
        FillRow(i, score, types ? Value(types) : Value());
        const bool zimo = JsonUtil::GetBool(r, "isZimo");
        // The mark's variant follows the sign of the score, so -8 gives text_ZM_G and 8 gives
        // text_ZM_Y.
        if (zimo)
            W::ShowSprite(WinType[i], Atlas, score < 0 ? "text_ZM_G" : "text_ZM_Y");
        else
            W::SetActive(WinType[i], false);
    }
}

// Entries are matched to rows by their index member, not by position, and the first match wins. A
// list holding one entry with index 2 fills row 2 and hides the backgrounds of 0, 1 and 3. An
// entry without an index reads as -1 and fits no row.
void UIXZGoldResultWindow::FillFromCheck(const JsonArrayPtr& check) {
    W::SetActive(ScoreContainer, true);
    for (int i = 0; i < 4; ++i) {
        const Value* entry = nullptr;
        for (std::size_t k = 0; k < check->Count(); ++k)
            if (JsonUtil::GetInt(check->At(k), "index", -1) == i) {
                entry = &check->At(k);
                break;
            }
        if (!entry) {
            W::SetActive(ScoreBGs[i], false);
            continue;
        }
        auto types = JsonUtil::GetArray(*entry, "huTypeInfo");
        FillRow(i, static_cast<std::int64_t>(JsonUtil::GetDouble(*entry, "deltaScore", 0)),
                types ? Value(types) : Value());
    }
}

// Describes seat 0, the viewer's own result, from context_, which holds the same values Stages was
// given. Hand, streak, total and detail are filled independently, so a result without a winning
// method still shows its total.
void UIXZGoldResultWindow::ShowInfoBoard() {
    const ResultContext ctx(context_);
    const Value r = ctx.Result(0);
    W::SetActive(InfoContainer, true);
    W::SetActive(FengDingIcon, JsonUtil::GetInt(r, "isFengDing", 0) == 1);
    auto types = JsonUtil::GetArray(r, "huTypeInfo");
    const std::string t = types && !types->Empty() && types->At(0).IsString()
                              ? types->At(0).AsString()
                              : std::string();
    auto methods = JsonUtil::GetArray(r, "huMethod");
    const int gen = JsonUtil::GetInt(r, "genCount", 0);
    auto set = [](const ComponentRef<Text>& text, const std::string& value) {
        ItemWidgets::SetText(text, value);
    };
    if (!methods || methods->Empty()) {
        set(CardTypeText, "");
        set(CardTypeScoreText, "");
        W::SetActive(CardTypeIcon, false);
        W::SetActive(GenCountText, false);
    } else {
        // Applies to a drawn hand (value 1) whose first method says the viewer was caught by the
        // ready-hand check; the icon and the gen count are then hidden.
        const bool checked = huangZhuang_ == 1 && methods->At(0).IsString() &&
                             methods->At(0).AsString() == "被查大叫";
        if (checked) {
            W::SetActive(CardTypeIcon, false);
            W::SetActive(GenCountText, false);
        } else if (t != "平胡") {
            W::ShowSprite(CardTypeIcon, Atlas, ResultContext::HuTypeIcon(t));
            const std::string g = ResultContext::GenCount(gen);
            set(GenCountText, g);
            W::SetActive(GenCountText, !g.empty());
            // The icon art may be missing; the name keeps the board readable.
            set(CardTypeText, t);
        } else {
            // A plain hand shows no icon, so the text carries the count as well: a gen of 2 gives
            // 平胡x2根, and 0 gives 平胡 alone.
            W::SetActive(CardTypeIcon, false);
            W::SetActive(GenCountText, false);
            W::SetActive(CardTypeText, true);
            set(CardTypeText, gen <= 0 ? t : t + "x" + std::to_string(gen) + "根");
        }
        const auto huScore = static_cast<std::int64_t>(JsonUtil::GetDouble(r, "huTypeScore", 0));
        set(CardTypeScoreText, huScore >= 0
                                   ? "<color=#ffff00>+" + DataUtil::FormatNumber(huScore) + "</color>"
                                   : DataUtil::FormatNumber(huScore));
    }
    set(WinTypeText, ctx.WinTypeText());

    const int streak = JsonUtil::GetInt(r, "winStreakCount", 0);
    if (streak <= 0) {
        if (Text* s = WinStreakCountText.Get())
            if (Node* parent = s->GetNode().Parent()) parent->SetActive(false);
        set(WinStreakAwardText, "");
    } else {
        if (Text* s = WinStreakCountText.Get()) {
            s->SetText(std::to_string(streak) + "连胜");
            // The parent is switched rather than the label, so anything else under it goes too. A
            // streak of 1 hides the count while the award below is still filled.
            if (Node* parent = s->GetNode().Parent()) parent->SetActive(streak != 1);
        }
        std::string name;
        if (auto config = ItemController::GetItemConfig("masterScore"))
            name = JsonUtil::GetString(Value(config), "name").value_or("");
        set(WinStreakAwardText, ctx.WinStreakAward(name));
    }

    const auto total = static_cast<std::int64_t>(JsonUtil::GetDouble(r, "score", 0));
    if (Text* text = TotalScoreText.Get()) {
        text->SetText(total < 0 ? DataUtil::FormatNumber(total) : "+" + DataUtil::FormatNumber(total));
        text->color = total < 0 ? kLose : kWin;
    }
    const std::string detail = JsonUtil::GetString(r, "totalHuScoreStr").value_or("");
    W::SetActive(ScoreDetailStr, !detail.empty());
    set(ScoreDetailStr, detail);
}

void UIXZGoldResultWindow::OnClickShowInfo() {
    if (!canClick_) return;
    W::SetActive(InfoContainer, true);
    W::SetActive(NextButton, false);
}

void UIXZGoldResultWindow::OnClickHideInfo() {
    if (canClick_) W::SetActive(InfoContainer, false);
}

void UIXZGoldResultWindow::OnClicChangeScoreState() {
    if (!canClick_) return;
    // Reads the node's real state instead of keeping a flag, because Stages switches it as well.
    // The message carries the opposite state, so a tap that shows the rows sends false.
    const bool shown = !W::IsActive(ScoreContainer);
    W::SetActive(ScoreContainer, shown);
    auto args = JsonObject::Create();
    args->Set("state", !shown);
    Store::Root().Do("ShowHuOrder", Value(args));
}

// Leaves the information board for the stream window. The board is hidden before the request goes
// out, and a successful reply opens the new window. With registerInfo set, the board comes back
// when showResultInfo is raised.
void UIXZGoldResultWindow::OnClickStream(bool registerInfo) {
    if (!canClick_) return;
    W::SetActive(InfoContainer, false);
    W::SetActive(NextButton, false);
    auto message = JsonObject::Create();
    message->Set("sceneId", "dova");
    message->Set("id", Store::Root().GetString("board.id").value_or(""));
    message->Set("roomType", static_cast<int>(BoardInfo::RoomType()));
    // The reply can arrive after the window is destroyed. The token is copied into the callback
    // and tested before any use of this.
    auto alive = AliveToken();
    NetworkSeam::Request(
        "game.handler.getSettlementDetails", message,
        [this, alive, registerInfo](const JsonObjectPtr& reply) {
            if (!reply) return;
            if (*alive && JsonUtil::GetInt(Value(reply), "code", 0) == 200) {
                if (registerInfo)
                    Store::Root().Register(this, "showResultInfo",
                                           [this](Store*, ObserverCallbackEventArgs&) {
                                               // The observer is dropped on its first event, so
                                               // each registration reopens the board at most once.
                                               // The flag is tested because a new context may have
                                               // restarted the stages meanwhile.
                                               Store::Root().Unregister(this);
                                               if (canClick_) OnClickShowInfo();
                                           });
                auto args = JsonObject::Create();
                args->Set("name", "StreamWindow");
                args->Set("context", Value(reply));
                Store::Root().Do("window.show", Value(args));
            }
            // Runs for every non-null reply, including failed ones and those that outlive the
            // window, since it needs nothing from this.
            CommandController::ProcessMessage(reply);
        },
        true, true, true);
}

void UIXZGoldResultWindow::OnClickChangeTable() {
    if (!canClick_) return;
    frame_.Next();
}

void UIXZGoldResultWindow::OnClickNextGame() {
    if (!canClick_) return;
    if (frame_.Next()) Log::Information("Result: next-game");
}

// Has no canClick_ test, so the quit window can be opened while the stages still play.
void UIXZGoldResultWindow::OnClickReturn() {
    auto args = JsonObject::Create();
    args->Set("name", "QuitGameWindow");
    Store::Root().Do("window.show", Value(args));
}

void UIXZGoldResultWindow::OnClickRescue() { frame_.Rescue(BoardInfo::ConfigId()); }

void UIXZGoldResultWindow::OnClickShare() { frame_.Share(); }

// Each array slot is exposed under its own numbered name, ScoreBGs0 to ScoreBGs3 for example, and
// the other four arrays follow the same pattern.
void UIXZGoldResultWindow::VisitFields(FieldVisitor& v) {
    v.Field("Mask", Mask);
    v.Field("CenterContainer", CenterContainer);
    v.Field("Title", Title);
    v.Field("ScoreContainer", ScoreContainer);
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        v.Field("ScoreBGs" + n, ScoreBGs[i]);
        v.Field("Scores" + n, Scores[i]);
        v.Field("HuType" + n, HuType[i]);
        v.Field("HuOrder" + n, HuOrder[i]);
        v.Field("WinType" + n, WinType[i]);
    }
    v.Field("InfoContainer", InfoContainer);
    v.Field("CardTypeText", CardTypeText);
    v.Field("CardTypeIcon", CardTypeIcon);
    v.Field("GenCountText", GenCountText);
    v.Field("WinTypeText", WinTypeText);
    v.Field("CardTypeScoreText", CardTypeScoreText);
    v.Field("TotalScoreText", TotalScoreText);
    v.Field("WinStreakCountText", WinStreakCountText);
    v.Field("WinStreakAwardText", WinStreakAwardText);
    v.Field("FengDingIcon", FengDingIcon);
    v.Field("ScoreDetailStr", ScoreDetailStr);
    v.Field("TimeRemain", TimeRemain);
    v.Field("NextButton", NextButton);
    v.Field("QRCodeNode", QRCodeNode);
    v.Field("StreamButton", StreamButton);
    v.Field("ChangeTableButton", ChangeTableButton);
    v.Field("RescueButton", RescueButton);
    v.Field("ReturnButton", ReturnButton);
    v.Field("ShareButton", ShareButton);
    v.Field("ScoreStateButton", ScoreStateButton);
    v.Field("NextGameButton", NextGameButton);
    v.Field("Atlas", Atlas);
}

}  // namespace dova
