#pragma once

#include <string>

#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "engine/runtime/Event.h"

namespace dova {

/// Base of the widgets the player presses. It takes the pointer only while `interactable` is
/// set and every canvas group above is interactable.
class Selectable : public Component {
public:
    bool interactable = true;
    /// Interactable here and in every canvas group above.
    bool IsInteractable() const;
    void VisitFields(FieldVisitor& visitor) override;
};

/// A button: a click (press and release on it without a drag) raises `onClick`.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;
    /// Clicks the button from code (as a press would, so not when not interactable).
    void Press();
    void OnPointerClick(PointerEventData& data) override { Press(); }
};

class ToggleGroup;

/// A switch that is on or off; the node named by `graphic` (the check mark) is shown while on.
/// In a group, at most one toggle is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    ~Toggle() override;
    NodeHandle graphic;
    ComponentRef<ToggleGroup> group;
    /// Raised with the new value whenever it changes.
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    /// Sets the value; raises onValueChanged when it changes and `notify` is set.
    void SetIsOn(bool on, bool notify = true);
    void OnPointerClick(PointerEventData& data) override;
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void ShowGraphic();
    bool isOn_ = false;
    ToggleGroup* registered_ = nullptr;
};

/// Keeps at most one of its toggles on (exactly one unless `allowSwitchOff`).
class ToggleGroup : public Component {
public:
    ~ToggleGroup() override;
    bool allowSwitchOff = false;

    /// Turns every other toggle of the group off.
    void NotifyToggleOn(Toggle& toggle, bool notify = true);
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    bool AnyTogglesOn() const;
    /// The first toggle that is on, or null.
    Toggle* ActiveToggle() const;
    void VisitFields(FieldVisitor& visitor) override;

private:
    std::vector<Toggle*> toggles_;
};

}  // namespace dova
