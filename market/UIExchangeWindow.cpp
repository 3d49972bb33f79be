/*
 * Loads the shelf of the exchange shop, splits it into five arrays and shows them as tabs, each
 * with its own toggle and grid. Start sends the request and the answer comes back through the
 * store observer to OnGotShelf, which shows the matching toggles and switches one on. From there
 * OnToggleValueChanged swaps the grids and fills the chosen one. The order array is regrouped in
 * place with title rows, so code that reads it afterwards has to expect rows that are not orders.
 */
#include "market/UIExchangeWindow.h"

#include <array>
#include <utility>

#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "market/ItemWidgets.h"
#include "market/MarketController.h"
#include "market/MarketWidgets.h"
#include "market/MyExchangeItem.h"
#include "ui/UIGrid.h"
#include "ui/UIWindowController.h"

namespace dova {
namespace {

// Calendar day of an order as a comparable key, such as "20240301". A time that can't be parsed
// gives an empty key, so two such orders count as the same day.
std::string Day(const Value& order) {
    try {
        return DataUtil::ParseDateTime(JsonUtil::GetDouble(order, "createTime", 0)).Format("yyyyMMdd");
    } catch (const std::exception&) {
        return {};
    }
}

Toggle* ToggleOf(const NodeHandle& node) {
    Node* n = node.Get();
    return n ? n->GetComponent<Toggle>() : nullptr;
}

}  // namespace

void UIExchangeWindow::Awake() {
    ItemWidgets::OnClick(*this, CloseButton, [this] { ItemWidgets::HideWindow(*this); });
    ItemWidgets::OnClick(*this, BtnExchangeList, [this] { OnCheckBtnClicked(); });
    const std::array<std::pair<const char*, NodeHandle*>, 5> tabs{{{"applyReward", &MyExchangeToggle},
                                                                   {"item", &ItemToggle},
                                                                   {"entity", &GoodsToggle},
                                                                   {"cash", &CashToggle},
                                                                   {"card", &CardToggle}}};
    auto alive = AliveToken();
    for (const auto& [tab, node] : tabs)
        if (Toggle* toggle = ToggleOf(*node))
            toggle->onValueChanged.Subscribe([this, alive, name = std::string(tab)](bool on) {
                if (*alive) OnToggleValueChanged(name, on);
            });
}

void UIExchangeWindow::Start() {
    Store::Root().Do(MarketController::GET_EXCHANGESHOP);
    if (!Store::Root().GetBool("resource.enables.isHideExchangedList")) {
        // Set before the window is created, because that window reads and clears the flag in its
        // Start.
        Store::Root().Set("ExchangeRecordWindow.AutoClose", Value(1));
        UIWindowController::CreateWindow("ExchangeRecordWindow");
    }
}

void UIExchangeWindow::OnEnable() {
    // Paired with OnDisable: while the window is disabled, a shelf that arrives is not handled
    // here.
    Store::Root().Register(this, MarketController::GOT_EXCHANGESHOP,
                           [this](Store*, ObserverCallbackEventArgs& e) { OnGotShelf(e.Context); });
}

void UIExchangeWindow::OnDisable() {
    Store::Root().Unregister(this);
}

void UIExchangeWindow::OnGotShelf(const Value& shelf) {
    // Anything but an object leaves the previous shelf in place.
    if (!shelf.IsObject()) return;
    applyReward = JsonUtil::GetArray(shelf, "applyReward");
    itemData = JsonUtil::GetArray(shelf, "item");
    goodsData = JsonUtil::GetArray(shelf, "entity");
    cashData = JsonUtil::GetArray(shelf, "cash");
    cardData = JsonUtil::GetArray(shelf, "card");
    // The rows stand in the same order as kNames, which is read by the same index; change both
    // together.
    const std::array<std::pair<NodeHandle*, JsonArrayPtr>, 5> tabs{{{&MyExchangeToggle, applyReward},
                                                                   {&ItemToggle, itemData},
                                                                   {&GoodsToggle, goodsData},
                                                                   {&CashToggle, cashData},
                                                                   {&CardToggle, cardData}}};
    static constexpr const char* kNames[] = {"applyReward", "item", "entity", "cash", "card"};
    Toggle* last = nullptr;
    std::string lastName;
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        const auto& [node, data] = tabs[i];
        // A missing array hides its tab, while an empty array still shows it.
        MarketWidgets::SetActive(*node, data != nullptr);
        if (data)
            if (Toggle* t = ToggleOf(*node)) {
                // Each hit replaces the one before, so with "item" and "cash" present the cash tab
                // opens.
                last = t;
                lastName = kNames[i];
            }
    }
    if (last) {
        // Read before SetIsOn, which would hide whether the toggle was already on.
        bool wasOn = last->IsOn();
        last->SetIsOn(true);
        // A tab already on raises no change: its grid is shown and filled here.
        if (wasOn) OnToggleValueChanged(lastName, true);
    }
    // Runs after the tab switch, so the grid found active is the one of the tab just opened.
    InitGridData();
}

