/*
 * Keeps track of the current scene and carries out scene changes. Navigate checks its names,
 * stores the scene context, updates the scene state and hands a completion step to the loader, or
 * runs that step itself when no loader is set. The completion step ends the loading state that
 * message boxes wait on.
 */
#include "net/services/Navigation.h"

#include "engine/runtime/Log.h"
#include "net/bundle/AssetsHelper.h"

namespace dova {

Navigation::Navigation() {
    AssetsHelper::SetCurrentSceneProvider([this] { return current_; });
}

std::string Navigation::CurrentSceneName() {
    return Instance().current_;
}

std::optional<std::string> Navigation::CurrentSceneContextSceneId() {
    const std::string& scene = Instance().current_;
    // The name becomes part of a dotted store path, so it must not hold a dot.
    if (!IsSafeName(scene)) return std::nullopt;
    return Store::Root().GetString("navigation.sceneContexts." + scene + ".sceneId");
}

bool Navigation::Loading() {
    return Instance().loading_;
}

bool Navigation::IsSafeName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

void Navigation::Navigate(const std::string& scene, bool showLoading, JsonObjectPtr sceneContext,
                          std::function<void()> navigated) {
    if (!IsSafeName(scene)) {
        Log::Warning("navigation refused scene name: " + scene);
        return;
    }
    Navigation& self = Instance();
    if (sceneContext) {
        auto sceneId = JsonUtil::GetString(sceneContext, "sceneId");
        auto content = JsonUtil::GetJsonObject(sceneContext, "content");
        // Content is stored under the scene id, so it needs a valid one; a context without content
        // may lack it. This is checked before the first write, so a refused call leaves the store
        // unchanged.
        if (content && !(sceneId && IsSafeName(*sceneId))) {
            Log::Warning("navigation refused scene id: " + sceneId.value_or(""));
            return;
        }
        Store::Root().Set("navigation.sceneContexts." + scene, Value(sceneContext));
        if (content) Store::Root().Set("resource." + *sceneId, Value(content));
    }
    // The context above is refreshed even for a repeated scene, but "navigated" does not run for
    // it.
    if (scene == self.last_) return;
    const std::string previous = self.current_;
    // Empty before the first change, so the initial "Main" is not pushed.
    if (!self.last_.empty()) self.backStack_.push_back(self.last_);
    self.last_ = scene;
    self.current_ = scene;
    self.loading_ = true;
    auto finish = [scene, previous, navigated = std::move(navigated)] {
        // Cleared first, so the callback and the observers of the event already see loading as
        // finished.
        Instance().loading_ = false;
        if (navigated) navigated();
        auto context = JsonObject::Create();
        context->Set("previousScene", previous);
        context->Set("currentScene", scene);
        Store::Root().Do("navigation.navigated", Value(context));
    };
    if (Loader)
        Loader(scene, showLoading, std::move(finish));
    else
        finish();
}

void Navigation::Reset() {
    Navigation& self = Instance();
    self.current_ = "Main";
    self.last_.clear();
    self.backStack_.clear();
    self.loading_ = false;
}

}  // namespace dova
