/*
 * Requests a shelf, splits it into its cash and kCoin parts and fills the grid on show. Start asks
 * for the shelf, and GOT_SHELF brings it to OnGotShelf, which stores both parts, picks a grid and
 * fills that one alone. The other waits for the first toggle to it; cashGridInit and kCoinGridInit
 * track this and are reset by each shelf.
 */
#include "market/UIShopWindow.h"

#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "market/ItemWidgets.h"
#include "market/MarketController.h"
#include "market/MarketWidgets.h"
#include "net/Bridge.h"
#include "ui/UIGrid.h"

namespace dova {
namespace {

// A null object and an empty one both count as a currency with nothing to show.
bool HasMembers(const JsonObjectPtr& object) {
    return object && !object->Empty();
}

}  // namespace

void UIShopWindow::Awake() {
    ItemWidgets::OnClick(*this, CloseButton, [this] { ItemWidgets::HideWindow(*this); });
    if (Node* tab = KCoinToggle.Get())
        if (auto* toggle = tab->GetComponent<Toggle>()) {
            // The subscription is not removed on disable, so the token guards against a toggle
            // that outlives this component.
            auto alive = AliveToken();
            toggle->onValueChanged.Subscribe([this, alive](bool on) {
                if (*alive) OnToggleValueChanged(on);
            });
        }
}

void UIShopWindow::Start() {
    auto context = JsonObject::Create();
    context->Set("type", SHELF_TYPE);
    // The answer is taken by the handler from OnEnable, which has to be registered before this
    // request.
    Store::Root().Do(MarketController::GET_SHELF, Value(context));
    Bridge::Instance().CheckTransaction();
}

void UIShopWindow::OnEnable() {
    Store::Root().Register(this, MarketController::GOT_SHELF,
                           [this](Store*, ObserverCallbackEventArgs& e) { OnGotShelf(e.Context); });
}

void UIShopWindow::OnDisable() {
    Store::Root().Unregister(this);
}

bool UIShopWindow::GridShown(const ComponentRef<UIGrid>& grid) const {
    UIGrid* g = grid.Get();
    return g && g->GetNode().ActiveSelf();
}

void UIShopWindow::ShowGrid(const ComponentRef<UIGrid>& grid, bool shown) {
    if (UIGrid* g = grid.Get()) g->GetNode().SetActive(shown);
}

void UIShopWindow::OnGotShelf(const Value& context) {
    if (context.IsNull()) return;
    Value shelf = JsonUtil::GetObject(context, "shelf");
    cashData = JsonUtil::GetJsonObject(shelf, "cash");
    kCoinData = JsonUtil::GetJsonObject(shelf, "kCoin");
    cashGridInit = false;
    kCoinGridInit = false;
    // A grid already on show is refilled in place and the tabs stay as they are, so a new shelf
    // does not move the player to the other currency.
    if (GridShown(Grid)) {
        InitGridData(Grid.Get(), cashData);
        return;
    }
    // With neither grid on show, cash is preferred if it has members, and the kCoin tab then
    // appears only if kCoin has some too. Without cash, the kCoin tab and grid are shown even when
    // kCoin is empty.
    if (!GridShown(KCoinGrid)) {
        if (HasMembers(cashData)) {
            MarketWidgets::SetActive(CoinToggle, true);
            MarketWidgets::SetActive(KCoinToggle, HasMembers(kCoinData));
            ShowGrid(Grid, true);
            InitGridData(Grid.Get(), cashData);
            return;
        }
        MarketWidgets::SetActive(CoinToggle, false);
        MarketWidgets::SetActive(KCoinToggle, true);
        ShowGrid(Grid, false);
        ShowGrid(KCoinGrid, true);
        if (Node* tab = KCoinToggle.Get())
            if (auto* toggle = tab->GetComponent<Toggle>()) toggle->SetIsOn(true, false);
    }
    // Reached both when the kCoin grid was already on show and when it has just been chosen.
    InitGridData(KCoinGrid.Get(), kCoinData);
}

void UIShopWindow::InitGridData(UIGrid* grid, const JsonObjectPtr& currency) {
    if (!grid) return;
    // Marked before the containers are checked, so a currency without any counts as done and
    // toggling does not try it again until the next shelf.
    if (grid == Grid.Get()) cashGridInit = true;
    if (grid == KCoinGrid.Get()) kCoinGridInit = true;
    Value c(currency);
    auto containers = JsonUtil::GetArray(c, "containers");
    if (!containers || containers->Empty()) return;
    auto extra = JsonObject::Create();
    extra->Set("type", JsonUtil::GetString(c, "type").value_or(""));
    // Only the first container is listed; if it has no slots, the grid receives an empty array
    // instead of null.
    auto slots = JsonUtil::GetArray(containers->At(0), "slots");
    grid->SetData(slots ? slots : JsonArray::Create(), extra, 0);
}

void UIShopWindow::OnToggleValueChanged(bool kCoinOn) {
    ShowGrid(KCoinGrid, kCoinOn);
    ShowGrid(Grid, !kCoinOn);
    // Filled on the first showing after a shelf; later toggles only switch visibility.
    if (kCoinOn && !kCoinGridInit) InitGridData(KCoinGrid.Get(), kCoinData);
    if (!kCoinOn && !cashGridInit) InitGridData(Grid.Get(), cashData);
}

void UIShopWindow::VisitFields(FieldVisitor& v) {
    v.Field("Grid", Grid);
    v.Field("KCoinGrid", KCoinGrid);
    v.Field("CoinToggle", CoinToggle);
    v.Field("KCoinToggle", KCoinToggle);
    v.Field("CloseButton", CloseButton);
}

}  // namespace dova
