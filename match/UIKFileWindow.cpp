/*
 * Fills the player archive from one reply object and opens the windows its buttons lead to. The
 * window data event reaches OnSetWindowData, which keeps the object, writes the player's own
 * labels and hands one sub-object to each of the luck-card, prize and competition panels. Buttons
 * are wired in Awake. Event and Store subscriptions are made in OnEnable and undone in OnDisable,
 * so the two have to stay paired. Requests go through KFileController, and a successful reply
 * becomes the data of the next window. A stored date decides whether the referral icon wiggles.
 */
#include "match/UIKFileWindow.h"

#include "account/UserController.h"
#include "core/Cache.h"
#include "core/DataUtil.h"
#include "core/DateTime.h"
#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "market/BagItem.h"
#include "match/KFileCells.h"
#include "match/KFileController.h"
#include "match/MatchViewParts.h"
#include "match/UIWiggle.h"
#include "ui/GameHelper.h"
#include "ui/UIGrid.h"
#include "ui/UILoopText.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowController.h"

namespace dova {

namespace {

// Switches the node and not just the component, so whatever hangs below the node goes with it. An
// unset reference is ignored.
template <class T>
void ShowOf(const ComponentRef<T>& ref, bool shown) {
    if (T* c = ref.Get()) c->GetNode().SetActive(shown);
}

// Reads a field that may arrive as text or as a number. A number goes through GetLong, so 5 reads
// "5" and not "5.000000", which std::to_string would make of a double. Another kind of value gives
// an empty text.
std::string Str(const JsonObjectPtr& o, const char* key) {
    const Value v = JsonUtil::GetObject(Value(o), key);
    if (v.IsString()) return v.AsString();
    if (v.IsNumber()) return std::to_string(JsonUtil::GetLong(Value(o), key, 0));
    return "";
}

// Hands in a fresh empty array as the fallback, because the callers use Count() without a null
// test.
JsonArrayPtr ArrayOf(const JsonObjectPtr& o, const char* key) {
    return JsonUtil::GetArray(Value(o), key, JsonArray::Create());
}

// Gives null for a null list or an index past its end, which lets UpdateCupInfo walk its fixed
// slots without knowing how many results came.
JsonObjectPtr ObjectAt(const JsonArrayPtr& list, std::size_t i) {
    return list && i < list->Count() ? (*list)[i].AsObject() : nullptr;
}

// The window is looked up at the moment of the click; with none found, nothing happens.
void HideWindowOf(Component& owner) {
    if (auto* window = match_view::WindowOf(owner)) window->HideWindow();
}

// Opens `window` with the reply when it is a success.
KFileController::Callback OpenOnOk(const char* window) {
    // The lambda keeps the pointer, not a copy of the name, and runs when the reply comes. The
    // name must therefore live that long: pass a string literal, as the callers here do, not the
    // c_str() of a local string.
    return [window](const JsonObjectPtr& reply) {
        // A failed reply opens nothing and shows no message from here.
        if (JsonUtil::Ok(reply))
            UIWindowController::CreateWindow(window, UIWindowState::Show, Value(reply));
    };
}

}  // namespace

// ---- UIKResultInfo ---------------------------------------------------------------------------

void UIKResultInfo::SetData(const JsonObjectPtr& prizes) {
    const JsonArrayPtr cards = ArrayOf(prizes, "cardInfo");
    const JsonArrayPtr goods = ArrayOf(prizes, "entityInfo");
    // The loop runs over the cells, not the prizes, so surplus prizes are dropped and spare cells
    // hidden. With two cards, cells 0 and 1 are filled and cells 2 and 3 switched off.
    for (std::size_t i = 0; i < CardItems.size(); ++i) {
        BagItem* cell = CardItems[i].Get();
        if (!cell) continue;
        if (i < cards->Count())
            cell->SetData((*cards)[i]);
        else
            cell->GetNode().SetActive(false);
    }
    for (std::size_t i = 0; i < Items.size(); ++i) {
        UIEntityItem* cell = Items[i].Get();
        if (!cell) continue;
        if (i < goods->Count()) {
            cell->SetData((*goods)[i].AsObject());
            // Switches the cell back on, since an earlier and shorter prize list may have hidden
            // it.
            cell->GetNode().SetActive(true);
        } else {
            cell->GetNode().SetActive(false);
        }
    }
}

void UIKResultInfo::VisitFields(FieldVisitor& v) {
    // The names carry a zero-based index, CardItem0 to CardItem3 and Item0 to Item7 below.
    // Resizing an array in the header changes the set of names the visitor is given.
    for (std::size_t i = 0; i < CardItems.size(); ++i) v.Field("CardItem" + std::to_string(i), CardItems[i]);
    for (std::size_t i = 0; i < Items.size(); ++i) v.Field("Item" + std::to_string(i), Items[i]);
}

// ---- UIKFileMatchResultItem ------------------------------------------------------------------

void UIKFileMatchResultItem::SetData(int n) {
    // Tests for exactly 0: a negative count loses its badge on the next line but does not get the
    // closed background.
    if (n == 0) match_view::SetSprite(BG, "KFileAtlas", "closeIcon", true);
    ShowOf(NumBG, n > 0);
    match_view::SetText(Num, n >= 100 ? std::string("99+") : std::to_string(n));
}

void UIKFileMatchResultItem::VisitFields(FieldVisitor& v) {
    v.Field("BG", BG);
    v.Field("NumBG", NumBG);
    v.Field("Num", Num);
}

// ---- UIKFileMatchInfo ------------------------------------------------------------------------

void UIKFileMatchInfo::SetMatchInfo(const JsonObjectPtr& summary) {
    // Wrapped in a Value because the same method also takes the context of the Store event.
    UpdateCupInfo(Value(ArrayOf(summary, "cupInfo")));
    // The flags count as set at exactly 1; another number hides the node.
    match_view::Show(MoreButton, JsonUtil::GetInt(Value(summary), "moreFlag") == 1);
    match_view::Show(NewIcon, JsonUtil::GetInt(Value(summary), "newFlag") == 1);
    const JsonObjectPtr award = JsonUtil::GetJsonObject(Value(summary), "awardInfo");
    const JsonArrayPtr champion = ArrayOf(award, "championMatch");
    const JsonArrayPtr finals = ArrayOf(award, "finalsMatch");
    const JsonArrayPtr reward = ArrayOf(award, "rewardMatch");
    // An index past the end or an entry that is no number counts as 0. A list of [3, 1] thus gives
    // the cells 3, 1 and six zeros, and those six take the closed look. The cast drops a fraction,
    // so 2.9 becomes 2.
    auto at = [](const JsonArrayPtr& list, std::size_t i) {
        return i < list->Count() && (*list)[i].IsNumber()
                   ? static_cast<int>((*list)[i].NumberAsDouble())
                   : 0;
    };
    // This 8 has to match the size of the three arrays in the header, as does the one in
    // VisitFields.
    for (std::size_t i = 0; i < 8; ++i) {
        if (auto* cell = ChampionMatch[i].Get()) cell->SetData(at(champion, i));
        if (auto* cell = FinalsMatch[i].Get()) cell->SetData(at(finals, i));
        if (auto* cell = RewardMatch[i].Get()) cell->SetData(at(reward, i));
    }
}

// Reached from SetMatchInfo with the first list and from the Store event with later ones. Slots
// beyond the list are handed null instead of being skipped: one result fills slot 0 and sends null
// to slots 1 and 2.
void UIKFileMatchInfo::UpdateCupInfo(const Value& pinned) {
    const JsonArrayPtr list = pinned.AsArray();
    for (std::size_t i = 0; i < Items.size(); ++i)
        if (auto* slot = Items[i].Get()) slot->SetData(ObjectAt(list, i));
}

void UIKFileMatchInfo::OnEnable() {
    // The component is the key of the registration, and the lambda holds a bare this with no alive
    // token. OnDisable has to remove it, or a later event would call into a component that may be
    // gone.
    Store::Root().Register(this, KFileController::UPDATE_CUP_INFO,
                           [this](Store*, ObserverCallbackEventArgs& e) { UpdateCupInfo(e.Context); });
}

void UIKFileMatchInfo::OnDisable() { Store::Root().Unregister(this); }

void UIKFileMatchInfo::VisitFields(FieldVisitor& v) {
    for (std::size_t i = 0; i < Items.size(); ++i) v.Field("Item" + std::to_string(i), Items[i]);
    for (std::size_t i = 0; i < 8; ++i) {
        v.Field("ChampionMatch" + std::to_string(i), ChampionMatch[i]);
        v.Field("FinalsMatch" + std::to_string(i), FinalsMatch[i]);
        v.Field("RewardMatch" + std::to_string(i), RewardMatch[i]);
    }
    v.Field("MoreButton", MoreButton);
    v.Field("NewIcon", NewIcon);
}

// ---- UIKFileWindow ---------------------------------------------------------------------------

std::string UIKFileWindow::LocalDate() { return DateTime::Now().Format("yyyy-MM-dd"); }

void UIKFileWindow::OnSetWindowData(const Value& windowData) {
    // Stored before anything else, because SetUserInfo reads the member and OnClickLevelNameHelp
    // comes back to it on a later click.
    data = windowData.AsObject();
    SetUserInfo();
    if (auto* luck = LuckCardInfo.Get()) luck->SetDate(KFileController::ReadObject(data, "luckCardInfo"));
    if (auto* prizes = KResultInfo.Get()) prizes->SetData(KFileController::ReadObject(data, "exchangeInfo"));
    if (auto* match = MatchInfo.Get()) match->SetMatchInfo(KFileController::ReadObject(data, "matchInfo"));
    // The dates are compared as text and for inequality, so a stored date that lies ahead of the
    // local clock starts the wiggle too. The wiggle is started here but not stopped; stopping
    // belongs to OnClickSpokesperson.
    if (Cache::GetString(KFileController::SPOKESMAN_DATE, "") != LocalDate()) SetAnimationState(true);
}

// Joins two sources: the honour fields and createTime come from the stored reply, while nickname,
// id and avatar come from UserController. Call it after data is set.
void UIKFileWindow::SetUserInfo() {
    const JsonObjectPtr honour = KFileController::ReadObject(data, "playerInfo");
    const Value h(honour);
    // Read with Str because the time may be text or a number; the fixed word follows it directly.
    match_view::SetText(Date, Str(honour, "honorLevelTime") + "成为");
    match_view::SetText(Number, std::to_string(JsonUtil::GetInt(h, "honorRank")));
    match_view::SetText(LevelName, Str(honour, "honorLevelName"));
    match_view::SetText(Count, std::to_string(JsonUtil::GetInt(h, "honorLevelPlayerCount")));
    match_view::SetText(Name, DataUtil::SetOmissionString(UserController::Nickname().value_or(""), 14));
    match_view::SetText(UID, "ID:" + std::to_string(UserController::Id()));
    match_view::SetText(Time, "建档时间:" + Str(honour, "createTime"));
    GameHelper::SetTexture(Avatar.Get(), UserController::Avatar().value_or(""), {}, false, true);
    if (auto* line = Info.Get()) line->SetData(KFileController::ReadArray(data, "chickenSoup"));
}

// Both directions pass through here, so the window works without a wiggle icon in its template.
void UIKFileWindow::SetAnimationState(bool state) {
    UIWiggle* wiggle = SpokesManIcon.Get();
    if (!wiggle) return;
    if (state)
        wiggle->Play();
    else
        wiggle->Stop();
}

// Runs on the POP_WINDOW event. A context that is no object leaves the popup as it was, open or
// closed.
void UIKFileWindow::OnPopWindow(const Value& prize) {
    auto record = prize.AsObject();
    if (!record) return;
    UIEntityWindow* pop = PopWindow.Get();
    if (!pop) return;
    pop->GetNode().SetActive(true);
    pop->SetData(record);
}

// Hides the popup's node alone; the archive window stays open, and the next POP_WINDOW event shows
// the popup again with new data.
void UIKFileWindow::ClosePop() { ShowOf(PopWindow, false); }

void UIKFileWindow::OnClickSpokesperson() {
    // The date is written before the request goes out, so the press itself counts for the day even
    // if the reply fails and no window opens.
    Cache::SetString(KFileController::SPOKESMAN_DATE, LocalDate());
    SetAnimationState(false);
    KFileController::Instance().GetSpokesManInfo(OpenOnOk("SpokespersonWiindow"));
}

void UIKFileWindow::OnClickMore() {
    KFileController::Instance().GetKFileMatchHistory(OpenOnOk("SetCupWindow"));
}

void UIKFileWindow::OnClickShare() {
    KFileController::Instance().GetKFileExchangeShare(OpenOnOk("ShareTemplateWindow"));
}

void UIKFileWindow::OnClickHelp() {
    // No data is passed along, as UIKFileHelpWindow subscribes to none.
    UIWindowController::CreateWindow("KFileHelpWindow", UIWindowState::Hide);
}

// Passes on the playerInfo object the archive already holds, so no request is made. When it is
// missing an empty Value goes instead, and UIKFileLevelHelpWindow::SetData returns early on that.
void UIKFileWindow::OnClickLevelNameHelp() {
    const JsonObjectPtr honour = KFileController::ReadObject(data, "playerInfo");
    UIWindowController::CreateWindow("KFileLevelHelpWindow", UIWindowState::Show,
                                     honour ? Value(honour) : Value());
}

void UIKFileWindow::Awake() {
    // The handlers below capture a bare this, so the token travels with each of them to tell
    // whether the component still exists.
    auto alive = AliveToken();
    match_view::OnClick(SpokespersonButton, alive, [this] { OnClickSpokesperson(); });
    match_view::OnClick(MoreButton, alive, [this] { OnClickMore(); });
    match_view::OnClick(ShareButton, alive, [this] { OnClickShare(); });
    match_view::OnClick(HelpButton, alive, [this] { OnClickHelp(); });
    match_view::OnClick(LevelNameHelpButton, alive, [this] { OnClickLevelNameHelp(); });
    match_view::OnClick(ClosePopButton, alive, [this] { ClosePop(); });
    match_view::OnClick(CloseButton, alive, [this] { HideWindowOf(*this); });
}

void UIKFileWindow::OnEnable() {
    if (auto* window = match_view::WindowOf(*this))
        dataId_ = window->OnSetWindowData.Subscribe([this](const Value& v) { OnSetWindowData(v); });
    Store::Root().Register(this, KFileController::POP_WINDOW,
                           [this](Store*, ObserverCallbackEventArgs& e) { OnPopWindow(e.Context); });
}

void UIKFileWindow::OnDisable() {
    // The window is looked up again rather than remembered. If there is none, the Store
    // registration below is still removed.
    if (auto* window = match_view::WindowOf(*this)) window->OnSetWindowData.Unsubscribe(dataId_);
    Store::Root().Unregister(this);
}

void UIKFileWindow::VisitFields(FieldVisitor& v) {
    v.Field("Avatar", Avatar);
    v.Field("Name", Name);
    v.Field("UID", UID);
    v.Field("Time", Time);
    v.Field("SpokesManIcon", SpokesManIcon);
    v.Field("Date", Date);
    v.Field("Number", Number);
    v.Field("LevelName", LevelName);
    v.Field("Count", Count);
    v.Field("Info", Info);
    v.Field("PopWindow", PopWindow);
    v.Field("LuckCardInfo", LuckCardInfo);
    v.Field("KResultInfo", KResultInfo);
    v.Field("MatchInfo", MatchInfo);
    v.Field("SpokespersonButton", SpokespersonButton);
    v.Field("MoreButton", MoreButton);
    v.Field("ShareButton", ShareButton);
    v.Field("HelpButton", HelpButton);
    v.Field("LevelNameHelpButton", LevelNameHelpButton);
    v.Field("ClosePopButton", ClosePopButton);
    v.Field("CloseButton", CloseButton);
}

// ---- UIKFileLevelHelpWindow ------------------------------------------------------------------

void UIKFileLevelHelpWindow::SetData(const Value& windowData) {
    // The object is the playerInfo that OnClickLevelNameHelp passes. Anything else leaves the text
    // and the list untouched.
    auto honour = windowData.AsObject();
    if (!honour) return;
    match_view::SetText(Info, "当前游戏有<color=#E66D15>" +
                                  std::to_string(JsonUtil::GetInt(Value(honour), "honorLevelPlayerCount")) +
                                  "</color>名<color=#c1fffd>" + Str(honour, "honorLevelName") +
                                  "</color>");
    // A missing history arrives as an empty array, so the grid is given an empty list instead of
    // no call.
    if (auto* grid = List.Get()) grid->SetData(ArrayOf(honour, "honorLevelHis"), 0);
}

void UIKFileLevelHelpWindow::Awake() {
    match_view::OnClick(CloseButton, AliveToken(), [this] { HideWindowOf(*this); });
}

void UIKFileLevelHelpWindow::OnEnable() {
    // Subscribed while enabled; OnDisable needs the stored id to take the handler off again.
    if (auto* window = match_view::WindowOf(*this))
        dataId_ = window->OnSetWindowData.Subscribe([this](const Value& v) { SetData(v); });
}

void UIKFileLevelHelpWindow::OnDisable() {
    if (auto* window = match_view::WindowOf(*this)) window->OnSetWindowData.Unsubscribe(dataId_);
}

void UIKFileLevelHelpWindow::VisitFields(FieldVisitor& v) {
    v.Field("Info", Info);
    v.Field("List", List);
    v.Field("CloseButton", CloseButton);
}

// ---- UIKFileHelpWindow -----------------------------------------------------------------------

void UIKFileHelpWindow::Awake() {
    match_view::OnClick(CloseButton, AliveToken(), [this] { HideWindowOf(*this); });
}

void UIKFileHelpWindow::VisitFields(FieldVisitor& v) { v.Field("CloseButton", CloseButton); }

}  // namespace dova
