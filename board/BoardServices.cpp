/*
 * Connects the board's hooks to the real controllers with small lambdas that adapt argument lists
 * and callbacks. Hooks it does not assign keep whatever value they had, and a second call simply
 * replaces the assigned ones.
 */
#include "board/BoardSeam.h"
#include "net/Bridge.h"
#include "net/CommandController.h"
#include "net/Network.h"
#include "net/NetworkController.h"
#include "core/MessageBox.h"
#include "ui/MessageBoxController.h"
#include "ui/Navigation.h"

namespace dova {

void BoardSeam::UseApplicationServices() {
    RequestImpl = [](const std::string& route, const JsonObjectPtr& message, Responded responded,
                     bool loginedOnly, bool retryWhenErrord, bool connectedOnly) {
        // Instance() is looked up for each request, not at installation, so setting the hook does
        // not itself touch the controller.
        NetworkController::Instance().Request(
            route, message,
            [responded = std::move(responded)](const NetworkRequestPtr&,
                                               const JsonObjectPtr& reply) {
                // The board's callback takes only the reply, so the request handle is left out
                // here. A null reply is turned into a code 500 object first.
                if (responded) responded(reply ? reply : JsonUtil::CreateCode(500));
            },
            loginedOnly, retryWhenErrord, connectedOnly);
    };
    RegisterNetworkEventImpl = [](const void* registrant, const std::string& name,
                                  PushHandler handler) {
        // The plain message callback is wrapped into the handler type the controller expects; the
        // registrant is passed through unchanged.
        NetworkController::Instance().RegisterNetworkEvent(
            registrant, name, MakeNetworkEventHandler(std::move(handler)));
    };
    ProcessMessageImpl = [](const JsonObjectPtr& message, std::string_view key) {
        CommandController::ProcessMessage(message, key);
    };
    CurrentSceneNameImpl = [] { return Navigation::CurrentSceneName(); };
    ChannelImpl = [] { return Bridge::GetChannel(); };
    // The board's boxes have the one button "确定"; the box window closes after the press.
    ShowMessageBoxImpl = [](const std::string& content, const std::string&,
                            std::function<void()> onClick) {
        MessageBoxController::Show(MessageBox::Create(content, std::move(onClick)));
    };
}

}  // namespace dova
