/*
 * Fills the detail window from one batch object and turns the batch's configuration into action
 * buttons. Data arrives through the subscription made in OnEnable; SetData keeps the object in
 * curData, writes the texts, then collects the buttons and hands them to CreateBtns. Handlers that
 * open a window read curData when they fire, so that window gets the batch set last. OnDisable
 * drops both the data subscription and the Store registrations.
 */
#include "market/UIItemDetail.h"

#include <stdexcept>

#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "json/JsonLite.h"
#include "market/ItemController.h"
#include "market/ItemWidgets.h"
#include "ui/GameHelper.h"
#include "ui/UIMessageBoxButton.h"
#include "ui/UIWindowController.h"

namespace dova {

// Picks the largest unit whose quotient is strictly above 1 and cuts off the fraction. 90000 s is
// about 1.04 days and gives "1天"; exactly 86400 s is not above one day and falls through to
// "24小时". Values of 1 s or less, negative ones included, read as expired.
std::string UIItemDetail::TimeLeft(double s) {
    auto whole = [](double v) { return std::to_string(static_cast<long long>(v)); };
    if (s / 86400 > 1) return whole(s / 86400) + "天";
    if (s / 3600 > 1) return whole(s / 3600) + "小时";
    if (s / 60 > 1) return whole(s / 60) + "分钟";
    if (s > 1) return whole(s) + "秒";
    return "已过期";
}

void UIItemDetail::SetData(const Value& data) {
    curData = data.AsObject();
    // By now curData is already null, while the widgets keep what they showed before.
    if (!curData) return;
    Value d(curData);
    auto config = JsonUtil::GetJsonObject(d, "config");
    Value c(config);
    ItemWidgets::ShowSprite(Icon, "ItemAtlas", JsonUtil::GetString(c, "icon").value_or(""));
    ItemWidgets::SetText(Desc, JsonUtil::GetString(c, "desc").value_or(""));
    ItemWidgets::SetText(Name, JsonUtil::GetString(c, "name").value_or(""));
    ItemWidgets::SetText(Amount, ItemWidgets::Plain(JsonUtil::GetDouble(d, "amount", 0)));

    // The rate doubles as the switch for cash conversion: a missing, zero or negative rate hides
    // the node, and the button row further down gets the greater width.
    double rate = JsonUtil::GetDouble(c, "reexchangeRate", 0);
    if (Node* node = ToCashNode.Get()) node->SetActive(rate > 0);
    ItemWidgets::SetText(CashValue,
                         ItemWidgets::Format("{0}/{1}", ItemWidgets::Plain(rate),
                                             JsonUtil::GetString(c, "unit").value_or("")));

    double expireTime = JsonUtil::GetDouble(d, "expireTime", 0);
    // -1 marks a batch without an expiry, so it must be caught before the value is parsed as a
    // time.
    if (expireTime == -1) {
        ItemWidgets::SetText(ExpireTime, "无穷大");
        if (Node* node = ExpireTimeNode.Get()) node->SetActive(false);
    } else {
        if (Node* node = ExpireTimeNode.Get()) node->SetActive(true);
        // Starts at -1 so that a time rejected with out_of_range ends in the last branch of
        // TimeLeft and reads as expired. The time left is measured against the server's clock, not
        // the device's.
        double left = -1;
        try {
            left = std::chrono::duration<double>(DataUtil::ParseDateTime(expireTime) -
                                                 DataUtil::ServerTime())
                       .count();
        } catch (const std::out_of_range&) {
        }
        ItemWidgets::SetText(ExpireTime, TimeLeft(left));
    }

    std::vector<ButtonDataPtr> buttons;
    // The returned handler runs long after SetData has ended and holds only the pointer to the
    // name, so callers must pass string literals or text that lives as long.
    auto open = [this](const char* name) {
        return [this, name] {
            UIWindowController::CreateWindow(name, UIWindowState::Show, Value(curData));
        };
    };
    if (JsonUtil::GetBool(c, "syntheticEnable", false))
        buttons.push_back(ButtonData::Create("合 成", 0, open("ItemComposeWindow")));
    if (JsonUtil::GetBool(c, "giveEnable", false))
        buttons.push_back(ButtonData::Create("赠 送", 1, open("ItemGiveWindow")));
    std::string useDesc = JsonUtil::GetString(c, "useDesc").value_or("");
    if (!useDesc.empty()) {
        std::string skipUrl = JsonUtil::GetString(c, "skipUrl").value_or("");
        std::string key = JsonUtil::GetString(d, "key").value_or("");
        // The link and the key are copied into the handler because the locals are gone by the time
        // of the press.
        buttons.push_back(ButtonData::Create(useDesc, 0, [this, skipUrl, key] {
            // Only the prefix counts: whatever follows "sendToServer" is ignored, and the request
            // carries the batch's key.
            if (skipUrl.starts_with("sendToServer")) {
                ItemController::Instance().RequestItemUse(key);
            } else if (ItemController::IsOpenableItemWindow(skipUrl)) {
                UIWindowController::CreateWindow(skipUrl, UIWindowState::Show, Value(curData));
            } else {
                // The window name comes from the item's data, so one that the check turns down is
                // logged and nothing opens.
                Log::Warning("item use: refused window \"" + skipUrl + "\"");
            }
        }));
    }
    if (RectTransform* parent = BtnParent.Get())
        GameHelper::SetWidth(*parent, rate > 0 ? 620 : 858);
    CreateBtns(buttons);
}

// Clones the cell once per entry, in the order of the vector, which therefore decides the order on
// screen. Without a cell or a parent no button is made.
void UIItemDetail::CreateBtns(const std::vector<ButtonDataPtr>& buttons) {
    UIMessageBoxButton* cell = BtnCell.Get();
    RectTransform* parent = BtnParent.Get();
    if (!cell || !parent) return;
    for (const auto& data : buttons) {
        auto* button = GameHelper::CreateChild<UIMessageBoxButton>(parent->GetNode(), *cell);
        if (!button) continue;
        button->SetData(nullptr, data);
        // Switched on explicitly, so the cell that serves as the model may itself be inactive.
        button->GetNode().SetActive(true);
        buttons_.push_back(button);
    }
}

void UIItemDetail::OnExchangeClick() {
    Log::Information("exchange clicked:" + JsonLite::SerializeObject(Value(curData)));
    UIWindowController::CreateWindow("ItemToCashWindow", UIWindowState::Show, Value(curData));
}

void UIItemDetail::Awake() {
    ItemWidgets::OnClick(*this, ToCashButton, [this] { OnExchangeClick(); });
    ItemWidgets::OnClick(*this, CloseButton, [this] { ItemWidgets::HideWindow(*this); });
}

void UIItemDetail::OnEnable() {
    dataId_ = ItemWidgets::SubscribeData(*this, [this](const Value& v) { SetData(v); });
    ItemWidgets::HideOnItemChanged(*this);
}

// Undoes OnEnable: the data subscription is removed by its id, the Store registrations by their
// owner.
void UIItemDetail::OnDisable() {
    ItemWidgets::UnsubscribeData(*this, dataId_);
    Store::Root().Unregister(this);
}

void UIItemDetail::VisitFields(FieldVisitor& v) {
    v.Field("Desc", Desc);
    v.Field("Name", Name);
    v.Field("Amount", Amount);
    v.Field("Icon", Icon);
    v.Field("ExpireTime", ExpireTime);
    v.Field("ExpireTimeNode", ExpireTimeNode);
    v.Field("CashValue", CashValue);
    v.Field("ToCashNode", ToCashNode);
    v.Field("ToCashButton", ToCashButton);
    v.Field("CloseButton", CloseButton);
    v.Field("BtnCell", BtnCell);
    v.Field("BtnParent", BtnParent);
}

}  // namespace dova
