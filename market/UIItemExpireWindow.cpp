/*
 * Fetches the expiry history when the window starts and lists the answer. Start sends the request,
 * the answer comes back as a GOTEXPIREHISTORY event on the root Store, and its context goes to the
 * grid as an array. ItemExpireCell writes the texts of one entry from its itemData.
 */
#include "market/UIItemExpireWindow.h"

#include <stdexcept>

#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "market/ItemController.h"
#include "market/ItemWidgets.h"
#include "ui/UIGrid.h"

namespace dova {

void UIItemExpireWindow::GotItemHistoryCallback(const Value& history) {
    if (UIGrid* grid = Grid.Get()) grid->SetData(history.AsArray(), 0);
}

void UIItemExpireWindow::Awake() {
    ItemWidgets::OnClick(*this, CloseButton, [this] { ItemWidgets::HideWindow(*this); });
}

void UIItemExpireWindow::Start() {
    // Registered before the request goes out, so that an answer raised during the call is not
    // missed. The registration lasts until OnDestroy, not just while the window is enabled.
    Store::Root().Register(
        this, ItemController::GOTEXPIREHISTORY,
        [this](Store*, ObserverCallbackEventArgs& e) { GotItemHistoryCallback(e.Context); });
    ItemController::Instance().RequestExpireHistory();
}

void UIItemExpireWindow::OnDestroy() {
    Store::Root().Unregister(this);
}

void UIItemExpireWindow::VisitFields(FieldVisitor& v) {
    v.Field("Grid", Grid);
    v.Field("CloseButton", CloseButton);
}

void ItemExpireCell::UpdateData() {
    ItemWidgets::SetText(Num, std::to_string(JsonUtil::GetInt(itemData, "amount", 0)));
    ItemWidgets::SetText(Name, JsonUtil::GetString(itemData, "name").value_or(""));
    // Stays empty when the time is out of range, so the cell shows no date and the remaining texts
    // are still written.
    std::string when;
    try {
        when = DataUtil::ParseDateTime(JsonUtil::GetDouble(itemData, "expireTime", 0))
                   .Format("yyyy/MM/dd HH:mm");
    } catch (const std::out_of_range&) {
    }
    ItemWidgets::SetText(Time, std::move(when));
    ItemWidgets::SetText(Desc, JsonUtil::GetString(itemData, "desc").value_or(""));
}

void ItemExpireCell::VisitFields(FieldVisitor& v) {
    v.Field("Time", Time);
    v.Field("Name", Name);
    v.Field("Num", Num);
    v.Field("Desc", Desc);
}

}  // namespace dova
