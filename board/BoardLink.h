#pragma once

#include <functional>
#include <string>

#include "json/JsonValue.h"

namespace dova::board_link {

// How the board reaches the server link (its one request interface, `NetworkSeam`) and the
// floors above it (through the store).

/// A reply: the reply object; after a failure an error reply {"code": 500}.
using Responded = std::function<void(const JsonObjectPtr& reply)>;

/// Sends a request through `NetworkSeam` (logged-in, retried, connected only).
void Request(const std::string& route, const JsonObjectPtr& body, Responded responded);
/// Runs the server commands of a reply ("cmds").
void ProcessCommands(const JsonObjectPtr& reply);
/// The scene shown ("navigation.currentScene").
[[nodiscard]] std::string CurrentSceneName();
/// The current scene context's "sceneId"; "dova", the id the table scenes are opened with,
/// when there is none.
[[nodiscard]] std::string CurrentSceneId();
/// Whether the current scene is a table scene (its name contains "GameTable").
[[nodiscard]] bool InTableScene();
/// Asks the play-time limiter ("antiAddiction.checkOverdosed" {"prompt"}, which it answers by
/// setting "overdosed"); false when nothing answers.
[[nodiscard]] bool CheckOverdosed(bool prompt);
/// Shows a box with the one button "确定"; `onClick` runs before it closes.
void ShowMessageBox(const std::string& content, std::function<void()> onClick);
/// Opens a scene, passing the current scene's context on.
void OpenScene(const std::string& scene, bool showLoading);
/// Goes back one scene.
void Back();
/// The install channel (the invitation link).
[[nodiscard]] std::string Channel();

}  // namespace dova::board_link
