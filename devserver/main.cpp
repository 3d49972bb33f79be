// dova-devserver: the stand-in game server for development, on 127.0.0.1 only.
#include <csignal>
#include <filesystem>
#include <memory>
#include <cstdlib>
#include <iostream>
#include <string>

#include <asio.hpp>

#include "devserver/DevEnvironment.h"
#include "devserver/DevServer.h"

namespace {

void Usage() {
    std::cout << "usage: dova-devserver [--gate-port N] [--connector-port N] [--tag TEXT]\n"
                 "                      [--heartbeat SECONDS] [--scenario FILE] [--token TEXT]\n"
                 "                      [--env FILE|DIR] [--data FILE] [--files DIR]\n"
                 "                      [--hot-update DIR|none]\n";
}

// The player store in the stand-in's data folder, so players outlive a restart: under
// $XDG_DATA_HOME (absolute values only), else ~/.local/share.
std::filesystem::path DefaultDataFile() {
    // A relative XDG_DATA_HOME is passed over, and with HOME unset or empty too, the store lands
    // in the system's temporary folder.
    std::filesystem::path base;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/') {
        base = data;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".local/share";
    } else {
        base = std::filesystem::temp_directory_path();
    }
    return base / "dova-devserver" / "players.sqlite";
}

// Takes a whole decimal number from 0 to 65535 and leaves `out` alone on failure. `end` must reach
// the terminator, so "80x" is refused although strtol reads 80 from it.
bool ParseInt(const char* text, int& out) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!end || *end != '\0' || v < 0 || v > 65535) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    dova::DevServerOptions options;
    std::string scenario;
    // Defaults go in before the loop, so an option given on the command line simply overwrites its
    // own.
    std::filesystem::path env = dova::DevEnvironment::DefaultFile();
    options.DataFile = DefaultDataFile();
    options.FilesFolder = dova::DevEnvironment::DefaultFilesFolder();
    options.HotUpdateFolder = std::filesystem::path(DOVA_DEVSERVER_ASSETS_DIR) / "Android";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given last without its value fails every test below and ends in the usage
        // text.
        const bool hasValue = i + 1 < argc;
        if ((arg == "--gate-port" || arg == "--connector-port") && hasValue) {
            int& port = arg == "--gate-port" ? options.GatePort : options.ConnectorPort;
            if (!ParseInt(argv[++i], port)) {
                std::cerr << "dova-devserver: bad port " << argv[i] << "\n";
                return 2;
            }
        } else if (arg == "--tag" && hasValue) {
            options.Tag = argv[++i];
        } else if (arg == "--heartbeat" && hasValue) {
            options.HeartbeatSeconds = std::strtod(argv[++i], nullptr);
        } else if (arg == "--scenario" && hasValue) {
            scenario = argv[++i];
        } else if (arg == "--token" && hasValue) {
            options.ClientToken = argv[++i];
        } else if (arg == "--env" && hasValue) {
            env = argv[++i];
        } else if (arg == "--data" && hasValue) {
            options.DataFile = argv[++i];
        } else if (arg == "--files" && hasValue) {
            options.FilesFolder = argv[++i];
        } else if (arg == "--hot-update" && hasValue) {
            const std::string folder = argv[++i];
            // An empty path stands for no hot-update files, and the folder check further down
            // leaves it alone.
            options.HotUpdateFolder = folder == "none" ? std::filesystem::path() : std::filesystem::path(folder);
        } else {
            Usage();
            // Only --help counts as success; an unknown option or a missing value exits with 2.
            return arg == "--help" ? 0 : 2;
        }
    }
    std::string error;
    options.Env = dova::DevEnvironment::Load(env, &error);
    if (!options.Env) {
        std::cerr << "dova-devserver: " << error << "\n";
        return 1;
    }
    // The overload with `ec` throws nothing when the path can't be examined. A missing folder only
    // costs the hot-update files, whereas a failed environment load above ends the program.
    std::error_code ec;
    if (!options.HotUpdateFolder.empty() && !std::filesystem::is_directory(options.HotUpdateFolder, ec)) {
        std::cerr << "dova-devserver: no asset set at " << options.HotUpdateFolder.string()
                  << "; serving no hot-update files\n";
        options.HotUpdateFolder.clear();
    }
    // Declared outside the try block so that the server outlives it, while an exception from its
    // constructor still ends in a message and exit code 1.
    std::unique_ptr<dova::DevServer> owned;
    try {
        owned = std::make_unique<dova::DevServer>(options);
    } catch (const std::exception& e) {
        std::cerr << "dova-devserver: " << e.what() << "\n";
        return 1;
    }
    dova::DevServer& server = *owned;
    if (!scenario.empty() && !server.LoadScenario(scenario, &error)) {
        std::cerr << "dova-devserver: " << error << "\n";
        return 1;
    }
    if (!server.Start(&error)) {
        std::cerr << "dova-devserver: " << error << "\n";
        return 1;
    }
    // std::endl flushes, so a parent process reading through a pipe gets the addresses before the
    // main thread blocks.
    std::cout << "gate " << server.GateUrl() << "\nconnector 127.0.0.1:" << server.ConnectorPort()
              << std::endl;
    // This context serves only the signal wait. run() blocks while that wait is pending and
    // returns after the first SIGINT or SIGTERM, since the empty handler queues nothing more; Stop
    // then runs on the main thread, not inside a signal handler.
    asio::io_context signals;
    asio::signal_set set(signals, SIGINT, SIGTERM);
    set.async_wait([](std::error_code, int) {});
    signals.run();
    server.Stop();
    return 0;
}
