/*
 * Lists exchange orders as grid rows. While the window is enabled, its data subscription hands
 * incoming window data to SetData, which passes the array on to the grid. A row's UpdateData then
 * fills its texts from itemData and index, and its copy button reads itemData at the moment of the
 * click, so it copies from the record the row holds then.
 */
#include "market/UIExchangeCheckWindow.h"

#include "core/DataUtil.h"
#include "core/GameToastData.h"
#include "core/JsonUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "market/ItemController.h"
#include "market/ItemWidgets.h"
#include "market/MarketWidgets.h"
#include "ui/Clipboard.h"
#include "ui/UIGameToastController.h"
#include "ui/UIGrid.h"

namespace dova {

void UIExchangeCheckWindow::Awake() {
    ItemWidgets::OnClick(*this, CloseButton, [this] { ItemWidgets::HideWindow(*this); });
}

void UIExchangeCheckWindow::OnEnable() {
    dataId_ = ItemWidgets::SubscribeData(*this, [this](const Value& v) { SetData(v); });
}

void UIExchangeCheckWindow::OnDisable() {
    ItemWidgets::UnsubscribeData(*this, dataId_);
    dataId_ = 0;
}

void UIExchangeCheckWindow::SetData(const Value& data) {
    // Anything but an array, null included, is passed on as an empty array.
    if (UIGrid* grid = Grid.Get()) grid->SetData(data.IsArray() ? data.AsArray() : JsonArray::Create(), 0);
}

void UIExchangeCheckWindow::VisitFields(FieldVisitor& v) {
    v.Field("Grid", Grid);
    v.Field("CloseButton", CloseButton);
}

void ExchangeCheckItem::Awake() {
    ItemWidgets::OnClick(*this, BtnCopy, [this] {
        Clipboard::SetText(JsonUtil::GetString(itemData, "list[0].copyDesc").value_or(""));
        UIGameToastController::AddToast(std::make_shared<GameToastData>("", 0.0f, "复制成功!", ""));
    });
}

void ExchangeCheckItem::UpdateData() {
    // index counts from zero, so the row with index 0 reads "1".
    ItemWidgets::SetText(Num, std::to_string(index + 1));
    std::string key = JsonUtil::GetString(itemData, "key").value_or("");
    auto config = ItemController::GetItemConfig(key);
    // An item without a config, or whose config has no name, shows its raw key instead.
    std::string name = config ? JsonUtil::GetString(Value(config), "name").value_or(key) : key;
    ItemWidgets::SetText(Name, name + "×" + std::to_string(JsonUtil::GetLong(itemData, "amount", 0)));
    ItemWidgets::SetText(State, JsonUtil::GetString(itemData, "stateDesc").value_or(""));
    std::string time;
    // A time that cannot be converted leaves the text blank and lets the rest of the row be
    // filled.
    try {
        time = DataUtil::ParseDateTime(JsonUtil::GetDouble(itemData, "createTime", 0))
                   .Format("yyyy.MM.dd HH:mm");
    } catch (const std::exception&) {
    }
    ItemWidgets::SetText(Time, time);
    std::string copy = JsonUtil::GetString(itemData, "list[0].copyDesc").value_or("");
    ItemWidgets::SetText(Desc, JsonUtil::GetString(itemData, "list[0].desc").value_or("") + copy);
    MarketWidgets::SetActive(BtnCopy, !copy.empty());
}

void ExchangeCheckItem::VisitFields(FieldVisitor& v) {
    v.Field("Num", Num);
    v.Field("Name", Name);
    v.Field("State", State);
    v.Field("Time", Time);
    v.Field("Desc", Desc);
    v.Field("BtnCopy", BtnCopy);
}

}  // namespace dova
