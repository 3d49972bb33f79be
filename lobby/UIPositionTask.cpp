/*
 * Shows a room's position task as a banner and, on request, as a sliding detail window with its
 * winners. `UIPositionTask` works out the store key of the current room's task, reads the record
 * and passes it to a `UIPositionTaskTitle`; `OpenDetail` hands key, record and its own position to
 * the window. Banner and window then each follow the store's change message and read the record
 * again under their own `TaskKey`. The window reports when it shows and when it is disabled, and
 * the banner with the same position hides its frame in between.
 */
#include "lobby/UIPositionTask.h"

#include <cstdio>

#include "account/UserController.h"
#include "board/BoardInfo.h"
#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "core/Loom.h"
#include "core/Store.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "market/ItemController.h"
#include "ui/GameHelper.h"
#include "ui/UIGrid.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowController.h"

namespace dova {
namespace {

// Store messages that tie banner and window together. `kStateChanged` is raised by the window and
// heard by banners; `kChanged` is heard by both.
constexpr const char* kChanged = "positionTask_changed";
constexpr const char* kShow = "resultWindow.positionTask.show";
constexpr const char* kStateChanged = "resultWindow.positionTask.stateChanged";
constexpr const char* kWindow = "PositionTaskDetailWindow";

void SetActive(const NodeHandle& node, bool active) {
    if (Node* n = node.Get()) n->SetActive(active);
}

void SetText(const ComponentRef<Text>& text, std::string value) {
    if (Text* t = text.Get()) t->SetText(std::move(value));
}

// Cuts off any fraction: 12.9 becomes "12".
std::string Number(const Value& v) {
    return std::to_string(static_cast<long long>(v.NumberAsDouble()));
}

// Only the first gain of a task is displayed. A task without gains yields an empty value, which
// the callers read like any other.
Value FirstGain(const Value& record) {
    auto gains = JsonUtil::GetArray(record, "task.gains");
    return gains && !gains->Empty() ? gains->At(0) : Value();
}

// Looks up the item behind a gain and returns one text field of its config, or an empty text if
// the item has none. Callers put "s_" or "m_" in front to form a sprite name.
std::string ConfigField(const Value& gain, const char* field) {
    auto config = ItemController::GetItemConfig(JsonUtil::GetString(gain, "key").value_or(""));
    return config ? JsonUtil::GetString(Value(config), field).value_or("") : std::string();
}

// A missing node or one without a `Button` is skipped. The token check comes before `press`
// because that function holds a raw pointer to its owner.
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

// Game "a", room type "b" and id "7" give "resource.positionTask.a_b_7". Change messages carry the
// key without "resource.", so listeners add that prefix before comparing.
std::string TaskPath(const std::string& game, const std::string& roomTypeName, const std::string& id) {
    return "resource.positionTask." + game + "_" + roomTypeName + "_" + id;
}

}  // namespace

// ---- Title block --------------------------------------------------------------------------

std::string UIPositionTaskTitle::Remaining(double doubleTimeMs) {
    // Measured against the server's clock rather than the device's, so a wrongly set device does
    // not shift the countdown. A missing or past time gives zeros; 3725 seconds ahead gives
    // "01:02:05".
    auto at = DataUtil::ToDateTime(doubleTimeMs, true, true);
    const DateTime now = DataUtil::ServerTime();
    if (!at || at->Ticks() <= now.Ticks()) return "00:00:00";
    const std::int64_t seconds = (at->Ticks() - now.Ticks()) / DateTime::TicksPerSecond;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(seconds / 3600 % 24),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return text;
}

// Redraws the block and restarts its timers. It runs again on each change of the record, so both
// the fire delay and the countdown of the previous call are cancelled before new ones start.
void UIPositionTaskTitle::SetData(const JsonObjectPtr& data) {
    curData = data;
    const Value record(data);
    SetText(TitleName, JsonUtil::GetString(record, "task.name").value_or(""));
    SetText(TitleCurAmount, Number(data ? data->Get("count") : Value()));
    SetText(TitleTotalAmount, "/" + Number(data ? data->Get("value") : Value()) + "份");
    const Value gain = FirstGain(record);
    GameHelper::SetSprite(TitleAwardIcon.Get(), ItemAtlas, "s_" + ConfigField(gain, "key"), false);
    SetText(TitleAwardAmount, DataUtil::FormatNumber(JsonUtil::GetLong(gain, "amount")));

    const int isDouble = JsonUtil::GetInt(record, "double");
    const bool doubled = isDouble == 1;
    Loom::Instance().CancelInvoke(fireTimer_);
    fireTimer_ = 0;
    if (!doubled) {
        SetActive(EffectBoom, false);
        SetActive(EffectFire, false);
    } else if (preIsDouble == 0) {
        SetActive(EffectFire, false);
        SetActive(EffectBoom, true);
        auto alive = AliveToken();
        fireTimer_ = Loom::Instance().InvokeOnMainThread(
            [this, alive] {
                if (!*alive) return;
                fireTimer_ = 0;
                SetActive(EffectFire, true);
            },
            0.6f);
    } else {
        SetActive(EffectBoom, false);
        SetActive(EffectFire, true);
    }
    preIsDouble = isDouble;
    SetActive(TitleDouble, doubled);
    SetActive(TitleDouble2, doubled);
    SetActive(TitleNormal, !doubled);

    StopCountdown();
    // The first `UpdateCD` writes the text at once instead of a second later, and its result tells
    // whether a timer is needed at all.
    if (!doubled && UpdateCD()) {
        auto alive = AliveToken();
        countdown_ = Loom::Instance().InvokeRepeatedly(
            [this, alive](float) {
                if (*alive && !UpdateCD()) StopCountdown();
            },
            1.0f, 1.0f);
    }
}

// Returns false once there is nothing to count down to: all shares are gone (count equals value,
// say 50 of 50) or doubling has begun. The text is then left as it was, and the caller ends the
// timer.
bool UIPositionTaskTitle::UpdateCD() {
    const Value record(curData);
    if (JsonUtil::GetLong(record, "count") == JsonUtil::GetLong(record, "value") ||
        JsonUtil::GetInt(record, "double") == 1)
        return false;
    SetText(TitleCD, Remaining(JsonUtil::GetDouble(record, "doubleTime")));
    return true;
}

void UIPositionTaskTitle::StopCountdown() {
    Loom::Instance().CancelInvoke(countdown_);
    countdown_ = 0;
}

// Both timers belong to the component and are cancelled with it; their callbacks check the alive
// token as well.
void UIPositionTaskTitle::OnDestroy() {
    StopCountdown();
    Loom::Instance().CancelInvoke(fireTimer_);
}

void UIPositionTaskTitle::VisitFields(FieldVisitor& v) {
    v.Field("TitleName", TitleName);
    v.Field("TitleCurAmount", TitleCurAmount);
    v.Field("TitleTotalAmount", TitleTotalAmount);
    v.Field("TitleAwardAmount", TitleAwardAmount);
    v.Field("TitleCD", TitleCD);
    v.Field("TitleAwardIcon", TitleAwardIcon);
    v.Field("TitleDouble", TitleDouble);
    v.Field("TitleDouble2", TitleDouble2);
    v.Field("TitleNormal", TitleNormal);
    v.Field("EffectBoom", EffectBoom);
    v.Field("EffectFire", EffectFire);
    v.Field("ItemAtlas", ItemAtlas);
}

// ---- Winner line --------------------------------------------------------------------------

void UIPositionTaskItem::UpdateData() {
    // A row draws on two sources: `itemData` is the winner's own entry, with time, player and
    // double mark, while `extraData` is the task record shared by all rows, from which the award
    // comes.
    const Value& entry = itemData;
    const Value record(extraData);
    if (auto time = DataUtil::ToDateTime(JsonUtil::GetDouble(entry, "time"), true, true))
        SetText(Time, time->Format("HH:mm:ss"));
    const bool mine = JsonUtil::GetInt(entry, "uid") == UserController::Id();
    SetActive(MyBg, mine);
    // Player and doubling together choose the background: the player's own doubled win uses
    // "myItemBg_2", another player's plain win "itemBg_1".
    const std::string suffix = JsonUtil::GetInt(entry, "double") == 1 ? "2" : "1";
    GameHelper::SetSprite(ItemBg.Get(), PositionTaskAprite,
                          (mine ? "myItemBg_" : "itemBg_") + suffix, false);
    const Value gain = FirstGain(record);
    // The limit of 18 is applied to the bare nickname, before the colour tags go round it, so the
    // markup does not count towards it.
    std::string name =
        DataUtil::SetOmissionString(JsonUtil::GetString(entry, "nickname").value_or(""), 18);
    std::string amount = DataUtil::FormatNumber(JsonUtil::GetLong(gain, "amount"));
    if (mine) {
        name = "<color=#ffeaa2>" + name + "</color>";
        amount = "<color=#ffeaa2>" + amount + "</color>";
    }
    SetText(Name, name);
    SetText(AwardAmount, amount);
    GameHelper::SetSprite(AwardIcon.Get(), ItemAprite, "s_" + ConfigField(gain, "icon"), false);
    SetActive(DoubleMark, JsonUtil::GetInt(entry, "double") == 1);
}

void UIPositionTaskItem::VisitFields(FieldVisitor& v) {
    v.Field("Name", Name);
    v.Field("Time", Time);
    v.Field("AwardAmount", AwardAmount);
    v.Field("AwardIcon", AwardIcon);
    v.Field("ItemBg", ItemBg);
    v.Field("MyBg", MyBg);
    v.Field("DoubleMark", DoubleMark);
    v.Field("ItemAprite", ItemAprite);
    v.Field("PositionTaskAprite", PositionTaskAprite);
}

// ---- Detail window ------------------------------------------------------------------------

void UIPositionTaskDetailWindow::Awake() {
    OnPress(*this, CloseBtn, [this] { OnClose(); });
}

void UIPositionTaskDetailWindow::OnEnable() {
    auto* window = GetComponent<UIWindow>();
    if (window)
        dataId_ = window->OnSetWindowData.Subscribe([this](const Value& data) {
            // Data without a "taskKey" is ignored. `OpenDetail` creates the window without data
            // and calls `SetData` itself; this path serves callers that pass everything as window
            // data.
            if (!data.IsObject() || !JsonUtil::Exists(data, "taskKey")) return;
            SetData(JsonUtil::GetString(data, "taskKey").value_or(""),
                    JsonUtil::GetJsonObject(data, "data"),
                    JsonUtil::GetString(data, "from").value_or(""),
                    JsonUtil::GetBool(data, "autoClose"));
        });
    Store::Root().Register(this, kChanged, [this](Store*, ObserverCallbackEventArgs& e) {
        if (!e.Context.IsObject()) return;
        // The message goes out for any task, so it is matched against this window's key. The
        // record is then read afresh from the store, and `Refresh` redraws without repeating the
        // slide or restarting the closing timer.
        if (TaskKey != "resource." + JsonUtil::GetString(e.Context, "key").value_or("")) return;
        curData = Store::Root().GetJsonObject(TaskKey);
        Refresh();
    });
}

void UIPositionTaskDetailWindow::OnDisable() {
    if (auto* window = GetComponent<UIWindow>()) window->OnSetWindowData.Unsubscribe(dataId_);
    dataId_ = 0;
    Loom::Instance().CancelInvoke(closeTimer_);
    closeTimer_ = 0;
    // Raised on disable rather than in `OnClose`, so the banner gets its frame back however the
    // window was taken down. `from` must still hold the position given to `SetData`, since banners
    // compare it with their own.
    auto state = JsonObject::Create();
    state->Set("position", from);
    state->Set("show", false);
    Store::Root().Do(kStateChanged, Value(state));
    Store::Root().Unregister(this);
}

void UIPositionTaskDetailWindow::SetData(std::string taskKey, JsonObjectPtr data,
                                         std::string fromPosition, bool autoClose) {
    TaskKey = std::move(taskKey);
    curData = std::move(data);
    from = std::move(fromPosition);
    // With no record, `Refresh` hides the window itself, and the return below then skips the
    // slide, the "shown" message and the timer.
    Refresh();
    if (!curData) return;
    if (Node* main = TfMain.Get()) {
        Vec3 p = main->LocalPosition();
        p.y = 955;
        main->SetLocalPosition(p);
        // Slides the panel from y 955 down to 375. `OnClose` moves it up by the same 580, which
        // brings it back to 955.
        Tweens::LocalMoveY(*main, 955 - 580, 0.3f)->SetEase(Ease::Linear);
    }
    auto state = JsonObject::Create();
    state->Set("position", from);
    state->Set("show", true);
    Store::Root().Do(kStateChanged, Value(state));
    // The window may be given new data while it is open, so a closing timer from the earlier call
    // must not cut the new display short.
    Loom::Instance().CancelInvoke(closeTimer_);
    closeTimer_ = 0;
    if (autoClose) {
        auto alive = AliveToken();
        closeTimer_ = Loom::Instance().InvokeOnMainThread(
            [this, alive] {
                if (!*alive) return;
                // Zeroed first because the timer has already fired, and `OnClose` cancels whatever
                // id is stored.
                closeTimer_ = 0;
                OnClose();
            },
            10.0f);
    }
}

// Redraws everything from `curData`. The list and the empty panel exclude each other: with winners
// the grid is filled and the method ends there; without any, the panel shows the award to be won
// and the task's explanation.
void UIPositionTaskDetailWindow::Refresh() {
    if (!curData) {
        Log::Error("curData:");
        if (auto* window = GetComponent<UIWindow>()) window->HideWindow();
        return;
    }
    if (UIPositionTaskTitle* title = TitleInfo.Get()) title->SetData(curData);
    const Value record(curData);
    auto winners = JsonUtil::GetArray(record, "playerRewardValue");
    if (winners && !winners->Empty()) {
        SetActive(ListPanelGrid, true);
        SetActive(ListPanelEmpty, false);
        // The task record goes along as the grid's extra data, because the winner entries do not
        // supply the award that each row displays.
        if (UIGrid* grid = GridList.Get()) grid->SetData(winners, curData, 0);
        return;
    }
    SetActive(ListPanelGrid, false);
    SetActive(ListPanelEmpty, true);
    const Value gain = FirstGain(record);
    GameHelper::SetSprite(EmptyAwardIcon.Get(), ItemAtlas, "m_" + ConfigField(gain, "key"), false);
    SetText(EmptyAwardAmount, DataUtil::FormatNumber(JsonUtil::GetLong(gain, "amount")));
    SetActive(EmptyDoubleMark, JsonUtil::GetInt(record, "double") == 1);
    SetText(EmptyDesc, JsonUtil::GetString(record, "task.explain").value_or(""));
}

void UIPositionTaskDetailWindow::OnClose() {
    // The close button may be pressed before the ten seconds are up; without this cancel the timer
    // would start a second closing.
    Loom::Instance().CancelInvoke(closeTimer_);
    closeTimer_ = 0;
    // Runs when the tween ends, 0.2 seconds later, by which time the window may be gone; hence the
    // token. Without a main node there is nothing to slide, and it runs at once.
    auto hide = [this, alive = AliveToken()] {
        if (!*alive) return;
        if (auto* window = GetComponent<UIWindow>()) window->HideWindow();
    };
    Node* main = TfMain.Get();
    if (!main) {
        hide();
        return;
    }
    Tweens::LocalMoveY(*main, main->LocalPosition().y + 580, 0.2f)
        ->SetEase(Ease::Linear)
        .OnComplete(hide);
}

void UIPositionTaskDetailWindow::VisitFields(FieldVisitor& v) {
    v.Field("TfMain", TfMain);
    v.Field("TitleInfo", TitleInfo);
    v.Field("GridList", GridList);
    v.Field("ListPanelGrid", ListPanelGrid);
    v.Field("ListPanelEmpty", ListPanelEmpty);
    v.Field("EmptyDesc", EmptyDesc);
    v.Field("EmptyAwardAmount", EmptyAwardAmount);
    v.Field("EmptyAwardIcon", EmptyAwardIcon);
    v.Field("EmptyDoubleMark", EmptyDoubleMark);
    v.Field("CloseBtn", CloseBtn);
    v.Field("ItemAtlas", ItemAtlas);
}

// ---- Banner -------------------------------------------------------------------------------

void UIPositionTask::Awake() {
    OnPress(*this, ShowListBtn, [this] { OnShowListClicked(); });
}

// Takes the first key from the current board. `OnEnable` and `OpenDetail` both call it when `init`
// is unset, so a key exists whichever comes first; later rooms arrive through
// "room_config_change".
void UIPositionTask::Init() {
    init = true;
    TaskKey = TaskPath(BoardInfo::GameType().value_or(""), BoardInfo::RoomTypeName(),
                       std::to_string(BoardInfo::ConfigId()));
    curData = Store::Root().GetJsonObject(TaskKey);
    RefreshData();
}

void UIPositionTask::RefreshData() {
    if (!curData) {
        SetActive(NoTask, false);
        SetActive(TaskTitle, false);
        return;
    }
    // 2 shows the task's title block, 1 the "no task" node, and any other value hides both. The
    // title is filled only when it is shown.
    const int isOpen = JsonUtil::GetInt(Value(curData), "isOpen");
    SetActive(TaskTitle, isOpen == 2);
    SetActive(NoTask, isOpen == 1);
    if (isOpen == 2)
        if (UIPositionTaskTitle* title = TitleInfo.Get()) title->SetData(curData);
}

void UIPositionTask::OnEnable() {
    if (!init) Init();
    auto& root = Store::Root();
    root.Register(this, "room_config_change", [this](Store*, ObserverCallbackEventArgs& e) {
        if (e.Context.IsObject()) {
            // Accepts a field as text or number, so a "configId" of 12 or "12" leads to the same
            // key. A missing field becomes an empty part of the key.
            auto text = [&](const char* key) {
                const JsonObject* o = e.Context.ObjectPtr();
                const Value v = o->Get(key);
                return v.IsString() ? v.AsString() : v.IsNull() ? std::string() : Number(v);
            };
            TaskKey = TaskPath(text("gameType"), text("roomTypeName"), text("configId"));
            curData = Store::Root().GetJsonObject(TaskKey);
        } else {
            // A message without an object means no room: clearing the key stops later change
            // messages from matching, and the empty record hides both nodes.
            TaskKey.clear();
            curData = nullptr;
        }
        RefreshData();
    });
    root.Register(this, kChanged, [this](Store*, ObserverCallbackEventArgs& e) {
        if (!e.Context.IsObject()) return;
        if (TaskKey != "resource." + JsonUtil::GetString(e.Context, "key").value_or("")) return;
        curData = Store::Root().GetJsonObject(TaskKey);
        RefreshData();
    });
    // A banner placed at the game table does not answer the show message; its detail opens only by
    // its button. The others open it with automatic closing.
    if (Position != "gameTable")
        root.Register(this, kShow, [this](Store*, ObserverCallbackEventArgs&) { OpenDetail(true); });
    root.Register(this, kStateChanged, [this](Store*, ObserverCallbackEventArgs& e) {
        if (!e.Context.IsObject()) return;
        if (JsonUtil::GetString(e.Context, "position").value_or("") != Position) return;
        // Switches the parent of `TaskTitle`, not the node itself. `RefreshData` controls the
        // node, so a refresh while the detail is open does not bring the banner back.
        if (Node* title = TaskTitle.Get())
            if (Node* frame = title->Parent()) frame->SetActive(!JsonUtil::GetBool(e.Context, "show"));
    });
}

void UIPositionTask::OnDisable() { Store::Root().Unregister(this); }

void UIPositionTask::OnShowListClicked() { OpenDetail(false); }

void UIPositionTask::OpenDetail(bool autoClose) {
    if (!init) Init();
    // With no task record there is nothing to show, so no window is created.
    if (!curData) return;
    UIWindow* window = UIWindowController::CreateWindow(kWindow, UIWindowState::Show);
    if (!window) return;
    // Called after creation, so the window component exists by now. The window receives the key as
    // well as the record, and can therefore follow later changes without the banner.
    if (auto* detail = window->GetComponent<UIPositionTaskDetailWindow>())
        detail->SetData(TaskKey, curData, Position, autoClose);
}

void UIPositionTask::VisitFields(FieldVisitor& v) {
    v.Field("NoTask", NoTask);
    v.Field("TaskTitle", TaskTitle);
    v.Field("TitleInfo", TitleInfo);
    v.Field("Position", Position);
    v.Field("ShowListBtn", ShowListBtn);
}

// A world torn down without disabling its nodes still drops the store registrations.
UIPositionTaskDetailWindow::~UIPositionTaskDetailWindow() { Store::Root().Unregister(this); }

// A world torn down without disabling its nodes still drops the store registrations.
UIPositionTask::~UIPositionTask() { Store::Root().Unregister(this); }

}  // namespace dova
