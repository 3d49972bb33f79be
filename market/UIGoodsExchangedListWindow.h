#pragma once

#include <cstdint>

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "json/JsonValue.h"
#include "ui/UIGridItem.h"

namespace dova {

class Text;
class UIGrid;

/// The latest exchanges of one goods item ("GoodsExchangedList", data: the goods record):
/// its title, and one row per exchange of "lobby.market.lastestExchangeData" {"type": "entity",
/// "mallId"}. A reply whose "exchangeInfo" is no JSON array (or none) shows the grid's empty
/// mark; only the reply to the latest request is shown, and none after the window closed.
class UIGoodsExchangedListWindow : public Component {
public:
    static constexpr const char* ROUTE = "lobby.market.lastestExchangeData";

    ComponentRef<Text> Title;
    ComponentRef<UIGrid> Grid;
    NodeHandle CloseButton;

    JsonObjectPtr curData;

    void SetData(const Value& data);
    void OnReply(const JsonObjectPtr& reply);
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::uint64_t ticket_ = 0;
    Event<const Value&>::Id dataId_ = 0;
};

/// One exchange of the goods: the player's name, place, time ("yyyy/MM/dd HH:mm", local) and
/// count.
class GoodsExchangedItem : public UIGridItem {
public:
    ComponentRef<Text> Name;
    ComponentRef<Text> Location;
    ComponentRef<Text> Time;
    ComponentRef<Text> Amount;

    void UpdateData() override;
    void VisitFields(FieldVisitor& visitor) override;
};

}  // namespace dova
