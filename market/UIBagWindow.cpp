/*
 * Rebuilds the bag grid from ItemController's list each time the store announces an item change.
 * OnEnable registers the listener and Start then asks for the refresh, so the listener is in place
 * before the answer that triggers the first build; OnDisable removes it.
 */
#include "market/UIBagWindow.h"

#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/scene/Node.h"
#include "market/ItemController.h"
#include "market/ItemWidgets.h"
#include "ui/UIGrid.h"
#include "ui/UIWindowController.h"

namespace dova {

void UIBagWindow::Init() {
    auto items = ItemController::GetBagItems();
    // The same session object goes in on every build, so what cells noted in it survives a
    // rebuild.
    if (UIGrid* grid = Grid.Get()) grid->SetData(items, session_, 0);
    ++builds_;
    // One new batch is enough, because the tag is cleared for the bag as a whole and not per
    // batch.
    for (const Value& batch : *items)
        if (JsonUtil::GetBool(batch, "isNew", false)) {
            ItemController::ClearBagNewTag();
            break;
        }
}

void UIBagWindow::BagRefresh() {
    Init();
}

void UIBagWindow::OnClicked() {
    UIWindowController::CreateWindow("ItemExpireList", UIWindowState::Show);
}

void UIBagWindow::Awake() {
    ItemWidgets::OnClick(*this, HistoryButton, [this] { OnClicked(); });
    ItemWidgets::OnClick(*this, CloseButton, [this] { ItemWidgets::HideWindow(*this); });
}

void UIBagWindow::OnEnable() {
    Store::Root().Register(this, ItemController::ITEM_CHANGED,
                           [this](Store*, ObserverCallbackEventArgs&) { BagRefresh(); });
}

void UIBagWindow::Start() {
    Store::Root().Do(ItemController::ITEM_REFRESH);
}

void UIBagWindow::OnDisable() {
    Store::Root().Unregister(this);
}

void UIBagWindow::VisitFields(FieldVisitor& v) {
    v.Field("Grid", Grid);
    v.Field("HistoryButton", HistoryButton);
    v.Field("CloseButton", CloseButton);
}

}  // namespace dova
