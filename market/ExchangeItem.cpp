/*
 * Draws one exchange shop goods record and keeps its stock and unlock countdown current.
 * UpdateData joins the record with its recipe, found by "mallId", and restarts the lock coroutine.
 * While enabled, the cell also listens for item changes; a matching one updates both the record
 * and the display. Server requests are not sent from here: a press only opens the detail window
 * with the record.
 */
#include "market/ExchangeItem.h"

#include <cmath>
#include <cstdio>

#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "market/ItemController.h"
#include "market/ItemWidgets.h"
#include "market/MarketWidgets.h"
#include "ui/GameHelper.h"
#include "ui/UIWindowController.h"

namespace dova {
namespace {

// Cost icons use the item's configured icon name with "s_" in front; an item without configuration
// gives just "s_".
void CostIcon(const ComponentRef<UIImage>& image, const Value& cost) {
    std::string key = JsonUtil::GetString(cost, "key").value_or("");
    ItemWidgets::ShowSprite(image, "ItemAtlas", "s_" + ItemController::GetItemIcon(key));
}

std::string CostAmount(const Value& cost) {
    return DataUtil::FormatNumber(JsonUtil::GetLong(cost, "amount", 0));
}

}  // namespace

void ExchangeItem::Awake() {
    ItemWidgets::OnClick(*this, {}, [this] { OnItemClicked(); });
}

// Paired with OnDisable: the callback captures `this`, so the registration must not outlast the
// enabled cell.
void ExchangeItem::OnEnable() {
    Store::Root().Register(this, ItemController::ITEM_CHANGED,
                           [this](Store*, ObserverCallbackEventArgs& e) { OnUpdateStock(e.Context); });
}

void ExchangeItem::OnDisable() {
    Store::Root().Unregister(this);
}

void ExchangeItem::UpdateData() {
    const Value& goods = itemData;
    ItemWidgets::SetText(Name, DataUtil::SetOmissionString(
                                   JsonUtil::GetString(goods, "title").value_or(""), 18));
    std::string mallId = JsonUtil::GetString(goods, "mallId").value_or("");
    auto recipe = ItemController::GetExchangeConfig(mallId);
    // A recipe is an array whose elements are themselves arrays of costs; the cell shows the first
    // of them. A missing or empty recipe gives n = 0.
    auto costs = recipe && !recipe->Empty() ? recipe->At(0).AsArray() : nullptr;
    std::size_t n = costs ? costs->Count() : 0;
    // Any non-empty "discount" string selects the discount layout. That layout shows the recipe's
    // first cost as the current price and the "fullPrice" text beside it.
    bool discounted = !JsonUtil::GetString(goods, "discount").value_or("").empty();
    MarketWidgets::SetActive(DiscountCostGo, discounted);
    MarketWidgets::SetActive(DiscountMark, discounted);
    MarketWidgets::SetActive(NormalCostGo, !discounted);
    if (discounted) {
        if (n > 0) {
            CostIcon(DiscountCostIcon1, costs->At(0));
            ItemWidgets::SetText(DiscountCostAmount1, CostAmount(costs->At(0)));
        }
        ItemWidgets::SetText(DiscountCostAmount2,
                             JsonUtil::GetString(goods, "fullPrice").value_or(""));
    } else {
        MarketWidgets::SetActive(OneCostObj, n == 1);
        MarketWidgets::SetActive(TwoCostObj, n == 2);
        if (n == 1) {
            CostIcon(OneCostIcon, costs->At(0));
            ItemWidgets::SetText(OneCostAmount, CostAmount(costs->At(0)));
        } else if (n >= 2) {
            CostIcon(NormalCostIcon1, costs->At(0));
            ItemWidgets::SetText(NormalCostAmount1, CostAmount(costs->At(0)));
            CostIcon(NormalCostIcon2, costs->At(1));
            ItemWidgets::SetText(NormalCostAmount2, CostAmount(costs->At(1)));
        }
    }
    bool pictured = MarketWidgets::ShowShopSprite(Icon, JsonUtil::GetString(goods, "icon").value_or(""));
    // Without a shop sprite the image node is hidden.
    if (UIImage* icon = Icon.Get()) icon->GetNode().SetActive(pictured);
    std::string mark = JsonUtil::GetString(goods, "mark").value_or("");
    MarketWidgets::SetActive(Mark, !mark.empty());
    ItemWidgets::SetText(MarkText, mark);
    double stock = JsonUtil::GetDouble(goods, "stock", 0);
    MarketWidgets::SetActive(Mask, stock <= 0);
    // "entity" goods show how many were exchanged instead of the stock; the sold-out cover above
    // still follows their stock.
    if (JsonUtil::GetString(goods, "shopTap").value_or("") == "entity") {
        ItemWidgets::SetText(Stock, ItemWidgets::Format("已兑换:<color=#955a3a>{0}</color>",
                                                        std::to_string(JsonUtil::GetLong(goods, "exchangedCount", 0))));
    } else {
        UpdateStock(stock);
    }
    // The cell may have held other goods before; their countdown must end before the new one
    // starts, or both would write to the same text.
    StopAllTasks();
    StartTask(UpdateLockCD(LockText.Get()));
}

void ExchangeItem::OnUpdateStock(const Value& context) {
    auto changed = context.AsObject();
    // ItemController also raises this event without a context, after a gift or an application;
    // such an event carries no stock and is ignored.
    if (!changed) return;
    std::string mallId = JsonUtil::GetString(context, "mallId").value_or("");
    // The event reaches all enabled cells, so each one picks out its own goods. The empty check
    // keeps an event without an id from matching a record without one.
    if (mallId.empty() || mallId != JsonUtil::GetString(itemData, "mallId").value_or("")) return;
    double stock = JsonUtil::GetDouble(context, "stock", 0);
    // Written back so that a later UpdateData from this record shows the new stock.
    if (auto goods = itemData.AsObject()) goods->Set("stock", stock);
    UpdateStock(stock);
}

void ExchangeItem::UpdateStock(double stock) {
    MarketWidgets::SetActive(Mask, stock <= 0);
    // Zero and negative stock both read "0", matching the cover.
    std::string shown = stock <= 0 ? "0" : ItemWidgets::Plain(stock);
    ItemWidgets::SetText(Stock, ItemWidgets::Format("库存:<color=#955a3a>{0}</color>", shown));
}

// 90000 s is 1.04 days and gives 1 day, looked at again in an hour. 5025 s gives "01:23:45",
// renewed every second. Exactly 86400 s is not more than a day and gives "24:00:00". Zero or less
// gives an empty text and no wait.
std::pair<std::string, double> ExchangeItem::FormatLock(double remaining) {
    if (remaining <= 0) return {"", 0};
    double days = remaining / 86400.0;
    if (days > 1) return {std::to_string(static_cast<long long>(days)) + "天", 3600};
    long long s = static_cast<long long>(remaining);
    // Large enough because the day branch has already taken everything above 86400 s, so the hours
    // have at most two digits.
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return {text, 1};
}

Task ExchangeItem::UpdateLockCD(Text* text) {
    // Read once, when the task starts; a changed "validTime" shows only after UpdateData starts a
    // new task.
    double valid = JsonUtil::GetDouble(itemData, "validTime", 0);
    auto remainingNow = [valid] {
        // No "validTime", or one that cannot be converted, counts as already unlocked.
        if (valid <= 0) return 0.0;
        try {
            auto unlock = DataUtil::ParseDateTime(valid);
            return std::chrono::duration<double>(unlock - DataUtil::ServerTime()).count();
        } catch (const std::exception&) {
            return 0.0;
        }
    };
    double remaining = remainingNow();
    MarketWidgets::SetActive(LockMark, remaining > 0);
    while (true) {
        // Measured afresh from the server time on each pass, so inexact waits do not add up.
        remaining = remainingNow();
        auto [shown, next] = FormatLock(remaining);
        if (remaining <= 0) {
            // The lock mark goes away here without a refill of the cell, and the task ends.
            MarketWidgets::SetActive(LockMark, false);
            if (text) text->SetText("");
            co_return;
        }
        if (text) text->SetText(shown);
        co_await WaitForSeconds(static_cast<float>(next));
    }
}

void ExchangeItem::OnItemClicked() {
    UIWindowController::CreateWindow("ExchangeDetailWindow", UIWindowState::Show, itemData);
}

void ExchangeItem::VisitFields(FieldVisitor& v) {
    v.Field("Icon", Icon);
    v.Field("Name", Name);
    v.Field("Stock", Stock);
    v.Field("Mask", Mask);
    v.Field("DiscountCostGo", DiscountCostGo);
    v.Field("DiscountCostIcon1", DiscountCostIcon1);
    v.Field("DiscountCostAmount1", DiscountCostAmount1);
    v.Field("DiscountCostAmount2", DiscountCostAmount2);
    v.Field("DiscountMark", DiscountMark);
    v.Field("NormalCostGo", NormalCostGo);
    v.Field("OneCostObj", OneCostObj);
    v.Field("OneCostIcon", OneCostIcon);
    v.Field("OneCostAmount", OneCostAmount);
    v.Field("TwoCostObj", TwoCostObj);
    v.Field("NormalCostIcon1", NormalCostIcon1);
    v.Field("NormalCostAmount1", NormalCostAmount1);
    v.Field("NormalCostIcon2", NormalCostIcon2);
    v.Field("NormalCostAmount2", NormalCostAmount2);
    v.Field("Mark", Mark);
    v.Field("MarkText", MarkText);
    v.Field("LockMark", LockMark);
    v.Field("LockText", LockText);
}

}  // namespace dova
