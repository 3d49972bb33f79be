/*
 * Runs the honour window: it loads the honour data, keeps it per tab and passes it to the panel of
 * the tab that is switched on. Lists and their cells do not call one another; they talk through
 * events on the root store, one for the chosen level and three for choosing champion titles to
 * delete. Components therefore register in OnEnable and unregister in OnDisable, and a panel has
 * to be active before its data is set or it misses what its cells report. Title selection lives in
 * the "select" flag of the row objects, which cells write and the list reads.
 */
#include "lobby/UIHonorMain.h"

#include <algorithm>
#include <cmath>

#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "json/JsonLite.h"
#include "market/ItemController.h"
#include "market/UIItemList.h"
#include "net/CommandController.h"
#include "net/NetworkSeam.h"
#include "social/SocialViewParts.h"
#include "ui/GameHelper.h"
#include "ui/UIGrid.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowController.h"

namespace dova {
namespace {

// Raised by a level cell with its row as the body; UIHonorLevelList answers by filling the detail
// area.
constexpr const char* kSelected = "honorWindow.selectedHonor.changed";
// SelectStart and SelectEnd go from the champion list to its cells to switch edit mode; `select`
// goes the other way, with a row's id and 1 or 0.
constexpr const char* kSelectStart = "honor.ChampionList.SelectStart";
constexpr const char* kSelectEnd = "honor.ChampionList.SelectEnd";
constexpr const char* kSelect = "honor.ChampionList.select";
// Width of the reward strip while it holds three rewards or fewer and does not scroll.
constexpr float kStripWidth = 295.9f;

// Looks on the component's own node first, then up through its parents. The result can be null, so
// callers test it.
UIWindow* WindowOf(Component& owner) {
    if (auto* window = owner.GetComponent<UIWindow>()) return window;
    return owner.GetNode().GetComponentInParent<UIWindow>();
}

void SetFill(const ComponentRef<UIImage>& image, float fraction) {
    if (UIImage* i = image.Get()) {
        // A score beyond the next threshold shows a full bar. The node is also switched on, since
        // ShowImage may have hidden it for an earlier level.
        i->fillAmount = std::clamp(fraction, 0.0f, 1.0f);
        i->GetNode().SetActive(true);
    }
}

void ShowImage(const ComponentRef<UIImage>& image, bool shown) {
    if (UIImage* i = image.Get()) i->GetNode().SetActive(shown);
}

// Rounds down, so 199 of 200 gives 99% and 100% appears only once the score is reached. A `next`
// of zero or less gives 0% instead of dividing.
std::string Percent(std::int64_t current, std::int64_t next) {
    const double fraction = next > 0 ? static_cast<double>(current) / static_cast<double>(next) : 0;
    return std::to_string(static_cast<long long>(std::floor(fraction * 100))) + "%";
}

std::string LocalDate(const Value& ms) {
    // A value that is not a number is converted as 0; if the conversion yields no time, the text
    // is empty.
    auto time = DataUtil::ToDateTime(ms.IsNumber() ? ms.NumberAsDouble() : 0);
    if (!time) return "";
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", time->Year(), time->Month(), time->Day());
    return text;
}

}  // namespace

// ---- UIHonorMain ----------------------------------------------------------------------------

void UIHonorMain::Awake() {
    // Subscriptions and replies can fire after this component is gone. The token is captured by
    // value and tested before `this` is used.
    auto alive = AliveToken();
    for (Toggle* toggle : {LuckToggle.Get(), LevelToggle.Get(), ChampionToggle.Get()})
        if (toggle)
            toggle->onValueChanged.Subscribe([this, alive, toggle](bool) {
                // Ignores the event's flag, because OnToggleValueChanged reads the toggle's state
                // itself.
                if (*alive) OnToggleValueChanged(*toggle);
            });
    social_view::OnClick(CloseBtn, alive, [this] {
        if (UIWindow* window = WindowOf(*this)) window->HideWindow();
    });
}

void UIHonorMain::Start() {
    auto alive = AliveToken();
    NetworkSeam::Request("lobby.handler.playerHonor", JsonObject::Create(), [this, alive](const JsonObjectPtr& reply) {
        if (*alive) {
            if (JsonUtil::Ok(reply)) {
                SetHonorInfo(JsonUtil::GetObject(Value(reply), "honorInfo"));
            } else {
                // A failed reply drops the stored data without redrawing. The next tab change then
                // passes empty lists to the level and champion panels.
                weeklyData = Value();
                honorLevels = nullptr;
                champions = nullptr;
            }
        }
        // Outside the alive test, so the reply's general handling happens even when the window has
        // closed in the meantime.
        CommandController::ProcessMessage(reply);
    });
}

void UIHonorMain::OnEnable() {
    if (UIWindow* window = WindowOf(*this))
        dataId_ = window->OnSetWindowData.Subscribe([this](const Value& data) {
            // An empty object stands in for data that is not an object, so the key test has
            // something to look in. Without "honorInfo" the data already loaded stays.
            if (JsonUtil::Exists(data.IsObject() ? data : Value(JsonObject::Create()), "honorInfo"))
                SetHonorInfo(JsonUtil::GetObject(data, "honorInfo"));
            const std::string tab = JsonUtil::GetString(data, "tab").value_or("");
            // Has to come after SetHonorInfo, which switches to the level tab; in the other order
            // the requested tab would be replaced. A "tab" other than "luck" or "champion" changes
            // nothing.
            Toggle* toggle = tab == "luck" ? LuckToggle.Get() : tab == "champion" ? ChampionToggle.Get() : nullptr;
            if (toggle) toggle->SetIsOn(true);
        });
}

void UIHonorMain::OnDisable() {
    if (UIWindow* window = WindowOf(*this)) window->OnSetWindowData.Unsubscribe(dataId_);
    dataId_ = 0;
}

// Accepts the honour data as JSON text or as an object. Anything else, or text that does not
// parse, leaves the previous data and the visible tab as they were.
void UIHonorMain::SetHonorInfo(const Value& honorInfo) {
    Value parsed;
    if (honorInfo.IsString()) {
        try {
            parsed = JsonLite::DeserializeObject(honorInfo.AsString());
        } catch (const std::exception& e) {
            Log::Warning(std::string("honours: honorInfo is not JSON: ") + e.what());
        }
    } else if (honorInfo.IsObject()) {
        parsed = honorInfo;
    }
    if (!parsed.IsObject()) return;
    weeklyData = JsonUtil::GetObject(parsed, "weekly");
    honorLevels = JsonUtil::GetArray(parsed, "honorLevel");
    champions = JsonUtil::GetArray(parsed, "champion");
    if (Toggle* level = LevelToggle.Get()) {
        // A toggle that is already on has no change to report, so the handler is called directly
        // to redraw with the new data. Otherwise switching it on leads to the same handler.
        if (level->IsOn()) OnToggleValueChanged(*level);
        else level->SetIsOn(true);
    }
}

void UIHonorMain::OnToggleValueChanged(Toggle& toggle) {
    // Changing tabs also reports the toggle that went off; acting on it would hide the panel that
    // was just opened.
    if (!toggle.IsOn()) return;
    const bool luck = &toggle == LuckToggle.Get(), level = &toggle == LevelToggle.Get(),
               champion = &toggle == ChampionToggle.Get();
    // Panels are switched before SetData below: UIHonorLevelList registers for the selection event
    // in OnEnable, and its cells may raise that event while they are being filled.
    social_view::Show(LuckGo, luck);
    social_view::Show(LevelGo, level);
    social_view::Show(ChampionGo, champion);
    if (luck) {
        if (UIWeekHonorInfo* week = WeeklyInfo.Get()) week->SetData(weeklyData);
    } else if (level) {
        if (UIHonorLevelList* list = LevelList.Get()) list->SetData(honorLevels ? honorLevels : JsonArray::Create());
        // Opening the level tab counts as having seen the honour badge, and the clear action is
        // sent only while its count is above zero.
        if (Store::Root().GetInt("badges.honor.value", 0) > 0) {
            auto args = JsonObject::Create();
            args->Set("key", "honor");
            Store::Root().Do("badge.clear.count", Value(args));
        }
    } else if (champion) {
        if (UIChampionList* list = ChampionList.Get()) list->SetData(champions ? champions : JsonArray::Create());
    }
}

// Visits the component references only; the fetched data and the subscription id are runtime state
// and stay out.
void UIHonorMain::VisitFields(FieldVisitor& v) {
    v.Field("WeeklyInfo", WeeklyInfo);
    v.Field("LevelList", LevelList);
    v.Field("ChampionList", ChampionList);
    v.Field("LuckGo", LuckGo);
    v.Field("LevelGo", LevelGo);
    v.Field("ChampionGo", ChampionGo);
    v.Field("LuckToggle", LuckToggle);
    v.Field("LevelToggle", LevelToggle);
    v.Field("ChampionToggle", ChampionToggle);
    v.Field("CloseBtn", CloseBtn);
}

// ---- UIWeekHonorInfo ------------------------------------------------------------------------

std::string UIWeekHonorInfo::ChangeText(std::int64_t value, bool count) {
    // The sign is carried by the colour and the arrow sprite, not by the digits: -3 with `count`
    // shows 3次 in 21D5BE. Zero is coloured like a fall.
    const std::string colour = value > 0 ? "FBDA61" : "21D5BE";
    return "<color=#" + colour + ">" + std::to_string(value < 0 ? -value : value) + (count ? "次" : "") + "</color>";
}

void UIWeekHonorInfo::SetData(const Value& weekly) {
    struct Line { const char* Key; ComponentRef<Text>* Label; ComponentRef<UIImage>* State; bool Count; };
    // Ties a key of the weekly data to its label, its arrow and whether the number is a count, so
    // a further line needs one more row here and no new code below.
    const Line lines[] = {{"luckCardChange", &LuckCardNum, &LuckCardNumState, false},
                          {"masterScoreChange", &MastScore, &MastScoreState, false},
                          {"enterFinalCount", &FinalTimes, &FinalTimesState, true},
                          {"enterRewardCount", &AwardTimes, &AwardTimesState, true}};
    for (const Line& line : lines) {
        const std::int64_t value = JsonUtil::GetLong(weekly, line.Key, 0);
        // Uses the same test as ChangeText, value above zero, so arrow and colour agree. A missing
        // key reads as 0 and shows "down".
        GameHelper::SetSprite(line.State->Get(), "HonorAtlas", value > 0 ? "up" : "down", false);
        social_view::SetText(*line.Label, ChangeText(value, line.Count));
    }
    const double pct = JsonUtil::GetDouble(weekly, "leadingPct", 0);
    // "leadingPct" is a fraction and is rounded down: 0.756 shows as 75%.
    social_view::SetText(RankPercent, std::to_string(static_cast<long long>(std::floor(pct * 100))) + "%");
    social_view::SetText(HonorName, JsonUtil::GetString(weekly, "maxLevelName").value_or(""));
}

void UIWeekHonorInfo::VisitFields(FieldVisitor& v) {
    v.Field("LuckCardNum", LuckCardNum);
    v.Field("MastScore", MastScore);
    v.Field("AwardTimes", AwardTimes);
    v.Field("FinalTimes", FinalTimes);
    v.Field("LuckCardNumState", LuckCardNumState);
    v.Field("MastScoreState", MastScoreState);
    v.Field("AwardTimesState", AwardTimesState);
    v.Field("FinalTimesState", FinalTimesState);
    v.Field("HonorName", HonorName);
    v.Field("RankPercent", RankPercent);
}

// ---- UIHonorLevelList -----------------------------------------------------------------------

void UIHonorLevelList::OnEnable() {
    Store::Root().Register(this, kSelected, [this](Store*, ObserverCallbackEventArgs& e) { SetSelectedInfo(e.Context); });
}

void UIHonorLevelList::OnDisable() { Store::Root().Unregister(this); }

void UIHonorLevelList::SetData(const JsonArrayPtr& levels) {
    // Filling the grid can come back to this component, since a cell whose level is in progress
    // reports itself as selected.
    if (UIGrid* grid = Grid.Get()) grid->SetData(levels, 0);
}

void UIHonorLevelList::SetSelectedInfo(const Value& level) {
    GameHelper::SetSprite(CurHonorIcon.Get(), "HonorAtlas", "icon_" + std::to_string(JsonUtil::GetInt(level, "level")), false);
    social_view::SetText(CurHonor, JsonUtil::GetString(level, "name").value_or(""));
    social_view::SetText(Time, JsonUtil::GetString(level, "valid").value_or(""));
    social_view::SetText(Condition, JsonUtil::GetString(level, "condition").value_or(""));
    // A missing "reward" becomes an empty array, so the strip is cleared and the title below can
    // be hidden without a null test.
    auto rewards = JsonUtil::GetArray(level, "reward", JsonArray::Create());
    SetAwardInfo(rewards);
    social_view::Show(RewardTitle, !rewards->Empty());
    // A held level above 3 replaces the progress area with the share area, if sharing is enabled.
    // Level 4 held takes this branch; level 3 held, or level 5 not held, goes on to the progress
    // display.
    if (JsonUtil::GetInt(level, "level") > 3 && JsonUtil::GetBool(level, "isEffective")) {
        social_view::Show(NormalObject, false);
        social_view::Show(ShareObject, Store::Root().GetBool("resource.enables.isShare"));
        return;
    }
    social_view::Show(NormalObject, true);
    social_view::Show(ShareObject, false);
    const std::int64_t next = JsonUtil::GetLong(level, "nextLevelScore", 0);
    // With 150 of 200 points the bar is filled to 0.75 and the text reads 75%. A level with no
    // next score has nothing to measure, so bar and text are cleared.
    if (next > 0) {
        const std::int64_t current = JsonUtil::GetLong(level, "currentLevelScore", 0);
        SetFill(Progress, static_cast<float>(current) / static_cast<float>(next));
        social_view::SetText(ProgressText, Percent(current, next));
    } else {
        ShowImage(Progress, false);
        social_view::SetText(ProgressText, "");
    }
}

// Reuses the children of the content node as cells: it clones the template when there are too few,
// hides the surplus, then sizes the strip to the count.
void UIHonorLevelList::SetAwardInfo(const JsonArrayPtr& rewards) {
    Node* content = AwardContent.Get();
    Node* tamplate = ItemTamplate.Get();
    if (!content) return;
    const std::size_t n = rewards ? rewards->Count() : 0;
    for (std::size_t i = 0; i < n; ++i) {
        Node* cell = content->Child(i);
        if (!cell && tamplate) cell = Node::Instantiate(*tamplate, content);
        // Without an existing cell or a template to clone, the remaining rewards are not shown.
        if (!cell) break;
        cell->SetActive(true);
        const Value& reward = rewards->At(i);
        const std::string key = JsonUtil::GetString(reward, "key").value_or("");
        if (Node* icon = cell->FindInDescendants("icon"))
            GameHelper::SetSprite(icon->GetComponent<UIImage>(), ItemAtlas, "m_" + ItemController::GetItemIcon(key), false);
        if (auto* text = cell->GetComponentInChildren<Text>())
            text->SetText(key.starts_with("headFrame") ? "" : DataUtil::FormatNumber(JsonUtil::GetLong(reward, "amount", 0)));
    }
    // Surplus cells are hidden, not destroyed, so a later level with more rewards can use them
    // again.
    for (std::size_t i = n; i < content->ChildCount(); ++i) content->Child(i)->SetActive(false);
    RectTransform* rect = content->Rect();
    auto* layout = content->GetComponent<HorizontalLayoutGroup>();
    ScrollRect* scroll = Scroll.Get();
    // An empty strip resets its width alone; alignment and scrolling keep their last setting until
    // there are rewards again.
    if (n == 0) {
        if (rect) rect->sizeDelta.x = kStripWidth;
        return;
    }
    if (n > 3) {
        const float spacing = layout ? layout->spacing : 0;
        const float width = tamplate && tamplate->Rect() ? tamplate->Rect()->sizeDelta.x : 0;
        // With 4 rewards, a spacing of 10 and a template width of 80 this gives 10 * 7 + 80 * 4 +
        // 5 = 395. The strip then scrolls, and left alignment starts it at the first reward.
        if (rect) rect->sizeDelta.x = spacing * static_cast<float>(2 * n - 1) + width * static_cast<float>(n) + 5;
        if (layout) layout->childAlignment = TextAnchor::MiddleLeft;
        if (scroll) scroll->horizontal = true;
    } else {
        if (layout) layout->childAlignment = TextAnchor::MiddleCenter;
        if (rect) rect->sizeDelta.x = kStripWidth;
        if (scroll) scroll->horizontal = false;
    }
}

void UIHonorLevelList::VisitFields(FieldVisitor& v) {
    v.Field("Grid", Grid);
    v.Field("CurHonor", CurHonor);
    v.Field("CurHonorIcon", CurHonorIcon);
    v.Field("Time", Time);
    v.Field("Condition", Condition);
    v.Field("ProgressText", ProgressText);
    v.Field("Progress", Progress);
    v.Field("NormalObject", NormalObject);
    v.Field("ShareObject", ShareObject);
    v.Field("RewardTitle", RewardTitle);
    v.Field("AwardContent", AwardContent);
    v.Field("Scroll", Scroll);
    v.Field("ItemTamplate", ItemTamplate);
    v.Field("ItemAtlas", ItemAtlas);
}

// ---- UIHonorLevelItem -----------------------------------------------------------------------

void UIHonorLevelItem::Awake() {
    auto alive = AliveToken();
    if (Toggle* select = Select.Get())
        select->onValueChanged.Subscribe([this, alive](bool on) {
            // Reports the row when the toggle goes on. The null test covers a toggle that changes
            // before the cell has been given data.
            if (*alive && on && !itemData.IsNull()) Store::Root().Do(kSelected, itemData);
        });
}

// Draws one of two forms: a level without a next score shows when it was gained or how many
// players have it, a level with one shows progress and makes itself the selected level.
void UIHonorLevelItem::UpdateData() {
    GameHelper::SetSprite(Icon.Get(), "HonorAtlas", "icon_" + std::to_string(JsonUtil::GetInt(itemData, "level")), false);
    social_view::SetText(Name, JsonUtil::GetString(itemData, "name").value_or(""));
    const std::int64_t next = JsonUtil::GetLong(itemData, "nextLevelScore", 0);
    const bool held = JsonUtil::GetBool(itemData, "isEffective");
    if (next <= 0) {
        ShowImage(Progress, false);
        social_view::SetText(ProgressText, "");
        // The cell may have been selected for an earlier row, so the toggle is switched off.
        if (Toggle* select = Select.Get()) select->SetIsOn(false);
        if (held) social_view::SetText(Time, LocalDate(JsonUtil::GetObject(itemData, "firstTimeDate")) + "获得");
    } else {
        social_view::SetText(Time, "");
        const std::int64_t current = JsonUtil::GetLong(itemData, "currentLevelScore", 0);
        SetFill(Progress, static_cast<float>(current) / static_cast<float>(next));
        social_view::SetText(ProgressText, Percent(current, next));
        if (Toggle* select = Select.Get()) {
            // A toggle that is already on would raise no event, so the selection is published
            // directly; otherwise switching it on publishes through the handler set in Awake.
            if (select->IsOn()) Store::Root().Do(kSelected, itemData);
            else select->SetIsOn(true);
        }
    }
    social_view::Show(Lock, !held);
    // Runs last to replace the time text of a level not held: a "gainPlayerCount" of 12 gives
    // 已有12人获得, while a level with a next score stays blank.
    if (!held)
        social_view::SetText(Time, next <= 0 ? "已有" + std::to_string(JsonUtil::GetLong(itemData, "gainPlayerCount", 0)) + "人获得" : "");
}

void UIHonorLevelItem::VisitFields(FieldVisitor& v) {
    v.Field("Icon", Icon);
    v.Field("Name", Name);
    v.Field("Time", Time);
    v.Field("ProgressText", ProgressText);
    v.Field("Lock", Lock);
    v.Field("Progress", Progress);
    v.Field("Select", Select);
}

// ---- UIHonorRecord --------------------------------------------------------------------------

void UIHonorRecord::UpdateData() {
    // Joins the date description and the highlighted title name into one sentence; a missing part
    // is left blank.
    social_view::SetText(Info, JsonUtil::GetString(itemData, "firstTimeDateDesc").value_or("") +
                                   "成为<color=#c1fffd><b>" + JsonUtil::GetString(itemData, "name").value_or("") +
                                   "</b></color>");
}

void UIHonorRecord::VisitFields(FieldVisitor& v) { v.Field("Info", Info); }

// ---- UIChampionList -------------------------------------------------------------------------

void UIChampionList::Awake() {
    auto alive = AliveToken();
    social_view::OnClick(EditBtn, alive, [this] { OnEditBtnClick(); });
    social_view::OnClick(DeleteBtn, alive, [this] { OnDeleteBtnClick(); });
    social_view::OnClick(CancelBtn, alive, [this] { OnCancelBtnClick(); });
    // Starts outside edit mode, with Edit as the one visible button of the three.
    social_view::Show(DeleteBtn, false);
    social_view::Show(CancelBtn, false);
}

void UIChampionList::OnEnable() {
    // Keeps `deleteIds` free of duplicates: a repeated report with 1 adds nothing. A "selected"
    // value other than 1 removes the id if it is there.
    Store::Root().Register(this, kSelect, [this](Store*, ObserverCallbackEventArgs& e) {
        const std::string id = JsonUtil::GetString(e.Context, "id").value_or("");
        auto found = std::find(deleteIds.begin(), deleteIds.end(), id);
        if (JsonUtil::GetInt(e.Context, "selected") == 1) {
            if (found == deleteIds.end()) deleteIds.push_back(id);
        } else if (found != deleteIds.end()) {
            deleteIds.erase(found);
        }
    });
}

void UIChampionList::OnDisable() { Store::Root().Unregister(this); }

void UIChampionList::SetData(const JsonArrayPtr& champions) {
    // Keeps the array handed to the grid, because OnDeleteBtnClick later reads from it the flags
    // that cells have written into the row objects. Null becomes an empty array, which also shows
    // the empty notice.
    listData = champions ? champions : JsonArray::Create();
    if (UIGrid* grid = Grid.Get()) grid->SetData(listData, 0);
    social_view::Show(Empty, listData->Empty());
}

void UIChampionList::OnEditBtnClick() {
    social_view::Show(EditBtn, false);
    social_view::Show(DeleteBtn, true);
    social_view::Show(CancelBtn, true);
    // Drops the ids of an earlier edit before the cells are told to start a new one.
    deleteIds.clear();
    Store::Root().Do(kSelectStart);
}

void UIChampionList::OnDeleteBtnClick() {
    social_view::Show(EditBtn, true);
    social_view::Show(DeleteBtn, false);
    social_view::Show(CancelBtn, false);
    // The ids are rebuilt from the "select" flags of the rows. With rows A, B and C and B flagged,
    // `deleteIds` ends as B and `kept` as A and C.
    deleteIds.clear();
    auto kept = JsonArray::Create();
    if (listData)
        for (const Value& row : *listData) {
            if (JsonUtil::GetBool(row, "select")) deleteIds.push_back(JsonUtil::GetString(row, "id").value_or(""));
            else kept->Add(row);
        }
    // Sent before SetData, so cells have left edit mode when they are refilled and draw themselves
    // without a check box.
    Store::Root().Do(kSelectEnd);
    // No server route deletes titles: they leave this list only.
    SetData(kept);
}

void UIChampionList::OnCancelBtnClick() {
    social_view::Show(EditBtn, true);
    social_view::Show(DeleteBtn, false);
    social_view::Show(CancelBtn, false);
    // Clears the flags in the rows themselves, because cells read them again at the next start;
    // left alone, the cancelled choice would come back checked.
    if (listData)
        for (const Value& row : *listData)
            if (JsonObject* r = row.ObjectPtr(); r && JsonUtil::GetBool(row, "select")) r->Set("select", false);
    Store::Root().Do(kSelectEnd);
}

void UIChampionList::VisitFields(FieldVisitor& v) {
    v.Field("Grid", Grid);
    v.Field("EditBtn", EditBtn);
    v.Field("DeleteBtn", DeleteBtn);
    v.Field("CancelBtn", CancelBtn);
    v.Field("Empty", Empty);
}

// ---- UIChampionItem -------------------------------------------------------------------------

void UIChampionItem::Awake() {
    auto alive = AliveToken();
    if (Toggle* check = Check.Get())
        check->onValueChanged.Subscribe([this, alive](bool on) {
            if (!*alive) return;
            // The choice is stored in the row, not in the cell, so it survives the cell being
            // filled with another row and is there when the list deletes.
            if (JsonObject* row = itemData.ObjectPtr()) row->Set("select", on);
            auto args = JsonObject::Create();
            args->Set("id", JsonUtil::GetString(itemData, "id").value_or(""));
            args->Set("selected", on ? 1 : 0);
            Store::Root().Do(kSelect, Value(args));
        });
    if (auto* button = GetComponent<Button>())
        button->onClick.Subscribe([this, alive] {
            // In edit mode a click on the row opens no window. Otherwise the row itself is the
            // window's data, which UIChampionDetail receives.
            if (*alive && !selectStart && itemData.IsObject())
                UIWindowController::CreateWindow("ChampionDetailWindow", UIWindowState::Show, itemData);
        });
}

void UIChampionItem::OnEnable() {
    Store& root = Store::Root();
    root.Register(this, kSelectStart, [this](Store*, ObserverCallbackEventArgs&) {
        selectStart = true;
        if (Toggle* check = Check.Get()) {
            check->GetNode().SetActive(true);
            // Takes the check from the row's flag, since the toggle may still hold the state of an
            // earlier edit or another row.
            check->SetIsOn(JsonUtil::GetBool(itemData, "select"), false);
        }
    });
    root.Register(this, kSelectEnd, [this](Store*, ObserverCallbackEventArgs&) {
        selectStart = false;
        if (Toggle* check = Check.Get()) check->GetNode().SetActive(false);
    });
}

void UIChampionItem::OnDisable() { Store::Root().Unregister(this); }

void UIChampionItem::UpdateData() {
    social_view::SetText(Name, JsonUtil::GetString(itemData, "name").value_or("") + " 冠军");
    social_view::SetText(Time, LocalDate(JsonUtil::GetObject(itemData, "time")));
    if (Toggle* check = Check.Get()) {
        // A cell filled during edit mode has to show its check box and the flag of its new row, as
        // SelectStart has already been sent.
        check->GetNode().SetActive(selectStart);
        if (selectStart) check->SetIsOn(JsonUtil::GetBool(itemData, "select"), false);
    }
}

void UIChampionItem::VisitFields(FieldVisitor& v) {
    v.Field("Check", Check);
    v.Field("Name", Name);
    v.Field("Time", Time);
}

// ---- UIChampionDetail -----------------------------------------------------------------------

void UIChampionDetail::Awake() {
    social_view::OnClick(CloseBtn, AliveToken(), [this] {
        if (UIWindow* window = WindowOf(*this)) window->HideWindow();
    });
}

void UIChampionDetail::OnEnable() {
    if (UIWindow* window = WindowOf(*this))
        dataId_ = window->OnSetWindowData.Subscribe([this](const Value& data) { SetData(data); });
}

void UIChampionDetail::OnDisable() {
    if (UIWindow* window = WindowOf(*this)) window->OnSetWindowData.Unsubscribe(dataId_);
    dataId_ = 0;
}

void UIChampionDetail::SetData(const Value& row) {
    curData = row;
    // The nickname comes from the user's data in the store and the tournament name from the row;
    // either may be missing and is then left blank.
    social_view::SetText(Title, "恭喜<color=#c46a00>" + Store::Root().GetString("user.social.nickname").value_or("") +
                                    "，</color>在" + JsonUtil::GetString(row, "name").value_or("") + "锦标赛中获得");
    // A row without "rewards" sets an empty list, so items from a previously shown title do not
    // remain.
    if (UIItemList* list = ItemList.Get()) list->SetData(JsonUtil::GetArray(row, "rewards", JsonArray::Create()));
}

void UIChampionDetail::VisitFields(FieldVisitor& v) {
    v.Field("Title", Title);
    v.Field("ItemList", ItemList);
    v.Field("CloseBtn", CloseBtn);
}

}  // namespace dova
