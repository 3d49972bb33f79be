/*
 * Fills the board's static hook slots with small lambdas that forward to the navigation and the
 * root store. The lambdas capture nothing from the wiring itself and look both services up at each
 * call, so they follow whatever scene is current then.
 */
#include "app/BoardWiring.h"

#include <memory>
#include <string>

#include "board/BoardSeam.h"
#include "core/JsonUtil.h"
#include "core/Operation.h"
#include "core/Store.h"
#include "ui/Navigation.h"

namespace dova {

void WireBoard() {
    BoardSeam::UseApplicationServices();
    BoardSeam::CurrentSceneIdImpl = [] {
        return Navigation::Instance().CurrentSceneContextSceneId().value_or("dova");
    };
    BoardSeam::OpenSceneImpl = [](const std::string& scene, bool showLoading) {
        Navigation::Navigate(scene, showLoading, Navigation::Instance().CurrentSceneContext());
    };
    BoardSeam::BackImpl = [] { Navigation::GoBack(); };
    // The play-time limiter answers in the question itself.
    BoardSeam::CheckOverdosedImpl = [](bool prompt) {
        auto question = JsonObject::Create();
        question->Set("prompt", prompt);
        // The store gets the same object that is read back on the next line, so an answer set by
        // an observer is visible here.
        Store::Root().Do("antiAddiction.checkOverdosed", Value(question));
        return JsonUtil::GetBool(Value(question), "overdosed");
    };
    BoardSeam::RegisterPostloadingImpl = [](const void* registrant, const std::string& sceneKey,
                                            BoardSeam::Postloading step) {
        Navigation::Postloading(registrant, sceneKey,
                                [step = std::move(step)](Store*, ObserverCallbackEventArgs& e) {
                                    // The event's context is handed on as an Operation, and the
                                    // step's own result goes back to the navigation.
                                    return step(e.Context.AsRecord<Operation>());
                                });
    };
}

}  // namespace dova
