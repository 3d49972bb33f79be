/*
 * Plays the splash sequence and then moves on to the loading scene. Start launches two tasks that
 * meet through _splashScreenShowing: one shows the pictures in turn, the other checks the flag
 * once a frame and navigates when it clears. FirstLoad and _initSceneNavigating are static and so
 * outlast the component.
 */
#include "app/Main.h"

#include "core/Cache.h"
#include "core/DateTime.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "net/bundle/AssetBundleManager.h"
#include "ui/Navigation.h"

namespace dova {

void Main::ResetStatics() {
    FirstLoad = true;
    _initSceneNavigating = false;
}

void Main::VisitFields(FieldVisitor& v) {
    v.Field("BottomText", BottomText);
    v.List("Images", Images);
    v.Field("Info", Info);
    v.Field("Deley", Deley);
}

void Main::Start() {
    if (FirstLoad) {
        FirstLoad = false;
    } else {
        AssetBundleManager::UnloadAllBundles();
    }
    std::string copyright = Cache::GetString("mainSceneCopyright");
    // An empty stored text keeps whatever the label already shows.
    if (!copyright.empty() && BottomText) BottomText->SetText(copyright);
    // The splash task marks itself running within this call, so the navigation always waits.
    StartTask(SplashTask());
    StartTask(NavigationTask());
}

Task Main::SplashTask() {
    _splashScreenShowing = true;
    for (auto& splash : Images) {
        if (Node* node = splash.image.Get()) node->SetActive(true);
        co_await WaitForSeconds(Deley);
        if (Node* node = splash.image.Get()) node->SetActive(false);
    }
    if (Node* info = Info.Get()) info->SetActive(true);
    co_await WaitForSeconds(Deley);
    _splashScreenShowing = false;
}

Task Main::NavigationTask() {
    // The flag is shared by all instances, so a second task ends here while one is still waiting
    // to navigate.
    if (_initSceneNavigating) co_return;
    _initSceneNavigating = true;
    while (_splashScreenShowing) co_await WaitForFrames(1);
    Log::Information("Main NavigateToInit start:" + DateTime::Now().Format("HH:mm:ss.fff"));
    Navigation::NavigateToInit(false);
    _initSceneNavigating = false;
}

}  // namespace dova
