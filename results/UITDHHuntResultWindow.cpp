/*
 * Plays the end of a hunt round as one timed sequence and then leaves the player on a waiting
 * panel. Each context, from the data subscription or a direct SetWindowData call, cancels the
 * running sequence and starts Stages again from the top. Stages shows the scores, raises the shot
 * effects, shows the result of each seat, and hands the number of seats hunted out to the waiting
 * panel. frame_ is given the end time and handles next, quit, share and the remaining-time text.
 * canClick_, ended_ and killed_ record how far the sequence has come and how the viewer fared.
 */
#include "results/UITDHHuntResultWindow.h"

#include "board/BoardInfo.h"
#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "core/Operation.h"
#include "core/Store.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "market/ItemWidgets.h"
#include "market/UIItemList.h"
#include "results/ResultContext.h"
#include "results/ResultWidgets.h"
#include "ui/GameHelper.h"

namespace dova {

namespace {
using W = ResultWidgets;

// Reads result.huntInfo.killed from one raw entry of "players". Only the integer 1 counts, and an
// entry that is not an object counts as not hunted out, so callers can pass empty places without a
// check.
bool KilledSeat(const Value& seat) {
    if (!seat.IsObject()) return false;
    const Value hunt = JsonUtil::GetObject(JsonUtil::GetObject(seat, "result"), "huntInfo");
    return JsonUtil::GetInt(hunt, "killed", 0) == 1;
}

// Read when the constructor builds frame_, so a game type that the board learns later does not
// reach that frame. "dztdh" stands in when the board has none.
std::string GameType() { return BoardInfo::GameType().value_or("dztdh"); }
}  // namespace

// UIWaitingWindow::Quit pairs the same number 5 with the same quit route, so a change to either
// has to be made in both windows.
UITDHHuntResultWindow::UITDHHuntResultWindow() : frame_(5, GameType(), "lobby.game.quitHuntRoom") {
    frame_.SetTimeoutWindows({"BoxOpenWindow", "PositionTaskDetailWindow", "GetItemsWindow"});
}

// Repeats the unregistering of OnDisable, because the observers capture this and must not be
// called after the object is gone.
UITDHHuntResultWindow::~UITDHHuntResultWindow() { Store::Root().Unregister(this); }

void UITDHHuntResultWindow::Awake() {
    ItemWidgets::OnClick(*this, NextButton, [this] { OnClickNext(); });
    ItemWidgets::OnClick(*this, ReturnButton, [this] { OnClickReturn(); });
    ItemWidgets::OnClick(*this, ChallengeButton, [] { ResultFrame::Challenge(); });
    ItemWidgets::OnClick(*this, ShareButton, [this] { frame_.Share(); });
    ItemWidgets::OnClick(*this, ReplayButton, [this] { OnClickReplay(); });
    ItemWidgets::OnClick(*this, ListButton, [this] { W::SetActive(ListBG, !W::IsActive(ListBG)); });
    ItemWidgets::SetText(TimeRemain, "");
}

void UITDHHuntResultWindow::OnEnable() {
    dataId_ = ItemWidgets::SubscribeData(*this, [this](const Value& v) { SetWindowData(v); });
    frame_.Activate();
    // Sets the lock from the outcome: a successful operation keeps canClick_ false, while any
    // other state, or an event without an Operation, sets it to true. OnClickReplay reads the
    // flag.
    Store::Root().Register(this, "board.info.showed", [this](Store*, ObserverCallbackEventArgs& e) {
        auto op = e.Context.AsRecord<Operation>();
        canClick_ = !op || op->State() != OperationState::Successful;
    });
    Store::Root().Register(this, "OnHideShareFinished",
                           [this](Store*, ObserverCallbackEventArgs&) { W::SetActive(ShareMask, false); });
}

void UITDHHuntResultWindow::OnDisable() {
    ItemWidgets::UnsubscribeData(*this, dataId_);
    dataId_ = 0;
    frame_.Deactivate();
    Store::Root().Unregister(this);
    ResultFrame::HideLeftovers();
}

// Restarts the whole sequence. StopAllTasks has to come first, or an older Stages still waiting
// would resume and draw its stage over the new one. A context that is not an object becomes an
// empty Value, and the stages still run with it.
void UITDHHuntResultWindow::SetWindowData(const Value& context) {
    context_ = context.IsObject() ? Value(JsonUtil::Copy(context.AsObject())) : Value();
    StopAllTasks();
    StartTask(Stages(context_));
}

void UITDHHuntResultWindow::Update(const FrameTime& time) {
    const auto now = DataUtil::ToTimestamp(DataUtil::ServerTime(), true);
    // Unscaled time keeps the count-down independent of the game's time scale. The label is
    // written only when Tick returns a text.
    if (auto text = frame_.Tick(time.unscaledDeltaTime, now)) ItemWidgets::SetText(TimeRemain, *text);
}

// Takes the context by value because the coroutine outlives the call that started it; a reference
// could dangle after the first wait.
Task UITDHHuntResultWindow::Stages(Value context) {
    const ResultContext ctx(context);
    canClick_ = false;
    ended_ = false;
    killed_ = false;
    W::HideWindow("PositionTaskDetailWindow");
    W::SetActive(Containar, false);
    W::SetActive(HuntResultContainar, false);
    W::SetActive(ScoresContainar, true);
    W::Fade(*this, ScoresContainar, 0, 1, 0.5f);
    frame_.SetEndTime(ctx.ExpiredTimer());
    int count = 0;
    // The short path goes straight to the hunt result and reaches the waiting panel after 2 s. The
    // full path takes 2 + 1.5 + 2 = 5.5 s.
    if (ctx.SkipSettlement()) {
        W::SetActive(ScoresContainar, false);
        count = ShowHuntResult(context);
        co_await WaitForSeconds(2);
    } else {
        ShowScore(context);
        co_await WaitForSeconds(2);
        // Also starts the 0.5 s fade of the scores, which ends well within the 1.5 s wait before
        // the hunt result appears.
        ShowShootAni(context);
        co_await WaitForSeconds(1.5);
        count = ShowHuntResult(context);
        co_await WaitForSeconds(2);
    }
    ShowWaitingPanel(context, count);
    // Set after the last wait, so a sequence cancelled by new data never reports itself as ended.
    canClick_ = true;
    ended_ = true;
}

void UITDHHuntResultWindow::ShowScore(const Value& context) {
    const ResultContext ctx(context);
    for (int i = 0; i < 4; ++i) {
        if (!ctx.Seated(i)) {
            W::SetActive(ScoreBGs[i], false);
            continue;
        }
        const auto s = JsonUtil::GetLong(ctx.Result(i), "score", 0);
        // The slot keeps its laid-out shown state; a zero score sits on the losing ground.
        (void)W::SetSprite(ScoreBGs[i], Atlas, s > 0 ? "winBG" : "loseBG");
        W::SetScore(Scores[i], W::Signed(s), s < 0);
    }
}

// Raises one "OnShowShootEffect" per seat hunted out, all in the same call. The index is the
// position in the raw "players" array: with entries 1 and 3 hunted out, the events carry 1 and 3.
// The fade comes before the check of the list, so the scores go away even without players.
void UITDHHuntResultWindow::ShowShootAni(const Value& context) {
    W::Fade(*this, ScoresContainar, -1, 0, 0.5f);
    auto players = JsonUtil::GetArray(context, "players");
    if (!players) return;
    for (std::size_t i = 0; i < players->Count(); ++i) {
        if (!KilledSeat(players->At(i))) continue;
        auto args = JsonObject::Create();
        args->Set("index", static_cast<int>(i));
        Store::Root().Do("OnShowShootEffect", Value(args));
    }
}

// Draws either the shared peace animation or one animation per seat, and returns how many seats
// were hunted out so that ShowWaitingPanel needs no second count.
int UITDHHuntResultWindow::ShowHuntResult(const Value& context) {
    W::SetActive(HuntResultContainar, true);
    W::SetActive(Containar, false);
    auto players = JsonUtil::GetArray(context, "players");
    int k = 0;
    if (players)
        for (const Value& seat : *players) k += KilledSeat(seat);
    // Nobody was hunted out. The early return leaves ranks and winds untouched, and the seat
    // animations are hidden so that only the peace one shows.
    if (k == 0) {
        if (SkeletonAnimation* peace = PeaceAni.Get()) {
            peace->GetNode().SetActive(true);
            peace->Play("hpscDX", false);
        }
        for (auto& ani : HuntResultAni) W::SetActive(ani, false);
        return 0;
    }
    W::SetActive(PeaceAni, false);
    // The clip for seats still in the game. With three of four hunted out the single one left gets
    // "lsqcDX"; with one or two hunted out the others share "lscgDX".
    const char* common = k == 3 ? "lsqcDX" : "lscgDX";
    static const char* kWinds[] = {"东", "南", "西", "北"};
    // Bounded by both the four slots and the list length, so a shorter list leaves the remaining
    // slots as they are.
    for (int i = 0; i < 4 && players && static_cast<std::size_t>(i) < players->Count(); ++i) {
        const Value seat = players->At(static_cast<std::size_t>(i));
        const bool killed = KilledSeat(seat);
        if (SkeletonAnimation* ani = HuntResultAni[i].Get()) {
            ani->GetNode().SetActive(true);
            ani->Play(killed ? "yblsDX" : common, false);
        }
        const Value hunt = JsonUtil::GetObject(JsonUtil::GetObject(seat, "result"), "huntInfo");
        if (hunt.IsObject()) {
            const int rank = JsonUtil::GetInt(hunt, "rank", 0);
            // Only second place has its own sprite for a seat hunted out. A rank outside 1 to 4
            // gives an empty name, and the image is then left alone.
            std::string sprite = rank == 1 ? "1st" : rank == 2 ? (killed ? "2nd_2" : "2nd")
                                 : rank == 3 ? "3rd" : rank == 4 ? "4th" : "";
            if (!sprite.empty()) W::ShowSprite(ranks[i], Atlas, sprite);
        }
        // The default of -1 fails the range check, so a seat without an orientation keeps its
        // text; 2, for example, shows 西.
        const int wind = JsonUtil::GetInt(seat, "orientation", -1);
        if (wind >= 0 && wind < 4) ItemWidgets::SetText(Direction[i], kWinds[wind]);
    }
    return k;
}

void UITDHHuntResultWindow::ShowWaitingPanel(const Value& context, int killedCount) {
    const ResultContext ctx(context);
    const Value me = ctx.Seat(0);
    const Value hunt = JsonUtil::GetObject(ctx.Result(0), "huntInfo");
    W::SetActive(Containar, true);
    const int kills = JsonUtil::GetInt(hunt, "killCount", 0);
    killed_ = JsonUtil::GetInt(hunt, "killed", 0) == 1;
    W::SetActive(BoxItems, false);
    auto height = [this](float h) {
        if (Node* bg = GameAwardBG.Get())
            if (auto* rect = bg->GetComponent<RectTransform>())
                rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, h);
    };
    // Back to the base height first, since a masterScore entry below raises it to 190 and a later
    // result may have none.
    height(140);
    if (auto gains = JsonUtil::GetJsonObject(me, "gainsItems")) {
        auto room = JsonUtil::GetArray(Value(gains), "room");
        const bool any = room && !room->Empty();
        W::SetActive(ItemsContainer, any);
        W::SetActive(ItemsTips, !any);
        if (any)
            if (UIItemList* list = Items.Get()) list->SetData(room);
        if (auto box = JsonUtil::GetArray(Value(gains), "box"))
            for (const Value& entry : *box) {
                if (JsonUtil::GetString(entry, "key").value_or("") != "masterScore") continue;
                W::SetActive(MasterScore, true);
                ItemWidgets::SetText(MasterScoreAmount,
                                     "x" + DataUtil::FormatNumber(JsonUtil::GetLong(entry, "amount", 0)));
                if (Node* award = MasterScore.Get())
                    if (Node* row = GameAward.Get()) award->SetParent(row);
                height(190);
            }
    }
    const std::string avatar = JsonUtil::GetString(me, "avatar").value_or("");
    if (!avatar.empty())
        if (UIImage* image = Avatar.Get()) GameHelper::SetTexture(image, avatar);
    ItemWidgets::SetText(Name, DataUtil::SetOmissionString(JsonUtil::GetString(me, "nickname").value_or(""), 12, 10));
    ItemWidgets::SetText(Count, std::to_string(kills));
    // The count for the whole table is tested before the viewer's own state: 0 gives "peace"; with
    // 2 hunted out the viewer gets "lose" if among them and "win" otherwise.
    W::ShowSprite(Icon, Atlas, killedCount == 0 ? "peace" : killed_ ? "lose" : "win");
    W::SetActive(Tips, killedCount == 0);
    auto config = BoardInfo::Config();
    ItemWidgets::SetText(RoomLevelName, config ? JsonUtil::GetString(Value(config), "name").value_or("") : "");
    W::ShowSprite(ContinueBtnText, Atlas, killed_ ? "text_CXBM" : "text_JX");
    W::ShowSprite(SaveBtnText, Atlas, killed_ ? "text_FHDT" : "text_CD");
    ResultFrame::ClosingHooks(context);
}

