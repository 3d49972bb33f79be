#pragma once

#include <cstdint>

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "json/JsonValue.h"
#include "market/DeliveryForm.h"

namespace dova {

class InputField;
class LayoutGroup;
class Text;
class UIImage;

/// The recipient of physical exchange goods ("ExchangeGoodsWindow", data {"id", "num",
/// "exchangeData": the goods}): the goods, the count and the total price, and the recipient's
/// name, phone and address. The player's last delivery details fill only fields that are
/// still empty and untouched, so a late reply never overwrites what the player typed. OK
/// refuses blank fields and opens the address confirmation with {"id", "num" (a number),
/// "name", "phone", "applyDesc"} as typed. Hides on "item_changed".
class UIExchangeGoodsWindow : public Component {
public:
    ComponentRef<Text> Title;
    ComponentRef<UIImage> ExchangeIcon;
    ComponentRef<Text> ExchangeAmount;
    ComponentRef<UIImage> Cost1Icon;
    ComponentRef<Text> Cost1TotalAmount;
    ComponentRef<UIImage> Cost2Icon;
    ComponentRef<Text> Cost2TotalAmount;
    ComponentRef<LayoutGroup> Layout;
    ComponentRef<InputField> Name;
    ComponentRef<InputField> Phone;
    ComponentRef<InputField> Address;
    NodeHandle OkButton;
    NodeHandle CloseButton;

    JsonObjectPtr curData;

    void SetData(const Value& data);
    void RequestAuditInfo();
    /// Applies a "lastestAuditInfo" reply.
    void OnAuditInfo(const JsonObjectPtr& reply);
    /// Enables the price layout again on the next frame, so it is rebuilt over the new texts.
    void ResetLayout();
    void OnClicked();
    /// The count of the window data as a whole number (0 when it is none).
    [[nodiscard]] std::int64_t Count() const;

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    DeliveryForm form_{Name, Phone, Address};
    std::int32_t layoutTask_ = 0;
    Event<const Value&>::Id dataId_ = 0;
};

}  // namespace dova
