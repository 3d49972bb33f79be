/*
 * Asks the server for the recent exchanges of one goods record and lists them in a grid. Each
 * delivery of window data starts a request, and a ticket counter shared by SetData and OnDisable
 * decides whether its reply may still be shown. The row type formats one exchange and leaves the
 * time blank when there is none to show.
 */
#include "market/UIGoodsExchangedListWindow.h"

#include "core/DataUtil.h"
#include "core/DateTime.h"
#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/ui/Text.h"
#include "json/JsonLite.h"
#include "market/ItemWidgets.h"
#include "net/CommandController.h"
#include "net/NetworkSeam.h"
#include "ui/UIGrid.h"

namespace dova {

void UIGoodsExchangedListWindow::Awake() {
    ItemWidgets::OnClick(*this, CloseButton, [this] { ItemWidgets::HideWindow(*this); });
}

void UIGoodsExchangedListWindow::OnEnable() {
    dataId_ = ItemWidgets::SubscribeData(*this, [this](const Value& v) { SetData(v); });
}

void UIGoodsExchangedListWindow::OnDisable() {
    ItemWidgets::UnsubscribeData(*this, dataId_);
    dataId_ = 0;
    // A reply still on its way finds the window closed.
    ++ticket_;
}

void UIGoodsExchangedListWindow::OnDestroy() { Store::Root().Unregister(this); }

void UIGoodsExchangedListWindow::SetData(const Value& data) {
    curData = data.AsObject();
    ItemWidgets::SetText(Title, JsonUtil::GetString(data, "title").value_or(""));
    auto message = JsonObject::Create();
    message->Set("type", "entity");
    message->Set("mallId", curData ? curData->Get("mallId") : Value());
    // Each request takes the next number. If requests 5 and 6 are both out, reply 5 no longer
    // matches and doesn't reach the grid, however late it comes; its general processing still
    // runs.
    const std::uint64_t ticket = ++ticket_;
    auto alive = AliveToken();
    NetworkSeam::Request(ROUTE, message, [this, alive, ticket](const JsonObjectPtr& reply) {
        if (*alive && ticket == ticket_) OnReply(reply);
        CommandController::ProcessMessage(reply);
    });
}

void UIGoodsExchangedListWindow::OnReply(const JsonObjectPtr& reply) {
    // The list comes as JSON text inside a string field, so it needs a second parse after the
    // reply's own.
    const std::string text = JsonUtil::GetString(Value(reply), "exchangeInfo").value_or("");
    JsonArrayPtr list;
    // Empty text, text that fails to parse and JSON of another kind all lead to an empty list.
    if (Value parsed; !text.empty() && JsonLite::TryDeserializeObject(text, parsed)) list = parsed.AsArray();
    if (UIGrid* grid = Grid.Get()) grid->SetData(list ? list : JsonArray::Create(), 0);
}

void UIGoodsExchangedListWindow::VisitFields(FieldVisitor& v) {
    v.Field("Title", Title);
    v.Field("Grid", Grid);
    v.Field("CloseButton", CloseButton);
}

void GoodsExchangedItem::UpdateData() {
    ItemWidgets::SetText(Name, JsonUtil::GetString(itemData, "nickname").value_or(""));
    ItemWidgets::SetText(Location, JsonUtil::GetString(itemData, "location").value_or(""));
    std::string time;
    // A missing or zero time stays blank instead of being formatted as a date.
    if (const double ms = JsonUtil::GetDouble(itemData, "createTime", 0); ms > 0) {
        try {
            time = DataUtil::ParseDateTime(ms).Format("yyyy/MM/dd HH:mm");
        } catch (const std::exception&) {
            time.clear();
        }
    }
    ItemWidgets::SetText(Time, time);
    ItemWidgets::SetText(Amount, std::to_string(JsonUtil::GetInt(itemData, "amount", 0)));
}

void GoodsExchangedItem::VisitFields(FieldVisitor& v) {
    v.Field("Name", Name);
    v.Field("Location", Location);
    v.Field("Time", Time);
    v.Field("Amount", Amount);
}

}  // namespace dova
