#pragma once

#include "engine/math/Rect.h"

namespace dova {

/// The size of the drawing surface in pixels and its safe area (the part not covered by a notch
/// or rounded corners). Process-wide: the window or the test sets it, everyone reads it.
class Screen {
public:
    static int Width();
    static int Height();
    /// Sets the size; the safe area becomes the whole screen.
    static void SetSize(int width, int height);
    /// The safe area in pixels, origin at the lower left.
    static Rect SafeArea();
    static void SetSafeArea(Rect area);
    /// Keeps the device awake (screen never dims) when true.
    static bool KeepAwake();
    static void SetKeepAwake(bool keep);
};

}  // namespace dova
