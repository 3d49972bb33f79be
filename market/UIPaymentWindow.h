#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "json/JsonValue.h"

namespace dova {

class Button;
class Text;
class UIImage;

/// The payment window ("PaymentWindow", data {type, slot}): the slot's picture, title and price
/// and one button per payment way of the slot, found among the children of `Parent` by the
/// way's "items[0].icon" and shown in the order of the ways. A press raises "market.buy" with
/// that way; the ways stay locked until the purchase's "market.bought" or a time-out
/// ("resource.paymentWaySeconds", 15), so one press buys once. It closes on "payment.callback"
/// (whatever the outcome), on its close button, and on its own time-out
/// ("resource.paymentWindowSeconds", 120 seconds after it opened).
class UIPaymentWindow : public Component {
public:
    ComponentRef<Text> Name;
    ComponentRef<Text> Cost;
    ComponentRef<UIImage> Icon;
    NodeHandle Parent;
    NodeHandle CloseButton;

    Value curData;
    JsonArrayPtr costWays;
    std::string shelfType;

    void SetData(const Value& data);
    void InitPaymentWays(const JsonArrayPtr& ways);
    void BuyClicked(const Value& way);
    void OnPaymentCallback();
    /// Whether a press waits for its purchase's answer.
    [[nodiscard]] bool Waiting() const noexcept { return waitingIdentity_ != 0; }
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Awake() override;

private:
    void EndWait();
    Event<const Value&>::Id dataId_ = 0;
    std::int32_t waitingIdentity_ = 0;
    std::int32_t waitTimer_ = 0;
    std::int32_t closeTimer_ = 0;
    std::vector<std::pair<Button*, Event<>::Id>> bindings_;
};

}  // namespace dova
