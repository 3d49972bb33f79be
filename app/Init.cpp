/*
 * Turns values in the root store into what the loading scene shows. OnEnable resets the bar and
 * registers the observers, which write the status line, bar width, version text and message box;
 * OnDisable drops them from both the root store and the navigator. Start picks one intro animation
 * and launches two independent tasks, one playing the intro, the other creating App or
 * reconnecting. The intro task keeps _playing and _startTime, and the login post-loading step
 * reads them to publish how far the intro has got.
 */
#include "app/Init.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "core/Operation.h"
#include "core/Store.h"
#include "core/JsonUtil.h"
#include "app/App.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "net/Bridge.h"
#include "net/NetworkController.h"
#include "net/HotDownloadManager.h"
#include "net/NetworkState.h"
#include "net/bundle/AssetBundleManager.h"
#include "ui/Navigation.h"
#include "ui/UIInitMessageBox.h"


namespace dova {

namespace {

// Bar width at progress 0, set by OnEnable and used as the base of the sum in OnIniting.
constexpr float kMinBarWidth = 25;
// The bar stops this much short of its background's right edge.
constexpr float kBarEndInset = 30;

// Gives 0 for a null image or a node without a RectTransform.
float WidthOf(const UIImage* image) {
    auto* rect = image ? image->GetNode().GetComponent<RectTransform>() : nullptr;
    return rect ? rect->Size().x : 0;
}

void SetWidth(UIImage* image, float width) {
    if (!image) return;
    if (auto* rect = image->GetNode().GetComponent<RectTransform>()) rect->sizeDelta.x = width;
}

/// "1.5.6.10606" is shown as "Ver.1.5.6.r10606"; a text of another form is shown after "Ver.".
std::string DisplayVersion(const std::string& version) {
    // For "1.5.6.10606" the last dot is at index 5, giving "1.5.6" and "10606". "1.5.6" has only
    // two dots, so it becomes "Ver.1.5.6".
    auto dot = version.rfind('.');
    if (dot == std::string::npos || std::count(version.begin(), version.end(), '.') != 3)
        return "Ver." + version;
    return "Ver." + version.substr(0, dot) + ".r" + version.substr(dot + 1);
}

}  // namespace

void Init::VisitFields(FieldVisitor& v) {
    v.Field("Content", Content);
    v.Field("ProgressBG", ProgressBG);
    v.Field("Progress", Progress);
    v.Field("VersionCode", VersionCode);
    v.Field("InitMessageBox", InitMessageBox);
    v.Field("OfficialAnimation", OfficialAnimation);
    v.Field("ChannelAnimation", ChannelAnimation);
}

void Init::OnEnable() {
    SetWidth(Progress.Get(), kMinBarWidth);
    Store& root = Store::Root();
    // The lambdas capture a raw this, which is also the registration key, so OnDisable has to
    // remove them before the component goes away.
    root.Updated(this, "network.state",
                 [this](Store* s, ObserverCallbackEventArgs& e) { OnNetworkState(s, e); });
    root.Register(this, "resource.initing",
                  [this](Store* s, ObserverCallbackEventArgs& e) { OnIniting(s, e); });
    root.Updated(this, "resource.version",
                 [this](Store* s, ObserverCallbackEventArgs& e) { OnVersion(s, e); });
    root.Register(this, "init.messageBox.show", [this](Store*, ObserverCallbackEventArgs& e) {
        if (UIInitMessageBox* box = InitMessageBox.Get()) {
            box->GetNode().SetActive(true);
            box->SetData(e.Context);
        }
    });
    root.Register(this, "init.messageBox.hide", [this](Store*, ObserverCallbackEventArgs&) {
        if (UIInitMessageBox* box = InitMessageBox.Get()) box->GetNode().SetActive(false);
    });
    Navigation::Postloading(
        this, Navigation::LOGIN_SCENE_NAME,
        [this](Store* s, ObserverCallbackEventArgs& e) { return OnLoginPostloading(s, e); });
}

void Init::OnDisable() {
    Store::Root().Unregister(this);
    // The post-loading step lives on the navigator's own store.
    Navigation::Instance().Unregister(this);
}

void Init::Start() {
    // Any channel other than "official" gets the channel animation. The chosen reference may be
    // null; IntroAnimation then ends at once.
    Animation =
        Bridge::GetChannel() == "official" ? OfficialAnimation.Get() : ChannelAnimation.Get();
    if (World* world = GetWorld()) {
        if (Node* console = world->Find("DebugConsole")) console->SetActive(false);
    }
    Log::Information("Init NavigateToInit finish:" + DateTime::Now().Format("HH:mm:ss.fff"));
    // Neither task waits for the other, so login can be reached while the intro still plays;
    // OnLoginPostloading covers both cases.
    StartTask(IntroAnimation());
    StartTask(LoadingTask());
}

Task Init::IntroAnimation() {
    if (!Animation) co_return;
    Animation->GetNode().SetActive(true);
    Animation->SetToSetupPose();
    Animation->ClearTracks();
    _playing = true;
    Animation->Play("start", false);
    // Meaningful only while _playing is true; the two are read together.
    _startTime = DateTime::Now();
    const AnimationClip* clip = Animation->FindClip("start");
    // The end of the intro is timed by the clip's length, not signalled by the animation. Without
    // a "start" clip the wait is 0 seconds.
    co_await WaitForSeconds(clip ? clip->length : 0);
    _playing = false;
}

Task Init::LoadingTask() {
    if (AssetBundleManager::RemoteAssetsBundle)
        co_await HotDownloadManager::Instance().CheckUnpackCoroutine();
    // The flag is static, so it outlives this component and a second visit to the scene takes the
    // other branch.
    if (FirstLoad) {
        App::Instantiate();
        FirstLoad = false;
    } else {
        AssetBundleManager::UnloadAllBundles();
        NetworkController::Instance().ConnectWithGate(std::nullopt);
    }
    co_return;
}

void Init::SetStatus(const std::string& text) {
    if (Text* content = Content.Get()) content->SetText(text);
}

void Init::OnNetworkState(Store*, ObserverCallbackEventArgs& e) {
    // A null context leaves the current text alone, as does the fallback -1, which matches none of
    // the cases.
    if (e.Context.IsNull()) return;
    switch (static_cast<NetworkState>(JsonUtil::ConvertTo<int>(e.Context, -1))) {
        case NetworkState::Closed:
            SetStatus("网络关闭");
            break;
        case NetworkState::Connecting:
            SetStatus("连接中...");
            break;
        case NetworkState::Erred:
            SetStatus("网络错误...");
            break;
        default:
            break;  // Connected keeps the last progress text
    }
}

void Init::OnIniting(Store*, ObserverCallbackEventArgs& e) {
    auto operation = e.Context.AsRecord<Operation>();
    if (!operation) throw std::runtime_error("resource.initing needs an Operation");
    SetStatus(JsonUtil::Get<std::string>(operation->Args, "content", ""));
    // With a background 500 wide, progress 0 gives 25, 0.5 gives 25 + 0.5 * 445 = 247.5, and 1
    // gives 470, which is 30 short of the edge.
    SetWidth(Progress.Get(), kMinBarWidth + operation->Progress * (WidthOf(ProgressBG.Get()) -
                                                                   kMinBarWidth - kBarEndInset));
}

void Init::OnVersion(Store*, ObserverCallbackEventArgs& e) {
    Text* label = VersionCode.Get();
    if (!label) return;
    // The version is read from the store, not from the event. When it is absent the label is
    // emptied, so a bare "Ver." is not shown.
    auto version = Store::Root().GetString("resource.version");
    label->SetText(version ? DisplayVersion(*version) : "");
}

Task Init::OnLoginPostloading(Store*, ObserverCallbackEventArgs& e) {
    // Taken before the wait: e is a reference, and the coroutine does not keep its target alive.
    auto operation = e.Context.AsRecord<Operation>();
    if (_playing) {
        double seconds = std::chrono::duration<double>(DateTime::Now() - _startTime).count();
        Store::Root().Set("initAnimationTime", Value(seconds));
    } else {
        // Removes a value left by an earlier visit, so the key exists only if the intro was
        // running at this moment.
        Store::Root().Unset("initAnimationTime");
    }
    co_await WaitForFrames(1);
    // The navigator shows the scene only once its preparation reports success.
    if (operation && (operation->State() == OperationState::Pending ||
                      operation->State() == OperationState::Processing))
        operation->SetState(OperationState::Successful);
}

}  // namespace dova
