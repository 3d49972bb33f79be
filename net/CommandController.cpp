#include "net/CommandController.h"

#include "core/json/JsonUtil.h"

namespace dova {

void CommandController::ProcessCommand(const std::string& command) {
    if (command.empty()) return;
    auto& processor = Instance().Processor;
    if (processor) processor(Value(command));
}

void CommandController::ProcessMessage(const JsonObjectPtr& message, std::string_view key) {
    auto commands = JsonUtil::GetArray(Value(message), key);
    if (!commands) return;
    // The processor may change the array; it runs over the list as it was.
    auto items = commands->List();
    for (const auto& command : items) {
        auto& processor = Instance().Processor;
        if (processor) processor(command);
    }
}

}  // namespace dova
