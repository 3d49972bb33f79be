/*
 * Collects the recipient of physical goods and shows the total price. Its data comes from the
 * detail window: "id" and "num" at the top and the goods record under "exchangeData". SetData
 * fills the texts and asks for the player's last delivery details, which arrive later through
 * OnAuditInfo and are handed to form_. OnClicked checks the three entries and opens the
 * confirmation window with them; no exchange is sent from here. Layout is switched off while
 * SetData changes the widgets, and ResetLayout has to follow to switch it on again.
 */
#include "market/UIExchangeGoodsWindow.h"

#include "core/JsonUtil.h"
#include "core/Loom.h"
#include "core/Store.h"
#include "engine/scene/Node.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "market/ItemController.h"
#include "market/ItemWidgets.h"
#include "market/MarketWidgets.h"
#include "ui/UIWindowController.h"

namespace dova {
namespace {

// The count as sent by the detail window: text or number, whole and positive, else 0.
std::int64_t ReadCount(const Value& value) {
    if (value.IsNumber()) {
        const double n = value.NumberAsDouble();
        // The upper bound is tested before the cast, because converting a double that does not fit
        // is undefined. NaN fails the comparison and gives 0; a fraction is cut off, so 2.9
        // becomes 2.
        return n >= 1 && n < 1e12 ? static_cast<std::int64_t>(n) : 0;
    }
    if (!value.IsString()) return 0;
    const std::string& text = value.AsString();
    // At most 12 digits keep std::stoll within range. A sign is no digit, so "-5" gives 0.
    if (text.empty() || text.size() > 12) return 0;
    for (char c : text)
        if (c < '0' || c > '9') return 0;
    return std::stoll(text);
}

}  // namespace

void UIExchangeGoodsWindow::Awake() {
    ItemWidgets::OnClick(*this, OkButton, [this] { OnClicked(); });
    ItemWidgets::OnClick(*this, CloseButton, [this] { ItemWidgets::HideWindow(*this); });
    form_.Watch(AliveToken());
}

void UIExchangeGoodsWindow::OnEnable() {
    dataId_ = ItemWidgets::SubscribeData(*this, [this](const Value& v) { SetData(v); });
    ItemWidgets::HideOnItemChanged(*this);
}

void UIExchangeGoodsWindow::OnDisable() {
    ItemWidgets::UnsubscribeData(*this, dataId_);
    dataId_ = 0;
    Store::Root().Unregister(this);
    // A pending layout task is cancelled so that it does not run for a disabled window;
    // layoutTask_ is 0 when none is waiting.
    if (layoutTask_) Loom::Instance().CancelInvoke(layoutTask_);
    layoutTask_ = 0;
}

std::int64_t UIExchangeGoodsWindow::Count() const {
    return curData ? ReadCount(curData->Get("num")) : 0;
}

// Both ways out, with and without a recipe, must end in ResetLayout, or Layout would stay switched
// off.
void UIExchangeGoodsWindow::SetData(const Value& data) {
    curData = data.AsObject();
    RequestAuditInfo();
    const std::int64_t n = Count();
    ItemWidgets::SetText(ExchangeAmount, ItemWidgets::Format("兑换数量：{0}", std::to_string(n)));
    Value goods = curData ? curData->Get("exchangeData") : Value();
    MarketWidgets::ShowShopSprite(ExchangeIcon, JsonUtil::GetString(goods, "icon").value_or(""));
    ItemWidgets::SetText(Title, JsonUtil::GetString(goods, "title").value_or(""));
    if (LayoutGroup* layout = Layout.Get()) layout->SetEnabled(false);
    auto recipe = ItemController::GetExchangeConfig(JsonUtil::GetString(goods, "mallId").value_or(""));
    auto costs = recipe && !recipe->Empty() ? recipe->At(0).AsArray() : nullptr;
    // The second cost is shown and hidden through the parent of its icon, so whatever else sits
    // under that node goes with it.
    Node* second = Cost2Icon.Get() ? Cost2Icon.Get()->GetNode().Parent() : nullptr;
    if (!costs || costs->Empty()) {
        // Goods without a recipe show no price.
        ItemWidgets::SetText(Cost1TotalAmount, "");
        if (Text* t = Cost2TotalAmount.Get()) t->GetNode().SetActive(false);
        if (second) second->SetActive(false);
        ResetLayout();
        return;
    }
    // The price of one unit times the count: 30 each for a count of 4 gives "120".
    auto total = [n](const Value& cost) {
        return std::to_string(JsonUtil::GetLong(cost, "amount", 0) * n);
    };
    const Value first = costs->At(0);
    ItemWidgets::ShowSprite(Cost1Icon, "ItemAtlas",
                            "s_" + ItemController::GetItemIcon(JsonUtil::GetString(first, "key").value_or("")));
    const bool two = costs->Count() > 1;
    // The plus sign belongs to the first text, so 120 and a second cost of 8 read "120 + "
    // followed by "8".
    ItemWidgets::SetText(Cost1TotalAmount, total(first) + (two ? " + " : ""));
    if (Text* t = Cost2TotalAmount.Get()) t->GetNode().SetActive(two);
    if (second) second->SetActive(two);
    if (two) {
        const Value next = costs->At(1);
        ItemWidgets::ShowSprite(Cost2Icon, "ItemAtlas",
                                "s_" + ItemController::GetItemIcon(JsonUtil::GetString(next, "key").value_or("")));
        ItemWidgets::SetText(Cost2TotalAmount, total(next));
    }
    ResetLayout();
}

// The reply can come after the window is destroyed, so the flag is captured and tested before any
// member is used.
void UIExchangeGoodsWindow::RequestAuditInfo() {
    auto alive = AliveToken();
    ItemController::Instance().RequestLastAuditInfo([this, alive](const JsonObjectPtr& reply) {
        if (*alive) OnAuditInfo(reply);
    });
}

void UIExchangeGoodsWindow::OnAuditInfo(const JsonObjectPtr& reply) { form_.Prefill(reply); }

// Switches Layout on again in a task queued for the main thread, not within the current call. An
// earlier task is cancelled first, so two quick SetData calls leave a single one waiting.
void UIExchangeGoodsWindow::ResetLayout() {
    if (layoutTask_) Loom::Instance().CancelInvoke(layoutTask_);
    auto alive = AliveToken();
    layoutTask_ = Loom::Instance().InvokeOnMainThread([this, alive] {
        if (!*alive) return;
        // Cleared as the task runs, so that a later OnDisable or ResetLayout does not cancel an id
        // that is already used up.
        layoutTask_ = 0;
        if (LayoutGroup* layout = Layout.Get()) layout->SetEnabled(true);
    });
}

// The entries are checked in the order name, phone, address, and only the first empty one is
// reported. Trimming serves the check alone: an entry of spaces is refused, but an accepted one is
// passed on exactly as typed.
void UIExchangeGoodsWindow::OnClicked() {
    if (!curData) return;
    const std::string name = ItemWidgets::Typed(Name);
    const std::string phone = ItemWidgets::Typed(Phone);
    const std::string address = ItemWidgets::Typed(Address);
    if (ItemWidgets::Trim(name).empty()) return ItemWidgets::Toast("收件人姓名不能为空！");
    if (ItemWidgets::Trim(phone).empty()) return ItemWidgets::Toast("手机号不能为空！");
    if (ItemWidgets::Trim(address).empty()) return ItemWidgets::Toast("收件人地址不能为空！");
    auto data = JsonObject::Create();
    data->Set("id", curData->Get("id"));
    // The parsed count goes on, not the text received, so "007" from the detail window is sent as
    // the number 7.
    data->Set("num", Count());
    data->Set("name", name);
    data->Set("phone", phone);
    data->Set("applyDesc", address);
    UIWindowController::CreateWindow("ExchangeConfirmAddressWindow", UIWindowState::Show, Value(data));
}

void UIExchangeGoodsWindow::VisitFields(FieldVisitor& v) {
    v.Field("Title", Title);
    v.Field("ExchangeIcon", ExchangeIcon);
    v.Field("ExchangeAmount", ExchangeAmount);
    v.Field("Cost1Icon", Cost1Icon);
    v.Field("Cost1TotalAmount", Cost1TotalAmount);
    v.Field("Cost2Icon", Cost2Icon);
    v.Field("Cost2TotalAmount", Cost2TotalAmount);
    v.Field("Layout", Layout);
    v.Field("Name", Name);
    v.Field("Phone", Phone);
    v.Field("Address", Address);
    v.Field("OkButton", OkButton);
    v.Field("CloseButton", CloseButton);
}

}  // namespace dova
