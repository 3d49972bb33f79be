/*
 * Asks for captchas over the link to the test server and checks that two overlapping requests get
 * separate answers, and that a refused one gets none. The requests go through the store's Request,
 * which pairs an action with the event that answers it for that caller.
 */
#include "account/CaptchaController.h"

#include <gtest/gtest.h>

#include "core/JsonUtil.h"
#include "tests/account/AccountViewFixture.h"

namespace dova {
namespace {

class CaptchaControllerTest : public test::AccountViewFixture {};

TEST_F(CaptchaControllerTest, EachCallerGetsItsOwnQuestion) {
    // As a local it is destroyed before teardown releases the network controller it points to.
    CaptchaController captcha(network.get());
    GuestLogin();
    std::vector<Value> first, second;
    auto ask = [this](std::vector<Value>& into) {
        auto args = JsonObject::Create();
        args->Set("type", "redemption");
        Store::Root().Request(CaptchaController::GENERATE_ACTION, args,
                              CaptchaController::GENERATED_EVENT,
                              [&into](Store*, ObserverCallbackEventArgs& e) { into.push_back(e.Context); },
                              this);
    };
    // Both requests go out before the loop runs again, so an answer handed to every waiting caller
    // would show up in the counts.
    ask(first);
    ask(second);
    ASSERT_TRUE(PumpUntil([&] { return first.size() == 1 && second.size() == 1; }));
    // The wait above ends as soon as both have one answer; this extra time lets a surplus one
    // arrive and turn a count into 2.
    PumpFor(0.1);
    EXPECT_EQ(first.size(), 1u);
    EXPECT_EQ(second.size(), 1u);
    EXPECT_NE(JsonUtil::GetInt(first[0], "identity"), JsonUtil::GetInt(second[0], "identity"));
    EXPECT_FALSE(JsonUtil::GetString(first[0], "question").value_or("").empty());
    EXPECT_FALSE(JsonUtil::GetString(first[0], "id").value_or("").empty());

    // A refused request answers nothing.
    Scenario(R"({"routes": {"lobby.captcha.generate": {"reply": {"code": 500}}}})");
    std::vector<Value> third;
    ask(third);
    // No event marks the refusal, so the test waits a fixed time and checks that the list is still
    // empty.
    PumpFor(0.3);
    EXPECT_TRUE(third.empty());
}

}  // namespace
}  // namespace dova
