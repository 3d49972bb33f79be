#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "ui/UIWindowState.h"

namespace dova {

class CanvasGroup;

/// The component on a window's root object: the window's settings, its show and hide
/// animations, and the events through which the window's own scripts fill themselves and react.
///
/// Show fades the root's canvas group in (moving and scaling `Container` when asked); hide
/// fades it out, then destroys the window (or only deactivates it when `AutoDestroy` is off).
/// Every living window hears the state messages sent with `SetWindowState` and acts on those
/// that bear its name, so a deactivated window can be shown again by name.
class UIWindow : public Component {
public:
    UIWindow() = default;
    ~UIWindow() override;

    std::string WindowName;
    /// Only one running window of this name: a further request reuses it.
    bool Monopolize = false;
    bool AutoDestroy = true;
    Vec3 ShowFromOffset{0, 0, 0};
    Vec3 ShowFromScale{1, 1, 1};
    Vec3 HideToOffset{0, 0, 0};
    Vec3 HideToScale{1, 1, 1};
    /// Seconds of the fade and the move; the scale takes half.
    float Duration = 0.25f;
    /// Stays in front of the other windows of its controller.
    bool StickTop = false;
    /// The child that moves and scales; without it only the fade runs.
    NodeHandle Container;

    /// Raised each time the window object becomes active.
    Event<> OnShowWindow;
    /// Raised when hiding starts.
    Event<> OnHideWindow;
    /// Raised with the window data.
    Event<const Value&> OnSetWindowData;
    /// Raised when the fade-out has ended, before the object is destroyed or deactivated.
    Event<> OnHideWindowFinished;
    /// Raised when the fade-in has ended.
    Event<> OnShowWindowFinished;

    /// The canvas group on the window's root, or null.
    CanvasGroup* WindowPanel() const;

    UIWindowState CurrentWindowState() const { return _state; }
    /// Stores a new state; a new Show also activates the window object.
    void SetCurrentWindowState(UIWindowState state);

    /// Raises `OnSetWindowData` with the data.
    void SetWindowData(const Value& data);
    void ShowWindow();
    void HideWindow();
    /// Kills the running tweens without completing them.
    void StopTweeners();
    void PlayTweeners();
    void ShowFinished();
    void HideFinished();

    /// Sends a state message to every living window; the message's `IsDone` tells whether a
    /// window of that name handled it.
    static void SetWindowState(UIWindowMessage& message);
    /// This window's handler of state messages.
    void UIWindowController_OnSetWindowState(UIWindowMessage& message);

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Unlisten();

    TweenPtr _offsetTweener;
    TweenPtr _alphaTweener;
    TweenPtr _scaleTweener;
    UIWindowState _state = UIWindowState::None;
    bool listening_ = false;
};

}  // namespace dova
