// The interpreter against the stand-in server through the real connection controller.
#include <gtest/gtest.h>

#include "devserver/DevCommandRoutes.h"
#include "net/CommandController.h"
#include "net/NetworkController.h"
#include "net/NetworkSeam.h"
#include "tests/net/NetTestFixture.h"
#include "tests/net/NetTestSupport.h"
#include "core/GameToastData.h"

namespace dova {
namespace {

// Puts the command routes on the fixture's server and records the content of toast actions, which
// is how a test sees that a command made the round trip.
class CommandRoutesLiveTest : public test::NetTestFixture {
protected:
    void SetUp() override {
        NetTestFixture::SetUp();
        test::InstallFakeNative();
        RegisterCommandRoutes(server->Connector(), book);
        // The instance outlives a single test, so a Processor set earlier would otherwise still be
        // in place.
        CommandController::Instance().Processor = nullptr;
        controller = std::make_unique<NetworkController>();
        NetworkSeam::UseNetworkController(*controller);
        Store::Root().Register(this, "toast.pop", [this](Store*, ObserverCallbackEventArgs& e) {
            toasts.push_back(e.Context.AsRecord<GameToastData>()->Content);
        });
    }
    // The seam lets go of the controller before it is destroyed, and both happen while the server
    // is still running.
    void BeforeServerStops() override {
        NetworkSeam::Detach();
        controller.reset();
    }
    // Login is imitated by dispatching user.logined with a successful operation, once the
    // connection is up.
    void ConnectAndLogin() {
        controller->ConnectWithGate(server->GateUrl());
        ASSERT_TRUE(PumpUntil([this] { return controller->State() == NetworkState::Connected; }));
        auto operation = std::make_shared<Operation>();
        operation->SetState(OperationState::Successful);
        Store::Root().Do("user.logined", operation);
    }

    DevCommandBook book;
    std::unique_ptr<NetworkController> controller;
    std::vector<std::string> toasts;
};

TEST_F(CommandRoutesLiveTest, LinksCallbacksAndPushesComeBackAsCommands) {
    ConnectAndLogin();
    Bridge::Instance().OnNativeMessage("OnLinkClicked", "app://shop");
    ASSERT_TRUE(PumpUntil([this] { return toasts.size() == 1; }));
    EXPECT_EQ(toasts[0], "link: app://shop");

    CommandController::ProcessCommand(std::string("callback://session=s1/serverId=lobby-1"));
    ASSERT_TRUE(PumpUntil([this] { return toasts.size() == 2; }));
    EXPECT_EQ(toasts[1], "callback: s1");

    // The pushed command has the same shape the link parser produces: a type plus lists of keys
    // and values.
    server->Connector().Broadcast(
        "onCommands",
        Json(R"({"cmds":[{"type":"toast","strData":[{"key":"content","values":["pushed"]}]}]})"));
    ASSERT_TRUE(PumpUntil([this] { return toasts.size() == 3; }));
    EXPECT_EQ(toasts[2], "pushed");
}

TEST_F(CommandRoutesLiveTest, ABadLinkInTheGateReplyDoesNotStopTheConnection) {
    // The segment "a" has no "=", so this link cannot be parsed. The scenario is set before
    // connecting because the gate reply is read on the way to Connected, the state ConnectAndLogin
    // waits for.
    Scenario(R"({"gate": {"reply": {"cmds": "toast://a/b"}}})");
    ConnectAndLogin();
    EXPECT_EQ(LinesStartingWith("command skipped (link)").size(), 1u);
}

}  // namespace
}  // namespace dova
