/*
 * Draws the room cells of the lists and opens a room's join panel on a press. The grid gives a
 * cell its room as itemData and the shared game and board type as extraData; UpdateData turns
 * these into sprites and texts, then registers store observers under keys built from the same
 * values. A cell can be filled again with another room, so each update first drops the observers
 * of the previous one. Both cell classes send their presses through OpenRoomJoin, and both
 * unregister on destruction because the observers capture a raw this.
 */
#include "lobby/UIRoomItem.h"

#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "lobby/LobbyFormat.h"
#include "market/UIItemList.h"
#include "ui/GameHelper.h"
#include "ui/UIWindowController.h"

namespace dova {
namespace {

void SetActive(const NodeHandle& node, bool active) {
    if (Node* n = node.Get()) n->SetActive(active);
}

void SetText(const ComponentRef<Text>& text, std::string value) {
    if (Text* t = text.Get()) t->SetText(std::move(value));
}

// Just the value 1 counts as open. Anything else puts the lock mask on the cell and stops
// OpenRoomJoin before it creates a window.
bool IsOpen(const Value& room) { return JsonUtil::GetInt(room, "timeConfigs.isOpen") == 1; }

std::string OnlineText(const Value& value) {
    if (value.IsNull()) return "0";
    if (value.IsString()) return value.AsString();
    return std::to_string(static_cast<long long>(value.NumberAsDouble()));
}

// An empty handle means the owner's own node, which is how UIRoomItem makes the whole cell
// pressable. The press is a plain function pointer, so callers pass captureless lambdas that cast
// the Component back to the class that hooked it. A target without a Button is left alone.
void Hook(Component& owner, const NodeHandle& node, void (*press)(Component&)) {
    Node* target = node.Get() ? node.Get() : &owner.GetNode();
    auto* button = target->GetComponent<Button>();
    if (!button) return;
    auto alive = owner.AliveToken();
    Component* self = &owner;
    button->onClick.Subscribe([alive, self, press] {
        if (*alive) press(*self);
    });
}

}  // namespace

// Hiding the rule panel comes before the open check, so pressing a closed room still dismisses it.
// The explicit "state" of false matters: without that key the "showRuleInfo" handler in
// UIRoomsWindow toggles the panel instead. The join panel gets the room along with its game and
// board type, since the room object alone is not asked for them.
void OpenRoomJoin(const Value& room, const JsonObjectPtr& gridContext) {
    auto hide = JsonObject::Create();
    hide->Set("state", false);
    Store::Root().Do("showRuleInfo", Value(hide));
    if (!IsOpen(room)) return;
    const Value context(gridContext);
    const int boardType = JsonUtil::GetInt(context, "boardType");
    auto data = JsonObject::Create();
    data->Set("gameType", JsonUtil::GetString(context, "gameType").value_or(""));
    data->Set("boardType", boardType);
    data->Set("itemData", room);
    UIWindowController::CreateWindow(boardType == LobbyFormat::kGold ? "GoldJoinWindow"
                                                                     : "HuntJoinWindow",
                                     UIWindowState::Show, Value(data));
}

// ---- UIRoomItem ---------------------------------------------------------------------------

void UIRoomItem::Awake() {
    Hook(*this, {}, [](Component& c) { static_cast<UIRoomItem&>(c).OnClicked(); });
    // The rule button is found by its node name "Rule" and not through a visited field, so
    // renaming that node disconnects it.
    if (Node* rule = GetNode().FindInDescendants("Rule"))
        if (auto* button = rule->GetComponent<Button>()) {
            auto alive = AliveToken();
            button->onClick.Subscribe([this, alive] {
                if (*alive) OnClickRule();
            });
        }
}

// Both the gold and the hunt branches set the marks and the item list explicitly, on or off,
// because the cell may have shown the other kind of room before.
void UIRoomItem::UpdateData() {
    const Value& room = itemData;
    const Value context(extraData);
    const std::string game = JsonUtil::GetString(context, "gameType").value_or("");
    const int boardType = JsonUtil::GetInt(context, "boardType");
    const bool gold = boardType == LobbyFormat::kGold;
    const int level = JsonUtil::GetInt(room, "level");
    const int id = JsonUtil::GetInt(room, "id");
    // The same key completes three store paths below: the save flag, the online count and the
    // position task.
    const std::string key = LobbyFormat::RoomKey(game, boardType, id);

    if (Text* corner = CornerText.Get())
        if (Node* parent = corner->GetNode().Parent()) parent->SetActive(false);
    SetActive(LockMask, !IsOpen(room));

    if (gold) {
        GameHelper::SetSprite(LevelBg.Get(), Atlas, "itemBgCash_" + std::to_string(level), false);
        SetText(BaseScore, "基数 " + LobbyFormat::BaseScore(JsonUtil::GetLong(room, "baseScore")));
        if (UIItemList* items = Items.Get()) items->GetNode().SetActive(false);
    } else {
        GameHelper::SetSprite(LevelBg.Get(), Atlas, "itemBgHunt_" + std::to_string(level), false);
        // With an award the label becomes a caption and its gains go to the item list; without one
        // both are cleared.
        if (auto award = LobbyFormat::HuntAward(room)) {
            if (Text* t = BaseScore.Get()) {
                t->fontSize = 22;
                t->SetText("猎神1人：");
            }
            if (UIItemList* items = Items.Get()) {
                items->GetNode().SetActive(true);
                items->SetData(JsonUtil::GetArray(Value(award), "gains"));
            }
        } else {
            if (UIItemList* items = Items.Get()) items->GetNode().SetActive(false);
            SetText(BaseScore, "");
        }
    }

    SetActive(SaveIcon, Store::Root().GetBool("resource.matchInfo." + key + ".save"));

    if (gold) {
        SetActive(HuntMark, false);
        if (UIImage* title = Title.Get()) {
            GameHelper::SetSprite(title, Atlas, "cash_" + std::to_string(level), true);
            // Undoes the 0.9 scale that the hunt branch gives the title, in case this cell last
            // showed a hunt room.
            title->GetNode().SetLocalScale({1, 1, 1});
        }
        SetText(GoldRange, DataUtil::FormatNumber(JsonUtil::GetLong(room, "minScore")));
    } else {
        SetActive(HuntMark, true);
        if (UIImage* title = Title.Get()) {
            GameHelper::SetSprite(title, Atlas, "hunt_" + std::to_string(level), true);
            title->GetNode().SetLocalScale({0.9f, 0.9f, 1});
        }
        // A room without fees shows no price rather than a price of 0.
        auto price = LobbyFormat::EntryPrice(room);
        SetText(GoldRange, price ? DataUtil::FormatNumber(*price) : std::string());
    }

    if (Node* mark = hzzmMark.Get()) {
        // The mark needs both the "dztdh" game and the limit flag set to 1. Its x is then 100 for
        // gold or 60 for hunt, while y and z stay as placed.
        const bool show = game == "dztdh" && JsonUtil::GetInt(room, "dianPaoWithHZLimit") == 1;
        mark->SetActive(show);
        if (show) {
            Vec3 p = mark->LocalPosition();
            p.x = gold ? 100.0f : 60.0f;
            mark->SetLocalPosition(p);
        }
    }

    if (Node* layout = Layout.Get()) {
        // The layout node goes off now and comes back a frame later, when the texts and sprites of
        // this update are in place.
        layout->SetActive(false);
        // The handle is a parameter, not a capture: parameters are copied into the coroutine
        // frame, while captures would die with the temporary lambda. It is resolved again after
        // the wait because the node may be gone by then.
        StartTask([](NodeHandle node) -> Task {
            co_await WaitForFrames(1);
            if (Node* n = node.Get()) n->SetActive(true);
        }(Layout));
    }

    auto& root = Store::Root();
    // Has to come before the new registrations. Otherwise the old room's observers would go on
    // writing their counts into this cell, and a call after them would remove the new ones too.
    root.Unregister(this);
    onlineKey = "resource.onlinePlayersNumber." + key;
    positionTaskKey = "resource.positionTask." + key;
    root.Updated(this, onlineKey, [this](Store*, ObserverCallbackEventArgs& e) {
        SetText(RoomNum, OnlineText(e.Context));
    });
    // Watches the "isOpen" field alone; ShowTask then reads the rest of the record through
    // positionTaskKey, which therefore must be set first.
    root.Updated(this, positionTaskKey + ".isOpen",
                 [this](Store*, ObserverCallbackEventArgs& e) { ShowTask(e.Context); });

    SetText(PlayGameAwardText, LobbyFormat::PrizeLine(room));
}

// The argument serves just to detect a null, which hides the icon at once. Otherwise the record is
// read afresh from the store, and the icon shows when its "isOpen" is 2, as "taskIcon_2" if
// "double" is 1 and as "taskIcon_1" if not.
void UIRoomItem::ShowTask(const Value& isOpen) {
    UIImage* icon = TaskIcon.Get();
    if (!icon) return;
    if (isOpen.IsNull()) {
        icon->GetNode().SetActive(false);
        return;
    }
    auto record = Store::Root().GetJsonObject(positionTaskKey);
    if (!record || JsonUtil::GetInt(Value(record), "isOpen") != 2) {
        icon->GetNode().SetActive(false);
        return;
    }
    const bool doubled = JsonUtil::GetInt(Value(record), "double") == 1;
    GameHelper::SetSprite(icon, Atlas, doubled ? "taskIcon_2" : "taskIcon_1", false);
    icon->GetNode().SetActive(true);
}

void UIRoomItem::OnClicked() { OpenRoomJoin(itemData, extraData); }

// Sends the cell's position without a "state" key, so the panel moves to this cell and toggles.
// The handler needs at least three numbers to move it.
void UIRoomItem::OnClickRule() {
    auto context = JsonObject::Create();
    const Vec3 p = GetNode().Position();
    context->Set("position", JsonArray::Create({Value(p.x), Value(p.y), Value(p.z)}));
    Store::Root().Do("showRuleInfo", Value(context));
}

void UIRoomItem::OnDestroy() { Store::Root().Unregister(this); }

void UIRoomItem::VisitFields(FieldVisitor& v) {
    // onlineKey and positionTaskKey are not listed, as UpdateData derives them anew for each room.
    v.Field("LevelBg", LevelBg);
    v.Field("Title", Title);
    v.Field("CornerText", CornerText);
    v.Field("BaseScore", BaseScore);
    v.Field("GoldRange", GoldRange);
    v.Field("RoomNum", RoomNum);
    v.Field("Layout", Layout);
    v.Field("SaveIcon", SaveIcon);
    v.Field("Effect", Effect);
    v.Field("LockMask", LockMask);
    v.Field("HuntMark", HuntMark);
    v.Field("hzzmMark", hzzmMark);
    v.Field("PlayGameAwardText", PlayGameAwardText);
    v.Field("Items", Items);
    v.Field("TaskIcon", TaskIcon);
    v.Field("Atlas", Atlas);
}

// ---- UIRoomItem2 --------------------------------------------------------------------------

void UIRoomItem2::Start() {
    // Uses the Btn node when it is set, and the cell's own node when it is not.
    Hook(*this, Btn, [](Component& c) { static_cast<UIRoomItem2&>(c).OnClicked(); });
}

// Unlike UIRoomItem, this cell has no hunt branch: level 2 always asks for "CashRoomBG_2", the
// base score has no "基数 " prefix, and the online count is the one value it observes.
void UIRoomItem2::UpdateData() {
    const Value& room = itemData;
    const Value context(extraData);
    const std::string game = JsonUtil::GetString(context, "gameType").value_or("");
    const int boardType = JsonUtil::GetInt(context, "boardType");
    GameHelper::SetSprite(BG.Get(), Atlas,
                          "CashRoomBG_" + std::to_string(JsonUtil::GetInt(room, "level")), false);
    SetText(BaseScore, LobbyFormat::BaseScore(JsonUtil::GetLong(room, "baseScore")));
    SetText(BargainingChip, DataUtil::FormatNumber(JsonUtil::GetLong(room, "minScore")));
    // The container depends on the "gamePrizes" key being there, not on the text that PrizeLine
    // returns.
    SetActive(AwardContainer, JsonUtil::Exists(room, "gamePrizes"));
    SetText(AwardText, LobbyFormat::PrizeLine(room));
    SetActive(LockMask, !IsOpen(room));

    auto& root = Store::Root();
    root.Unregister(this);
    onlineKey = "resource.onlinePlayersNumber." +
                LobbyFormat::RoomKey(game, boardType, JsonUtil::GetInt(room, "id"));
    root.Updated(this, onlineKey, [this](Store*, ObserverCallbackEventArgs& e) {
        SetText(PlayerCount, OnlineText(e.Context));
    });
}

void UIRoomItem2::OnClicked() { OpenRoomJoin(itemData, extraData); }

void UIRoomItem2::OnDestroy() { Store::Root().Unregister(this); }

void UIRoomItem2::VisitFields(FieldVisitor& v) {
    v.Field("BG", BG);
    v.Field("BaseScore", BaseScore);
    v.Field("PlayerCount", PlayerCount);
    v.Field("BargainingChip", BargainingChip);
    v.Field("AwardContainer", AwardContainer);
    v.Field("AwardText", AwardText);
    v.Field("LockMask", LockMask);
    v.Field("Btn", Btn);
    v.Field("Atlas", Atlas);
}

// A world torn down without disabling its nodes still drops the store registrations.
UIRoomItem::~UIRoomItem() { Store::Root().Unregister(this); }

// A world torn down without disabling its nodes still drops the store registrations.
UIRoomItem2::~UIRoomItem2() { Store::Root().Unregister(this); }

}  // namespace dova