// Depends on killed_, which ShowWaitingPanel takes from the viewer's result. A viewer hunted out
// is only asked about going back to the lobby; otherwise the text says that saving waives the next
// entry fee but restarts the streak.
std::string UITDHHuntResultWindow::QuitText() const {
    return killed_ ? "是否确认回到大厅"
                   : "存档后下次将能免报名费入场（但连胜将重新累计），是否存档退出？";
}

void UITDHHuntResultWindow::OnClickReturn() { frame_.ConfirmQuit(QuitText()); }
void UITDHHuntResultWindow::OnClickNext() { (void)frame_.Next(); }

// Toggles the waiting panel over the hunt result, which stays active underneath. The toggle is
// ignored while canClick_ is false, but the detail window is hidden in either case.
void UITDHHuntResultWindow::OnClickReplay() {
    if (canClick_) W::SetActive(Containar, !W::IsActive(Containar));
    W::HideWindow("PositionTaskDetailWindow");
}

void UITDHHuntResultWindow::VisitFields(FieldVisitor& v) {
    v.Field("ScoresContainar", ScoresContainar);
    v.Field("HuntResultContainar", HuntResultContainar);
    v.Field("PeaceAni", PeaceAni);
    // Each array element is visited as a field of its own with the index in its name, "Scores0" to
    // "Scores3", so renaming one changes four field names.
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        v.Field("ScoreBGs" + n, ScoreBGs[i]);
        v.Field("Scores" + n, Scores[i]);
        v.Field("HuntResultAni" + n, HuntResultAni[i]);
        v.Field("ranks" + n, ranks[i]);
        v.Field("Direction" + n, Direction[i]);
    }
    v.Field("Containar", Containar);
    v.Field("Avatar", Avatar);
    v.Field("Name", Name);
    v.Field("Count", Count);
    v.Field("Icon", Icon);
    v.Field("Tips", Tips);
    v.Field("RoomLevelName", RoomLevelName);
    v.Field("ContinueBtnText", ContinueBtnText);
    v.Field("SaveBtnText", SaveBtnText);
    v.Field("Items", Items);
    v.Field("BoxItems", BoxItems);
    v.Field("ItemsContainer", ItemsContainer);
    v.Field("ItemsTips", ItemsTips);
    v.Field("GameAwardBG", GameAwardBG);
    v.Field("GameAward", GameAward);
    v.Field("MasterScore", MasterScore);
    v.Field("MasterScoreAmount", MasterScoreAmount);
    v.Field("TimeRemain", TimeRemain);
    v.Field("ShareMask", ShareMask);
    v.Field("ListBG", ListBG);
    v.Field("NextButton", NextButton);
    v.Field("ReturnButton", ReturnButton);
    v.Field("ChallengeButton", ChallengeButton);
    v.Field("ShareButton", ShareButton);
    v.Field("ReplayButton", ReplayButton);
    v.Field("ListButton", ListButton);
    v.Field("Atlas", Atlas);
}

}  // namespace dova
