/*
 * Forwards each board call to a replaceable static hook and supplies a fallback when that hook is
 * unset. The hooks are shared by the whole program, so installing or clearing one changes the
 * behaviour for all callers at once. They are tested on every call, which lets them be set in any
 * order before use.
 */
#include "board/BoardSeam.h"

#include "engine/runtime/Log.h"

namespace dova {

void BoardSeam::Request(const std::string& route, const JsonObjectPtr& message, Responded responded,
                        bool loginedOnly, bool retryWhenErrord, bool connectedOnly) {
    // Without a hook the callback is dropped, not called with an error reply, so a caller that
    // waits for it hears nothing.
    if (!RequestImpl) {
        Log::Warning("Board: no network to send " + route);
        return;
    }
    RequestImpl(route, message, std::move(responded), loginedOnly, retryWhenErrord, connectedOnly);
}

void BoardSeam::RegisterNetworkEvent(const void* registrant, const std::string& name,
                                     PushHandler handler) {
    if (RegisterNetworkEventImpl) RegisterNetworkEventImpl(registrant, name, std::move(handler));
}

void BoardSeam::UnregisterNetworkEvents(const void* registrant) {
    if (UnregisterNetworkEventsImpl) UnregisterNetworkEventsImpl(registrant);
}

void BoardSeam::ProcessMessage(const JsonObjectPtr& message, std::string_view key) {
    if (ProcessMessageImpl) ProcessMessageImpl(message, key);
}

std::string BoardSeam::CurrentSceneName() {
    // The empty name also makes InTableScene answer false while no navigation is set.
    return CurrentSceneNameImpl ? CurrentSceneNameImpl() : std::string();
}

std::string BoardSeam::CurrentSceneId() {
    return CurrentSceneIdImpl ? CurrentSceneIdImpl() : std::string("dova");
}

bool BoardSeam::CheckOverdosed(bool prompt) {
    // With no limiter the answer is false, so play counts as within the limit.
    return CheckOverdosedImpl ? CheckOverdosedImpl(prompt) : false;
}

void BoardSeam::ShowMessageBox(const std::string& content, const std::string& button,
                               std::function<void()> onClick) {
    // The box is lost together with its action: onClick does not run when nothing can show it.
    if (!ShowMessageBoxImpl) {
        Log::Warning("Board: no message box for " + content);
        return;
    }
    ShowMessageBoxImpl(content, button, std::move(onClick));
}

void BoardSeam::OpenScene(const std::string& scene, bool showLoading) {
    if (!OpenSceneImpl) {
        Log::Warning("Board: no navigation to open " + scene);
        return;
    }
    OpenSceneImpl(scene, showLoading);
}

void BoardSeam::Back() {
    if (BackImpl) BackImpl();
}

void BoardSeam::RegisterPostloading(const void* registrant, const std::string& sceneKey,
                                    Postloading step) {
    // With no hook the step is discarded, not kept for later, so the hook has to be set before
    // steps are registered.
    if (RegisterPostloadingImpl) RegisterPostloadingImpl(registrant, sceneKey, std::move(step));
}

std::string BoardSeam::Channel() {
    return ChannelImpl ? ChannelImpl() : std::string();
}

bool BoardSeam::InTableScene() {
    // Matches the text anywhere in the name, so a scene called "GameTable2" counts as a table as
    // well.
    return CurrentSceneName().find("GameTable") != std::string::npos;
}

// Puts the wrappers back on their fallbacks; UseApplicationServices or new fakes have to be set
// again before requests go out.
void BoardSeam::Reset() {
    RequestImpl = nullptr;
    RegisterNetworkEventImpl = nullptr;
    UnregisterNetworkEventsImpl = nullptr;
    ProcessMessageImpl = nullptr;
    CurrentSceneNameImpl = nullptr;
    CurrentSceneIdImpl = nullptr;
    CheckOverdosedImpl = nullptr;
    ShowMessageBoxImpl = nullptr;
    OpenSceneImpl = nullptr;
    BackImpl = nullptr;
    RegisterPostloadingImpl = nullptr;
    ChannelImpl = nullptr;
}

}  // namespace dova
