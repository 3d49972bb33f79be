#pragma once

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "json/JsonValue.h"
#include "ui/UIGridItem.h"

namespace dova {

class Text;
class Toggle;
class UIGrid;
class UIImage;

/// The room detail window "RoomDetailWindow", opened from a join panel with its join data: the
/// per-game prizes and win-streak awards of a gold room, or the hunt rules of a hunt room, and
/// the static rule pages of the game, in three tabs.
class UIRoomDetailWindow : public Component {
public:
    ComponentRef<UIGrid> AwardGrid;
    ComponentRef<UIGrid> GameGrid;
    NodeHandle RuleGo;
    NodeHandle dztdhGo;
    NodeHandle xlmjGo;
    NodeHandle xzddGo;
    ComponentRef<Toggle> ToggleAward;
    ComponentRef<Toggle> ToggleGame;
    ComponentRef<Toggle> ToggleRule;
    ComponentRef<Text> TitleText;
    NodeHandle CloseBtn;

    void SetData(const Value& data);
    void OnToggleValueChange(Toggle& toggle);

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowPrizes(const Value& room);

    JsonObjectPtr curData;
    JsonArrayPtr awardData;
    JsonArrayPtr ruleData;
    bool awardInit = false;
    std::string gameType;
    Event<const Value&>::Id dataId_ = 0;
};

/// A win-streak award row: "连胜{n}局:" with the first gain's icon and amount.
class UIDetailAwardItem : public UIGridItem {
public:
    ComponentRef<Text> Condition;
    ComponentRef<Text> Award;
    void UpdateData() override;
    void VisitFields(FieldVisitor& visitor) override;
};

/// A hunt-rule row: its title and body.
class UIDetailRuleItem : public UIGridItem {
public:
    ComponentRef<Text> Title;
    ComponentRef<Text> Content;
    void UpdateData() override;
    void VisitFields(FieldVisitor& visitor) override;
};

}  // namespace dova
