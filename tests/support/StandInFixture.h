#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "devserver/DevServer.h"

namespace dova::test {

/// A stand-in server started in-process on ephemeral loopback ports, without heartbeats, for
/// tests that talk to it over real sockets.
class StandInFixture : public ::testing::Test {
protected:
    void SetUp() override {
        DevServerOptions options;
        options.GatePort = 0;
        options.ConnectorPort = 0;
        options.HeartbeatSeconds = 0;
        server_ = std::make_unique<DevServer>(options);
        std::string error;
        ASSERT_TRUE(server_->Start(&error)) << error;
    }

    /// Replaces the server's scenario with the JSON text given.
    void Scenario(const char* json) {
        auto scenario = DevScenario::FromText(json);
        ASSERT_TRUE(scenario) << scenario.Error();
        server_->SetScenario(scenario.Value());
    }

    std::unique_ptr<DevServer> server_;
};

}  // namespace dova::test