void UIExchangeWindow::InitGridData() {
    const std::array<std::pair<ComponentRef<UIGrid>*, JsonArrayPtr>, 5> order{{{&CardGrid, cardData},
                                                                              {&GoodsGrid, goodsData},
                                                                              {&MyExchangeGrid, applyReward},
                                                                              {&CashGrid, cashData},
                                                                              {&ItemGrid, itemData}}};
    // Fills the first active grid in this order and stops. It also covers a shelf for which no
    // toggle was found to switch on.
    for (const auto& [grid, data] : order) {
        UIGrid* g = grid->Get();
        if (g && g->GetNode().ActiveSelf()) {
            g->SetData(data ? data : JsonArray::Create(), 0);
            return;
        }
    }
}

void UIExchangeWindow::OnToggleValueChanged(const std::string& tab, bool on) {
    // The tab being left needs no work, as the one switched on hides the other grids itself.
    if (!on) return;
    const std::array<std::pair<const char*, ComponentRef<UIGrid>*>, 5> grids{{{"applyReward", &MyExchangeGrid},
                                                                             {"item", &ItemGrid},
                                                                             {"entity", &GoodsGrid},
                                                                             {"cash", &CashGrid},
                                                                             {"card", &CardGrid}}};
    for (const auto& [name, grid] : grids)
        if (UIGrid* g = grid->Get()) g->GetNode().SetActive(tab == name);
    bool orders = tab == "applyReward";
    // The two buttons trade places: the list button shows on the goods tabs, the service button on
    // the orders tab.
    MarketWidgets::SetActive(BtnExchangeList, !orders);
    MarketWidgets::SetActive(BtnService, orders);
    JsonArrayPtr data = tab == "item" ? itemData : tab == "entity" ? goodsData
                      : tab == "cash" ? cashData : tab == "card" ? cardData : applyReward;
    UIGrid* grid = nullptr;
    for (const auto& [name, g] : grids)
        if (tab == name) grid = g->Get();
    if (!grid) return;
    if (!orders) {
        grid->SetData(data ? data : JsonArray::Create(), 0);
        return;
    }
    // Has to come before SetData, so the grid gets the title rows along with the orders.
    ProcessMyChangeListData(applyReward);
    grid->SetData(applyReward ? applyReward : JsonArray::Create(), 0);
    // Row 0 is a title after grouping and row 1 the first order, so fewer than two rows leave
    // nothing to expand.
    if (!applyReward || applyReward->Count() < 2) return;
    const Value& first = applyReward->At(1);
    std::string copy = JsonUtil::GetString(first, "list[0].copyDesc").value_or("");
    if (JsonUtil::GetInt(first, "state", 0) >= 2 && JsonUtil::GetInt(first, "isShow", 0) == 0 &&
        !copy.empty()) {
        // The second cell of the content: the first order under the first title.
        if (RectTransform* content = grid->GetContent())
            for (std::size_t i = 0; i < content->GetNode().ChildCount(); ++i)
                if (auto* cell = content->GetNode().Child(i)->GetComponent<MyExchangeItem>();
                    cell && cell->index == 1 && cell->GetNode().ActiveSelf()) {
                    cell->ShowDetailInfoClick();
                    break;
                }
    }
}

