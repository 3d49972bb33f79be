#pragma once

#include "engine/scene/Component.h"
#include "json/JsonValue.h"

namespace dova {

class Toggle;
class UIGrid;

/// The shop (the view of "StoreWindow"): the purchase shelves of the two currencies "cash" and
/// "kCoin", each a tab with a grid of `ShopItem` cells. It asks for the shelf "cash,kCoin" on its
/// first frame and refills from every "market.got.shelf" while it is active: a fresh shop opens
/// on the cash tab when the shelf has cash slots (the kCoin tab shown only when it has kCoin
/// slots too), otherwise on the kCoin tab alone. Each grid is filled at most once per shelf;
/// switching tabs fills the other grid the first time it is shown.
class UIShopWindow : public Component {
public:
    static constexpr const char* SHELF_TYPE = "cash,kCoin";

    ComponentRef<UIGrid> Grid;
    ComponentRef<UIGrid> KCoinGrid;
    NodeHandle CoinToggle;
    NodeHandle KCoinToggle;
    NodeHandle CloseButton;

    JsonObjectPtr cashData;
    JsonObjectPtr kCoinData;
    bool cashGridInit = false;
    bool kCoinGridInit = false;

    void OnGotShelf(const Value& context);
    void InitGridData(UIGrid* grid, const JsonObjectPtr& currency);
    void OnToggleValueChanged(bool kCoinOn);
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    [[nodiscard]] bool GridShown(const ComponentRef<UIGrid>& grid) const;
    void ShowGrid(const ComponentRef<UIGrid>& grid, bool shown);
};

}  // namespace dova
