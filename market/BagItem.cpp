/*
 * Shows one item entry by joining its key with the item configuration, and opens the detail window
 * on a press. SetData must run before a press has any effect, since OnClick works on the entry and
 * configuration it stored.
 */
#include "market/BagItem.h"

#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "market/ItemController.h"
#include "market/ItemWidgets.h"
#include "ui/UIWindowController.h"

namespace dova {

void BagItem::SetData(const Value& data) {
    // Null for anything but an object. The reads below then fall back to an empty key, no
    // configuration, an empty name and amount 0.
    curData = data.AsObject();
    std::string key = JsonUtil::GetString(Value(curData), "key").value_or("");
    curConfig = ItemController::GetItemConfig(key);
    Value config(curConfig);
    if (Name.Get()) ItemWidgets::SetText(Name, JsonUtil::GetString(config, "name").value_or(""));
    if (Amount.Get()) {
        std::string amount = DataUtil::FormatNumber(JsonUtil::GetLong(Value(curData), "amount", 0));
        // "cash" keeps the bare formatted number even when a format such as "x{0}" is set.
        if (!AmountFormat.empty() && key != "cash")
            amount = ItemWidgets::Format(AmountFormat, amount);
        ItemWidgets::SetText(Amount, std::move(amount));
    }
    spriteName_ = ItemWidgets::ShowSprite(
        Icon, ItemAtlas, IconPrefix + JsonUtil::GetString(config, "icon").value_or(""));
}

void BagItem::OnClick() {
    // A cell that was never filled, or was filled with a non-object, ignores the press.
    if (!curData) return;
    if (!curData->Contains("config")) curData->Set("config", Value(curConfig));
    UIWindowController::CreateWindow("ItemDetailWindow", UIWindowState::Show, Value(curData));
}

void BagItem::Awake() {
    ItemWidgets::OnClick(*this, {}, [this] { OnClick(); });
}

void BagItem::VisitFields(FieldVisitor& v) {
    v.Field("Name", Name);
    v.Field("Amount", Amount);
    v.Field("Icon", Icon);
    v.Field("IconPrefix", IconPrefix);
    v.Field("AmountFormat", AmountFormat);
    v.Field("ItemAtlas", ItemAtlas);
}

}  // namespace dova
