/*
 * Fills the given registry with one entry per component, pairing a name with the type to build for
 * it. The calls share no state beyond that registry. A new component needs both its header above
 * and a line here, and the string must stay in step with the templates that use it.
 */
#include "ui/UIComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "ui/DataBinding.h"
#include "ui/LoadingScene.h"
#include "ui/LobbyWidgets.h"
#include "ui/PageView.h"
#include "ui/ScreenAdaptation.h"
#include "ui/ScriptedGridItem.h"
#include "ui/SoundPlayer.h"
#include "ui/ToggleHelpers.h"
#include "ui/UIBroadcast.h"
#include "ui/UIButtonClicked.h"
#include "ui/UIGameEventListenerAcrossScenes.h"
#include "ui/UIGameToast.h"
#include "ui/UIGameToastController.h"
#include "ui/UIGrid.h"
#include "ui/UIInitMessageBox.h"
#include "ui/UILoopText.h"
#include "ui/UIMask.h"
#include "ui/UIMessageBox.h"
#include "ui/UIMessageBoxButton.h"
#include "ui/UIScrollMessageController.h"
#include "ui/UISettingWindow.h"
#include "ui/UITextFrameAni.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowController.h"

namespace dova {

void RegisterUiComponents(ComponentRegistry& r) {
    r.Register<UIWindow>("UIWindow");
    r.Register<ScriptedGridItem>("ScriptedGridItem");
    r.Register<UIWindowController>("UIWindowController");
    r.Register<UIMask>("UIMask");
    r.Register<LoadingScene>("LoadingScene");
    r.Register<UIMessageBox>("UIMessageBox");
    r.Register<UIMessageBoxButton>("UIMessageBoxButton");
    r.Register<UIInitMessageBox>("UIInitMessageBox");
    r.Register<UIGameEventListenerAcrossScenes>("UIGameEventListenerAcrossScenes");
    r.Register<UIGameToastController>("UIGameToastController");
    // UIGameToastController copies a template node and looks for this component on the copy;
    // without it CreateToast returns null and no text is filled in.
    r.Register<UIGameToast>("UIGameToast");
    r.Register<UIGrid>("UIGrid");
    r.Register<SoundSwitch>("SoundSwitch");
    r.Register<UIPlaySoundOnClick>("UIPlaySoundOnClick");
    r.Register<UIPlaySoundOnEnable>("UIPlaySoundOnEnable");
    r.Register<UISettingWindow>("UISettingWindow");
    r.Register<UIButtonClicked>("UIButtonClicked");
    // UIButtonClicked gets or adds this listener in Awake, so a template may carry it beforehand
    // and the button will use that one.
    r.Register<EventTriggerListener>("EventTriggerListener");
    r.Register<ToggleUtil>("ToggleUtil");
    r.Register<UISetActiveToggle>("UISetActiveToggle");
    r.Register<UIShowButtonControl>("UIShowButtonControl");
    r.Register<UICustomKey>("UICustomKey");
    r.Register<UIVersionCodeSetter>("UIVersionCodeSetter");
    r.Register<UIObjectAdaptation>("UIObjectAdaptation");
    r.Register<UIScreenAdaptation>("UIScreenAdaptation");
    r.Register<UINotchScreenBorder>("UINotchScreenBorder");
    r.Register<FullScreenImg>("FullScreenImg");
    r.Register<UIIntervalAnimationPlayer>("UIIntervalAnimationPlayer");
    r.Register<UIScrollMessageController>("UIScrollMessageController");
    r.Register<UILoopText>("UILoopText");
    r.Register<UITextFrameAni>("UITextFrameAni");
    r.Register<PageView>("PageView");
    r.Register<UIBroadcast>("UIBroadcast");
    // Declared in the same header as UIBroadcast but a component of its own: a screen's template
    // can carry the trigger without the marquee.
    r.Register<UIBroadcastTrigger>("UIBroadcastTrigger");
    r.Register<TextDataBinding>("TextDataBinding");
    // The key repeats the class name letter for letter; a changed string would no longer match
    // templates that use this one.
    r.Register<ImageDataBingding>("ImageDataBingding");
    r.Register<ComponentDataBinding>("ComponentDataBinding");
    r.Register<VisibilityDataBinding>("VisibilityDataBinding");
}

}  // namespace dova
