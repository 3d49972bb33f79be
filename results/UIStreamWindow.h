#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "json/JsonValue.h"
#include "ui/UIGridItem.h"

namespace dova {

class Text;
class UIGrid;

/// One row of the score details: the event's hand type, its 根, the capped mark, the points
/// and arrows at the other players involved (next, opposite, previous), found by their seats in
/// the live "board.players".
class UIStreamItem : public UIGridItem {
public:
    ComponentRef<Text> CardTypeText;
    ComponentRef<Text> Gen;
    NodeHandle LimitIcon;
    ComponentRef<Text> Sign;
    ComponentRef<Text> Score;
    std::array<NodeHandle, 3> ArrowIcons;

    void UpdateData() override;
    void VisitFields(FieldVisitor& visitor) override;
};

/// The score details window ("StreamWindow"), opened with the reply of
/// "game.handler.getSettlementDetails": one row per scoring event of the hand and their total.
/// Closing it raises "showResultInfo" and then "showNextButton".
class UIStreamWindow : public Component {
public:
    ComponentRef<Text> TotalScore;
    ComponentRef<UIGrid> ItemList;
    NodeHandle CloseButton;

    void SetWindowData(const Value& data);
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Value data_;
    bool enabledOnce_ = false;
    Event<const Value&>::Id dataId_ = 0;
};

}  // namespace dova
