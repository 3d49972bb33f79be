#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/GameToastData.h"
#include "core/MessageBox.h"
#include "core/Operation.h"
#include "core/Store.h"
#include "devserver/DevEnvironment.h"
#include "devserver/DevServer.h"
#include "json/JsonLite.h"
#include "market/ItemController.h"
#include "market/MarketComponents.h"
#include "market/MarketController.h"
#include "net/Bridge.h"
#include "net/CommandController.h"
#include "net/NetworkController.h"
#include "net/NetworkSeam.h"
#include "tests/net/NetTestSupport.h"
#include "tests/support/LinkPeers.h"
#include "tests/ui/UIFixture.h"

namespace dova::test {

/// A world with the window framework beside the stand-in server (default environment, players
/// in memory, free loopback ports), a connection controller logged in as a guest, and a market
/// controller and the item controller on that link. "window.show"/"window.hide" open and hide
/// windows of the scene's controller, message boxes and toasts are recorded. `PumpUntil` runs
/// frames while the network works in real time; `RunFor` moves the manual clock.
class StandInMarketFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The message boxes, badges and navigation the link's commands talk to; without them a
        // box shows only when an earlier test of the process happened to make them.
        UseLinkPeers();
        CaptureLog();
        RegisterMarketComponents(ComponentRegistry::Default());
        DevServerOptions options;
        options.GatePort = 0;
        options.ConnectorPort = 0;
        options.HeartbeatSeconds = 0;
        options.Env = DevEnvironment::Load(DevEnvironment::DefaultFile());
        options.FilesFolder = DevEnvironment::DefaultFilesFolder();
        server = std::make_unique<DevServer>(options);
        std::string error;
        ASSERT_TRUE(server->Start(&error)) << error;
        Store::Root().Set("resource.itemCfg", options.Env->Get("itemCfg"));
        Store::Root().Set("resource.exchangeCfg", options.Env->Get("exchangeCfg"));
        CommandController::Instance().Processor = nullptr;
        InstallFakeNative();
        network = std::make_unique<NetworkController>();
        NetworkSeam::UseNetworkController(*network);
        market = std::make_unique<MarketController>(network.get());
        ItemController::Instance().UseNetwork(network.get());
        Store& root = Store::Root();
        root.Register(this, "window.show", [](Store*, ObserverCallbackEventArgs& e) {
            auto name = JsonUtil::GetString(e.Context, "name").value_or("");
            UIWindowController::CreateWindow(name, UIWindowState::Show,
                                             JsonUtil::GetObject(e.Context, "context"));
        });
        root.Register(this, "window.hide", [](Store*, ObserverCallbackEventArgs& e) {
            auto name = JsonUtil::GetString(e.Context, "name").value_or("");
            UIWindowController::SetWindowState(name, UIWindowState::Hide);
        });
        root.Register(this, "messageBox.showed", [this](Store*, ObserverCallbackEventArgs& e) {
            if (auto box = e.Context.AsRecord<MessageBox>()) boxes.push_back(box);
        });
        root.Register(this, "toast.pop", [this](Store*, ObserverCallbackEventArgs& e) {
            if (auto toast = e.Context.AsRecord<GameToastData>())
                toasts.push_back(toast->Content);
            else
                toasts.push_back(JsonUtil::GetString(e.Context, "content").value_or(""));
        });
    }

    void TearDown() override {
        ItemController::Instance().UseNetwork(nullptr);
        market.reset();
        NetworkSeam::Detach();
        network.reset();
        if (server) server->Stop();
        InstallFakeNative();
        UiFixture::TearDown();
    }

    /// Connects through the stand-in's gate and logs in as the guest of the device.
    void ConnectAndLogin(const std::string& device = "market-test") {
        network->ConnectWithGate(server->GateUrl());
        ASSERT_TRUE(PumpUntil([this] { return network->State() == NetworkState::Connected; }));
        auto message = JsonObject::Create();
        message->Set("token", "guest:" + device);
        JsonObjectPtr reply;
        network->Request(
            "lobby.handler.login", message,
            [&reply](const NetworkRequestPtr&, const JsonObjectPtr& r) { reply = r; }, false,
            false, true);
        ASSERT_TRUE(PumpUntil([&reply] { return reply != nullptr; }));
        ASSERT_EQ(JsonUtil::GetInt(Value(reply), "code"), 200);
        uid = JsonUtil::GetLong(Value(reply), "playerInfo.uid", 0);
        Store::Root().Set("user.items", JsonUtil::GetObject(Value(reply), "playerInfo.items"));
        auto operation = std::make_shared<Operation>();
        operation->SetState(OperationState::Successful);
        Store::Root().Do("user.logined", operation);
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
    void PumpFor(double seconds) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            Loop().Tick();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }

    /// Log lines whose text begins with the prefix.
    std::vector<std::string> LinesStartingWith(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const auto& line : logLines)
            if (line.Text.rfind(prefix, 0) == 0) found.push_back(line.Text);
        return found;
    }

    /// The open window of that name, or null.
    template <class T>
    T* OpenWindow(const std::string& name) {
        Node* windowsNode = Windows();
        if (!windowsNode) return nullptr;
        for (std::size_t i = 0; i < windowsNode->ChildCount(); ++i)
            if (Node* child = windowsNode->Child(i); child->ActiveSelf())
                if (auto* window = child->GetComponent<UIWindow>(); window && window->WindowName == name)
                    if (auto* view = child->GetComponent<T>()) return view;
        return nullptr;
    }

    static JsonObjectPtr Json(const char* text) {
        return JsonLite::DeserializeObject(text).AsObject();
    }

    std::unique_ptr<DevServer> server;
    std::unique_ptr<NetworkController> network;
    std::unique_ptr<MarketController> market;
    std::int64_t uid = 0;
    std::vector<MessageBoxPtr> boxes;
    std::vector<std::string> toasts;
};

}  // namespace dova::test
