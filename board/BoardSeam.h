#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/Operation.h"
#include "json/JsonValue.h"
#include "engine/runtime/Task.h"

namespace dova {

/// The calls the board makes into the server link, the command interpreter, the navigation,
/// the message boxes and the play-time limiter, gathered so that they can be pointed at those
/// controllers where they exist (and at fakes in tests). Every hook is optional: an unset one
/// logs a warning where something is lost and otherwise does nothing.
class BoardSeam {
public:
    /// Reply of a request: the reply object (an error reply, "code" not 200, after a failure).
    using Responded = std::function<void(const JsonObjectPtr& reply)>;
    using PushHandler = std::function<void(const JsonObjectPtr& message)>;
    /// A post-loading step of a scene: a step-wise task given the navigation's operation.
    using Postloading = std::function<Task(std::shared_ptr<Operation> operation)>;

    /// `NetworkController::Request(route, message, responded, loginedOnly, retryWhenErrord,
    /// connectedOnly)`.
    static inline std::function<void(const std::string& route, const JsonObjectPtr& message,
                                     Responded responded, bool loginedOnly, bool retryWhenErrord,
                                     bool connectedOnly)>
        RequestImpl;
    /// `NetworkController::RegisterNetworkEvent(registrant, name, onEvent)`.
    static inline std::function<void(const void* registrant, const std::string& name,
                                     PushHandler handler)>
        RegisterNetworkEventImpl;
    /// `CommandController::ProcessMessage(message, key)`.
    static inline std::function<void(const JsonObjectPtr& message, std::string_view key)>
        ProcessMessageImpl;
    /// The current scene's name (`Navigation`).
    static inline std::function<std::string()> CurrentSceneNameImpl;
    /// The "sceneId" of the current scene's context (`Navigation`); "dova" when unset, the id
    /// the table scenes are opened with.
    static inline std::function<std::string()> CurrentSceneIdImpl;
    /// `OverdosePreventor::CheckOverdosed(prompt)`.
    static inline std::function<bool(bool prompt)> CheckOverdosedImpl;
    /// `MessageBoxController::Show` of a box with one button; `onClick` runs before it closes.
    static inline std::function<void(const std::string& content, const std::string& button,
                                     std::function<void()> onClick)>
        ShowMessageBoxImpl;
    /// `Navigation` opens a scene, passing the current scene's context on.
    static inline std::function<void(const std::string& scene, bool showLoading)> OpenSceneImpl;
    /// `Navigation` goes back one scene.
    static inline std::function<void()> BackImpl;
    /// `Bridge::GetChannel()`: the install channel.
    static inline std::function<std::string()> ChannelImpl;
    /// `Navigation` registers a post-loading step for the scene key.
    static inline std::function<void(const void* registrant, const std::string& sceneKey,
                                     Postloading step)>
        RegisterPostloadingImpl;

    static void Request(const std::string& route, const JsonObjectPtr& message, Responded responded,
                        bool loginedOnly = true, bool retryWhenErrord = true,
                        bool connectedOnly = true);
    static void RegisterNetworkEvent(const void* registrant, const std::string& name,
                                     PushHandler handler);
    static void ProcessMessage(const JsonObjectPtr& message, std::string_view key = "cmds");
    /// Empty when no navigation is set.
    static std::string CurrentSceneName();
    static std::string CurrentSceneId();
    /// False when no limiter is set.
    static bool CheckOverdosed(bool prompt);
    static void ShowMessageBox(const std::string& content, const std::string& button,
                               std::function<void()> onClick);
    static void OpenScene(const std::string& scene, bool showLoading);
    static void Back();
    static void RegisterPostloading(const void* registrant, const std::string& sceneKey,
                                    Postloading step);
    /// Empty when no bridge is set.
    static std::string Channel();
    /// Whether the current scene is a table scene (its name contains "GameTable").
    static bool InTableScene();
    /// Points the hooks at the controllers that exist: the connection controller, the command
    /// interpreter, the scene's name, the native bridge's channel and the message boxes. The
    /// navigation's scene changes and post-loading steps and the play-time limiter stay for
    /// their owners to set. Called once at start-up, before the board is first used.
    static void UseApplicationServices();
    /// Clears every hook (tests).
    static void Reset();
};

}  // namespace dova
