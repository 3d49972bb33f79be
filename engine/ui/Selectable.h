#pragma once

#include <string>

#include "engine/input/PointerEvents.h"
#include "engine/math/Color.h"
#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"

namespace dova {

class Graphic;

/// Base of the widgets the player presses. It takes the pointer only while `interactable` is
/// set and every canvas group above is interactable. With the colour-tint transition its target
/// graphic (the graphic on its own node when unset) is tinted by the normal, pressed or
/// disabled colour.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class Transition { None = 0, ColorTint = 1 };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ComponentRef<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};

    /// Interactable here and in every canvas group above.
    bool IsInteractable() const;
    /// True while the pointer that went down on it is held.
    bool IsPressed() const { return pressed_; }
    void OnPointerDown(PointerEventData&) override { pressed_ = true; }
    void OnPointerUp(PointerEventData&) override { pressed_ = false; }
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void LateUpdate(const FrameTime&) override { ApplyTint(); }
    void OnDisable() override;
    /// Tints the target graphic for the current state.
    void ApplyTint();

private:
    Graphic* Target() const;
    bool pressed_ = false;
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
