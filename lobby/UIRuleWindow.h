#pragma once

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "json/JsonValue.h"

namespace dova {

class Toggle;

/// The rules of the three game types ("RuleWindow", data: a game type string, opened by the
/// settings window's help button): one tab per game with its static rule page. "dztdh",
/// "xlmj" and "xzdd" switch their tab on; any other data keeps the page shown.
class UIRuleWindow : public Component {
public:
    ComponentRef<Toggle> Toggle_zdtdh;
    ComponentRef<Toggle> Toggle_xlmj;
    ComponentRef<Toggle> Toggle_xzdd;
    /// The rule page of each tab, shown while its tab is on.
    NodeHandle dztdhGo;
    NodeHandle xlmjGo;
    NodeHandle xzddGo;
    NodeHandle CloseBtn;

    void SetData(const Value& data);
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowPages();
    Event<const Value&>::Id dataId_ = 0;
};

}  // namespace dova
