#pragma once

#include <cstdint>

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "json/JsonValue.h"

namespace dova {

class BagItem;
class InputField;
class Text;
class UIImage;

/// The compose window ("ItemComposeWindow"): the source item, the item it makes, the cost of one
/// and the amount owned. A count from 1 to what the amount owned allows is sent as typed
/// ("lobby.market.exchange" {"id", "num"}); a recipe without a price (0) composes nothing. It
/// stays open on success.
class UIItemComposeWindow : public Component {
public:
    ComponentRef<Text> Amount;
    ComponentRef<Text> Price;
    ComponentRef<BagItem> ItemOrg;
    ComponentRef<BagItem> ItemDes;
    ComponentRef<InputField> InputNum;
    NodeHandle AllButton;
    NodeHandle OkButton;
    NodeHandle CloseButton;

    void SetData(const Value& data);
    void OnAllBtnClicked();
    void OnOKBtnClicked();
    /// Units that the amount owned allows; 0 without a price.
    [[nodiscard]] std::int64_t MaxCount() const;

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    JsonObjectPtr curData;
    double myAmount = 0;
    double price = 0;
    Event<const Value&>::Id dataId_ = 0;
};

/// The give window ("ItemGiveWindow"): a count and the receiving player's id typed twice;
/// sends "lobby.market.giveGift" {"uid", "key", "amount"} with the typed texts once the count
/// is from 1 to the batch's amount and the id is another player's. Hides on "item_changed".
class UIItemGive : public Component {
public:
    ComponentRef<InputField> Amount;
    ComponentRef<InputField> ID;
    ComponentRef<InputField> ID2;
    ComponentRef<BagItem> ItemCell;
    NodeHandle GiveButton;
    NodeHandle AddButton;
    NodeHandle MinusButton;
    NodeHandle AllButton;
    NodeHandle CloseButton;

    void SetData(const Value& data);
    void OnClicked();
    void OnAddClicked();
    void OnMinusClicked();
    void OnAllClicked();

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    double Owned() const;
    JsonObjectPtr curData;
    Event<const Value&>::Id dataId_ = 0;
};

/// The to-cash window ("ItemToCashWindow"): converts a count of the batch at the configured
/// rate ("lobby.market.exchange" {"id": "reexchangeIds", "num"}), the count sent as typed once
/// it is from 1 to the batch's amount. Hides on "item_changed".
class UIItemToCashWindow : public Component {
public:
    ComponentRef<Text> Result;
    ComponentRef<Text> MyAmount;
    ComponentRef<Text> RateText;
    ComponentRef<UIImage> Icon;
    ComponentRef<InputField> InputNum;
    NodeHandle OkButton;
    NodeHandle AddButton;
    NodeHandle MinusButton;
    NodeHandle AllButton;
    NodeHandle CloseButton;

    void SetData(const Value& data);
    void UpdateTotalPrice();
    void OnAllBtnClicked();
    void OnAddClicked();
    void OnMinusClicked();
    void OnOKBtnClicked();

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    double Owned() const;
    JsonObjectPtr curData;
    Event<const Value&>::Id dataId_ = 0;
    bool editHooked_ = false;
};

}  // namespace dova
