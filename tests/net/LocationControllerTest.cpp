#include "net/LocationController.h"

#include <gtest/gtest.h>

#include "core/Operation.h"
#include "net/Bridge.h"
#include "net/CommandController.h"
#include "net/NetworkController.h"
#include "tests/net/NetTestFixture.h"

namespace dova {
namespace {

class LocationControllerTest : public test::NetTestFixture {
protected:
    void SetUp() override {
        NetTestFixture::SetUp();
        Bridge::Instance().Location = nullptr;
        CommandController::Instance().Processor = [this](const Value& c) { commands.push_back(c); };
        server->Connector().Handle("lobby.gps.update", [this](DevRequest& request) {
            ++uploads;
            return Json(reply.c_str());
        });
        network = std::make_unique<NetworkController>();
        network->ConnectWithGate(server->GateUrl());
        ASSERT_TRUE(PumpUntil([this] { return network->State() == NetworkState::Connected; }));
        // Logged in, for the account and for the controller.
        Store::Root().Set("user", Json(R"({"uid": 9})"));
        auto operation = std::make_shared<Operation>();
        operation->SetState(OperationState::Successful);
        Store::Root().Do("user.logined", operation);
    }
    void BeforeServerStops() override {
        location.reset();
        network.reset();
        CommandController::Instance().Processor = nullptr;
        Bridge::Instance().Location = nullptr;
    }

    void Report(double latitude) {
        auto position = JsonObject::Create();
        position->Set("latitude", latitude);
        position->Set("longitude", 113.3);
        Bridge::Instance().Location = position;
    }
    int Sent() const {
        int n = 0;
        for (const auto& r : server->Connector().Received()) n += r.Route == "lobby.gps.update";
        return n;
    }
    void Start() { location = std::make_unique<LocationController>(network.get()); }

    std::unique_ptr<NetworkController> network;
    std::unique_ptr<LocationController> location;
    std::atomic<int> uploads{0};
    std::string reply = R"({"code": 200, "cmds": [{"type": "x"}]})";
    std::vector<Value> commands;
};

TEST_F(LocationControllerTest, ShortCycleUntilTheFirstSuccessThenLong) {
    Store::Root().Set("resource.GPS", true);
    Report(23.1);
    Start();
    EXPECT_TRUE(Bridge::Instance().LocationStarted());
    EXPECT_TRUE(location->Enable());
    RunFrames(1);  // the first call comes on the first pass
    ASSERT_TRUE(PumpUntil([this] { return location->HadUploaded(); }));
    EXPECT_EQ(Sent(), 1);
    EXPECT_DOUBLE_EQ(location->Latitude(), 23.1);
    EXPECT_EQ(location->Location(), Bridge::Instance().Location);
    EXPECT_EQ(commands.size(), 1u);
    auto received = server->Connector().Received().back();
    EXPECT_EQ(received.Message->Get("location").AsObject()->Get("latitude"), Value(23.1));
    EXPECT_FALSE(received.Message->Contains("identity"));

    // Now every 60 seconds, and only with a new report.
    RunFor(30);
    PumpFor(0.05);
    EXPECT_EQ(Sent(), 1);
    RunFor(31);
    PumpFor(0.05);
    EXPECT_EQ(Sent(), 1);  // nothing new from the native layer
    Report(23.2);
    RunFor(60.1);
    ASSERT_TRUE(PumpUntil([this] { return Sent() == 2; }));
}

TEST_F(LocationControllerTest, FailedUploadKeepsTheShortCycleAndStillRunsItsCommands) {
    reply = R"({"code": 500, "cmds": [{"type": "x"}]})";
    Store::Root().Set("resource.GPS", true);
    Store::Root().Set("resource.GPSCycle1", 2000);
    Report(1);
    Start();
    RunFrames(1);
    ASSERT_TRUE(PumpUntil([this] { return commands.size() == 1; }));
    EXPECT_FALSE(location->HadUploaded());
    Report(2);
    RunFor(2.1);
    ASSERT_TRUE(PumpUntil([this] { return Sent() == 2; }));
}

TEST_F(LocationControllerTest, SwitchOffStopsAndBackOnAfterSuccessStartsLong) {
    Store::Root().Set("resource.GPS", true);
    Store::Root().Set("resource.GPSCycle2", 10000);
    Report(1);
    Start();
    RunFrames(1);
    ASSERT_TRUE(PumpUntil([this] { return location->HadUploaded(); }));
    Store::Root().Set("resource.GPS", false);
    EXPECT_FALSE(location->Enable());
    Report(2);
    RunFor(20);
    PumpFor(0.05);
    EXPECT_EQ(Sent(), 1);
    // Switched on again: a first upload at once, then the long period.
    Store::Root().Set("resource.GPS", true);
    RunFrames(1);
    ASSERT_TRUE(PumpUntil([this] { return Sent() == 2; }));
    Report(3);
    RunFor(9.5);
    PumpFor(0.05);
    EXPECT_EQ(Sent(), 2);
    RunFor(1);
    ASSERT_TRUE(PumpUntil([this] { return Sent() == 3; }));
}

TEST_F(LocationControllerTest, NothingWithoutLoginOrPosition) {
    Store::Root().Set("resource.GPS", true);
    Start();
    RunFor(6);
    PumpFor(0.05);
    EXPECT_EQ(Sent(), 0);
    Store::Root().Unset("user");
    Report(5);
    RunFor(6);
    PumpFor(0.05);
    EXPECT_EQ(Sent(), 0);
    EXPECT_EQ(location->Location(), nullptr);
}

}  // namespace
}  // namespace dova
