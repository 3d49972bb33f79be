/*
 * Runs two windows that list a game's rooms, one with gold and hunt tabs and one with gold rooms
 * alone. Window data names the game; SetWindowData reads that game's room lists from the store,
 * flags one affordable room in each and hands them to the grids with the context their cells need.
 * The tabbed window also answers the "showRuleInfo" store action that cells send, moving or hiding
 * a shared info panel. Subscriptions last from OnEnable to OnDisable, and the windows named in
 * "hideWindows" are hidden once the show has finished.
 */
#include "lobby/UIRoomsWindow.h"

#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyFormat.h"
#include "account/UserController.h"
#include "ui/ActiveScene.h"
#include "ui/SoundPlayer.h"
#include "ui/UIGrid.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowController.h"

namespace dova {
namespace {

UIWindow* WindowOf(Component& owner) {
    if (auto* window = owner.GetComponent<UIWindow>()) return window;
    return owner.GetNode().GetComponentInParent<UIWindow>();
}

void SetActive(const NodeHandle& node, bool active) {
    if (Node* n = node.Get()) n->SetActive(active);
}

// Unlike a hook that falls back to the owner's node, a missing node or Button here means nothing
// is subscribed. The alive token keeps a late click from running a press whose captured window is
// gone.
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

// The room cells read these two keys from their extraData to build store paths and pick the join
// panel, so the spelling must match theirs.
JsonObjectPtr GridContext(const std::string& game, int boardType) {
    auto context = JsonObject::Create();
    context->Set("gameType", game);
    context->Set("boardType", boardType);
    return context;
}

// Entries that are not strings are skipped, and a missing list gives an empty result: ["A", 5,
// "B"] yields A and B.
std::vector<std::string> NamesOf(const Value& data) {
    std::vector<std::string> names;
    if (auto list = JsonUtil::GetArray(data, "hideWindows"))
        for (const Value& name : *list)
            if (name.IsString()) names.push_back(name.AsString());
    return names;
}

// In a scene whose name starts with "GameTable" the close button leaves the board through the
// store and the window is not hidden here; elsewhere it just hides the window.
void CloseOrLeave(Component& owner) {
    if (ActiveSceneName().starts_with("GameTable")) {
        Store::Root().Do("board.leave");
        return;
    }
    if (UIWindow* window = WindowOf(owner)) window->HideWindow();
}

}  // namespace

// Walks from the last room down to index 1 and flags the first one whose price the chips cover,
// writing 1 there and 0 on the others it passes. With prices 0, 100, 500, 1000 and 600 chips,
// index 3 gets 0, index 2 gets 1 and index 1 gets 0. Index 0 is not written. The flag lands in the
// room objects passed in, not in copies.
void UIRoomsWindow::MarkHighlight(const JsonArrayPtr& rooms, double chips, bool hunt) {
    // The count check also protects the loop start: Count() - 1 is unsigned and would wrap around
    // for an empty list.
    if (!rooms || rooms->Count() < 2) return;
    bool found = false;
    for (std::size_t i = rooms->Count() - 1; i >= 1; --i) {
        JsonObject* room = rooms->At(i).ObjectPtr();
        if (!room) continue;
        const Value entry = rooms->At(i);
        double price = 0;
        if (hunt) {
            // A hunt room without an entry price counts as costing 0, so any balance from 0 up
            // covers it.
            price = static_cast<double>(LobbyFormat::EntryPrice(entry).value_or(0));
        } else {
            price = static_cast<double>(JsonUtil::GetLong(entry, "minScore"));
        }
        if (!found && chips >= price) {
            room->Set("highlight", 1);
            found = true;
        } else {
            room->Set("highlight", 0);
        }
    }
}

// The first room speaks for the whole list. No rooms, no "timeConfigs" or no "explain" all give an
// empty text, which clears the label.
std::string UIRoomsWindow::OpenTimeText(const JsonArrayPtr& rooms) {
    if (!rooms || rooms->Empty()) return {};
    if (!JsonUtil::Exists(rooms->At(0), "timeConfigs")) return {};
    return JsonUtil::GetString(rooms->At(0), "timeConfigs.explain").value_or("");
}

void UIRoomsWindow::Awake() {
    SoundPlayer::SetBGM("Lobby_BGM2");
    Store::Root().Do("board.quit.room");
    OnPress(*this, SettingBtn, [this] { OpenSetting(); });
    OnPress(*this, CloseBtn, [this] { OnCloseWindow(); });
    auto alive = AliveToken();
    // Switching tabs can raise an event from each toggle, so OnValueChange may run twice. That
    // does no harm, because ShowTab sets absolute states and fills a grid once.
    for (Toggle* toggle : {mToggle.Get(), mHuntToggle.Get()})
        if (toggle)
            toggle->onValueChanged.Subscribe([this, alive](bool) {
                if (*alive) OnValueChange();
            });
}

void UIRoomsWindow::OnEnable() {
    if (UIWindow* window = WindowOf(*this)) {
        dataId_ = window->OnSetWindowData.Subscribe([this](const Value& v) { SetWindowData(v); });
        shownId_ = window->OnShowWindowFinished.Subscribe([this] { HideOthers(); });
    }
    // Registered with this as the owner, so the single Unregister(this) in OnDisable removes it.
    Store::Root().Register(this, "showRuleInfo", [this](Store*, ObserverCallbackEventArgs& e) {
        OnShowRuleInfo(e.Context);
    });
}

// Releases what OnEnable took; without it a disabled window would go on reacting to window data
// and to rule presses.
void UIRoomsWindow::OnDisable() {
    if (UIWindow* window = WindowOf(*this)) {
        window->OnSetWindowData.Unsubscribe(dataId_);
        window->OnShowWindowFinished.Unsubscribe(shownId_);
    }
    dataId_ = shownId_ = 0;
    Store::Root().Unregister(this);
}

void UIRoomsWindow::SetWindowData(const Value& data) {
    curData = data.AsObject();
    gameType = JsonUtil::GetString(data, "gameType").value_or("");
    // A game without a label leaves the text that is already there.
    if (Text* label = GameTypeTxt.Get(); label && !LobbyFormat::GameLabel(gameType).empty())
        label->SetText(LobbyFormat::GameLabel(gameType));
    hideWindows = NamesOf(data);

    // Read once, so both lists are flagged against the same balance.
    const double chips = UserController::Cash();
    goldDatas = Store::Root().GetArray("resource.dova.goldRoomConfigs." + gameType);
    // A missing list is logged but not fatal: MarkHighlight ignores null and the grid receives an
    // empty array.
    if (!goldDatas) Log::Warning("no gold rooms for \"" + gameType + "\"");
    // Comes before SetData so that the rooms already carry their flag when the grid receives them.
    MarkHighlight(goldDatas, chips, false);
    if (UIGrid* grid = mGrid.Get()) {
        grid->GetNode().SetActive(true);
        grid->SetData(goldDatas ? goldDatas : JsonArray::Create(),
                      GridContext(gameType, LobbyFormat::kGold), 0);
    }
    if (Text* t = OpenTime.Get()) t->SetText(OpenTimeText(goldDatas));

    huntDatas = Store::Root().GetArray("resource.dova.huntRoomConfigs." + gameType);
    // Without hunt rooms the whole hunt node is hidden and the method ends, leaving the hunt grid
    // unfilled.
    if (!huntDatas || huntDatas->Empty()) {
        SetActive(HuntNode, false);
        return;
    }
    SetActive(HuntNode, true);
    MarkHighlight(huntDatas, chips, true);
    if (UIGrid* grid = mHuntGrid.Get())
        grid->SetData(huntDatas, GridContext(gameType, LobbyFormat::kHunt), 0);
}

void UIRoomsWindow::OnValueChange() {
    // The hunt toggle is not consulted: gold shows when mToggle is on, and also when there is no
    // mToggle at all.
    const bool gold = !mToggle.Get() || mToggle.Get()->IsOn();
    ShowTab(gold);
}

void UIRoomsWindow::ShowTab(bool gold) {
    UIGrid* shown = gold ? mGrid.Get() : mHuntGrid.Get();
    UIGrid* hidden = gold ? mHuntGrid.Get() : mGrid.Get();
    // A reference, so setting init below marks the flag of the chosen tab. That tab's grid is
    // filled on its first showing and just reactivated on later ones.
    bool& init = gold ? goldInit : huntInit;
    const JsonArrayPtr& rooms = gold ? goldDatas : huntDatas;
    if (shown) {
        shown->GetNode().SetActive(true);
        if (!init) {
            init = true;
            shown->SetData(rooms ? rooms : JsonArray::Create(),
                           GridContext(gameType, gold ? LobbyFormat::kGold : LobbyFormat::kHunt),
                           0);
        }
    }
    if (Text* t = OpenTime.Get()) t->SetText(OpenTimeText(rooms));
    if (hidden) hidden->GetNode().SetActive(false);
    // Each toggle has a mark for the selected state and a background for the other. With gold
    // shown, mToggleMark and mHuntToggleBg are on and the other two are off.
    SetActive(mToggleBg, !gold);
    SetActive(mToggleMark, gold);
    SetActive(mHuntToggleBg, gold);
    SetActive(mHuntToggleMark, !gold);
}

// Position and state are handled separately. {"state": false} hides the panel where it is, while a
// position without "state" moves it and flips its visibility. A position with fewer than three
// numbers is ignored.
void UIRoomsWindow::OnShowRuleInfo(const Value& context) {
    Node* info = Info.Get();
    if (!info) return;
    if (auto position = JsonUtil::GetArray(context, "position"); position && position->Count() >= 3) {
        info->SetPosition({static_cast<float>(position->At(0).NumberAsDouble()),
                           static_cast<float>(position->At(1).NumberAsDouble()),
                           static_cast<float>(position->At(2).NumberAsDouble())});
    }
    const JsonObject* args = context.ObjectPtr();
    if (args && args->Contains("state"))
        info->SetActive(JsonUtil::GetBool(context, "state"));
    else
        info->SetActive(!info->ActiveSelf());
}

void UIRoomsWindow::OnCloseWindow() { CloseOrLeave(*this); }

void UIRoomsWindow::OpenSetting() {
    // The window data is the bare game type string, not an object with a "gameType" key.
    UIWindowController::CreateWindow("SettingWindow", UIWindowState::Show, Value(gameType));
}

// Subscribed to the end of the show, so the named windows stay up until this one has finished
// appearing. The names come from the latest SetWindowData.
void UIRoomsWindow::HideOthers() {
    for (const auto& name : hideWindows) UIWindowController::SetWindowState(name, UIWindowState::Hide);
}

void UIRoomsWindow::VisitFields(FieldVisitor& v) {
    v.Field("mGrid", mGrid);
    v.Field("mHuntGrid", mHuntGrid);
    v.Field("mToggle", mToggle);
    v.Field("mHuntToggle", mHuntToggle);
    v.Field("mToggleBg", mToggleBg);
    v.Field("mToggleMark", mToggleMark);
    v.Field("mHuntToggleBg", mHuntToggleBg);
    v.Field("mHuntToggleMark", mHuntToggleMark);
    v.Field("OpenTime", OpenTime);
    v.Field("GameTypeTxt", GameTypeTxt);
    v.Field("Info", Info);
    v.Field("HuntNode", HuntNode);
    v.Field("SettingBtn", SettingBtn);
    v.Field("CloseBtn", CloseBtn);
}

// ---- UIRoomsWindowXZDD --------------------------------------------------------------------

void UIRoomsWindowXZDD::Start() {
    // No alive token is needed in these lambdas, as OnPress checks one before it calls them.
    OnPress(*this, RankingBtn, [this] { OnClickRanking(); });
    OnPress(*this, CloseBtn, [this] { OnCloseWindow(); });
    Store::Root().Do("board.quit.room");
}

// No store action is registered here, which is why OnDisable has no Unregister call to match.
void UIRoomsWindowXZDD::OnEnable() {
    if (UIWindow* window = WindowOf(*this)) {
        dataId_ = window->OnSetWindowData.Subscribe([this](const Value& v) { SetWindowData(v); });
        shownId_ = window->OnShowWindowFinished.Subscribe([this] { HideOthers(); });
    }
}

void UIRoomsWindowXZDD::OnDisable() {
    if (UIWindow* window = WindowOf(*this)) {
        window->OnSetWindowData.Unsubscribe(dataId_);
        window->OnShowWindowFinished.Unsubscribe(shownId_);
    }
    dataId_ = shownId_ = 0;
}

// Follows the gold half of UIRoomsWindow::SetWindowData and borrows its MarkHighlight and
// OpenTimeText. The game type stays a local, since no later step of this window asks for it.
void UIRoomsWindowXZDD::SetWindowData(const Value& data) {
    curData = data.AsObject();
    const std::string game = JsonUtil::GetString(data, "gameType").value_or("");
    if (Text* label = GameTypeText.Get(); label && !LobbyFormat::GameLabel(game).empty())
        label->SetText(LobbyFormat::GameLabel(game));
    hideWindows = NamesOf(data);
    goldDatas = Store::Root().GetArray("resource.dova.goldRoomConfigs." + game);
    if (!goldDatas) Log::Warning("no gold rooms for \"" + game + "\"");
    UIRoomsWindow::MarkHighlight(goldDatas, UserController::Cash(), false);
    if (UIGrid* grid = Grid.Get()) {
        grid->GetNode().SetActive(true);
        // The context always says kGold, so a press on a cell of this grid leads to the gold join
        // panel.
        grid->SetData(goldDatas ? goldDatas : JsonArray::Create(),
                      GridContext(game, LobbyFormat::kGold), 0);
    }
    if (Text* t = OpenTime.Get()) t->SetText(UIRoomsWindow::OpenTimeText(goldDatas));
}

void UIRoomsWindowXZDD::OnClickRanking() {
    UIWindowController::CreateWindow("RankWindow", UIWindowState::Show, {});
}

void UIRoomsWindowXZDD::OnCloseWindow() { CloseOrLeave(*this); }

void UIRoomsWindowXZDD::HideOthers() {
    for (const auto& name : hideWindows) UIWindowController::SetWindowState(name, UIWindowState::Hide);
}

void UIRoomsWindowXZDD::VisitFields(FieldVisitor& v) {
    v.Field("Grid", Grid);
    v.Field("OpenTime", OpenTime);
    v.Field("GameTypeText", GameTypeText);
    v.Field("RankingBtn", RankingBtn);
    v.Field("CloseBtn", CloseBtn);
}

// A world torn down without disabling its nodes still drops the store registrations.
UIRoomsWindow::~UIRoomsWindow() { Store::Root().Unregister(this); }

}  // namespace dova
