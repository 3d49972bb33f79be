/*
 * Runs the fixture app from a temp copy. Start prepares the folder once, then calls StartOnce for
 * each attempt, which picks new ports, writes them into the two config files, spawns node and
 * polls the app's log until it shows readiness, a taken port or an early end. The log file is the
 * only channel back from the app, so the searched texts must match what it prints.
 */
#include "tests/interop/PomeloApp.h"

#include <asio.hpp>
#include <chrono>
#include <fstream>
#include <iostream>
#include <thread>
#include <vector>

#include "tests/interop/InteropPeers.h"
#include "tests/support/TestData.h"

namespace dova::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

/// Distinct free loopback ports, found by binding port 0 (all held at once) and letting go.
/// Another process may take one before the app binds it; the app reports that.
std::vector<int> FreePorts(int count) {
    // Declared before `held`, so the acceptors are destroyed while their io_context still exists.
    asio::io_context io;
    std::vector<asio::ip::tcp::acceptor> held;
    std::vector<int> ports;
    for (int i = 0; i < count; ++i) {
        held.emplace_back(io, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
        ports.push_back(held.back().local_endpoint().port());
    }
    return ports;
}

std::string ReadIfThere(const fs::path& path) {
    // The error_code overload reports a failed lookup as false instead of throwing.
    std::error_code ec;
    return fs::exists(path, ec) ? ReadFile(path) : std::string();
}

}  // namespace

bool PomeloApp::Start(const std::string& hint, std::string* error) {
    dir_ = MakeTempDir(hint);
    fs::copy(InteropPeers::SourceDir() / "pomelo-app", dir_, fs::copy_options::recursive);
    // Node looks for packages in a node_modules folder beside the script, so a link there is
    // enough and nothing has to be copied.
    fs::create_directory_symlink(InteropPeers::NpmDir() / "node_modules", dir_ / "node_modules");
    constexpr int kAttempts = 5;
    // Only a taken port leads to another attempt, as new ports can cure it; other failures end the
    // loop at once.
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        switch (StartOnce(error)) {
            case Outcome::Ready:
                return true;
            case Outcome::Failed:
                return false;
            case Outcome::PortTaken:
                std::cerr << "pomelo fixture: a chosen port was taken, starting again:\n"
                          << Log() << "\n";
                break;
        }
    }
    if (error) *error = "every set of ports was taken:\n" + Log();
    return false;
}

PomeloApp::Outcome PomeloApp::StartOnce(std::string* error) {
    Stop();
    const auto ports = FreePorts(3);
    // The ports go, in order, to the master, the connector's own `port` and its `clientPort`.
    clientPort_ = ports[2];
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before node starts.
    std::ofstream(dir_ / "config" / "master.json")
        << R"({"development": {"id": "master-server-1", "host": "127.0.0.1", "port": )" << ports[0]
        << "}}";
    std::ofstream(dir_ / "config" / "servers.json")
        << R"({"development": {"connector": [{"id": "connector-server-1", )"
        << R"("host": "127.0.0.1", "port": )" << ports[1]
        << R"(, "clientHost": "127.0.0.1", "clientPort": )" << clientPort_
        << R"(, "frontend": true}]}})";
    if (!process_.Start(
            {InteropPeers::Node().string(), (dir_ / "app.js").string(), "env=development"},
            LogPath(), error)) {
        return Outcome::Failed;
    }
    // Ready once the connector has bound the client port itself (a bare TCP accept could come
    // from another process's listener on that port) and has finished its start phases.
    const auto listening =
        "interop fixture: listening on 127.0.0.1:" + std::to_string(clientPort_) + "\n";
    const std::string started = "\"connector-server-1\" finish start";
    const auto until = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < until) {
        const auto log = ReadIfThere(LogPath());
        if (log.find("interop fixture: cannot listen on") != std::string::npos) {
            return Outcome::PortTaken;
        }
        // The newline that ends `listening` keeps port 4321 from matching a line about port 43210.
        if (log.find(listening) != std::string::npos && log.find(started) != std::string::npos) {
            return Outcome::Ready;
        }
        // Tested after the log, so an app that had logged a taken port before ending is retried
        // rather than counted as failed.
        if (!process_.Running()) {
            if (error) *error = "the fixture app ended:\n" + Log();
            return Outcome::Failed;
        }
        std::this_thread::sleep_for(20ms);
    }
    if (error) *error = "the connector never started:\n" + Log();
    return Outcome::Failed;
}

std::string PomeloApp::Log() const {
    auto text = ReadIfThere(LogPath());
    return text.size() > 4000 ? text.substr(text.size() - 4000) : text;
}

void PomeloApp::KeepLog() const {
    if (dir_.empty()) return;
    const auto kept =
        fs::temp_directory_path() / ("dova-interop-" + dir_.filename().string() + "-app.log");
    // A failed copy must not throw here: the log is still printed, just without the path of a kept
    // file.
    std::error_code ec;
    fs::copy_file(LogPath(), kept, fs::copy_options::overwrite_existing, ec);
    std::cerr << "fixture app.log" << (ec ? std::string() : " (kept in " + kept.string() + ")")
              << ":\n"
              << ReadIfThere(LogPath()) << "\n";
}

}  // namespace dova::test
