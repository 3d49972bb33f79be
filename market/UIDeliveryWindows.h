#pragma once

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "json/JsonValue.h"
#include "market/DeliveryForm.h"

namespace dova {

class InputField;
class Text;

/// The address entry of an item's delivery (opened by the name an item's "skipUrl" gives):
/// recipient name, phone and address, prefilled from the player's last delivery details
/// ("lobby.market.lastestAuditInfo"). The prefill fills only fields that are still empty and
/// untouched, so a late reply never overwrites what the player typed. Sends
/// "lobby.item.itemApply" {"key", "phone", "name", "applyDesc"}; hides on "item_changed".
class UIInputAddressWindow : public Component {
public:
    ComponentRef<InputField> Name;
    ComponentRef<InputField> Phone;
    ComponentRef<InputField> Address;
    NodeHandle OkButton;
    NodeHandle CloseButton;

    void SetData(const Value& data);
    void InitAddressInfo();
    /// Applies a "lastestAuditInfo" reply.
    void OnAuditInfo(const JsonObjectPtr& reply);
    void OnClicked();

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    JsonObjectPtr curData;
    DeliveryForm form_{Name, Phone, Address};
    Event<const Value&>::Id dataId_ = 0;
};

/// The address confirmation of exchange goods ("ExchangeConfirmAddressWindow"): shows the
/// recipient details it was opened with and sends exactly that data as the exchange
/// ("lobby.market.exchange"); hides on "item_changed".
class UIConfirmAddressWindow : public Component {
public:
    ComponentRef<Text> Name;
    ComponentRef<Text> Phone;
    ComponentRef<Text> Address;
    NodeHandle OkButton;
    NodeHandle CloseButton;

    void SetData(const Value& data);
    void OnClicked();

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    JsonObjectPtr curData;
    Event<const Value&>::Id dataId_ = 0;
};

/// The phone entry (opened by the name a "skipUrl" gives): a number typed twice, for an owned
/// item ("lobby.item.itemApply" {"key", "phone"}) or for exchange goods ("fromExchange": the
/// window data with "phone" as the exchange). The child "desc" shows the item's
/// "skipUrlParam". Hides on "item_changed".
class UIAddPhoneWindow : public Component {
public:
    ComponentRef<InputField> Phone1;
    ComponentRef<InputField> Phone2;
    NodeHandle OkButton;
    NodeHandle CloseButton;

    void SetData(const Value& data);
    void OnClicked();

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    JsonObjectPtr curData;
    Event<const Value&>::Id dataId_ = 0;
};

}  // namespace dova
