/*
 * Splits a typed line into words, finds the command by name and runs it with missing arguments
 * filled in from its defaults. Register keeps names unique in one ordered list, so the first match
 * found by a lookup is the only one. Execute serves single lines and is also what
 * ExecuteCommandLine calls for each line it finds.
 */
#include "net/DebugConsole.h"

#include <cctype>

#include "engine/runtime/Log.h"

namespace dova {

namespace {
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    // any records that a word has begun even if it has no characters, so a quoted empty text is
    // passed as an empty argument. Quotes also work inside a word: a"b c" gives the one word ab c.
    bool quoted = false, any = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && std::isspace(static_cast<unsigned char>(c))) {
            if (any) words.push_back(word);
            word.clear();
            any = false;
        } else {
            word.push_back(c);
            any = true;
        }
    }
    if (any) words.push_back(word);
    return words;
}
}  // namespace

DebugConsole& DebugConsole::Instance() {
    static DebugConsole console;
    return console;
}

void DebugConsole::Register(Command command) {
    for (auto& existing : commands_) {
        // Replacing in place keeps the command's position in Names.
        if (existing.Name == command.Name) {
            existing = std::move(command);
            return;
        }
    }
    commands_.push_back(std::move(command));
}

bool DebugConsole::Has(const std::string& name) const {
    for (const auto& c : commands_)
        if (c.Name == name) return true;
    return false;
}

std::vector<std::string> DebugConsole::Names() const {
    std::vector<std::string> names;
    for (const auto& c : commands_) names.push_back(c.Name);
    return names;
}

std::vector<std::string> DebugConsole::Completions(const std::string& name) const {
    for (const auto& c : commands_)
        if (c.Name == name) return c.Completions;
    return {};
}

bool DebugConsole::Execute(const std::string& line) {
    auto words = Words(line);
    if (words.empty()) return false;
    for (const auto& command : commands_) {
        if (command.Name != words[0]) continue;
        std::vector<std::string> args(words.begin() + 1, words.end());
        // Starts at the first argument not typed: "Replay 42" gets "0" as its second. Handlers can
        // therefore index up to the number of defaults; extra arguments are passed on as well.
        for (std::size_t i = args.size(); i < command.Defaults.size(); ++i) {
            if (command.Defaults[i].empty()) {
                Log::Warning("console: " + command.Name + " needs " +
                             std::to_string(command.Defaults.size()) + " arguments");
                return false;
            }
            args.push_back(command.Defaults[i]);
        }
        command.Run(args);
        return true;
    }
    Log::Warning("console: unknown command " + words[0]);
    return false;
}

int DebugConsole::ExecuteCommandLine(int argc, const char* const* argv) {
    int ran = 0;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--console") {
            if (Execute(argv[i + 1])) ++ran;
            // Steps over the line just tried, so it is not read as an option itself. A final
            // "--console" with nothing after it is ignored.
            ++i;
        }
    }
    return ran;
}

}  // namespace dova
