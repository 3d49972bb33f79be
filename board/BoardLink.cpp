/*
 * Gives the board thin free functions over the network, command, scene, store and bridge services,
 * keeping no state of its own. A typical exchange sends with Request and hands the reply to
 * ProcessCommands from the callback.
 */
#include "board/BoardLink.h"

#include "core/JsonUtil.h"
#include "core/MessageBox.h"
#include "core/SceneRequest.h"
#include "core/Store.h"
#include "net/Bridge.h"
#include "net/CommandController.h"
#include "net/NetworkSeam.h"

namespace dova::board_link {

void Request(const std::string& route, const JsonObjectPtr& body, Responded responded) {
    NetworkSeam::Request(
        route, body,
        [responded = std::move(responded)](const JsonObjectPtr& reply) {
            // A null reply becomes a code 500 object, so the callback can read "code" without a
            // null check. An empty callback is allowed.
            if (responded) responded(reply ? reply : JsonUtil::CreateCode(500));
        },
        true, true, true);
}

void ProcessCommands(const JsonObjectPtr& reply) { CommandController::ProcessMessage(reply, "cmds"); }

std::string CurrentSceneName() { return SceneRequest::CurrentSceneName(); }

std::string CurrentSceneId() { return SceneRequest::CurrentSceneContextSceneId().value_or("dova"); }

bool InTableScene() { return CurrentSceneName().find("GameTable") != std::string::npos; }

bool CheckOverdosed(bool prompt) {
    auto question = JsonObject::Create();
    question->Set("prompt", prompt);
    // The answer comes back inside the same question object, so the handler has to set "overdosed"
    // before Do returns; a later answer is missed.
    Store::Root().Do("antiAddiction.checkOverdosed", Value(question));
    return JsonUtil::GetBool(question, "overdosed");
}

void ShowMessageBox(const std::string& content, std::function<void()> onClick) {
    Store::Root().Do(MessageBox::SHOW, Value(MessageBox::Create(content, std::move(onClick))));
}

void OpenScene(const std::string& scene, bool showLoading) {
    // The context is read at the moment of the call and travels to the new scene.
    SceneRequest::Navigate(scene, showLoading, SceneRequest::CurrentSceneContext());
}

void Back() { SceneRequest::Back(); }

std::string Channel() { return Bridge::GetChannel(); }

}  // namespace dova::board_link
