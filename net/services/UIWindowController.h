#pragma once

#include <cstdint>
#include <string>

#include "core/json/JsonValue.h"

namespace dova {

/// Window states.
enum class UIWindowState : std::int32_t { Show = 1, Hide = 2 };

/// Opens windows by name through the store ("window.show" / "window.hide"), where the window
/// framework handles them.
class UIWindowController {
public:
    /// Show opens (or shows again) the window with data as its context; Hide hides it.
    static void CreateWindow(const std::string& name, UIWindowState state, const Value& data);
};

}  // namespace dova
