// dova-devserver: the stand-in game server for development, on 127.0.0.1 only.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

#include <asio.hpp>

#include "devserver/DevServer.h"

namespace {

void Usage() {
    std::cout << "usage: dova-devserver [--gate-port N] [--connector-port N] [--tag TEXT]\n"
                 "                      [--heartbeat SECONDS] [--scenario FILE] [--token TEXT]\n";
}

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
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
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
        } else {
            Usage();
            return arg == "--help" ? 0 : 2;
        }
    }
    dova::DevServer server(options);
    std::string error;
    if (!scenario.empty() && !server.LoadScenario(scenario, &error)) {
        std::cerr << "dova-devserver: " << error << "\n";
        return 1;
    }
    if (!server.Start(&error)) {
        std::cerr << "dova-devserver: " << error << "\n";
        return 1;
    }
    std::cout << "gate " << server.GateUrl() << "\nconnector 127.0.0.1:" << server.ConnectorPort()
              << std::endl;
    asio::io_context signals;
    asio::signal_set set(signals, SIGINT, SIGTERM);
    set.async_wait([](std::error_code, int) {});
    signals.run();
    server.Stop();
    return 0;
}
