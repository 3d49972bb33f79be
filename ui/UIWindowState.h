#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "json/JsonValue.h"

namespace dova {

class UIWindow;

/// The state a window is in, or is asked to take.
enum class UIWindowState : std::int32_t { None = 0, Show = 1, Hide = 2 };

/// A state message addressed by name to every living window.
struct UIWindowMessage {
    /// The window name addressed (exact, case-sensitive).
    std::string Name;
    UIWindowState State = UIWindowState::None;
    /// The window data handed on with Show, or null.
    Value Data;
    /// Set once a window of that name has handled the message.
    bool IsDone = false;
};

/// A request to create a window.
struct UIWindowControllerMessage {
    std::string Name;
    Value Data;
    /// The window made for the request, set by the controller that made it.
    UIWindow* Window = nullptr;
    /// Kept for callers that carry one; the framework never calls it.
    std::function<void(UIWindow*)> CallBack;
};

}  // namespace dova
