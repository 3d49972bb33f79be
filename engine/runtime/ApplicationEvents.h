#pragma once

#include "engine/runtime/Event.h"

namespace dova {

/// The application's focus and pause notifications, fed by the platform layer (window focus,
/// sending the application to the background) and read by the main-thread queue.
class ApplicationEvents {
public:
    /// Raised with true when the application gains focus, false when it loses it.
    Event<bool> FocusChanged;
    /// Raised with true when the application is paused (in the background), false on resume.
    Event<bool> PauseChanged;

    bool Focused() const { return focused_; }
    bool Paused() const { return paused_; }
    /// Records the new state and raises the event when it changed. Main thread only.
    void SetFocused(bool focused);
    void SetPaused(bool paused);

private:
    bool focused_ = true;
    bool paused_ = false;
};

}  // namespace dova
