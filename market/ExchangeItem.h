#pragma once

#include "engine/runtime/Task.h"
#include "ui/UIGridItem.h"

namespace dova {

class Text;
class UIImage;

/// A goods cell of the exchange shop: shortened title, price in items (a discounted price with
/// the full price beside it, or one or two costs), picture, label, stock or exchanged count,
/// the sold-out cover and a countdown until the goods unlock ("{0}天" while more than a day
/// remains, then "hh:mm:ss"). Its stock follows "item_changed" for its own goods, written into
/// the shared goods record. A press opens "ExchangeDetailWindow" with the record.
class ExchangeItem : public UIGridItem {
public:
    ComponentRef<UIImage> Icon;
    ComponentRef<Text> Name;
    ComponentRef<Text> Stock;
    NodeHandle Mask;
    NodeHandle DiscountCostGo;
    ComponentRef<UIImage> DiscountCostIcon1;
    ComponentRef<Text> DiscountCostAmount1;
    ComponentRef<Text> DiscountCostAmount2;
    NodeHandle DiscountMark;
    NodeHandle NormalCostGo;
    NodeHandle OneCostObj;
    ComponentRef<UIImage> OneCostIcon;
    ComponentRef<Text> OneCostAmount;
    NodeHandle TwoCostObj;
    ComponentRef<UIImage> NormalCostIcon1;
    ComponentRef<Text> NormalCostAmount1;
    ComponentRef<UIImage> NormalCostIcon2;
    ComponentRef<Text> NormalCostAmount2;
    NodeHandle Mark;
    ComponentRef<Text> MarkText;
    NodeHandle LockMark;
    ComponentRef<Text> LockText;

    void UpdateData() override;
    void OnUpdateStock(const Value& context);
    void UpdateStock(double stock);
    Task UpdateLockCD(Text* text);
    void OnItemClicked();
    /// The countdown text for the seconds left, and the seconds until it changes.
    [[nodiscard]] static std::pair<std::string, double> FormatLock(double remaining);
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace dova
