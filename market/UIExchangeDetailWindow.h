#pragma once

#include <climits>

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "json/JsonValue.h"

namespace dova {

class InputField;
class Text;
class UIImage;

/// The goods detail ("ExchangeDetailWindow", data: the goods record): picture, description,
/// the price per unit and what the player owns of each cost, the count to exchange (minus,
/// plus, all; limited to what the player can afford and, except for physical goods, to the
/// stock) and OK, which opens the recipient window for physical goods, the window named by
/// "skipUrl" for card goods that have one, and otherwise asks "确认兑换【{0}】×{1}" and
/// exchanges; it also opens the goods' large pictures and their latest exchanges. Closes on
/// "item_changed".
class UIExchangeDetailWindow : public Component {
public:
    ComponentRef<Text> Name;
    ComponentRef<Text> Desc;
    ComponentRef<UIImage> Icon;
    ComponentRef<UIImage> Cost1Icon;
    ComponentRef<Text> Cost1Amount;
    ComponentRef<UIImage> Cost2Icon;
    ComponentRef<Text> Cost2Amount;
    ComponentRef<UIImage> MyCost1Icon;
    ComponentRef<Text> MyCost1Amount;
    ComponentRef<UIImage> MyCost2Icon;
    ComponentRef<Text> MyCost2Amount;
    NodeHandle CostAdd;
    ComponentRef<InputField> ExchangeAmount;
    NodeHandle EnoughGo;
    NodeHandle NotEnoughGo;
    ComponentRef<Text> NotEnoughText;
    NodeHandle MinusButton;
    NodeHandle AddButton;
    NodeHandle AllButton;
    NodeHandle OkButton;
    NodeHandle CloseButton;
    /// Physical goods only: the exchanges of the last 30 days, and whether exchanges are open.
    NodeHandle GoodsInfo;
    ComponentRef<Text> GoodsExchangedAmount;
    NodeHandle ExchangeOpenObj;
    NodeHandle ExchangeCloseObj;
    NodeHandle Mark;
    ComponentRef<Text> MarkText;
    NodeHandle ImageButton;
    NodeHandle ExchangedListButton;

    Value curData;
    int maxInputNum = 0;

    void SetData(const Value& goods);
    /// The affordable count of one cost (INT_MAX for none), filling its four widgets.
    int InitCost(const Value& cost, const ComponentRef<UIImage>& icon, const ComponentRef<Text>& price,
                 const ComponentRef<UIImage>& ownedIcon, const ComponentRef<Text>& owned);
    void OnAllBtnClicked();
    void OnAddClicked();
    void OnMinusClicked();
    void OnOKClicked();
    void OnShowImageClicked();
    void OnGoodsExchangedListClicked();
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    [[nodiscard]] long long Count() const;
    Event<const Value&>::Id dataId_ = 0;
};

}  // namespace dova
