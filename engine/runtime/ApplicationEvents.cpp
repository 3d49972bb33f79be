/*
 * Stores a changed focus or pause state before raising its event, so subscribers already read the
 * new value.
 */
#include "engine/runtime/ApplicationEvents.h"

namespace dova {

void ApplicationEvents::SetFocused(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    FocusChanged.Raise(focused);
}

void ApplicationEvents::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    PauseChanged.Raise(paused);
}

}  // namespace dova
