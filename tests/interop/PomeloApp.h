#pragma once

#include <filesystem>
#include <string>

#include "tests/interop/ChildProcess.h"

namespace dova::test {

/// The fixture Pomelo app (tests/interop/pomelo-app: a master and one hybrid TCP connector) run
/// from a copy in a temp folder on free loopback ports. Once Start succeeds the client port is
/// the app's own listener and the connector has finished starting.
class PomeloApp {
public:
    PomeloApp() = default;
    ~PomeloApp() { Stop(); }
    PomeloApp(const PomeloApp&) = delete;
    PomeloApp& operator=(const PomeloApp&) = delete;

    /// Copies the app into a temp folder named after `hint` and starts it; on failure `error`
    /// says why, with the end of the app's log.
    [[nodiscard]] bool Start(const std::string& hint, std::string* error);
    void Stop() { process_.Stop(); }

    [[nodiscard]] int ClientPort() const noexcept { return clientPort_; }
    [[nodiscard]] std::filesystem::path LogPath() const { return dir_ / "app.log"; }
    /// The end of the app's log (the last 4000 characters).
    [[nodiscard]] std::string Log() const;
    /// Prints the whole log and copies it out of the test's temp root, which goes away at exit.
    void KeepLog() const;

private:
    enum class Outcome { Ready, PortTaken, Failed };
    Outcome StartOnce(std::string* error);

    std::filesystem::path dir_;
    int clientPort_ = 0;
    ChildProcess process_;
};

}  // namespace dova::test
