#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Operation.h"
#include "core/Store.h"
#include "net/CommandController.h"
#include "net/NetworkController.h"
#include "net/NetworkSeam.h"
#include "tests/net/NetTestFixture.h"
#include "tests/net/NetTestSupport.h"

namespace dova::test {

/// A guest logged in at the in-process stand-in, its requests going through a real connection
/// controller that the social controllers reach through the network seam.
class SocialLiveFixture : public NetTestFixture {
protected:
    void SetUp() override {
        NetTestFixture::SetUp();
        InstallFakeNative();
        CommandController::Instance().Processor = nullptr;
        controller = std::make_unique<NetworkController>();
        NetworkSeam::UseNetworkController(*controller);
    }
    void BeforeServerStops() override {
        NetworkSeam::Detach();
        controller.reset();
    }
    void Login() {
        controller->ConnectWithGate(server->GateUrl());
        ASSERT_TRUE(PumpUntil([this] { return controller->State() == NetworkState::Connected; }));
        bool done = false;
        controller->Request(
            "lobby.handler.login", Json(R"({"token": "guest:social-test"})"),
            [&done](const NetworkRequestPtr&, const JsonObjectPtr&) { done = true; }, false);
        ASSERT_TRUE(PumpUntil([&done] { return done; }));
        auto operation = std::make_shared<Operation>();
        operation->SetState(OperationState::Successful);
        Store::Root().Do("user.logined", operation);
        uid = server->Players().PlayerOf("guest:social-test", "guest");
    }
    /// The routes the server received, in order, of the given family prefix.
    std::vector<std::string> Routes(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const auto& r : server->Connector().Received())
            if (r.Route.rfind(prefix, 0) == 0) found.push_back(r.Route);
        return found;
    }
    std::vector<JsonObjectPtr> Sent(const std::string& route) const {
        std::vector<JsonObjectPtr> found;
        for (const auto& r : server->Connector().Received())
            if (r.Route == route) found.push_back(r.Message);
        return found;
    }
    /// Waits until the server has received `count` requests of the route.
    bool WaitSent(const std::string& route, std::size_t count = 1) {
        return PumpUntil([&] { return Sent(route).size() >= count; });
    }

    std::unique_ptr<NetworkController> controller;
    std::int64_t uid = 0;
};

}  // namespace dova::test
