/*
 * Paints one shop slot from its JSON record and turns a press of the buy button into one of two
 * purchase paths. The slot is read through nested paths such as "costs[0].item.name", so the first
 * cost alone sets both the price shown and the path taken. The "type" from extraData travels with
 * either path, and is empty when there is no extraData.
 */
#include "market/ShopItem.h"

#include "core/ButtonData.h"
#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "core/MessageBox.h"
#include "core/Store.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "market/ItemWidgets.h"
#include "market/MarketController.h"
#include "market/MarketWidgets.h"
#include "ui/MessageBoxController.h"
#include "ui/UIWindowController.h"

namespace dova {

void ShopItem::UpdateData() {
    const Value& slot = itemData;
    MarketWidgets::ShowShopSprite(Icon, JsonUtil::GetString(slot, "icon").value_or(""));
    ItemWidgets::SetText(Name, JsonUtil::GetString(slot, "gain.item.name").value_or(""));
    ItemWidgets::SetText(Cost, JsonUtil::GetString(slot, "costs[0].item.name").value_or(""));
    std::string bonus = JsonUtil::GetString(slot, "gain.item.additionItem").value_or("");
    if (Text* tip = TopTip.Get()) {
        // The parent is toggled rather than the text, so the whole banner disappears when there is
        // no bonus.
        if (Node* banner = tip->GetNode().Parent()) banner->SetActive(!bonus.empty());
        tip->SetText(bonus);
    }
    std::string corner = JsonUtil::GetString(slot, "cornerMark").value_or("");
    if (UIImage* c = Corner.Get()) {
        // An empty mark skips the sprite lookup. Without a sprite, "hot" is captioned 热卖, "new"
        // 新品, and any other mark with its own raw text.
        bool shown = !corner.empty() && MarketWidgets::ShowShopSprite(Corner, corner);
        // Without a shop picture for it, the badge shows its name as a caption.
        if (!corner.empty() && !shown)
            if (auto* caption = c->GetNode().GetComponentInChildren<Text>(true))
                caption->SetText(corner == "hot" ? "热卖" : corner == "new" ? "新品" : corner);
        c->GetNode().SetActive(!corner.empty());
    }
}

void ShopItem::BuyButtonClicked() {
    const Value& slot = itemData;
    std::string kind = JsonUtil::GetString(slot, "costs[0].type").value_or("");
    std::string type = extraData ? JsonUtil::GetString(Value(extraData), "type").value_or("") : "";
    if (kind == "pay") {
        auto data = JsonObject::Create();
        data->Set("type", type);
        // The payment window receives the entire slot record, unlike the item path below, which
        // sends a few ids.
        data->Set("slot", slot);
        UIWindowController::CreateWindow("PaymentWindow", UIWindowState::Show, Value(data));
        return;
    }
    if (kind != "items") return;
    // The question quotes the labels as drawn on the cell, so it names the price and goods the
    // player is looking at.
    std::string cost = Cost.Get() ? Cost.Get()->GetText() : "";
    std::string name = Name.Get() ? Name.Get()->GetText() : "";
    auto message = JsonObject::Create();
    // The identity is generated once per press and stored in the message, so it is fixed before
    // the player answers.
    message->Set("identity", DataUtil::GenerateIdentity());
    message->Set("slotId", JsonUtil::GetInt(slot, "id", 0));
    message->Set("costId", JsonUtil::GetInt(slot, "costs[0].ways[0].id", 0));
    message->Set("amount", JsonUtil::GetInt(slot, "amount", 0));
    message->Set("type", type);
    // The confirm button holds the finished message, not the cell, so a refill while the question
    // is open cannot change what is bought. Cancel has an empty callback.
    MessageBoxController::Show(MessageBox::Create(
        ItemWidgets::Format("确定花费{0}兑换{1}吗？", cost, name),
        {ButtonData::Create("取消", -1, {}),
         ButtonData::Create("确定", [message] { Store::Root().Do(MarketController::BUY, Value(message)); })}));
}

void ShopItem::Awake() {
    ItemWidgets::OnClick(*this, BuyButton, [this] { BuyButtonClicked(); });
}

void ShopItem::VisitFields(FieldVisitor& v) {
    v.Field("Name", Name);
    v.Field("Cost", Cost);
    v.Field("Icon", Icon);
    v.Field("TopTip", TopTip);
    v.Field("Corner", Corner);
    v.Field("BuyButton", BuyButton);
}

}  // namespace dova
