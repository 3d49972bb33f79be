/*
 * Drives the exchange of one goods record, from choosing a count to confirming it. The data
 * subscription calls SetData, which stores the record in curData, fills the widgets and works out
 * maxInputNum, the largest count allowed. The plus, minus and all buttons only rewrite the text of
 * ExchangeAmount, which is the sole place the chosen count is kept; Count parses it anew for plus,
 * minus and OK. OnOKClicked checks that count against maxInputNum and then picks one of three ways
 * on by the goods' "shopTap" and "skipUrl".
 */
#include "market/UIExchangeDetailWindow.h"

#include <algorithm>
#include <cmath>

#include "core/ButtonData.h"
#include "core/JsonUtil.h"
#include "core/MessageBox.h"
#include "core/Store.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "json/JsonLite.h"
#include "market/ItemController.h"
#include "market/ItemWidgets.h"
#include "market/MarketWidgets.h"
#include "ui/MessageBoxController.h"
#include "ui/UIWindowController.h"

namespace dova {

void UIExchangeDetailWindow::Awake() {
    ItemWidgets::OnClick(*this, CloseButton, [this] { ItemWidgets::HideWindow(*this); });
    ItemWidgets::OnClick(*this, MinusButton, [this] { OnMinusClicked(); });
    ItemWidgets::OnClick(*this, AddButton, [this] { OnAddClicked(); });
    ItemWidgets::OnClick(*this, AllButton, [this] { OnAllBtnClicked(); });
    ItemWidgets::OnClick(*this, OkButton, [this] { OnOKClicked(); });
    ItemWidgets::OnClick(*this, ImageButton, [this] { OnShowImageClicked(); });
    ItemWidgets::OnClick(*this, ExchangedListButton, [this] { OnGoodsExchangedListClicked(); });
}

void UIExchangeDetailWindow::OnEnable() {
    dataId_ = ItemWidgets::SubscribeData(*this, [this](const Value& v) { SetData(v); });
    ItemWidgets::HideOnItemChanged(*this);
}

void UIExchangeDetailWindow::OnDisable() {
    ItemWidgets::UnsubscribeData(*this, dataId_);
    dataId_ = 0;
    Store::Root().Unregister(this);
}

// Divides what the player holds by the unit price, both as whole numbers: 25.7 held at a price of
// 10 gives floor(25.7) = 25 and 25 / 10 = 2. A null cost returns before any widget is touched, so
// the caller has to hide them. INT_MAX means "no limit", which lets the caller combine costs with
// a plain minimum.
int UIExchangeDetailWindow::InitCost(const Value& cost, const ComponentRef<UIImage>& icon,
                                     const ComponentRef<Text>& price,
                                     const ComponentRef<UIImage>& ownedIcon,
                                     const ComponentRef<Text>& owned) {
    if (cost.IsNull()) return INT_MAX;
    std::string key = JsonUtil::GetString(cost, "key").value_or("");
    std::string sprite = "s_" + ItemController::GetItemIcon(key);
    ItemWidgets::ShowSprite(icon, "ItemAtlas", sprite);
    ItemWidgets::ShowSprite(ownedIcon, "ItemAtlas", sprite);
    int amount = JsonUtil::GetInt(cost, "amount", 0);
    ItemWidgets::SetText(price, std::to_string(amount));
    double held = ItemController::GetItemAmount(key);
    ItemWidgets::SetText(owned, ItemWidgets::Plain(held));
    // A cost of nothing never limits the count.
    if (amount <= 0) return INT_MAX;
    // A negative balance counts as nothing affordable, not as a negative count.
    return std::max(0, static_cast<int>(std::floor(held)) / amount);
}

// Can run again with another record while the window lives, so state that depends on the record,
// such as the mark, the panels, the limit and the typed count, is set on both outcomes and not
// only when it applies.
void UIExchangeDetailWindow::SetData(const Value& goods) {
    curData = goods;
    ItemWidgets::SetText(Name, JsonUtil::GetString(goods, "title").value_or(""));
    ItemWidgets::SetText(Desc, JsonUtil::GetString(goods, "content").value_or(""));
    MarketWidgets::ShowShopSprite(Icon, JsonUtil::GetString(goods, "icon").value_or(""));
    const std::string mark = JsonUtil::GetString(goods, "mark").value_or("");
    MarketWidgets::SetActive(Mark, !mark.empty());
    if (!mark.empty()) ItemWidgets::SetText(MarkText, mark);
    const bool entity = JsonUtil::GetString(goods, "shopTap").value_or("") == "entity";
    MarketWidgets::SetActive(GoodsInfo, entity);
    // The switch in the Store is asked for "entity" goods only; other goods count as open whatever
    // it says.
    const bool open = !entity || Store::Root().GetBool("resource.enables.entityExchangeOpen");
    MarketWidgets::SetActive(ExchangeOpenObj, open);
    MarketWidgets::SetActive(ExchangeCloseObj, !open);
    if (entity) {
        // The count may come as text or as a number. Text is shown as it is, a missing value as
        // "0", and anything else in its JSON form, so the number 12 reads "12".
        Value count = goods.IsObject() ? goods.AsObject()->Get("lastestExchangedCount") : Value();
        ItemWidgets::SetText(GoodsExchangedAmount,
                             ItemWidgets::Format("近30天兑换：<color=#955a3a>{0}</color>",
                                                 count.IsString() ? count.AsString()
                                                 : count.IsNull() ? std::string("0")
                                                                  : JsonLite::SerializeObject(count)));
    }
    // The first element of the recipe is the list of costs. A recipe with fewer than two elements,
    // or one whose first element is no array, is treated like a missing one.
    auto recipe = ItemController::GetExchangeConfig(JsonUtil::GetString(goods, "mallId").value_or(""));
    auto costs = recipe && recipe->Count() >= 2 ? recipe->At(0).AsArray() : nullptr;
    if (!costs || costs->Empty()) {
        // Goods without a usable recipe cannot be exchanged here.
        Log::Warning("exchange goods without a recipe");
        // The limit has to be reset here, or the one worked out for an earlier record would still
        // apply.
        maxInputNum = 0;
        MarketWidgets::SetActive(EnoughGo, false);
        MarketWidgets::SetActive(NotEnoughGo, true);
        ItemWidgets::SetTyped(ExchangeAmount, "0");
        return;
    }
    // A missing second cost is passed as null and yields INT_MAX, so the minimum below is decided
    // by the first cost alone. With two costs that allow 2 and 5 units, the scarcer one wins and
    // affordable is 2.
    int a1 = InitCost(costs->At(0), Cost1Icon, Cost1Amount, MyCost1Icon, MyCost1Amount);
    int a2 = InitCost(costs->Count() > 1 ? costs->At(1) : Value(), Cost2Icon, Cost2Amount,
                      MyCost2Icon, MyCost2Amount);
    bool two = costs->Count() > 1;
    if (UIImage* i = Cost2Icon.Get()) i->GetNode().SetActive(two);
    if (Text* t = Cost2Amount.Get()) t->GetNode().SetActive(two);
    if (UIImage* i = MyCost2Icon.Get()) i->GetNode().SetActive(two);
    if (Text* t = MyCost2Amount.Get()) t->GetNode().SetActive(two);
    MarketWidgets::SetActive(CostAdd, two);
    int affordable = std::min(a1, a2);
    ItemWidgets::SetText(NotEnoughText, affordable <= 0
        ? "您的道具数量不足以兑换此商品，请继续加油，参与更多的游戏获兑换所需道具!" : "");
    // Physical goods are not limited by stock; for other goods a missing "stock" counts as 0. If
    // the player can afford 7 and the stock is 3, maxInputNum becomes 3.
    int limit = entity ? INT_MAX : JsonUtil::GetInt(goods, "stock", 0);
    maxInputNum = std::min(affordable, limit);
    // The two panels and the starting count go by what the player can afford, not by maxInputNum.
    // The stock takes effect in the buttons and in the check on OK.
    MarketWidgets::SetActive(EnoughGo, affordable > 0);
    MarketWidgets::SetActive(NotEnoughGo, affordable <= 0);
    ItemWidgets::SetTyped(ExchangeAmount, affordable > 0 ? "1" : "0");
}

// Returns the typed count, or -1 for text that is empty, longer than 12 characters or holds
// anything but the digits 0 to 9, so a sign, a space or a decimal point is refused. Leading zeros
// are accepted: "007" gives 7.
long long UIExchangeDetailWindow::Count() const {
    std::string text = ItemWidgets::Typed(ExchangeAmount);
    // Twelve digits always fit a long long, so std::stoll below cannot throw for being out of
    // range.
    if (text.empty() || text.size() > 12) return -1;
    for (char c : text)
        if (c < '0' || c > '9') return -1;
    return std::stoll(text);
}

void UIExchangeDetailWindow::OnAllBtnClicked() {
    ItemWidgets::SetTyped(ExchangeAmount, std::to_string(maxInputNum));
}

void UIExchangeDetailWindow::OnAddClicked() {
    long long n = Count();
    // Text that is no count gives -1 and is left as typed. With a limit of 3, a click turns 2 into
    // 3 and the next one changes nothing.
    if (n >= 0 && n < maxInputNum) ItemWidgets::SetTyped(ExchangeAmount, std::to_string(n + 1));
}

void UIExchangeDetailWindow::OnMinusClicked() {
    long long n = Count();
    // Stops at 1, and the same test leaves text that is no count alone.
    if (n > 1) ItemWidgets::SetTyped(ExchangeAmount, std::to_string(n - 1));
}

// The checks run before the goods are told apart, so they hold for all three ways on. Nothing is
// exchanged directly from here: the first two ways open another window, and the last one sends the
// request only after the player confirms.
void UIExchangeDetailWindow::OnOKClicked() {
    std::string text = ItemWidgets::Typed(ExchangeAmount);
    if (text.empty()) return ItemWidgets::Toast("请输入正确的数量！");
    long long n = Count();
    // A text that is no count is refused like an empty one.
    if (n < 0) return ItemWidgets::Toast("请输入正确的数量！");
    if (n > maxInputNum) return ItemWidgets::Toast("兑换数量超过了您可兑换的最大数量！");
    Log::Information(text + ":" + JsonLite::SerializeObject(curData));
    std::string tab = JsonUtil::GetString(curData, "shopTap").value_or("");
    // Taken as a raw Value, so the id is sent on with the JSON type it came with.
    Value mallId = curData.IsObject() ? curData.AsObject()->Get("mallId") : Value();
    if (tab == "entity") {
        auto data = JsonObject::Create();
        data->Set("id", mallId);
        // The count travels as the typed text, not as the parsed number; the recipient window
        // parses it again.
        data->Set("num", text);
        // The recipient window takes the title, the icon and the recipe id from this nested
        // record.
        data->Set("exchangeData", curData);
        UIWindowController::CreateWindow("ExchangeGoodsWindow", UIWindowState::Show, Value(data));
        return;
    }
    std::string skip = JsonUtil::GetString(curData, "skipUrl").value_or("");
    // Card goods without a "skipUrl" fall through to the confirmation box below.
    if (tab == "card" && !skip.empty()) {
        // A server-given window name opens only when it is a plain, non-payment window.
        if (!ItemController::IsOpenableItemWindow(skip)) {
            // A refused name ends the click; it does not fall back to the confirmation box.
            Log::Warning("exchange window refused: " + skip);
            return;
        }
        auto data = JsonObject::Create();
        data->Set("id", mallId);
        data->Set("num", text);
        // Tells the opened window that this is an exchange and not an item the player already
        // owns.
        data->Set("fromExchange", true);
        UIWindowController::CreateWindow(skip, UIWindowState::Show, Value(data));
        return;
    }
    auto message = JsonObject::Create();
    message->Set("id", mallId);
    message->Set("num", text);
    // The confirm callback captures the message and not this window, so it still works if the
    // window is gone by the time the player answers.
    MessageBoxController::Show(MessageBox::Create(
        ItemWidgets::Format("确认兑换【{0}】×{1}", JsonUtil::GetString(curData, "title").value_or(""), text),
        {ButtonData::Create("取消", -1, {}),
         ButtonData::Create("确定", [message] { ItemController::Instance().RequestItemExchange(message); })}));
}

// The whole record is handed over; the picture window reads "largeIcons" from it.
void UIExchangeDetailWindow::OnShowImageClicked() {
    UIWindowController::CreateWindow("ExchangeGoodsImageWindow", UIWindowState::Show, curData);
}

void UIExchangeDetailWindow::OnGoodsExchangedListClicked() {
    UIWindowController::CreateWindow("GoodsExchangedList", UIWindowState::Show, curData);
}

void UIExchangeDetailWindow::VisitFields(FieldVisitor& v) {
    v.Field("Name", Name);
    v.Field("Desc", Desc);
    v.Field("Icon", Icon);
    v.Field("Cost1Icon", Cost1Icon);
    v.Field("Cost1Amount", Cost1Amount);
    v.Field("Cost2Icon", Cost2Icon);
    v.Field("Cost2Amount", Cost2Amount);
    v.Field("MyCost1Icon", MyCost1Icon);
    v.Field("MyCost1Amount", MyCost1Amount);
    v.Field("MyCost2Icon", MyCost2Icon);
    v.Field("MyCost2Amount", MyCost2Amount);
    v.Field("CostAdd", CostAdd);
    v.Field("ExchangeAmount", ExchangeAmount);
    v.Field("EnoughGo", EnoughGo);
    v.Field("NotEnoughGo", NotEnoughGo);
    v.Field("NotEnoughText", NotEnoughText);
    v.Field("MinusButton", MinusButton);
    v.Field("AddButton", AddButton);
    v.Field("AllButton", AllButton);
    v.Field("OkButton", OkButton);
    v.Field("CloseButton", CloseButton);
    v.Field("GoodsInfo", GoodsInfo);
    v.Field("GoodsExchangedAmount", GoodsExchangedAmount);
    v.Field("ExchangeOpenObj", ExchangeOpenObj);
    v.Field("ExchangeCloseObj", ExchangeCloseObj);
    v.Field("Mark", Mark);
    v.Field("MarkText", MarkText);
    v.Field("ImageButton", ImageButton);
    v.Field("ExchangedListButton", ExchangedListButton);
}

}  // namespace dova
