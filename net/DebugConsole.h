#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace dova {

/// The in-game debug console's command registry: commands are registered by name with their
/// parameters' defaults and completions, and run by name from a console window or the command
/// line ("GateSwitch 3"). It also holds what the console shows: whether it is visible, the game
/// version line and the statistics overlay's state. Main thread only.
class DebugConsole {
public:
    /// Arguments as typed, defaults filled in for those left out.
    using Handler = std::function<void(const std::vector<std::string>& args)>;

    struct Command {
        std::string Name;
        /// Defaults of the parameters; an empty text marks a parameter without default.
        std::vector<std::string> Defaults;
        /// Offered completions of the first parameter.
        std::vector<std::string> Completions;
        Handler Run;
    };

    static DebugConsole& Instance();

    void Register(Command command);
    bool Has(const std::string& name) const;
    /// Names in registration order.
    std::vector<std::string> Names() const;
    /// Completions of a command's first parameter (empty for an unknown one).
    std::vector<std::string> Completions(const std::string& name) const;

    /// Runs one typed line: the command name, then arguments separated by white space
    /// ("double quotes" keep spaces). False, with a log line, when the name is unknown or a
    /// required argument is missing.
    bool Execute(const std::string& line);
    /// Runs every "--console <line>" of a command line; the other arguments are left alone.
    /// Returns how many lines ran.
    int ExecuteCommandLine(int argc, const char* const* argv);

    bool Visible = false;
    std::string GameVersion;
    bool StatsVisible = false;
    int StatsStyle = 0;

private:
    std::vector<Command> commands_;
};

}  // namespace dova
