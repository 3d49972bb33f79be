/*
 * Reads the current scene and its context from the root store, and asks for scene changes by
 * raising actions there. Nothing here switches scenes itself; whoever answers the actions does.
 */
#include "core/SceneRequest.h"

#include "core/CallbackRecord.h"
#include "core/SafeName.h"
#include "core/Store.h"

namespace dova {

std::string SceneRequest::CurrentSceneName() {
    return Store::Root().GetString(CURRENT_SCENE).value_or("Main");
}

std::optional<std::string> SceneRequest::CurrentSceneContextSceneId() {
    const std::string scene = CurrentSceneName();
    // The name becomes part of a dotted path, so one containing a dot, such as "A.b", yields
    // nullopt instead of reading some other path.
    if (!IsSafeName(scene)) return std::nullopt;
    return Store::Root().GetString("navigation.sceneContexts." + scene + ".sceneId");
}

JsonObjectPtr SceneRequest::CurrentSceneContext() {
    const std::string scene = CurrentSceneName();
    if (!IsSafeName(scene)) return nullptr;
    return Store::Root().GetJsonObject("navigation.sceneContexts." + scene);
}

void SceneRequest::Back() { Store::Root().Do(BACK); }

void SceneRequest::Navigate(const std::string& scene, bool showLoading,
                            const JsonObjectPtr& sceneContext, std::function<void()> navigated) {
    auto request = JsonObject::Create();
    request->Set("scene", scene);
    request->Set("showLoading", showLoading);
    // Without a context the member is left out, not set to null; `navigated` is treated alike.
    if (sceneContext) request->Set("context", Value(sceneContext));
    if (navigated) request->Set("navigated", Value(CallbackRecord<>::Make(std::move(navigated))));
    Store::Root().Do(NAVIGATE, Value(request));
}

}  // namespace dova
