#pragma once

#include <string>
#include <vector>

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "ui/NodeEntry.h"

namespace dova {

class Toggle;

/// Shows the `CheckList` nodes while its toggle is on and the `UncheckList` nodes while off,
/// with a click sound.
class ToggleUtil : public Component {
public:
    std::vector<NodeEntry> CheckList;
    std::vector<NodeEntry> UncheckList;
    bool PlaySound = false;

    void OnToggleValueChanged(bool isOn);
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    Toggle* curToggle = nullptr;
    Event<bool>::Id subscription_ = 0;
};

/// Shows one node, or a list of nodes, exactly while its toggle is on (from the first change).
class UISetActiveToggle : public Component {
public:
    bool IsArray = false;
    NodeHandle Target;
    std::vector<NodeEntry> Targets;

    void SetTargetActive();
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Start() override;

private:
    Toggle* _toggle = nullptr;
};

}  // namespace dova
