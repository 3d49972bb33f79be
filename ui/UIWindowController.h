#pragma once

#include <cstdint>
#include <string>

#include "core/Store.h"

namespace dova {

/// Window states.
enum class UIWindowState : std::int32_t { Show = 1, Hide = 2 };

/// Opens windows by name through the store ("window.show" with {"name", "context"},
/// "window.hide" with {"name"}), where the window framework handles them.
class UIWindowController {
public:
    static void CreateWindow(const std::string& name, UIWindowState state, const Value& data) {
        auto context = JsonObject::Create();
        context->Set("name", name);
        if (state == UIWindowState::Show) {
            context->Set("context", data);
            Store::Root().Do("window.show", Value(context));
        } else {
            Store::Root().Do("window.hide", Value(context));
        }
    }
};

}  // namespace dova
