#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "core/SingletonStore.h"

namespace dova {

/// Interprets the commands the server sends: typed dictionaries whose "type" names an action
/// (open a window, show a box or a toast, go to a scene, update the store, pay, switch the
/// gate, ...), in lists under "cmds" of replies and pushes, or as command links
/// ("kind://name=value&value/name=value"). A command that fails (malformed JSON text in an
/// argument, an invalid link, a number out of range) is logged and skipped; the rest of its list
/// still runs and the caller goes on. Main thread only.
class CommandController : public SingletonStore<CommandController> {
public:
    static constexpr std::string_view COMMANDED_NETWORK_EVENT_NAME = "onCommands";
    static constexpr std::string_view BROADCASTED = "command.broadcasted";
    static constexpr std::array<std::string_view, 4> LEVEL_PROPERTIES = {
        "experience", "level", "currentLevelExperience", "nextLevelExperience"};

    /// Runs the commands of the JSON array under `commandsKey`; a missing message or array runs
    /// nothing, null entries are skipped.
    static void ProcessMessage(const JsonObjectPtr& message, std::string_view commandsKey = "cmds");
    /// Runs one command by its kind; a missing command or an unknown kind does nothing.
    static void ProcessCommand(const JsonObjectPtr& command);
    /// Runs a command link; an http or https address opens in the system browser.
    static void ProcessCommand(const std::string& url);
    /// The typed dictionary of a link, or null when the text has no piece. A segment without
    /// "=" raises std::invalid_argument.
    static JsonObjectPtr ParseCommand(const std::string& url);
    /// Sets "user.levels.{key}.{property}" from the command's arguments (added to the stored
    /// values when "isDelta"), in one write.
    static void UpdateLevel(const JsonObjectPtr& command);
    /// The "env" command: sets, merges or unsets "data" under "resource".
    static void UpdateResource(const JsonObjectPtr& command);

    /// When set, every command (a link text, or one entry of a list) goes here instead of being
    /// run: for tools and tests that watch what the server asks for.
    std::function<void(const Value& command)> Processor;

private:
    friend class SingletonStore<CommandController>;
    CommandController();

    void RunMessage(const JsonObjectPtr& message, std::string_view commandsKey);
    void RunCommand(const JsonObjectPtr& command);
    void RunLink(const std::string& url);
    void UpdateData(const JsonObjectPtr& command, std::string_view path);
    void Goto(const JsonObjectPtr& command);
    void ShowMessageBox(const JsonObjectPtr& command);
    void Pay(const JsonObjectPtr& command);
    void Rewards(const JsonObjectPtr& command);
    void RollCall(const JsonObjectPtr& command);
    void Callback(const JsonObjectPtr& command);
    void OnLinkClicked(const std::string& link);
    /// Runs one list entry, logging and skipping it when it fails.
    static void RunListed(const std::string& what, const std::function<void()>& run);
};

}  // namespace dova
