#pragma once

#include "json/JsonValue.h"
#include "ui/UIGridItem.h"

namespace dova {

class Text;
class UIImage;

/// One slot of a shop shelf: icon, title, price, the bonus banner (shown only with an
/// "additionItem" text) and the corner badge (only with a "cornerMark"). Its buy button opens
/// "PaymentWindow" for a paid slot, asks "确定花费{0}兑换{1}吗？" and then raises "market.buy" for
/// a slot paid with the player's own items, and ignores every other cost kind.
class ShopItem : public UIGridItem {
public:
    ComponentRef<Text> Name;
    ComponentRef<Text> Cost;
    ComponentRef<UIImage> Icon;
    ComponentRef<Text> TopTip;
    ComponentRef<UIImage> Corner;
    /// The buy control; the cell itself when unset.
    NodeHandle BuyButton;

    void UpdateData() override;
    void BuyButtonClicked();
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
};

}  // namespace dova
