#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/Store.h"
#include "json/JsonLite.h"
#include "devserver/DevServer.h"
#include "tests/support/LinkPeers.h"
#include "tests/support/MainLoopFixture.h"

namespace dova::test {

/// A main loop on the manual clock beside a stand-in server on ephemeral loopback ports.
/// `PumpUntil` runs frames without moving the clock while the network works in real time;
/// `Advance` moves the clock and runs one frame, so time-outs fire exactly when told.
class NetTestFixture : public MainLoopFixture {
protected:
    void SetUp() override {
        MainLoopFixture::SetUp();
        test::UseLinkPeers();
        CaptureLog();
        DevServerOptions options;
        options.GatePort = 0;
        options.ConnectorPort = 0;
        options.HeartbeatSeconds = 0;
        server = std::make_unique<DevServer>(options);
        std::string error;
        ASSERT_TRUE(server->Start(&error)) << error;
        for (const char* key : {"ShowMask", "HideMask", "messageBox.showed"}) {
            Store::Root().Register(this, key, [this](Store*, ObserverCallbackEventArgs& e) {
                actions.push_back(e.Key);
                if (e.Key == "messageBox.showed") boxes.push_back(e.Context);
            });
        }
    }

    void TearDown() override {
        BeforeServerStops();
        if (server) server->Stop();
        MainLoopFixture::TearDown();
    }

    /// Destroys what talks to the server, before it stops.
    virtual void BeforeServerStops() {}

    void Scenario(const char* json) {
        auto scenario = DevScenario::FromText(json);
        ASSERT_TRUE(scenario) << scenario.Error();
        server->SetScenario(scenario.Value());
    }

    /// Runs frames (the clock stands still) until the condition holds; false after `seconds`
    /// of real time.
    bool PumpUntil(const std::function<bool()>& condition, double seconds = 10) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > until) return false;
            Loop().Tick();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return true;
    }
    /// Runs frames for a while of real time, for things that must not happen.
    void PumpFor(double seconds) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            Loop().Tick();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }
    /// Moves the clock and runs a frame.
    void Advance(double seconds) {
        clock->Advance(seconds);
        Loop().Tick();
    }

    /// Log lines whose text begins with the prefix.
    std::vector<std::string> LinesStartingWith(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const auto& line : logLines)
            if (line.Text.rfind(prefix, 0) == 0) found.push_back(line.Text);
        return found;
    }

    static JsonObjectPtr Json(const char* text) {
        return JsonLite::DeserializeObject(text).AsObject();
    }

    std::unique_ptr<DevServer> server;
    std::vector<std::string> actions;
    std::vector<Value> boxes;
};

}  // namespace dova::test
