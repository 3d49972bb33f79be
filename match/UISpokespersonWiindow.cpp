/*
 * Runs the referral window, the animated entry icon that opens it, and a task row. The window
 * keeps one data object from which the summary and the selected tab are drawn; claiming replaces
 * that object, while looking at new players edits it in place, and both then redraw the current
 * tab. The entry icon follows a badge value in the root store and asks the server for the window's
 * data when clicked. The task row fills itself from its own record.
 */
#include "match/UISpokespersonWiindow.h"

#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "core/SafeName.h"
#include "core/Store.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "json/JsonLite.h"
#include "market/ItemController.h"
#include "match/KFileController.h"
#include "match/MatchViewParts.h"
#include "match/UIWiggle.h"
#include "ui/UIGrid.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowController.h"

namespace dova {

namespace {

// An unassigned reference is skipped, so a layout may leave the component out.
template <class T>
void ShowOf(const ComponentRef<T>& ref, bool shown) {
    if (T* c = ref.Get()) c->GetNode().SetActive(shown);
}

std::int64_t Long(const JsonObjectPtr& o, const char* key) {
    return JsonUtil::GetLong(Value(o), key, 0);
}

void Fill(const ComponentRef<UIGrid>& grid, const JsonObjectPtr& data, const char* key) {
    if (UIGrid* g = grid.Get()) g->SetData(KFileController::ReadArray(data, key), 0);
}

// Marks every record of the JSON-text list at `key` as seen and writes it back as text.
void ClearNewMarks(const JsonObjectPtr& data, const char* key) {
    // The stored value is text, so marks changed on the parsed records reach the data only through
    // the write at the end.
    const JsonArrayPtr list = KFileController::ReadArray(data, key);
    for (Value& record : *list)
        if (auto o = record.AsObject()) o->Set("isNew", 0);
    data->Set(key, JsonLite::SerializeObject(Value(list)));
}

}  // namespace

// ---- UISpokespersonWiindow -------------------------------------------------------------------

void UISpokespersonWiindow::SetData(const Value& windowData) {
    // The data must be in place first, because both calls below read it. The first tab's content
    // is then shown whatever tab was current before.
    data = windowData.AsObject();
    UpdateView();
    OnClickToggle(Today.Get());
}

// Draws the part that does not depend on the tab; OnClickToggle draws the rest.
void UISpokespersonWiindow::UpdateView() {
    match_view::SetText(LuckCardCanGetNum, std::to_string(Long(data, "yesterdayWaitingForReceive")));
    match_view::SetText(HistoryLuckCardNum, DataUtil::FormatNumber(Long(data, "historyLuckCard")));
    match_view::SetText(SubPlayersCount, std::to_string(Long(data, "totalPlayersCount")));
    const std::int64_t added = Long(data, "addPlayersCount");
    match_view::Show(NewPlayerIcon, added > 0);
    match_view::SetText(NewPlayerCount, std::to_string(added));
    // The field's presence decides, not its value: a limit of 0 would still show the line.
    const bool limit = data && data->Contains("firstTimeReceiveLimit");
    ShowOf(CanGetInfo, limit);
    if (limit)
        match_view::SetText(CanGetInfo, "<color=#727272>首次领取需累计</color> <color=#ad3030>" +
                                            std::to_string(JsonUtil::GetInt(Value(data), "firstTimeReceiveLimit")) +
                                            "</color>");
}

// Picks the tab by comparing pointers and remembers it, so that later replies can redraw the same
// one. A null toggle changes nothing.
void UISpokespersonWiindow::OnClickToggle(Toggle* toggle) {
    if (!toggle) return;
    currentToggle = toggle;
    if (toggle == Today.Get()) {
        ShowOf(BoostItemList, false);
        ShowOf(ItemList, true);
        Fill(ItemList, data, "todayPlayersInfo");
        match_view::Show(LuckCardInfo, false);
        ShowOf(ShareButton, true);
    } else if (toggle == CanGet.Get()) {
        ShowOf(BoostItemList, false);
        ShowOf(ItemList, true);
        Fill(ItemList, data, "yesterdayPlayersInfo");
        match_view::Show(LuckCardInfo, true);
        // Claiming and sharing exclude each other here: receiveEnable 1 shows the claim button
        // with its animation, any other value the still icon and the share button. The other two
        // tabs turn sharing back on themselves.
        const bool claim = JsonUtil::GetInt(Value(data), "receiveEnable") == 1;
        ShowOf(GetButton, claim);
        match_view::Show(LuckCardAni, claim);
        ShowOf(LuckCardIcon, !claim);
        ShowOf(ShareButton, !claim);
    } else if (toggle == HelpInfo.Get()) {
        ShowOf(BoostItemList, true);
        Fill(BoostItemList, data, "helpPlayersInfo");
        ShowOf(ItemList, false);
        match_view::Show(LuckCardInfo, false);
        ShowOf(ShareButton, true);
    }
}

void UISpokespersonWiindow::OnClickGetLuckCard() {
    auto alive = AliveToken();
    KFileController::Instance().GetLuckCard([this, alive](const JsonObjectPtr& reply) {
        if (!*alive || !JsonUtil::Ok(reply)) return;
        // The reply replaces the whole object, so it has to carry the same fields as the window
        // data, player lists included.
        data = reply;
        UpdateView();
        OnClickToggle(currentToggle);
    });
}

// Does nothing while there are no players at all. Otherwise the new marks are cleared only after
// an accepted reply, so a failed request leaves them visible.
void UISpokespersonWiindow::OnClickNewPlayer() {
    if (Long(data, "totalPlayersCount") <= 0) return;
    auto alive = AliveToken();
    KFileController::Instance().GetKFileSubPlayers([this, alive](const JsonObjectPtr& reply) {
        if (!*alive || !JsonUtil::Ok(reply) || !data) return;
        // The local data is changed before the redraw below, since the tab reads its rows from it;
        // the other order would draw the old marks again.
        data->Set("addPlayersCount", 0);
        ClearNewMarks(data, "todayPlayersInfo");
        ClearNewMarks(data, "yesterdayPlayersInfo");
        match_view::Show(NewPlayerIcon, false);
        OnClickToggle(currentToggle);
        UIWindowController::CreateWindow("BoostAwardWiindow", UIWindowState::Show, Value(reply));
    });
}

void UISpokespersonWiindow::OnClickShare() {
    // The callback uses no member, so it needs no token, and the share window opens even if this
    // one has gone by then.
    KFileController::Instance().GetKFileExchangeShare([](const JsonObjectPtr& reply) {
        if (JsonUtil::Ok(reply))
            UIWindowController::CreateWindow("ShareTemplateWindow", UIWindowState::Show, Value(reply));
    });
}

void UISpokespersonWiindow::OnClickHelp() {
    UIWindowController::CreateWindow("KFileHelpWindow", UIWindowState::Hide);
}

void UISpokespersonWiindow::Awake() {
    auto alive = AliveToken();
    for (ComponentRef<Toggle>* ref : {&Today, &CanGet, &HelpInfo})
        if (Toggle* toggle = ref->Get())
            toggle->onValueChanged.Subscribe([this, alive, toggle](bool on) {
                // The event also reports a toggle being switched off; reacting to that would
                // redraw the tab being left.
                if (*alive && on) OnClickToggle(toggle);
            });
    // Takes a component reference and makes its node clickable, skipping unassigned ones. It
    // captures locals by reference, so it must not outlive Awake.
    auto click = [&](const auto& ref, auto fn) {
        if (auto* image = ref.Get()) match_view::OnClick(NodeHandle(&image->GetNode()), alive, fn);
    };
    click(GetButton, [this] { OnClickGetLuckCard(); });
    click(ShareButton, [this] { OnClickShare(); });
    match_view::OnClick(NewPlayerButton, alive, [this] { OnClickNewPlayer(); });
    match_view::OnClick(HelpButton, alive, [this] { OnClickHelp(); });
    match_view::OnClick(CloseButton, alive, [this] {
        if (auto* window = match_view::WindowOf(*this)) window->HideWindow();
    });
}

void UISpokespersonWiindow::OnEnable() {
    if (auto* window = match_view::WindowOf(*this))
        dataId_ = window->OnSetWindowData.Subscribe([this](const Value& v) { SetData(v); });
}

void UISpokespersonWiindow::OnDisable() {
    if (auto* window = match_view::WindowOf(*this)) window->OnSetWindowData.Unsubscribe(dataId_);
}

void UISpokespersonWiindow::VisitFields(FieldVisitor& v) {
    v.Field("Today", Today);
    v.Field("CanGet", CanGet);
    v.Field("HelpInfo", HelpInfo);
    v.Field("LuckCardInfo", LuckCardInfo);
    v.Field("CanGetInfo", CanGetInfo);
    v.Field("ItemList", ItemList);
    v.Field("BoostItemList", BoostItemList);
    v.Field("LuckCardCanGetNum", LuckCardCanGetNum);
    v.Field("HistoryLuckCardNum", HistoryLuckCardNum);
    v.Field("SubPlayersCount", SubPlayersCount);
    v.Field("NewPlayerIcon", NewPlayerIcon);
    v.Field("NewPlayerCount", NewPlayerCount);
    v.Field("GetButton", GetButton);
    v.Field("ShareButton", ShareButton);
    v.Field("LuckCardIcon", LuckCardIcon);
    v.Field("LuckCardAni", LuckCardAni);
    v.Field("NewPlayerButton", NewPlayerButton);
    v.Field("HelpButton", HelpButton);
    v.Field("CloseButton", CloseButton);
}

// ---- UIKSpokespersonOnShare ------------------------------------------------------------------

void UIKSpokespersonOnShare::UpdateCallback(const Value& value) {
    // The badge value drives two signals: 1 animates the icon, 2 also shows the red point, and 3
    // animates without it. Anything that is not a number counts as 0 and stops both.
    redValue = value.IsNumber() ? static_cast<std::int64_t>(value.NumberAsDouble()) : 0;
    SetAnimationState(redValue > 0);
    match_view::Show(RedPointIcon, redValue == 2);
}

void UIKSpokespersonOnShare::OnShowShare(const Value& description) {
    // The icon is shown only for the scene "lobby"; a missing scene hides it.
    const bool lobby = JsonUtil::GetString(description, "scene").value_or("") == "lobby";
    if (UIWiggle* icon = Icon.Get()) icon->GetNode().SetActive(lobby);
    ShowOf(KText, !UIWindowController::CheckWindow("KFileWindow") &&
                      !UIWindowController::CheckWindow("SpokespersonWiindow"));
    // Applies the last badge value again, as the icon's node may just have been switched on or
    // off.
    SetAnimationState(redValue > 0);
    match_view::Show(RedPointIcon, redValue == 2);
}

// The window opens only on an accepted reply, after the opening has been reported and the
// controller cleared. The callback captures nothing, so it also works when this entry has been
// destroyed meanwhile.
void UIKSpokespersonOnShare::OnClickKSpokersperson() {
    KFileController::Instance().GetSpokesManInfo([](const JsonObjectPtr& reply) {
        if (!JsonUtil::Ok(reply)) return;
        OpenWindowsRecords("KSpokersperson");
        KFileController::Instance().Clear();
        UIWindowController::CreateWindow("SpokespersonWiindow", UIWindowState::Show, Value(reply));
    });
}

void UIKSpokespersonOnShare::SetAnimationState(bool state) {
    UIWiggle* icon = Icon.Get();
    if (!icon) return;
    if (state)
        icon->Play();
    else
        icon->Stop();
}

void UIKSpokespersonOnShare::OpenWindowsRecords(const std::string& key) {
    auto message = JsonObject::Create();
    message->Set("key", key);
    // Sent without a callback: the outcome of this report affects nothing here.
    KFileController::Send(KFileController::WINDOW_RECORD_ROUTE, message, nullptr);
}

void UIKSpokespersonOnShare::Awake() {
    if (UIWiggle* icon = Icon.Get())
        match_view::OnClick(NodeHandle(&icon->GetNode()), AliveToken(), [this] { OnClickKSpokersperson(); });
}

void UIKSpokespersonOnShare::OnEnable() {
    Store& root = Store::Root();
    // Registered ahead of the key check, so an entry with a refused key still reacts to share
    // events and only lacks its badge.
    root.Register(this, "ShowShare",
                  [this](Store*, ObserverCallbackEventArgs& e) { OnShowShare(e.Context); });
    // The key comes from the template; only a checked name reaches a store path.
    if (!IsSafeName(Key)) {
        Log::Warning("referral entry: badge key is not a plain name");
        return;
    }
    // A Key of "abc" listens at "badges.abc.value".
    root.Updated(this, "badges." + Key + ".value",
                 [this](Store*, ObserverCallbackEventArgs& e) { UpdateCallback(e.Context); });
}

void UIKSpokespersonOnShare::OnDisable() { Store::Root().Unregister(this); }

void UIKSpokespersonOnShare::Update(const FrameTime&) {
    // A one-shot switch exposed as a field: it plays the animation once set and resets itself.
    // redValue stays untouched, so the next badge update or share event decides the state again.
    if (!test) return;
    test = false;
    SetAnimationState(true);
}

void UIKSpokespersonOnShare::VisitFields(FieldVisitor& v) {
    v.Field("Icon", Icon);
    v.Field("RedPointIcon", RedPointIcon);
    v.Field("KText", KText);
    v.Field("Key", Key);
    v.Field("test", test);
}

// ---- UIKfileTaskItem -------------------------------------------------------------------------

void UIKfileTaskItem::UpdateData() {
    const Value& v = itemData;
    match_view::SetText(TaskDesc, JsonUtil::GetString(v, "name").value_or(""));
    const std::string icon = JsonUtil::GetString(v, "icon").value_or("");
    // A task without an icon hides the image, and the sprite lookup is skipped. Otherwise the name
    // passes through the item lookup and gets the "m_" prefix, as the award's key does below.
    ShowOf(Icon, !icon.empty());
    if (!icon.empty())
        match_view::SetSprite(Icon, Atlas, "m_" + ItemController::GetItemIcon(icon), false);
    match_view::SetText(AwardAmount,
                        "+<color=#AB7A34>" + std::to_string(JsonUtil::GetInt(v, "amount")) + "</color>");
    match_view::SetSprite(AwardIcon, Atlas,
                          "m_" + ItemController::GetItemIcon(JsonUtil::GetString(v, "key").value_or("")),
                          false);
}

void UIKfileTaskItem::VisitFields(FieldVisitor& v) {
    v.Field("TaskDesc", TaskDesc);
    v.Field("Icon", Icon);
    v.Field("AwardAmount", AwardAmount);
    v.Field("AwardIcon", AwardIcon);
    v.Field("Atlas", Atlas);
}

}  // namespace dova
