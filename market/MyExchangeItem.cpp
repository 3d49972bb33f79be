/*
 * Fills one grid row from its JSON record, laid out as a title, a detail line or an order
 * according to the record's "type", and handles the order's buttons. UpdateData paints the whole
 * row and for orders ends in UpdateState, which can also run alone after a reply. Cancel and
 * confirm both go through SendOrderRoute, which writes the server's new state into the order
 * record itself, so the record and not the cell is the source of truth. Expanding and collapsing
 * edit the grid's data array in place and then hand it back to the grid.
 */
#include "market/MyExchangeItem.h"

#include "core/DataUtil.h"
#include "core/Loom.h"
#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "json/JsonLite.h"
#include "market/ItemController.h"
#include "market/ItemWidgets.h"
#include "market/MarketWidgets.h"
#include "net/CommandController.h"
#include "net/NetworkSeam.h"
#include "ui/Clipboard.h"
#include "ui/UIGameToastController.h"
#include "core/GameToastData.h"
#include "ui/UIGrid.h"
#include "ui/UIWindowController.h"

namespace dova {
namespace {

// A time that cannot be parsed or formatted ends as an empty string, so one bad record leaves a
// blank label instead of an exception escaping into the row's update.
std::string Local(const Value& order, const char* pattern) {
    double time = JsonUtil::GetDouble(order, "createTime", 0);
    try {
        return DataUtil::ParseDateTime(time).Format(pattern);
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

void MyExchangeItem::Awake() {
    ItemWidgets::OnClick(*this, BtnCancel, [this] { OnCancelClick(); });
    ItemWidgets::OnClick(*this, BtnConfirm, [this] { OnConfirmClick(); });
    ItemWidgets::OnClick(*this, BtnShare, [this] { OnShareClick(); });
    ItemWidgets::OnClick(*this, BtnCopy, [this] { OnCopyClick(); });
    // The whole order node is the expand control. Title and detail rows never offer it, because
    // UpdateData hides this node for them.
    ItemWidgets::OnClick(*this, Item, [this] { ShowDetailInfoClick(); });
}

void MyExchangeItem::UpdateData() {
    // A refill ends any wait, since the cell may now show another order whose buttons have to
    // work.
    waiting_ = false;
    std::string type = JsonUtil::GetString(itemData, "type").value_or("");
    MarketWidgets::SetActive(Title, type == "title");
    MarketWidgets::SetActive(DetailItem, type == "detail");
    // Orders are the fallback: a record with no "type", or with an unknown one, is laid out as an
    // order.
    MarketWidgets::SetActive(Item, type != "title" && type != "detail");
    if (type == "title") {
        ItemWidgets::SetText(TitleText, JsonUtil::GetString(itemData, "titleText").value_or(""));
        return;
    }
    if (type == "detail") {
        // copyDesc is both the tail of the visible line and the text the copy button takes. With
        // desc "No. " and copyDesc "123" the line reads "No. 123"; with no copyDesc the button is
        // hidden.
        std::string copy = JsonUtil::GetString(itemData, "copyDesc").value_or("");
        ItemWidgets::SetText(DetailItemText,
                             JsonUtil::GetString(itemData, "desc").value_or("") + copy);
        MarketWidgets::SetActive(BtnCopy, !copy.empty());
        return;
    }
    ItemWidgets::SetText(Date, Local(itemData, "M月d日"));
    ItemWidgets::SetText(Time, Local(itemData, "HH:mm"));
    std::string key = JsonUtil::GetString(itemData, "key").value_or("");
    if (auto config = ItemController::GetItemConfig(key)) {
        ItemWidgets::ShowSprite(Icon, "ItemAtlas",
                                "m_" + JsonUtil::GetString(Value(config), "icon").value_or(""));
        ItemWidgets::SetText(Name, JsonUtil::GetString(Value(config), "name").value_or(""));
    }
    ItemWidgets::SetText(Amount, "X" + std::to_string(JsonUtil::GetLong(itemData, "amount", 0)));
    if (Node* arrow = Triangle.Get()) {
        auto scale = arrow->LocalScale();
        // Only the sign of y changes, which mirrors the arrow vertically: isShow 1 gives 1, and
        // anything else, a missing flag included, gives -1.
        scale.y = JsonUtil::GetInt(itemData, "isShow", 0) == 1 ? 1.0f : -1.0f;
        arrow->SetLocalScale(scale);
    }
    UpdateState();
}

void MyExchangeItem::UpdateState() {
    // A missing state reads as -1, which hides all three buttons and the arrow. State 2 shows
    // confirm and the arrow; state 3 shows the arrow, plus share when the store flag allows it.
    int state = JsonUtil::GetInt(itemData, "state", -1);
    MarketWidgets::SetActive(BtnCancel, state == 0);
    MarketWidgets::SetActive(BtnConfirm, state == 2);
    MarketWidgets::SetActive(BtnShare, state == 3 && Store::Root().GetBool("resource.enables.isShare"));
    // The same limit as in ShowDetailInfoClick, which ignores orders below state 2, so the arrow
    // appears just where a click can expand.
    MarketWidgets::SetActive(Triangle, state > 1);
    ItemWidgets::SetText(State, JsonUtil::GetString(itemData, "stateDesc").value_or(""));
}

// Sends the order's id to the given route. The order is captured by pointer, so the reply reaches
// the record that was pressed even if the cell shows another one by then.
void MyExchangeItem::SendOrderRoute(const char* route) {
    if (waiting_) return;
    auto order = itemData.AsObject();
    if (!order) return;
    waiting_ = true;
    auto message = JsonObject::Create();
    message->Set("id", order->Get("id"));
    // Both callbacks can run after this component is gone; they test the token before touching its
    // members.
    auto alive = AliveToken();
    auto reset = [this, alive] {
        if (*alive) waiting_ = false;
    };
    // Without an answer the row is freed after the request's time-out.
    Loom::Instance().InvokeOnMainThread(reset, 15.0f);
    NetworkSeam::Request(route, message, [this, alive, order, reset](const JsonObjectPtr& reply) {
        reset();
        if (JsonUtil::Ok(reply)) {
            // The record is updated even when the cell has been destroyed or refilled. Only the
            // repaint needs a living cell that still shows this same order.
            order->Set("state", JsonUtil::GetInt(Value(reply), "state", 0));
            order->Set("stateDesc", JsonUtil::GetString(Value(reply), "stateDesc").value_or(""));
            if (*alive && itemData.AsObject() == order) UpdateState();
        }
        // Runs for failed replies as well as good ones, and after the record has taken its new
        // state.
        CommandController::ProcessMessage(reply);
    });
}

void MyExchangeItem::OnCancelClick() {
    SendOrderRoute("lobby.market.cancelAudit");
}

void MyExchangeItem::OnConfirmClick() {
    SendOrderRoute("lobby.market.confirmReceived");
}

void MyExchangeItem::OnShareClick() {
    auto entry = JsonObject::Create();
    entry->Set("desc", Local(itemData, "yyyy-MM-dd") + "兑换成功");
    entry->Set("key", JsonUtil::GetString(itemData, "key").value_or(""));
    auto list = JsonArray::Create();
    list->Add(Value(entry));
    auto data = JsonObject::Create();
    // shareInfo is JSON text rather than a nested value: an array with one entry, serialized to a
    // string.
    data->Set("shareInfo", JsonLite::SerializeObject(Value(list)));
    UIWindowController::CreateWindow("ShareTemplateWindow", UIWindowState::Show, Value(data));
}

// Turns each entry of the order's "list" into a grid record of type "detail". A null order or a
// missing list gives an empty array, never null, so the caller can loop without a check.
JsonArrayPtr MyExchangeItem::CreateDetailList(const JsonObjectPtr& order) {
    auto rows = JsonArray::Create();
    auto list = order ? order->Get("list").AsArray() : nullptr;
    if (!list) return rows;
    for (const Value& line : *list) {
        auto row = JsonObject::Create();
        row->Set("type", "detail");
        // The order's id marks the row as its own; collapsing compares this id to know which rows
        // to remove.
        row->Set("id", order->Get("id"));
        row->Set("titleText", "");
        row->Set("desc", JsonUtil::GetString(line, "desc").value_or(""));
        row->Set("copyDesc", JsonUtil::GetString(line, "copyDesc").value_or(""));
        rows->Add(Value(row));
    }
    return rows;
}

void MyExchangeItem::ShowDetailInfoClick() {
    auto order = itemData.AsObject();
    if (!order || JsonUtil::GetInt(itemData, "state", -1) < 2 || !gridData) return;
    // The row is found by its record, so a list changed since the cell was filled still works.
    std::size_t at = gridData->Count();
    // Identity of the JSON object decides, not equal content. An index still equal to Count()
    // afterwards means the order is no longer in the list.
    for (std::size_t i = 0; i < gridData->Count(); ++i)
        if (gridData->At(i).AsObject() == order) at = i;
    if (at == gridData->Count()) return;
    auto list = order->Get("list").AsArray();
    if (JsonUtil::GetInt(itemData, "isShow", 0) == 1) {
        // The flag lives on the record because UpdateData reads the arrow's direction from there.
        order->Set("isShow", 0);
        // Only this order's own detail rows go.
        std::size_t n = list ? list->Count() : 0;
        // Removal stays at one index because later rows move down. With the order at 4 and three
        // lines, RemoveAt(5) runs three times. The loop ends sooner at the end of the grid or at a
        // row of another type or order.
        while (n > 0 && at + 1 < gridData->Count()) {
            const Value& next = gridData->At(at + 1);
            if (JsonUtil::GetString(next, "type").value_or("") != "detail" ||
                !DeepEquals(next.AsObject()->Get("id"), order->Get("id")))
                break;
            gridData->RemoveAt(at + 1);
            --n;
        }
    } else {
        order->Set("isShow", 1);
        auto rows = CreateDetailList(order);
        // Adding i keeps the lines in their order: with the order at 4, three lines land at 5, 6
        // and 7.
        for (std::size_t i = 0; i < rows->Count(); ++i) gridData->Insert(at + 1 + i, rows->At(i));
    }
    // The count changed: the grid lays its cells out again, keeping this order in view.
    if (Grid) Grid->SetData(gridData, Grid->GetData() == gridData ? static_cast<int>(at) : 0);
}

void MyExchangeItem::OnCopyClick() {
    // Takes only the copyable part, without the desc text displayed in front of it.
    Clipboard::SetText(JsonUtil::GetString(itemData, "copyDesc").value_or(""));
    UIGameToastController::AddToast(std::make_shared<GameToastData>("", 0.0f, "复制成功!", ""));
}

void MyExchangeItem::VisitFields(FieldVisitor& v) {
    v.Field("Title", Title);
    v.Field("Item", Item);
    v.Field("DetailItem", DetailItem);
    v.Field("TitleText", TitleText);
    v.Field("DetailItemText", DetailItemText);
    v.Field("Date", Date);
    v.Field("Time", Time);
    v.Field("Icon", Icon);
    v.Field("Name", Name);
    v.Field("Amount", Amount);
    v.Field("State", State);
    v.Field("Triangle", Triangle);
    v.Field("BtnConfirm", BtnConfirm);
    v.Field("BtnCancel", BtnCancel);
    v.Field("BtnShare", BtnShare);
    v.Field("BtnCopy", BtnCopy);
}

}  // namespace dova
