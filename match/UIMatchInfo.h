#pragma once

#include <map>
#include <string>

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "json/JsonValue.h"

namespace dova {

class Dropdown;
class Text;
class UIImage;

/// The detail sheet of a competition: game and start, formats, players signed up, the rule's
/// first line and the fee choice (a dropdown of the fees in "order", the ones the player
/// cannot pay in red; a single fee is shown plainly). Picking a fee raises `OnSelectedTicket`.
class UIMatchInfo : public Component {
public:
    ComponentRef<Dropdown> TicketsDropdown;
    ComponentRef<Text> TicketsCount;
    ComponentRef<UIImage> TicketsIcon;
    ComponentRef<Text> GameRuleName;
    ComponentRef<Text> MatchRule;
    ComponentRef<Text> PlayerMaxCount;
    ComponentRef<Text> JoinedCount;
    std::string Atlas = "CompetitionAtlas";
    std::string ItemAtlas = "ItemAtlas";

    /// Raised with the chosen fee option; outlives every sheet.
    static inline Event<const JsonObjectPtr&> OnSelectedTicket;

    void SetData(const JsonObjectPtr& data);
    void Select();
    void SetRule(const std::string& content);
    /// The fee option of a dropdown index; null when none.
    [[nodiscard]] JsonObjectPtr OptionAt(int index) const;

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;

private:
    std::map<int, JsonObjectPtr> _keyMap;
};

/// The rule window "MatchRuleWindow": the whole rule text of a competition.
class UIMatchRuleWIndow : public Component {
public:
    ComponentRef<Text> RuleText;
    NodeHandle CloseButton;

    void SetData(const Value& obj);
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Event<const Value&>::Id dataId_ = 0;
};

}  // namespace dova
