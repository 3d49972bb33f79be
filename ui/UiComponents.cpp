#include "ui/UiComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "ui/DataBinding.h"
#include "ui/LoadingScene.h"
#include "ui/UIGameEventListenerAcrossScenes.h"
#include "ui/UIGameToast.h"
#include "ui/UIGameToastController.h"
#include "ui/UIGrid.h"
#include "ui/UIInitMessageBox.h"
#include "ui/UIMask.h"
#include "ui/UIMessageBox.h"
#include "ui/UIMessageBoxButton.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowController.h"

namespace dova {

void RegisterUiComponents(ComponentRegistry& r) {
    r.Register<UIWindow>("UIWindow");
    r.Register<UIWindowController>("UIWindowController");
    r.Register<UIMask>("UIMask");
    r.Register<LoadingScene>("LoadingScene");
    r.Register<UIMessageBox>("UIMessageBox");
    r.Register<UIMessageBoxButton>("UIMessageBoxButton");
    r.Register<UIInitMessageBox>("UIInitMessageBox");
    r.Register<UIGameEventListenerAcrossScenes>("UIGameEventListenerAcrossScenes");
    r.Register<UIGameToastController>("UIGameToastController");
    r.Register<UIGameToast>("UIGameToast");
    r.Register<UIGrid>("UIGrid");
    r.Register<TextDataBinding>("TextDataBinding");
    r.Register<ImageDataBingding>("ImageDataBingding");
    r.Register<ComponentDataBinding>("ComponentDataBinding");
    r.Register<VisibilityDataBinding>("VisibilityDataBinding");
}

}  // namespace dova
