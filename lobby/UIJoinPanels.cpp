/*
 * Join panels take the chosen room as window data, show it and raise one join request for it.
 * `UIJoinPanel` wires the buttons in `Awake`, and while enabled it listens both to its window and
 * to the store's join result. Window data goes to the subclass's `SetData`, which fills `curData`
 * and `itemData`; a later press builds its request from those two. The result comes back through
 * `OnJoinResult`, which either swaps the buttons through the virtual `LockJoin` or lets the player
 * press again.
 */
#include "lobby/UIJoinPanels.h"

#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "core/Operation.h"
#include "core/Store.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyFormat.h"
#include "market/ItemController.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowController.h"

namespace dova {
namespace {

// Looks on the panel's own node first and then up the tree, so a panel may sit on the window's
// root or deeper inside it. Returns null outside a window, which callers check.
UIWindow* WindowOf(Component& owner) {
    if (auto* window = owner.GetComponent<UIWindow>()) return window;
    return owner.GetNode().GetComponentInParent<UIWindow>();
}

void SetActive(const NodeHandle& node, bool active) {
    if (Node* n = node.Get()) n->SetActive(active);
}

void SetText(const ComponentRef<Text>& text, std::string value) {
    if (Text* t = text.Get()) t->SetText(std::move(value));
}

// Wires a press only if the node exists and carries a `Button`; otherwise it does nothing, so a
// layout may leave a button out. The subscription is not removed later: the alive token turns
// presses into no-ops once the owner is gone, which matters because `press` holds a raw `this`.
void OnPress(Component& owner, const NodeHandle& node, std::function<void()> press) {
    Node* target = node.Get();
    if (!target) return;
    auto* button = target->GetComponent<Button>();
    if (!button) return;
    auto alive = owner.AliveToken();
    button->onClick.Subscribe([alive, press = std::move(press)] {
        if (*alive) press();
    });
}

// A room without a name leaves the title ending in "-".
std::string Title(const Value& data, const Value& room) {
    return LobbyFormat::JoinGameName(JsonUtil::GetString(data, "gameType").value_or("")) + "-" +
           JsonUtil::GetString(room, "name").value_or("");
}

// Store path of the player's record for this kind of room. Callers append the field they need,
// such as ".save" or ".maxKillCount".
std::string MatchInfoKey(const Value& data, const Value& room) {
    return "resource.matchInfo." +
           LobbyFormat::RoomKey(JsonUtil::GetString(data, "gameType").value_or(""),
                                JsonUtil::GetInt(data, "boardType"), JsonUtil::GetInt(room, "id"));
}

}  // namespace

void UIJoinPanel::Awake() {
    OnPress(*this, JoinBtn, [this] { OnClicked(); });
    OnPress(*this, DetailBtn, [this] { OnDetailClicked(); });
    OnPress(*this, CloseBtn, [this] {
        if (UIWindow* window = WindowOf(*this)) window->HideWindow();
    });
}

// The window subscription calls the virtual `SetData`, so the gold and hunt panels share this
// wiring. `OnDisable` undoes both registrations; without that, enabling the panel again would
// handle each event twice.
void UIJoinPanel::OnEnable() {
    if (UIWindow* window = WindowOf(*this))
        dataId_ = window->OnSetWindowData.Subscribe([this](const Value& v) { SetData(v); });
    Store::Root().Register(this, "board.info.showed", [this](Store*, ObserverCallbackEventArgs& e) {
        OnJoinResult(e.Context);
    });
}

void UIJoinPanel::OnDisable() {
    if (UIWindow* window = WindowOf(*this)) window->OnSetWindowData.Unsubscribe(dataId_);
    dataId_ = 0;
    Store::Root().Unregister(this);
}

void UIJoinPanel::OnClicked() {
    if (!canClicked) return;
    // Cleared before the request is raised: an answer arriving during `Do` may set the flag to
    // true again, and clearing it afterwards would overwrite that.
    canClicked = false;
    const Value data(curData);
    auto args = JsonObject::Create();
    // The panel's "boardType" travels under the name "type", and the room's "id" as "configId".
    args->Set("type", JsonUtil::GetInt(data, "boardType"));
    args->Set("game", JsonUtil::GetString(data, "gameType").value_or(""));
    args->Set("configId", JsonUtil::GetInt(Value(itemData), "id"));
    args->Set("isContinueGame", 0);
    Store::Root().Do("board.join.room", Value(args));
}

void UIJoinPanel::OnDetailClicked() {
    UIWindowController::CreateWindow("RoomDetailWindow", UIWindowState::Show, Value(curData));
}

void UIJoinPanel::OnJoinResult(const Value& context) {
    auto operation = context.AsRecord<Operation>();
    // A context that holds no `Operation` counts as not accepted, so the player can press again.
    const bool accepted = operation && operation->State() == OperationState::Successful;
    if (accepted) LockJoin();
    canClicked = !accepted;
}

void UIJoinPanel::LockJoin() {
    SetActive(JoinBtn, false);
    SetActive(CannotJoinBtn, true);
}

// Both subclasses override `VisitFields` and call this first; a subclass that left it out would
// not have its shared buttons visited.
void UIJoinPanel::FieldsOf(FieldVisitor& v) {
    v.Field("JoinBtn", JoinBtn);
    v.Field("CannotJoinBtn", CannotJoinBtn);
    v.Field("DetailBtn", DetailBtn);
    v.Field("CloseBtn", CloseBtn);
}

// ---- UIGoldJoin ---------------------------------------------------------------------------

void UIGoldJoin::SetData(const Value& data) {
    SetActive(JoinBtn, true);
    SetActive(CannotJoinBtn, false);
    curData = data.AsObject();
    itemData = JsonUtil::GetJsonObject(data, "itemData");
    const Value room(itemData);
    SetText(TitleText, Title(data, room));
    SetText(WinStreakMax,
            "最高获得" +
                std::to_string(Store::Root().GetInt(MatchInfoKey(data, room) + ".maxWinStreakCount")) +
                "连胜");
    SetText(BaseScore, "基数：" + LobbyFormat::BaseScore(JsonUtil::GetLong(room, "baseScore")));
    // The entry figure of a gold room is its `minScore`, whereas the hunt panel asks
    // `LobbyFormat::EntryPrice`.
    SetText(Fee, "<size=30>入场：</size>" + DataUtil::FormatNumber(JsonUtil::GetLong(room, "minScore")) +
                     "金币");
}

void UIGoldJoin::VisitFields(FieldVisitor& v) {
    FieldsOf(v);
    v.Field("TitleText", TitleText);
    v.Field("WinStreakMax", WinStreakMax);
    v.Field("BaseScore", BaseScore);
    v.Field("Fee", Fee);
}

// ---- UIHuntJoin ---------------------------------------------------------------------------

void UIHuntJoin::SetData(const Value& data) {
    SetActive(CannotJoinBtn, false);
    curData = data.AsObject();
    itemData = JsonUtil::GetJsonObject(data, "itemData");
    const Value room(itemData);
    SetText(TitleText, Title(data, room));
    const std::string key = MatchInfoKey(data, room);
    // A saved run swaps three things at once: the join button and the fee's whole row disappear,
    // and the continue button takes their place.
    const bool saved = Store::Root().GetBool(key + ".save");
    SetActive(JoinBtn, !saved);
    SetActive(BtnGoon, saved);
    if (Text* fee = Fee.Get())
        if (Node* row = fee->GetNode().Parent()) row->SetActive(!saved);
    // A room without fees shows no price rather than a price of 0.
    auto price = LobbyFormat::EntryPrice(room);
    SetText(Fee, price ? DataUtil::FormatNumber(*price) : std::string());
    auto award = LobbyFormat::HuntAward(room);
    SetText(Award, award ? "猎神1人：" + ItemController::ItemsToString(
                                              JsonUtil::GetArray(Value(award), "gains"))
                         : std::string());
    SetText(HuntMax,
            "最高连续猎神" + std::to_string(Store::Root().GetInt(key + ".maxKillCount")) + "人");
}

void UIHuntJoin::Awake() {
    UIJoinPanel::Awake();
    // The continue button joins the same way: the server knows the saved run.
    OnPress(*this, BtnGoon, [this] { OnClicked(); });
}

// The base swaps only `JoinBtn` for `CannotJoinBtn`. With a saved run the visible button is
// `BtnGoon`, so it has to be hidden here too.
void UIHuntJoin::LockJoin() {
    UIJoinPanel::LockJoin();
    SetActive(BtnGoon, false);
}

void UIHuntJoin::VisitFields(FieldVisitor& v) {
    FieldsOf(v);
    v.Field("TitleText", TitleText);
    v.Field("HuntMax", HuntMax);
    v.Field("Award", Award);
    v.Field("Fee", Fee);
    v.Field("BtnGoon", BtnGoon);
}

// A world torn down without disabling its nodes still drops the store registrations.
UIJoinPanel::~UIJoinPanel() { Store::Root().Unregister(this); }

}  // namespace dova