bool UIExchangeWindow::CreteTitleInfo(const Value& order, const JsonObjectPtr& title,
                                      const DateTime& today) {
    // An order matching neither today nor yesterday, one without a readable date included, lands
    // in the "两天前" group. With today at 20240301, yesterday is 20240229, since the date arithmetic
    // crosses the month end.
    std::string day = Day(order);
    bool older = false;
    std::string text;
    if (day == today.Format("yyyyMMdd")) {
        text = "今  天";
    } else if (day == today.AddDays(-1).Format("yyyyMMdd")) {
        text = "昨  天";
    } else {
        text = "两天前";
        older = true;
    }
    title->Set("type", "title");
    title->Set("titleText", text);
    return older;
}

void UIExchangeWindow::ProcessMyChangeListData(const JsonArrayPtr& orders,
                                               std::optional<DateTime> today) {
    if (!orders || orders->Empty()) return;
    // A leading title marks an array that is already grouped. Without this test, each return to
    // the orders tab would add another set of titles.
    if (JsonUtil::GetString(orders->At(0), "type").value_or("") == "title") return;
    DateTime now = today ? *today : DateTime::Now();
    auto title = JsonObject::Create();
    bool done = CreteTitleInfo(orders->At(0), title, now);
    // The first order is marked before the insertion, while it is still at index 0.
    if (auto first = orders->At(0).AsObject()) first->Set("isFirstDate", 1);
    orders->Insert(0, Value(title));
    // Compares neighbours and puts a title where the day changes, ending after the first older
    // group. Orders a and b of today, c of yesterday, d and e of earlier days become: title, a, b,
    // title, c, title, d, e. No title goes between d and e even if their days differ, because
    // `done` is set by then.
    for (std::size_t i = 1; !done && i + 1 < orders->Count(); ++i) {
        const Value& order = orders->At(i);
        const Value& next = orders->At(i + 1);
        if (Day(order) == Day(next)) continue;
        auto nextTitle = JsonObject::Create();
        done = CreteTitleInfo(next, nextTitle, now);
        if (auto n = next.AsObject()) n->Set("isFirstDate", 1);
        // `order` and `next` refer to rows of this array and must not be used after the insertion
        // shifts it.
        orders->Insert(i + 1, Value(nextTitle));
        // Together with the loop's own step this moves past the new title, so the next comparison
        // starts at the order below it.
        ++i;
    }
}

void UIExchangeWindow::OnCheckBtnClicked() {
    // The list shows the player's own orders of this shelf, without titles or detail rows.
    auto orders = JsonArray::Create();
    // Rows are gathered in a new array, so the grouped one behind the orders grid keeps its
    // titles.
    if (applyReward)
        for (const Value& row : *applyReward) {
            std::string type = JsonUtil::GetString(row, "type").value_or("");
            if (type != "title" && type != "detail") orders->Add(row);
        }
    UIWindowController::CreateWindow("ExchangeCheckList", UIWindowState::Show, Value(orders));
}

void UIExchangeWindow::VisitFields(FieldVisitor& v) {
    v.Field("MyExchangeGrid", MyExchangeGrid);
    v.Field("ItemGrid", ItemGrid);
    v.Field("GoodsGrid", GoodsGrid);
    v.Field("CashGrid", CashGrid);
    v.Field("CardGrid", CardGrid);
    v.Field("MyExchangeToggle", MyExchangeToggle);
    v.Field("ItemToggle", ItemToggle);
    v.Field("GoodsToggle", GoodsToggle);
    v.Field("CashToggle", CashToggle);
    v.Field("CardToggle", CardToggle);
    v.Field("BtnExchangeList", BtnExchangeList);
    v.Field("BtnService", BtnService);
    v.Field("CloseButton", CloseButton);
}

}  // namespace dova
