#include "ui/UiComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "ui/LoadingScene.h"
#include "ui/UIMask.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowController.h"

namespace dova {

void RegisterUiComponents(ComponentRegistry& r) {
    r.Register<UIWindow>("UIWindow");
    r.Register<UIWindowController>("UIWindowController");
    r.Register<UIMask>("UIMask");
    r.Register<LoadingScene>("LoadingScene");
}

}  // namespace dova
