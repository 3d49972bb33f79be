#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/CallbackRecord.h"
#include "core/SafeName.h"
#include "core/SceneRequest.h"
#include "core/Store.h"
#include "engine/runtime/Log.h"
#include "social/BadgeController.h"
#include "ui/MessageBoxController.h"

namespace dova::test {

/// Stands in for the navigation in the server link's tests: it answers "navigation.navigate" by
/// keeping the scene context under "navigation.sceneContexts" (its "content" at
/// "resource.{sceneId}"), writing "navigation.currentScene" unless the scene is the one last
/// navigated to, running "navigated" and raising "navigation.navigated", all at once.
class NavigatorStandIn {
public:
    /// Registers the action once per process.
    static void Install() {
        static const bool installed = [] {
            Store::Root().Register(&Identity(), SceneRequest::NAVIGATE,
                                   [](Store*, ObserverCallbackEventArgs& e) { Navigate(e.Context); });
            return true;
        }();
        (void)installed;
    }

    /// Forgets the history and the current scene.
    static void Reset() {
        Last().clear();
        BackStack().clear();
        Store::Root().Unset(SceneRequest::CURRENT_SCENE);
    }

private:
    static int& Identity() {
        static int identity = 0;
        return identity;
    }
    static std::string& Last() {
        static std::string last;
        return last;
    }
    static std::vector<std::string>& BackStack() {
        static std::vector<std::string> stack;
        return stack;
    }

    static void Navigate(const Value& request) {
        auto object = request.AsObject();
        if (!object) return;
        const std::string scene = JsonUtil::GetString(request, "scene").value_or("");
        if (!IsSafeName(scene)) {
            Log::Warning("navigation refused scene name: " + scene);
            return;
        }
        std::shared_ptr<CallbackRecord<>> navigated;
        if (const Value* member = object->Find("navigated"))
            navigated = member->AsRecord<CallbackRecord<>>();
        if (auto sceneContext = JsonUtil::GetJsonObject(request, "context")) {
            auto sceneId = JsonUtil::GetString(sceneContext, "sceneId");
            auto content = JsonUtil::GetJsonObject(sceneContext, "content");
            if (content && !(sceneId && IsSafeName(*sceneId))) {
                Log::Warning("navigation refused scene id: " + sceneId.value_or(""));
                return;
            }
            Store::Root().Set("navigation.sceneContexts." + scene, Value(sceneContext));
            if (content) Store::Root().Set("resource." + *sceneId, Value(content));
        }
        if (scene == Last()) return;
        const std::string previous = SceneRequest::CurrentSceneName();
        if (!Last().empty()) BackStack().push_back(Last());
        Last() = scene;
        Store::Root().Set(SceneRequest::CURRENT_SCENE, scene);
        if (navigated) (*navigated)();
        auto context = JsonObject::Create();
        context->Set("previousScene", previous);
        context->Set("currentScene", scene);
        Store::Root().Do("navigation.navigated", Value(context));
    }
};

/// Makes the controllers above the server link that answer its store actions: the message
/// boxes, the badges and the navigator stand-in.
inline void UseLinkPeers() {
    MessageBoxController::Instance();
    BadgeController::Instance();
    NavigatorStandIn::Install();
}

}  // namespace dova::test
