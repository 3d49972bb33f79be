#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/SingletonStore.h"
#include "core/json/JsonValue.h"

namespace dova {

/// The interpreter of server commands, as far as the connection path hands them over: one
/// command in text form (a command link) and the "cmds" array of a reply or push. Until the
/// interpreter's command table is installed, each command goes to `Processor` (when set).
class CommandController : public SingletonStore<CommandController> {
public:
    /// Runs one command given as text; empty text does nothing.
    static void ProcessCommand(const std::string& command);
    /// Runs the commands of the array under `key` in `message`; a missing array does nothing.
    static void ProcessMessage(const JsonObjectPtr& message, std::string_view key = "cmds");

    /// Where commands go: a text command, or one element of a "cmds" array.
    std::function<void(const Value& command)> Processor;

private:
    friend class SingletonStore<CommandController>;
    CommandController() = default;
};

}  // namespace dova
