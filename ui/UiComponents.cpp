#include "ui/UiComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowController.h"

namespace dova {

void RegisterUiComponents(ComponentRegistry& r) {
    r.Register<UIWindow>("UIWindow");
    r.Register<UIWindowController>("UIWindowController");
}

}  // namespace dova
