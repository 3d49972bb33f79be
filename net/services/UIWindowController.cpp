/*
 * Turns a window request into a store event: Show raises "window.show" with name and data, any
 * other state "window.hide" with the name alone.
 */
#include "net/services/UIWindowController.h"

#include "core/Store.h"

namespace dova {

void UIWindowController::CreateWindow(const std::string& name, UIWindowState state,
                                      const Value& data) {
    auto context = JsonObject::Create();
    context->Set("name", name);
    if (state == UIWindowState::Show) {
        context->Set("context", data);
        Store::Root().Do("window.show", Value(context));
    } else {
        Store::Root().Do("window.hide", Value(context));
    }
}

}  // namespace dova
