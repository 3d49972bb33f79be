#pragma once

#include <string>
#include <vector>

#include "match/ArchiveComponents.h"
#include "net/NetworkSeam.h"
#include "tests/social/SocialWindowFixture.h"
#include "ui/UIWindowController.h"

namespace dova::test {

/// The social window fixture with the archive and referral templates, and a switch to answer
/// requests by hand (`Hold`): then each request waits in `held` until the test answers it.
class ArchiveWindowFixture : public SocialWindowFixture {
protected:
    struct Held {
        std::string route;
        JsonObjectPtr message;
        NetworkSeam::Responded respond;
    };
    void SetUp() override {
        SocialWindowFixture::SetUp();
        RegisterArchiveComponents(ComponentRegistry::Default());
        for (const char* name : {"KFileWindow", "KFileLevelHelpWindow", "KFileHelpWindow",
                                 "LuckCardLevelHelpWindow", "SetCupWindow", "SpokespersonWiindow",
                                 "BoostAwardWiindow", "ShareTemplateWindow"})
            AddAssetWindow(name);
    }
    void BeforeServerStops() override {
        Store::Root().Unset("user");
        Store::Root().Unset("resource");
        SocialWindowFixture::BeforeServerStops();
    }
    void Hold() {
        NetworkSeam::RequestImpl = [this](const std::string& route, const JsonObjectPtr& message,
                                          NetworkSeam::Responded respond, bool, bool, bool) {
            held.push_back({route, message, std::move(respond)});
        };
    }
    /// Answers the oldest held request of the route (null: a failure); false when none waits.
    bool Answer(const std::string& route, const JsonObjectPtr& reply) {
        for (auto it = held.begin(); it != held.end(); ++it)
            if (it->route == route) {
                auto respond = std::move(it->respond);
                held.erase(it);
                respond(reply);
                return true;
            }
        return false;
    }
    static bool Shown(const Node* node) { return node && node->ActiveInHierarchy(); }
    static bool IsOpen(const char* window) { return UIWindowController::CheckWindow(window); }

    std::vector<Held> held;
};

}  // namespace dova::test
