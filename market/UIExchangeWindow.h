#pragma once

#include <optional>
#include <string>

#include "core/DateTime.h"
#include "engine/scene/Component.h"
#include "json/JsonValue.h"

namespace dova {

class UIGrid;

/// The exchange shop: up to five tabs (the player's orders "applyReward", and the goods of
/// "item", "entity", "cash" and "card"), each shown exactly when the shelf has its array, the
/// last present one opening. It asks for the exchange shelf on its first frame and opens the
/// world feed over itself unless "resource.enables.isHideExchangedList" is on. The orders tab
/// groups the orders under "今  天", "昨  天" and one "两天前" title, once per shelf, and expands
/// the first order by itself when its first detail line has copyable text.
class UIExchangeWindow : public Component {
public:
    ComponentRef<UIGrid> MyExchangeGrid;
    ComponentRef<UIGrid> ItemGrid;
    ComponentRef<UIGrid> GoodsGrid;
    ComponentRef<UIGrid> CashGrid;
    ComponentRef<UIGrid> CardGrid;
    NodeHandle MyExchangeToggle;
    NodeHandle ItemToggle;
    NodeHandle GoodsToggle;
    NodeHandle CashToggle;
    NodeHandle CardToggle;
    NodeHandle BtnExchangeList;
    NodeHandle BtnService;
    NodeHandle CloseButton;

    JsonArrayPtr applyReward;
    JsonArrayPtr itemData;
    JsonArrayPtr goodsData;
    JsonArrayPtr cashData;
    JsonArrayPtr cardData;

    void OnGotShelf(const Value& shelf);
    void InitGridData();
    /// The handler of the tab toggles; acts when the tab is switched on.
    void OnToggleValueChanged(const std::string& tab, bool on);
    void OnCheckBtnClicked();
    /// Day grouping of the orders (newest first), in place, once per array; `today` is the
    /// device's local date unless given.
    static void ProcessMyChangeListData(const JsonArrayPtr& orders,
                                        std::optional<DateTime> today = std::nullopt);
    /// Fills the title row for the order's day; true for "两天前" (no more titles after it).
    static bool CreteTitleInfo(const Value& order, const JsonObjectPtr& title, const DateTime& today);
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace dova
