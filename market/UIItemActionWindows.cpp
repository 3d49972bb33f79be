/*
 * Holds the logic of three windows that act on a bag item: composing it into another, giving it to
 * a player, and exchanging it back at a rate. Each takes its item from the subscribed window data,
 * keeps it in curData, and lets buttons or typing change a count field. The OK or give handler
 * validates that field again and passes a message to ItemController. The count is read from the
 * input field each time, so the text there is the one source for it.
 */
#include "market/UIItemActionWindows.h"

#include <cmath>

#include "account/UserController.h"
#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "json/JsonLite.h"
#include "market/BagItem.h"
#include "market/ItemController.h"
#include "market/ItemWidgets.h"

namespace dova {
namespace {

// Drops any fraction, so 3.0 becomes "3" and not "3.000000", as std::to_string would write a
// double.
std::string Whole(double v) {
    return std::to_string(static_cast<long long>(v));
}

// The typed text as a number, for the count buttons; 0 when it is none.
double TypedNumber(const ComponentRef<InputField>& field) {
    auto n = ItemController::ParseCount(ItemWidgets::Typed(field), INT64_MAX);
    return n ? static_cast<double>(*n) : 0;
}

}  // namespace

// ---- Compose -------------------------------------------------------------------------------

void UIItemComposeWindow::SetData(const Value& data) {
    curData = data.AsObject();
    if (!curData) return;
    Value d(curData);
    auto config = JsonUtil::GetJsonObject(d, "config");
    Value c(config);
    // Cleared first, so an item without a usable recipe can't inherit the price of the one shown
    // before.
    price = 0;
    auto ids = JsonUtil::GetArray(c, "exchangeIds");
    if (ids && !ids->Empty()) {
        const Value& first = ids->At(0);
        auto recipe =
            first.IsString() ? ItemController::GetExchangeConfig(first.AsString()) : nullptr;
        if (BagItem* org = ItemOrg.Get()) org->SetData(c);
        // A recipe has two parts: entry 0 lists what is paid and entry 1 what is made. The first
        // line of each supplies the price and the product.
        if (recipe && recipe->Count() >= 2) {
            price = JsonUtil::GetDouble(recipe->At(0), "[0].amount", 0);
            ItemWidgets::SetText(
                Price,
                ItemWidgets::Format("<color=#e34f51>{0}</color>{1}", ItemWidgets::Plain(price),
                                    JsonUtil::GetString(c, "name").value_or("")));
            auto product = JsonUtil::GetString(recipe->At(1), "[0].key").value_or("");
            if (BagItem* des = ItemDes.Get())
                des->SetData(Value(ItemController::GetItemConfig(product)));
        }
    }
    // The owned amount is looked up by the item's key, not taken from the window data.
    myAmount = ItemController::GetItemAmount(JsonUtil::GetString(d, "key").value_or(""));
    ItemWidgets::SetText(Amount, ItemWidgets::Plain(myAmount));
}

std::int64_t UIItemComposeWindow::MaxCount() const {
    // Guards the division below; written this way round, the test also turns away a NaN price.
    if (!(price > 0)) return 0;
    // Rounds down to whole products: owning 100 at a price of 30 gives 3.
    return static_cast<std::int64_t>(myAmount / price);
}

void UIItemComposeWindow::OnAllBtnClicked() {
    if (!(price > 0)) return;
    ItemWidgets::SetTyped(InputNum, std::to_string(MaxCount()));
}

void UIItemComposeWindow::OnOKBtnClicked() {
    if (!curData || !(price > 0)) return;  // no recipe price: nothing can be composed
    std::string typed = ItemWidgets::Typed(InputNum);
    // The limit is worked out anew from the price and owned amount, so a count typed by hand is
    // held to the same maximum as the button for all.
    if (!ItemController::ParseCount(typed, MaxCount())) {
        ItemWidgets::Toast("请输入正确的数量！");
        return;
    }
    auto message = JsonObject::Create();
    // The array is used unchecked because a price above 0 proves that SetData found a non-empty
    // exchangeIds in this data.
    message->Set("id", JsonUtil::GetArray(Value(curData), "config.exchangeIds")->At(0));
    message->Set("num", typed);
    ItemController::Instance().RequestItemExchange(message);
}

void UIItemComposeWindow::Awake() {
    ItemWidgets::OnClick(*this, AllButton, [this] { OnAllBtnClicked(); });
    ItemWidgets::OnClick(*this, OkButton, [this] { OnOKBtnClicked(); });
    ItemWidgets::OnClick(*this, CloseButton, [this] { ItemWidgets::HideWindow(*this); });
}

void UIItemComposeWindow::OnEnable() {
    dataId_ = ItemWidgets::SubscribeData(*this, [this](const Value& v) { SetData(v); });
}

void UIItemComposeWindow::OnDisable() {
    ItemWidgets::UnsubscribeData(*this, dataId_);
}

void UIItemComposeWindow::VisitFields(FieldVisitor& v) {
    v.Field("Amount", Amount);
    v.Field("Price", Price);
    v.Field("ItemOrg", ItemOrg);
    v.Field("ItemDes", ItemDes);
    v.Field("InputNum", InputNum);
    v.Field("AllButton", AllButton);
    v.Field("OkButton", OkButton);
    v.Field("CloseButton", CloseButton);
}

// ---- Give ----------------------------------------------------------------------------------

double UIItemGive::Owned() const {
    return JsonUtil::GetDouble(Value(curData), "amount", 0);
}

void UIItemGive::SetData(const Value& data) {
    curData = data.AsObject();
    if (BagItem* cell = ItemCell.Get()) cell->SetData(data);
    ItemWidgets::SetTyped(Amount, "1");
}

void UIItemGive::OnAddClicked() {
    double n = TypedNumber(Amount);
    // Steps up while the count is below the owned amount: with 5 owned, 4 becomes 5 and 5 stays.
    // Text that is no number counts as 0, so the first press gives 1.
    if (Owned() > n) ItemWidgets::SetTyped(Amount, Whole(n + 1));
}

void UIItemGive::OnMinusClicked() {
    double n = TypedNumber(Amount);
    // The button doesn't go below 1.
    if (n > 1) ItemWidgets::SetTyped(Amount, Whole(n - 1));
}

void UIItemGive::OnAllClicked() {
    ItemWidgets::SetTyped(Amount, ItemWidgets::Plain(Owned()));
}

void UIItemGive::OnClicked() {
    if (!curData) return;
    std::string amount = ItemWidgets::Typed(Amount);
    std::string id = ItemWidgets::Typed(ID);
    if (amount.empty() || id.empty()) return ItemWidgets::Notice("赠送数量和ID不能为空");
    // The two entries are compared as text, so "7" and "07" are reported as different.
    if (id != ItemWidgets::Typed(ID2)) return ItemWidgets::Notice("两次输入的ID不一致");
    // The owned amount is rounded down for the limit, so owning 3.7 allows at most 3.
    if (!ItemController::ParseCount(amount, static_cast<std::int64_t>(std::floor(Owned()))))
        return ItemWidgets::Notice("请输入正确的数量");
    auto uid = ItemController::ParseCount(id, INT64_MAX);
    if (!uid) return ItemWidgets::Notice("请输入正确的ID");
    // Compared as a number, after the parse above has succeeded.
    if (*uid == UserController::Id()) return ItemWidgets::Notice("不能赠送给自己");
    auto message = JsonObject::Create();
    message->Set("uid", id);
    message->Set("key", JsonUtil::GetString(Value(curData), "key").value_or(""));
    message->Set("amount", amount);
    ItemController::Instance().RequestItemGive(message);
}

void UIItemGive::Awake() {
    ItemWidgets::OnClick(*this, GiveButton, [this] { OnClicked(); });
    ItemWidgets::OnClick(*this, AddButton, [this] { OnAddClicked(); });
    ItemWidgets::OnClick(*this, MinusButton, [this] { OnMinusClicked(); });
    ItemWidgets::OnClick(*this, AllButton, [this] { OnAllClicked(); });
    ItemWidgets::OnClick(*this, CloseButton, [this] { ItemWidgets::HideWindow(*this); });
}

void UIItemGive::OnEnable() {
    dataId_ = ItemWidgets::SubscribeData(*this, [this](const Value& v) { SetData(v); });
    ItemWidgets::HideOnItemChanged(*this);
}

void UIItemGive::OnDisable() {
    ItemWidgets::UnsubscribeData(*this, dataId_);
    // Drops this component's store registrations, so an item change doesn't reach a window that is
    // already disabled.
    Store::Root().Unregister(this);
}

void UIItemGive::VisitFields(FieldVisitor& v) {
    v.Field("Amount", Amount);
    v.Field("ID", ID);
    v.Field("ID2", ID2);
    v.Field("ItemCell", ItemCell);
    v.Field("GiveButton", GiveButton);
    v.Field("AddButton", AddButton);
    v.Field("MinusButton", MinusButton);
    v.Field("AllButton", AllButton);
    v.Field("CloseButton", CloseButton);
}

// ---- To cash -------------------------------------------------------------------------------

double UIItemToCashWindow::Owned() const {
    return JsonUtil::GetDouble(Value(curData), "amount", 0);
}

void UIItemToCashWindow::SetData(const Value& data) {
    curData = data.AsObject();
    if (!curData) return;
    Value c(JsonUtil::GetJsonObject(Value(curData), "config"));
    // Written first because UpdateTotalPrice can return without setting a result, for instance
    // when less than the initial count of 1 is owned.
    ItemWidgets::SetText(Result, "0");
    ItemWidgets::ShowSprite(Icon, "ItemAtlas", "m_" + JsonUtil::GetString(c, "icon").value_or(""));
    ItemWidgets::SetTyped(InputNum, "1");
    // Reads the count back from the field, so it has to follow the line that sets it to 1.
    UpdateTotalPrice();
    ItemWidgets::SetText(MyAmount, "持有:" + ItemWidgets::Plain(Owned()));
    // SetData runs for each delivery of data, but the field needs one subscription; without the
    // flag, every further item would add another recalculation per edit.
    if (!editHooked_)
        if (InputField* field = InputNum.Get()) {
            editHooked_ = true;
            auto alive = AliveToken();
            field->onEndEdit.Subscribe([this, alive](const std::string&) {
                if (*alive) UpdateTotalPrice();
            });
        }
    // The rate label is optional, and its text is built only when the window has one.
    if (RateText.Get())
        ItemWidgets::SetText(
            RateText, "1:" + DataUtil::FormatNumber(static_cast<std::int64_t>(
                                 std::nearbyint(JsonUtil::GetDouble(c, "reexchangeRate", 0)))));
}

void UIItemToCashWindow::UpdateTotalPrice() {
    auto n = ItemController::ParseCount(ItemWidgets::Typed(InputNum), INT64_MAX);
    if (!n) {
        ItemWidgets::Toast("请输入正确的数量！");
        return;
    }
    // Too large a count is replaced in the field by the owned amount.
    if (Owned() < static_cast<double>(*n)) {
        ItemWidgets::Toast("兑换数量超过了您当前拥有的最大数量！");
        ItemWidgets::SetTyped(InputNum, ItemWidgets::Plain(Owned()));
        return;
    }
    std::int64_t rate = JsonUtil::GetLong(Value(curData), "config.reexchangeRate", 0);
    // Count times rate: 3 items at a rate of 200 show 600, in the number format of DataUtil.
    ItemWidgets::SetText(Result, DataUtil::FormatNumber(*n * rate));
}

void UIItemToCashWindow::OnAddClicked() {
    double n = TypedNumber(InputNum);
    if (n < Owned()) ItemWidgets::SetTyped(InputNum, Whole(n + 1));
    // Called directly, because the hook on the field is meant for the end of typing.
    UpdateTotalPrice();
}

void UIItemToCashWindow::OnMinusClicked() {
    double n = TypedNumber(InputNum);
    if (n > 1) ItemWidgets::SetTyped(InputNum, Whole(n - 1));
    // Runs at the lower limit as well, so text that is no number is reported on a press too.
    UpdateTotalPrice();
}

void UIItemToCashWindow::OnAllBtnClicked() {
    ItemWidgets::SetTyped(InputNum, ItemWidgets::Plain(Owned()));
    UpdateTotalPrice();
}

void UIItemToCashWindow::OnOKBtnClicked() {
    if (!curData) return;
    // Checks the text again instead of calling UpdateTotalPrice, which may correct the field but
    // returns no verdict that could stop the request.
    std::string typed = ItemWidgets::Typed(InputNum);
    if (typed.empty()) return ItemWidgets::Toast("请输入正确的数量！");
    auto n = ItemController::ParseCount(typed, INT64_MAX);
    if (!n) return ItemWidgets::Toast("请输入正确的数量！");
    if (static_cast<double>(*n) > Owned())
        return ItemWidgets::Toast("兑换数量超过了您可兑换的最大数量！");
    Log::Information(typed + ":" + JsonLite::SerializeObject(Value(curData)));
    auto message = JsonObject::Create();
    message->Set("id", JsonUtil::GetObject(Value(curData), "config.reexchangeIds"));
    // The count goes out as the typed text; the parsed number serves for the checks.
    message->Set("num", typed);
    ItemController::Instance().RequestItemExchange(message);
}

void UIItemToCashWindow::Awake() {
    ItemWidgets::OnClick(*this, OkButton, [this] { OnOKBtnClicked(); });
    ItemWidgets::OnClick(*this, AddButton, [this] { OnAddClicked(); });
    ItemWidgets::OnClick(*this, MinusButton, [this] { OnMinusClicked(); });
    ItemWidgets::OnClick(*this, AllButton, [this] { OnAllBtnClicked(); });
    ItemWidgets::OnClick(*this, CloseButton, [this] { ItemWidgets::HideWindow(*this); });
}

void UIItemToCashWindow::OnEnable() {
    dataId_ = ItemWidgets::SubscribeData(*this, [this](const Value& v) { SetData(v); });
    ItemWidgets::HideOnItemChanged(*this);
}

void UIItemToCashWindow::OnDisable() {
    ItemWidgets::UnsubscribeData(*this, dataId_);
    Store::Root().Unregister(this);
}

void UIItemToCashWindow::VisitFields(FieldVisitor& v) {
    v.Field("Result", Result);
    v.Field("MyAmount", MyAmount);
    v.Field("RateText", RateText);
    v.Field("Icon", Icon);
    v.Field("InputNum", InputNum);
    v.Field("OkButton", OkButton);
    v.Field("AddButton", AddButton);
    v.Field("MinusButton", MinusButton);
    v.Field("AllButton", AllButton);
    v.Field("CloseButton", CloseButton);
}

}  // namespace dova
