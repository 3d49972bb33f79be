/*
 * Covers the requests a logged-in player makes through Store actions or the controller itself:
 * identity, feedback, share rewards, the box, alms and the support page. The usual path is a Store
 * action, a message on a server route, and a reply that comes back as a Store event or a changed
 * user record. Tests observe the first part through the server's received list and the second
 * through events recorded by the fixture. Replies are asynchronous, so results are polled, and
 * absences are asserted after a short pump.
 */
#include <gtest/gtest.h>

#include "account/UserController.h"
#include "core/JsonUtil.h"
#include "tests/account/AccountViewFixture.h"

namespace dova {
namespace {

class UserControllerRequestsTest : public test::AccountViewFixture {
protected:
    void SetUp() override {
        AccountViewFixture::SetUp();
        // Records the request to open a window, so tests can check its name and context without
        // looking for the window itself.
        Store::Root().Register(this, "window.show", [this](Store*, ObserverCallbackEventArgs& e) {
            shown.push_back(e.Context);
        });
        Store::Root().Register(this, "user.got.shareRewards",
                               [this](Store*, ObserverCallbackEventArgs& e) {
                                   shareReplies.push_back(e.Context);
                               });
    }
    // Counts over the server's whole received list, so traffic from the login is included when it
    // used the same route.
    std::size_t SentCount(const std::string& route) const {
        std::size_t n = 0;
        for (const auto& r : server->Connector().Received()) n += r.Route == route;
        return n;
    }
    std::vector<Value> shown;
    std::vector<Value> shareReplies;
};

TEST_F(UserControllerRequestsTest, IdentityIsTakenOutOfTheContextCheckedAndSent) {
    GuestLogin();
    auto bad = JsonObject::Create();
    bad->Set("name", "Zhang");
    bad->Set("id", "11010519491231002X");
    Store::Root().Do("user.submit.identity", Value(bad));
    // The name is gone even though it failed the check, so the context is emptied before
    // validation and not just after a successful submission.
    EXPECT_FALSE(bad->Contains("name"));
    PumpFor(0.2);
    EXPECT_EQ(SentCount(UserController::ID_CARD_ROUTE), 0u);

    auto context = JsonObject::Create();
    context->Set("name", "张三");
    context->Set("id", "11010519491231002X");
    Store::Root().Do("user.submit.identity", Value(context));
    EXPECT_FALSE(context->Contains("name"));
    EXPECT_FALSE(context->Contains("id"));
    // The reply's record replaces the player's.
    ASSERT_TRUE(PumpUntil([] { return UserController::IdentitySubmitted(); }));
    EXPECT_EQ(Store::Root().GetString("user.identity.realName"), "张三");
}

TEST_F(UserControllerRequestsTest, FeedbackAnswersItsCaller) {
    GuestLogin();
    bool answered = false;
    auto context = JsonObject::Create();
    context->Set("content", "很好玩");
    // Ties the action to the event that answers it. The callback writes to a local by reference,
    // so the test has to wait for it before returning.
    Store::Root().Request("user.submit.feedback", context, "user.submitted.feedback",
                          [&answered](Store*, ObserverCallbackEventArgs&) { answered = true; },
                          this);
    ASSERT_TRUE(PumpUntil([&answered] { return answered; }));
}

TEST_F(UserControllerRequestsTest, ShareRewardsRaiseTheReplyWhateverItsCode) {
    GuestLogin();
    Store::Root().Do("user.get.shareRewards");
    ASSERT_TRUE(PumpUntil([this] { return shareReplies.size() == 1; }));
    EXPECT_EQ(JsonUtil::GetInt(shareReplies[0], "code"), 200);
    // From here the route answers 403. The event must still be raised, with the code left in its
    // context for the listener to judge.
    Scenario(R"({"routes": {"lobby.shareRewards.share": {"reply": {"code": 403}}}})");
    Store::Root().Do("user.get.shareRewards");
    ASSERT_TRUE(PumpUntil([this] { return shareReplies.size() == 2; }));
    EXPECT_EQ(JsonUtil::GetInt(shareReplies[1], "code"), 403);
}

TEST_F(UserControllerRequestsTest, TheBoxOpensItsWindowUnderTheMask) {
    GuestLogin();
    // Discards actions recorded during the login, so the exact list below belongs to GetBox alone.
    actions.clear();
    user->GetBox();
    ASSERT_TRUE(PumpUntil([this] { return !shown.empty(); }));
    EXPECT_EQ(JsonUtil::GetString(shown[0], "name"), "BoxOpenWindow");
    EXPECT_EQ(JsonUtil::GetInt(shown[0], "context.level"), 1);
    EXPECT_EQ(actions, (std::vector<std::string>{"ShowMask", "HideMask"}));

    // Empty rewards open nothing, and the mask still goes.
    Scenario(R"({"routes": {"lobby.handler.openBox": {"reply": {"code": 200, "rewards": ""}}}})");
    shown.clear();
    actions.clear();
    user->GetBox();
    // With no window to wait for, the second action is the sign that the reply has been handled;
    // after that, an empty shown list means something.
    ASSERT_TRUE(PumpUntil([this] { return actions.size() == 2; }));
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(actions.back(), "HideMask");
}

TEST_F(UserControllerRequestsTest, AlmsAreSentWithTheirTag) {
    GuestLogin();
    auto context = JsonObject::Create();
    context->Set("tag", 3);
    Store::Root().Do("user.get.alms", Value(context));
    ASSERT_TRUE(PumpUntil([this] { return SentCount(UserController::ALMS_ROUTE) == 1; }));
    for (const auto& r : server->Connector().Received())
        if (r.Route == UserController::ALMS_ROUTE) EXPECT_EQ(JsonUtil::GetInt(Value(r.Message), "tag"), 3);
}

TEST_F(UserControllerRequestsTest, OnlyWebPagesOpen) {
    std::vector<std::string> opened;
    auto services = AccountServices::Default();
    services.OpenUrl = [&opened](const std::string& url) { opened.push_back(url); };
    // Destroys the old controller first. Assigning directly would construct the new one while the
    // old one was still alive, and both would be attached to the same Store.
    user.reset();
    user = std::make_unique<UserController>(network.get(), services);
    // One web address, two other schemes and an empty setting go through the same action; a single
    // opened entry shows that the last three were dropped.
    for (const char* address : {"https://kefu.example.com/chat", "file:///etc/passwd",
                                "javascript:alert(1)", ""}) {
        Store::Root().Set("resource.Live800", address);
        Store::Root().Do("user.show.live800");
    }
    EXPECT_EQ(opened, std::vector<std::string>{"https://kefu.example.com/chat"});
    Store::Root().Unset("resource.Live800");
}

}  // namespace
}  // namespace dova
