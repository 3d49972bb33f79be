#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/JsonUtil.h"
#include "devserver/DevEnvironment.h"
#include "devserver/DevServer.h"
#include "json/JsonLite.h"
#include "net/PomeloClient.h"
#include "tests/support/PomeloRecorder.h"

namespace dova::test {

/// A stand-in started in-process on loopback ports, without heartbeats, and one protocol client
/// connected to its connector: the common ground of the route-family tests.
class DevRouteFixture : public ::testing::Test {
protected:
    /// Options with the deployment's default environment loaded.
    static DevServerOptions WithEnvironment() {
        DevServerOptions options;
        options.Env = DevEnvironment::Load(DevEnvironment::DefaultFile());
        EXPECT_TRUE(options.Env);
        return options;
    }

    /// Starts the server with `options` (its ports and heartbeats are set here) and connects;
    /// `prepare` sees the server before it starts.
    void Start(DevServerOptions options = {}, const std::function<void(DevServer&)>& prepare = {}) {
        options.GatePort = 0;
        options.ConnectorPort = 0;
        options.HeartbeatSeconds = 0;
        server_ = std::make_unique<DevServer>(options);
        if (prepare) prepare(*server_);
        std::string error;
        ASSERT_TRUE(server_->Start(&error)) << error;
        client_ = std::make_unique<PomeloClient>(recorder_);
        client_->Connect("127.0.0.1", server_->ConnectorPort(), JsonObject::Create());
        ASSERT_TRUE(recorder_->WaitHandshake());
    }

    void TearDown() override {
        client_.reset();
        server_.reset();
    }

    /// The reply to a request (an empty object, and a failure, when none comes).
    JsonObjectPtr Ask(const std::string& route, const std::string& message = "{}") {
        auto reply = recorder_->WaitResponse(
            client_->Request(route, JsonLite::DeserializeObject(message).AsObject()));
        EXPECT_TRUE(reply) << route;
        return reply ? reply : JsonObject::Create();
    }

    /// Logs in with the login message given; the player's id (0 when refused).
    std::int64_t Login(const std::string& message) {
        return JsonUtil::GetInt(Value(Ask("lobby.handler.login", message)), "playerInfo.uid");
    }

    static int Code(const JsonObjectPtr& reply) { return JsonUtil::GetInt(Value(reply), "code"); }

    std::unique_ptr<DevServer> server_;
    std::shared_ptr<PomeloRecorder> recorder_ = std::make_shared<PomeloRecorder>();
    std::unique_ptr<PomeloClient> client_;
};

}  // namespace dova::test
