/*
 * Fills the panel shown between two games from one data object and turns its buttons and
 * count-down into requests. SetWindowData stores the game, config id and room type, then fills the
 * hunt block for type 5 or the gold block for type 2. The stored values later build the join,
 * rescue and quit messages, so the data has to arrive before a button can send something useful.
 * Update compares the end time with the server clock and takes the same Quit path as a confirmed
 * return. The data subscription and the store observers last from OnEnable to OnDisable.
 */
#include "results/UIWaitingWindow.h"

#include "account/UserController.h"
#include "core/ButtonData.h"
#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "core/Operation.h"
#include "core/Store.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/FontStyle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "market/ItemWidgets.h"
#include "market/UIItemList.h"
#include "net/CommandController.h"
#include "net/NetworkSeam.h"
#include "results/ResultContext.h"
#include "results/ResultWidgets.h"
#include "ui/GameHelper.h"
#include "ui/MessageBoxController.h"

namespace dova {

namespace {
constexpr const char* kAtlas = "ResultAtlas";
using W = ResultWidgets;

// Colours a score by its sign: yellow to orange for a gain, white to grey otherwise. The channels
// are written as 0 to 255 values divided down to the 0 to 1 range. A missing text or gradient
// component is skipped.
void Gradient(const ComponentRef<Text>& text, bool gain) {
    Text* t = text.Get();
    if (!t) return;
    auto* gradient = t->GetNode().GetComponent<UIGradient>();
    if (!gradient) return;
    gradient->topColor = gain ? Color(247 / 255.0f, 188 / 255.0f, 0, 1) : Color::White();
    gradient->bottomColor = gain ? Color(248 / 255.0f, 123 / 255.0f, 0, 1)
                                 : Color(90 / 255.0f, 90 / 255.0f, 90 / 255.0f, 1);
}

// Sends a quit request and runs done only when the reply carries code 200. Every reply that
// arrives is first passed to CommandController, so a refusal is processed too while the window
// stays open. A null reply does nothing.
void SendQuit(const std::string& route, const JsonObjectPtr& message, std::function<void()> done) {
    NetworkSeam::Request(
        route, message,
        [done](const JsonObjectPtr& reply) {
            if (!reply) return;
            CommandController::ProcessMessage(reply);
            if (JsonUtil::GetInt(Value(reply), "code", 0) == 200 && done) done();
        },
        true, true, true);
}
}  // namespace

void UIWaitingWindow::Awake() {
    ItemWidgets::OnClick(*this, NextButton, [this] { OnClickNext(); });
    ItemWidgets::OnClick(*this, ReturnButton, [this] { OnClickReturn(); });
    ItemWidgets::OnClick(*this, RescueButton, [this] { OnClickRescue(); });
    ItemWidgets::OnClick(*this, ShareButton, [this] { OnClickShare(); });
    ItemWidgets::OnClick(*this, ReplayButton, [this] { OnClickReplay(); });
    ItemWidgets::OnClick(*this, ListButton, [this] { OnClickList(); });
    ItemWidgets::OnClick(*this, ChallengeButton, [this] { OnClickChallege(); });
    ItemWidgets::SetText(TimeRemain, "");
}

void UIWaitingWindow::OnEnable() {
    dataId_ = ItemWidgets::SubscribeData(*this, [this](const Value& v) { SetWindowData(v); });
    // The number in the event replaces the shown chip count; it is not added to it. Other payloads
    // are ignored.
    Store::Root().Register(this, "chip.increased", [this](Store*, ObserverCallbackEventArgs& e) {
        if (e.Context.IsNumber())
            ItemWidgets::SetText(GoldCount,
                                 DataUtil::FormatNumber(static_cast<std::int64_t>(e.Context.NumberAsDouble())));
    });
    Store::Root().Register(this, "board.info.showed", [this](Store*, ObserverCallbackEventArgs& e) {
        auto op = e.Context.AsRecord<Operation>();
        // An event without an Operation also unlocks play on; only a successful one keeps it
        // locked, as the player is then on the way to a table.
        canClick_ = !op || op->State() != OperationState::Successful;
    });
}

// Both kinds of handler capture this, so the subscription and the observers are dropped together.
// OnEnable sets them up again.
void UIWaitingWindow::OnDisable() {
    ItemWidgets::UnsubscribeData(*this, dataId_);
    dataId_ = 0;
    Store::Root().Unregister(this);
}

void UIWaitingWindow::SetAwardHeight(float height) {
    if (Node* bg = GameAwardBG.Get())
        if (auto* rect = bg->GetComponent<RectTransform>())
            rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
}

// Shows the masterScore award from the box list and makes room for it. The format decides the
// look: "{0}" prints the amount alone, "x{0}" puts an x in front. Other keys are skipped, and if
// the key occurs twice the later amount is the one left on screen.
void UIWaitingWindow::ShowMasterScore(const JsonArrayPtr& box, const std::string& format) {
    if (!box) return;
    for (const Value& entry : *box) {
        if (JsonUtil::GetString(entry, "key").value_or("") != "masterScore") continue;
        W::SetActive(MasterScore, true);
        ItemWidgets::SetText(MasterScoreAmount,
                             ItemWidgets::Format(format, DataUtil::FormatNumber(JsonUtil::GetLong(entry, "amount", 0))));
        // Moves the award into the award row; if either node is missing it stays where it is.
        if (Node* award = MasterScore.Get())
            if (Node* row = GameAward.Get()) award->SetParent(row);
        SetAwardHeight(190);
    }
}

void UIWaitingWindow::SetWindowData(const Value& data) {
    // Data that is not an object leaves the window as it was. The AsObject calls near the end of
    // this method rely on this check.
    if (!data.IsObject()) return;
    game_ = JsonUtil::GetString(data, "game").value_or("");
    configId_ = JsonUtil::GetInt(data, "configId", 0);
    levelName_ = JsonUtil::GetString(data, "name").value_or("");
    roomType_ = JsonUtil::GetInt(data, "roomType", 0);
    timer_ = JsonUtil::GetLong(data, "timer", 0);
    const int streak = JsonUtil::GetInt(data, "winStreakCount", 0);
    // A timer of 0 means no deadline. The old one must be cleared then, or Update would still
    // leave the room at the time of an earlier game.
    if (timer_ != 0) endMs_ = timer_;
    else endMs_.reset();
    ItemWidgets::SetText(RoomLevelName, levelName_);
    W::ShowSprite(GameNameIcon, kAtlas, "title_" + game_);

    if (roomType_ == 5) {
        W::SetActive(Gold, false);
        W::SetActive(Hunt, true);
        W::ShowSprite(RoomTypeIcon, kAtlas, "hunt_s");
        ItemWidgets::SetText(RoomTypeName, "猎神场");
        auto info = JsonUtil::GetJsonObject(data, "huntRoomInfo");
        // Without huntRoomInfo the getters work on an empty Value and return their defaults, so
        // the kill count shows as 0.
        const Value h = info ? Value(info) : Value();
        ItemWidgets::SetText(HuntCount, DataUtil::FormatNumber(JsonUtil::GetLong(h, "killCount", 0)));
        // Peace is tested before the viewer's own state when the icon is chosen. Note that killed
        // is read as a boolean here, while the hunt result window reads it as the integer 1.
        const bool peace = JsonUtil::GetInt(h, "isPeace", 0) == 1;
        const bool killed = JsonUtil::GetBool(h, "killed");
        W::ShowSprite(HuntResultIcon, kAtlas, peace ? "peace" : killed ? "lose" : "win");
        W::ShowSprite(ContinueBtnText, kAtlas, killed ? "text_CXBM" : "text_JX");
        W::ShowSprite(SaveBtnText, kAtlas, killed ? "text_FHDT" : "text_CD");
        W::SetActive(Tips, peace);
        if (auto gains = JsonUtil::GetJsonObject(h, "gainsItems")) {
            auto room = JsonUtil::GetArray(Value(gains), "room");
            // The list and the tip exclude each other: an empty or absent room list shows the tip.
            const bool any = room && !room->Empty();
            W::SetActive(HuntItemsContainer, any);
            W::SetActive(HuntItemsTips, !any);
            if (any)
                if (UIItemList* list = ItemsHunt.Get()) list->SetData(room);
            ShowMasterScore(JsonUtil::GetArray(Value(gains), "box"), "{0}");
        }
        GameHelper::SetLocalpositionY(Buttons, -320);
    } else if (roomType_ == 2) {
        W::SetActive(Gold, true);
        W::SetActive(Hunt, false);
        W::ShowSprite(RoomTypeIcon, kAtlas, "coinIcon");
        ItemWidgets::SetText(RoomTypeName, "赚金场");
        auto info = JsonUtil::GetJsonObject(data, "goldRoomInfo");
        const Value g = info ? Value(info) : Value();
        ItemWidgets::SetText(GoldCount, DataUtil::FormatNumber(JsonUtil::GetLong(g, "cashChip", 0)));
        W::SetActive(ItemsContainer, false);
        // Has to come before ShowMasterScore, which raises the height to 190 when there is an
        // award; in the other order the award would lose its room.
        SetAwardHeight(140);
        if (auto gains = JsonUtil::GetJsonObject(g, "gainsItems"))
            ShowMasterScore(JsonUtil::GetArray(Value(gains), "box"), "x{0}");
        // Chosen by the streak, not by the score of this game.
        W::ShowSprite(BoxIcon, kAtlas, streak > 0 ? "win_gold" : "lose_gold");
        W::ShowSprite(ContinueBtnText, kAtlas, "text_JX");
        W::ShowSprite(SaveBtnText, kAtlas, "text_LK");
        GameHelper::SetLocalpositionY(Buttons, -240);
        W::SetActive(winStreakBG, streak >= 1);
        W::SetActive(starsContainer, streak >= 1);
        if (streak >= 1) {
            ItemWidgets::SetText(winStreakText, std::to_string(streak) + "连胜");
            // Lights one star per win in a row: a streak of 3 turns on stars 0 to 2 and leaves 3
            // and 4 on the empty ground. Above five all stars are lit, and only the text gives the
            // real number.
            for (std::size_t i = 0; i < stars.size(); ++i)
                W::ShowSprite(stars[i], kAtlas, static_cast<int>(i) < streak ? "starFG" : "starBG");
        }
        const auto score = JsonUtil::GetLong(data, "score", 0);
        // Zero counts as a gain for both the plus sign and the colours. Negative numbers get no
        // sign added here.
        ItemWidgets::SetText(deltaScore, score >= 0 ? "+" + DataUtil::FormatNumber(score)
                                                    : DataUtil::FormatNumber(score));
        Gradient(deltaScore, score >= 0);
    }

    // The avatar and the nickname come from the signed-in user, not from the window's data. An
    // empty avatar leaves the image unchanged.
    if (auto avatar = UserController::Avatar(); avatar && !avatar->empty())
        if (UIImage* image = Avatar.Get()) GameHelper::SetTexture(image, *avatar);
    ItemWidgets::SetText(Name, DataUtil::SetOmissionString(UserController::Nickname().value_or(""), 12, 10));
    // The two events below go out for every room type; the prize fields are passed on as they
    // came, without being read here.
    auto round = JsonObject::Create();
    round->Set("gamePrizes", data.AsObject()->Get("gamePrizes"));
    round->Set("gamePrizesCount", data.AsObject()->Get("gamePrizesCount"));
    Store::Root().Do("updateGameRound", Value(round));
    auto change = JsonObject::Create();
    change->Set("gameType", game_);
    // Room types other than 5 and 2 send an empty name.
    change->Set("roomTypeName", roomType_ == 5 ? "hunt" : roomType_ == 2 ? "gold" : "");
    change->Set("configId", configId_);
    Store::Root().Do("room_config_change", Value(change));
}

void UIWaitingWindow::Update(const FrameTime&) {
    // Without a deadline there is nothing to count, so the label keeps its last text.
    if (!endMs_) return;
    const auto now = DataUtil::ToTimestamp(DataUtil::ServerTime(), true);
    const std::int64_t remain = *endMs_ - now;
    ItemWidgets::SetText(TimeRemain, ResultContext::FormatRemain(remain));
    // Reaching the end time exactly already counts as over: an end of 10000 at a clock of 10000
    // leaves 0 and goes on to quit.
    if (remain > 0) return;
    // Cleared before Quit so that the next frames do not send the request again while its reply is
    // still on the way.
    endMs_.reset();
    Log::Warning("时间到!!!!!!!!!!!!!");
    W::HideWindow("PositionTaskDetailWindow");
    Quit();
}

void UIWaitingWindow::OnClickNext() {
    if (!canClick_) return;
    // Locked before the event is raised: a second tap is dropped, and a failure reported during
    // the call can still unlock it. Locking afterwards would overwrite that.
    canClick_ = false;
    auto args = JsonObject::Create();
    args->Set("type", roomType_);
    args->Set("game", game_);
    args->Set("configId", configId_);
    args->Set("isContinueGame", 1);
    Store::Root().Do("board.join.room", Value(args));
}

void UIWaitingWindow::OnClickReturn() {
    // The message box can stay open longer than this window, so the confirm handler checks the
    // token before it touches this. The cancel button has no action.
    auto alive = AliveToken();
    MessageBoxController::Show(MessageBox::Create(
        "是否确认回到大厅？", {ButtonData::Create("取消", 1, {}), ButtonData::Create("确定", [this, alive] {
                                  if (*alive) Quit();
                              })}));
}

// Reached from the confirmed return and from the time-out in Update, so it asks no question
// itself.
void UIWaitingWindow::Quit() {
    auto message = JsonObject::Create();
    message->Set("configId", configId_);
    message->Set("game", game_);
    message->Set("sceneId", "dova");
    auto alive = AliveToken();
    // Runs when the server has accepted the quit, which may be after the window is destroyed; the
    // token guards that case.
    auto hide = [this, alive] {
        if (*alive) ItemWidgets::HideWindow(*this);
    };
    if (roomType_ == 5) SendQuit("lobby.game.quitHuntRoom", message, hide);
    else if (roomType_ == 2) SendQuit("lobby.game.quitGoldRoom", message, hide);
    else {
        // No request is sent for other room types, so there is no reply to wait for and the window
        // is hidden at once.
        Store::Root().Do("board.leave");
        ItemWidgets::HideWindow(*this);
    }
}

void UIWaitingWindow::OnClickRescue() {
    auto message = JsonObject::Create();
    message->Set("sceneId", "dova");
    message->Set("game", game_);
    message->Set("configId", configId_);
    // The handler captures nothing from this window, so unlike Quit it needs no token. Whatever
    // the reply asks for is left to CommandController.
    NetworkSeam::Request(
        "lobby.game.createRescueWindow", message,
        [](const JsonObjectPtr& reply) {
            if (reply) CommandController::ProcessMessage(reply);
        },
        true, true, true);
}

void UIWaitingWindow::OnClickShare() {
    Log::Information("Share of the waiting window: sharing is not available yet");
}

// There is no table view to toggle here, as there is in the hunt result window; a tap only shows a
// message that the table cannot be returned to.
void UIWaitingWindow::OnClickReplay() { ItemWidgets::Toast("无法回到牌桌"); }

void UIWaitingWindow::OnClickList() { W::SetActive(ListBG, !W::IsActive(ListBG)); }

void UIWaitingWindow::OnClickChallege() { W::ShowWindow("TaskWindow", Value("cardlobby")); }

void UIWaitingWindow::VisitFields(FieldVisitor& v) {
    v.Field("Avatar", Avatar);
    v.Field("Name", Name);
    v.Field("GameNameIcon", GameNameIcon);
    v.Field("RoomTypeIcon", RoomTypeIcon);
    v.Field("RoomTypeName", RoomTypeName);
    v.Field("RoomLevelName", RoomLevelName);
    v.Field("TimeRemain", TimeRemain);
    v.Field("Buttons", Buttons);
    v.Field("ContinueBtnText", ContinueBtnText);
    v.Field("SaveBtnText", SaveBtnText);
    v.Field("ListBG", ListBG);
    v.Field("Gold", Gold);
    v.Field("GoldCount", GoldCount);
    v.Field("ItemsContainer", ItemsContainer);
    v.Field("ItemsGold", ItemsGold);
    v.Field("BoxIcon", BoxIcon);
    v.Field("winStreakBG", winStreakBG);
    v.Field("winStreakText", winStreakText);
    v.Field("starsContainer", starsContainer);
    // The stars are visited one by one as "stars0", "stars1" and so on, for as many as the vector
    // holds. The header sizes it to five, and the lighting loop in SetWindowData follows the same
    // size.
    for (std::size_t i = 0; i < stars.size(); ++i) v.Field("stars" + std::to_string(i), stars[i]);
    v.Field("deltaScore", deltaScore);
    v.Field("Hunt", Hunt);
    v.Field("HuntCount", HuntCount);
    v.Field("HuntResultIcon", HuntResultIcon);
    v.Field("Tips", Tips);
    v.Field("ItemsHunt", ItemsHunt);
    v.Field("ItemsHuntBox", ItemsHuntBox);
    v.Field("KillCountContainer", KillCountContainer);
    v.Field("GameAwardBG", GameAwardBG);
    v.Field("GameAward", GameAward);
    v.Field("MasterScore", MasterScore);
    v.Field("MasterScoreAmount", MasterScoreAmount);
    v.Field("HuntItemsContainer", HuntItemsContainer);
    v.Field("HuntItemsTips", HuntItemsTips);
    v.Field("NextButton", NextButton);
    v.Field("ReturnButton", ReturnButton);
    v.Field("RescueButton", RescueButton);
    v.Field("ShareButton", ShareButton);
    v.Field("ReplayButton", ReplayButton);
    v.Field("ListButton", ListButton);
    v.Field("ChallengeButton", ChallengeButton);
}

}  // namespace dova
