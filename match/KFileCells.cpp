/*
 * Fills the cells and small windows of the archive from JSON records. A setter takes a record and
 * writes it straight to the bound widgets; the cells that need the record again for a later click
 * keep it. Clicks go outwards either as actions on the root store, named by KFileController, or as
 * a new window that receives the record. The grid rows work from the inherited itemData instead,
 * which UpdateData turns into the view. The file-local helpers cover field reading, number
 * grouping and the link between a component and its enclosing window.
 */
#include "match/KFileCells.h"

#include <string>

#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "json/JsonLite.h"
#include "market/ItemController.h"
#include "match/KFileController.h"
#include "match/MatchViewParts.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowController.h"

namespace dova {

namespace {

constexpr const char* kKFileAtlas = "KFileAtlas";
constexpr const char* kMatchAtlas = "NewMatchAtlas";

// Switches the node that carries the component, not the component itself; an unbound reference is
// skipped, so templates may leave such parts out.
template <class T>
void ShowOf(const ComponentRef<T>& ref, bool shown) {
    if (T* c = ref.Get()) c->GetNode().SetActive(shown);
}

std::int64_t Long(const JsonObjectPtr& o, const char* key) {
    return JsonUtil::GetLong(Value(o), key, 0);
}
// Accepts a field sent either as text or as a number, so 12 and "12" both give "12". Any other
// kind, such as null or an object, gives an empty text.
std::string Str(const JsonObjectPtr& o, const char* key) {
    const Value v = JsonUtil::GetObject(Value(o), key);
    if (v.IsString()) return v.AsString();
    if (v.IsNumber()) return std::to_string(JsonUtil::GetLong(Value(o), key, 0));
    return "";
}

// "{0:N0}": whole number with its thousands grouped by commas.
std::string Grouped(std::int64_t n) {
    // The sign is set aside while grouping so that it doesn't count as a digit: -123456 becomes
    // "-123,456" and not "-,123,456".
    std::string digits = std::to_string(n < 0 ? -n : n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three. For 1234567
        // that is at i = 1 (six left) and i = 4 (three left), giving "1,234,567"; testing i first
        // prevents a leading comma.
        if (i && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return n < 0 ? "-" + out : out;
}

// Stores the subscription id in the owner's field, because UnbindWindowData needs that same id to
// drop it. Outside a window nothing is subscribed and the id keeps its former value.
void BindWindowData(Component& owner, Event<const Value&>::Id& id,
                    std::function<void(const Value&)> fn) {
    if (auto* window = match_view::WindowOf(owner)) id = window->OnSetWindowData.Subscribe(std::move(fn));
}
void UnbindWindowData(Component& owner, Event<const Value&>::Id id) {
    if (auto* window = match_view::WindowOf(owner)) window->OnSetWindowData.Unsubscribe(id);
}
// The window is looked up at the time of the click, not when the button is bound. The handler
// holds the owner by reference, which is why the owner's alive token goes along with it.
void BindClose(Component& owner, const NodeHandle& button, std::shared_ptr<const bool> alive) {
    match_view::OnClick(button, std::move(alive), [&owner] {
        if (auto* window = match_view::WindowOf(owner)) window->HideWindow();
    });
}

}  // namespace

// ---- UIMatchResultItem -----------------------------------------------------------------------

void UIMatchResultItem::SetData(const JsonObjectPtr& record) {
    // A null record is stored too, so Data() tells an empty place from a filled one.
    data = record;
    match_view::Show(InfoContainer, record != nullptr);
    match_view::Show(EmptyInfo, record == nullptr);
    if (!record) return;
    const std::int64_t level = Long(record, "levelTag");
    ShowOf(LevelIcon, level > 0);
    // Levels map to single letters, 1 to "A", 3 to "C" and 8 to "H"; the range check keeps the
    // character arithmetic within them.
    if (level >= 1 && level <= 8)
        match_view::SetSprite(LevelIcon, kKFileAtlas, std::string(1, static_cast<char>('A' + level - 1)));
    match_view::SetText(GameName, Str(record, "matchName"));
    match_view::SetText(Time, Str(record, "time"));
    match_view::SetText(PlayerCount, std::to_string(Long(record, "matchPlayersCount")));
    const std::int64_t rank = Long(record, "rank");
    // Ranks 1 to 3 have the place drawn into their picture, so the number is hidden. Any other
    // rank, including the 0 of a record without one, shares a neutral badge with the number shown
    // as well.
    if (rank >= 1 && rank <= 3) {
        match_view::SetSprite(RankIcon, kKFileAtlas, "KFileRecord" + std::to_string(rank));
        ShowOf(RankText, false);
    } else {
        match_view::SetSprite(RankIcon, kKFileAtlas, "KFileRecordOthers");
        ShowOf(RankText, true);
        match_view::SetText(RankText, std::to_string(rank));
    }
}

void UIMatchResultItem::VisitFields(FieldVisitor& v) {
    v.Field("EmptyInfo", EmptyInfo);
    v.Field("InfoContainer", InfoContainer);
    v.Field("RankIcon", RankIcon);
    v.Field("LevelIcon", LevelIcon);
    v.Field("RankText", RankText);
    v.Field("GameName", GameName);
    v.Field("Time", Time);
    v.Field("PlayerCount", PlayerCount);
}

// ---- UIMatchResultInfoItem -------------------------------------------------------------------

void UIMatchResultInfoItem::SetData(const JsonObjectPtr& record) {
    // Keeps the record in the inherited itemData, the same place UpdateData and OnClickTop read
    // from. A cell filled directly therefore behaves like one filled by a grid.
    itemData = record ? Value(record) : Value();
    SetView(record);
}

void UIMatchResultInfoItem::UpdateData() { SetView(itemData.AsObject()); }

// Common end of both ways in, SetData and UpdateData. It only draws and doesn't store the record,
// so calling it alone leaves OnClickTop with the id of the earlier data.
void UIMatchResultInfoItem::SetView(const JsonObjectPtr& record) {
    if (!record) {
        match_view::Show(Container, false);
        // Texts and pictures keep their old contents behind the hidden container; the next record
        // overwrites them.
        return;
    }
    match_view::Show(Container, true);
    const std::int64_t rank = Long(record, "rank");
    // Picture and number exclude each other here, and both are switched in each branch because the
    // cell may have shown the other kind before.
    if (rank >= 1 && rank <= 3) {
        match_view::SetSprite(RankIcon, kMatchAtlas, "RankIcon_" + std::to_string(rank));
        ShowOf(RankIcon, true);
        ShowOf(Rank, false);
    } else {
        ShowOf(RankIcon, false);
        ShowOf(Rank, true);
        match_view::SetText(Rank, std::to_string(rank));
    }
    match_view::SetText(Date, Str(record, "time"));
    match_view::SetText(MatchName, Str(record, "matchName"));
    match_view::SetText(PlayerCount, std::to_string(Long(record, "matchPlayersCount")));
    if (TopButton.Get())
        match_view::SetSprite(TopButton, kMatchAtlas,
                              Long(record, "highLight") == 1 ? "topButton2" : "topButton1", false);
    const std::int64_t level = Long(record, "levelTag");
    ShowOf(LevelIcon, level > 0);
    // The level goes into the sprite name as a number, so level 3 asks for "level3".
    if (level > 0) match_view::SetSprite(LevelIcon, kMatchAtlas, "level" + std::to_string(level));
}

void UIMatchResultInfoItem::OnClickTop() {
    // The id is passed on as the raw value, so it reaches the listener as the kind it arrived in,
    // number or text.
    const Value id = JsonUtil::GetObject(itemData, "id");
    Store::Root().Do(KFileController::ON_SET_TOP, id);
}

void UIMatchResultInfoItem::Start() {
    // The pin button is optional. It is bound as an image, while OnClick wants a node, hence the
    // handle around the image's node.
    if (UIImage* top = TopButton.Get()) {
        NodeHandle handle(&top->GetNode());
        match_view::OnClick(handle, AliveToken(), [this] { OnClickTop(); });
    }
}

void UIMatchResultInfoItem::VisitFields(FieldVisitor& v) {
    v.Field("Container", Container);
    v.Field("RankIcon", RankIcon);
    v.Field("LevelIcon", LevelIcon);
    v.Field("Rank", Rank);
    v.Field("Date", Date);
    v.Field("MatchName", MatchName);
    v.Field("PlayerCount", PlayerCount);
    v.Field("TopButton", TopButton);
}

// ---- UILuckCardInfo --------------------------------------------------------------------------

void UILuckCardInfo::SetDate(const JsonObjectPtr& record) {
    // Kept for the help button, which hands the same record to its window.
    data = record;
    match_view::SetText(LevelName, Str(record, "luckCardLevelName"));
    const std::int64_t rank = Long(record, "luckCardRank");
    // Rank 0, which is also what a missing field reads as, means no rank and shows "无". Rank 5
    // with a total of 120 shows "5/120".
    match_view::SetText(RankText, rank != 0 ? "上月排名 <color=#c1fffd>" + std::to_string(rank) + "/" +
                                                  std::to_string(Long(record, "luckCardLevelTotalCount")) +
                                                  "</color>"
                                            : std::string("上月排名 <color=#c1fffd>无</color>"));
    match_view::SetText(LastMonthGet, Grouped(Long(record, "luckCardLastMonth")));
    match_view::SetText(Get, Grouped(Long(record, "luckCardThisMonth")));
}

void UILuckCardInfo::OnClickLevelNameHelp() {
    // The window's SetData reads luckCardLevelName and nextLuckCardLevelDistance from this very
    // record. Before SetDate has run an empty value is passed, which that window ignores.
    UIWindowController::CreateWindow("LuckCardLevelHelpWindow", UIWindowState::Show,
                                     data ? Value(data) : Value());
}

void UILuckCardInfo::Awake() {
    match_view::OnClick(HelpButton, AliveToken(), [this] { OnClickLevelNameHelp(); });
}

void UILuckCardInfo::VisitFields(FieldVisitor& v) {
    v.Field("LevelName", LevelName);
    v.Field("RankText", RankText);
    v.Field("LastMonthGet", LastMonthGet);
    v.Field("Get", Get);
    v.Field("HelpButton", HelpButton);
}

// ---- UILuckCardLevelHelpWindow ---------------------------------------------------------------

void UILuckCardLevelHelpWindow::SetData(const Value& windowData) {
    auto record = windowData.AsObject();
    // Data that isn't an object leaves the texts as they are.
    if (!record) return;
    match_view::SetText(CurrentLevelName, Str(record, "luckCardLevelName"));
    match_view::SetText(Info, "本月累计福卡达到<color=#c1fffd>" +
                                  std::to_string(Long(record, "nextLuckCardLevelDistance")) +
                                  "</color>可获得新称号");
}

void UILuckCardLevelHelpWindow::Awake() { BindClose(*this, CloseButton, AliveToken()); }
// Paired with OnDisable so that hiding and showing again doesn't stack up subscriptions. The
// handler captures this without an alive token, so the unsubscribing is what ends its use.
void UILuckCardLevelHelpWindow::OnEnable() {
    BindWindowData(*this, dataId_, [this](const Value& v) { SetData(v); });
}
void UILuckCardLevelHelpWindow::OnDisable() { UnbindWindowData(*this, dataId_); }

void UILuckCardLevelHelpWindow::VisitFields(FieldVisitor& v) {
    v.Field("CurrentLevelName", CurrentLevelName);
    v.Field("Info", Info);
    v.Field("CloseButton", CloseButton);
}

// ---- UIEntityItem / UIEntityWindow -----------------------------------------------------------

void UIEntityItem::SetData(const JsonObjectPtr& prize) {
    data = prize;
    ShowOf(Corner, Long(prize, "amount") > 0);
    // The trailing "1" selects the small picture: key "abc" gives "item_abc1" here and "item_abc"
    // in UIEntityWindow.
    match_view::SetSprite(Icon, Atlas, "item_" + Str(prize, "key") + "1", false);
}

void UIEntityItem::OnClick() {
    Log::Information(JsonLite::SerializeObject(data ? Value(data) : Value()));
    // The prize itself travels with the action, so the listener can fill the pop-up without asking
    // this cell.
    Store::Root().Do(KFileController::POP_WINDOW, data ? Value(data) : Value());
}

void UIEntityItem::Awake() {
    // The whole cell is the button: the click is bound to the component's own node.
    NodeHandle self(&GetNode());
    match_view::OnClick(self, AliveToken(), [this] { OnClick(); });
}

void UIEntityItem::VisitFields(FieldVisitor& v) {
    v.Field("Icon", Icon);
    v.Field("Corner", Corner);
    v.Field("Atlas", Atlas);
}

void UIEntityWindow::SetData(const JsonObjectPtr& prize) {
    const std::string key = Str(prize, "key");
    // The name comes from the item configuration under the prize's key, while the date comes from
    // the prize record.
    match_view::SetText(Name, Str(ItemController::GetItemConfig(key), "name"));
    match_view::SetText(Date, Str(prize, "date"));
    match_view::SetSprite(Icon, Atlas, "item_" + key, false);
}

void UIEntityWindow::VisitFields(FieldVisitor& v) {
    v.Field("Icon", Icon);
    v.Field("Name", Name);
    v.Field("Date", Date);
    v.Field("Atlas", Atlas);
}

// ---- UIHonourHistoryItem --------------------------------------------------------------------

void UIHonourHistoryItem::UpdateData() {
    const JsonObjectPtr record = itemData.AsObject();
    // Records come with two sets of field names. The short ones win, and the honorLevel ones step
    // in when a short one is absent or empty, separately for name and time.
    std::string name = Str(record, "levelName");
    if (name.empty()) name = Str(record, "honorLevelName");
    std::string time = Str(record, "time");
    if (time.empty()) time = Str(record, "honorLevelTime");
    match_view::SetText(LevelName, name);
    match_view::SetText(Time, time);
}

void UIHonourHistoryItem::VisitFields(FieldVisitor& v) {
    v.Field("LevelName", LevelName);
    v.Field("Time", Time);
}

}  // namespace dova
