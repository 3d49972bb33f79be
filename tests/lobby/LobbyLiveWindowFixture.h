#pragma once

#include <string>
#include <vector>

#include "core/MessageBox.h"
#include "lobby/LobbyComponents.h"
#include "market/MarketComponents.h"
#include "tests/social/SocialWindowFixture.h"
#include "ui/MessageBoxController.h"

namespace dova::test {

/// The live stand-in window fixture with the lobby's and the items' components: the message
/// boxes shown and the store actions named in `Watch` are kept, in order.
class LobbyLiveWindowFixture : public SocialWindowFixture {
protected:
    void SetUp() override {
        SocialWindowFixture::SetUp();
        RegisterMarketComponents(ComponentRegistry::Default());
        RegisterLobbyComponents(ComponentRegistry::Default());
        MessageBoxController::Instance().Register(this, MessageBoxController::SHOWED,
                                                  [this](Store*, ObserverCallbackEventArgs& e) {
                                                      if (auto box = e.Context.AsRecord<MessageBox>()) boxes.push_back(box);
                                                  });
    }
    void TearDown() override {
        MessageBoxController::Instance().Unregister(this);
        Store::Root().Unregister(this);
        SocialWindowFixture::TearDown();
    }
    void Watch(const char* key) {
        Store::Root().Register(this, key, [this](Store*, ObserverCallbackEventArgs& e) {
            raised.emplace_back(e.Key, e.Context);
        });
    }
    /// Pumps until a message box shows; its text, or empty.
    std::string NextBox() {
        const std::size_t before = boxes.size();
        if (!PumpUntil([&] { return boxes.size() > before; }, 2)) return {};
        return boxes.back()->Message;
    }
    void Frames(int n = 3) {
        for (int i = 0; i < n; ++i) PumpFor(1.0 / 30);
    }
    static bool Shown(NodeHandle& h) { return h.Get() && h.Get()->ActiveInHierarchy(); }

    std::vector<std::shared_ptr<MessageBox>> boxes;
    std::vector<std::pair<std::string, Value>> raised;
};

}  // namespace dova::test
