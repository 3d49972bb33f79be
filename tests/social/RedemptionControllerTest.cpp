/*
 * Raises redemption, egg and advert actions on client controllers and checks both the messages the
 * server receives and the events that come back. The caller puts an identity in its context and
 * finds it again in the completion event, which is how an answer is matched to its request. Set-up
 * creates the controllers before anything is raised and collects their events in one sequence.
 * Tests that expect an answer from the server log in first and pump the loop until it arrives.
 */
#include "social/RedemptionController.h"

#include <gtest/gtest.h>

#include "core/JsonUtil.h"
#include "social/AdsController.h"
#include "social/GizmoController.h"
#include "tests/social/SocialLiveFixture.h"

namespace dova {
namespace {

class RedemptionControllerTest : public test::SocialLiveFixture {
protected:
    void SetUp() override {
        SocialLiveFixture::SetUp();
        RedemptionController::Instance();
        GizmoController::Instance();
        AdsController::Instance();
        for (const char* key : {RedemptionController::REDEEMED, GizmoController::SMASHED_EGG,
                                GizmoController::INITED_EGG, AdsController::SHOWED})
            Store::Root().Register(this, key, [this](Store*, ObserverCallbackEventArgs& e) {
                events.push_back(e.Key);
                contexts.push_back(e.Context);
            });
    }
    void TearDown() override {
        // The callbacks append to this fixture's vectors and must be gone before the base fixture
        // shuts down.
        Store::Root().Unregister(this);
        SocialLiveFixture::TearDown();
    }
    void Redeem(int identity, const std::string& code, const std::string& answer) {
        auto context = JsonObject::Create();
        context->Set("identity", identity);
        context->Set("redemptionCode", code);
        context->Set("captchaAnswer", answer);
        Store::Root().Do(RedemptionController::REDEEM, Value(context));
    }
    std::vector<std::string> events;
    std::vector<Value> contexts;
};

TEST_F(RedemptionControllerTest, CodesAreCheckedWithTheCaptchaAnswerAndNeverLogged) {
    Login();
    struct Case { const char* code; const char* answer; bool ok; };
    // The order matters. The first row fails on its answer without using up the code, the third
    // redeems it, and the fourth repeats the third but fails because the code is spent.
    const Case cases[] = {{"DOVA2026", "3", false}, {"WRONG", "7", false}, {"DOVA2026", "7", true},
                          {"DOVA2026", "7", false}};
    int identity = 10;
    for (const Case& c : cases) {
        const std::size_t before = events.size();
        Redeem(++identity, c.code, c.answer);
        // Each attempt, refused or not, has to end in an event before the next one starts.
        ASSERT_TRUE(PumpUntil([&] { return events.size() == before + 1; })) << c.code;
        EXPECT_EQ(JsonUtil::GetBool(contexts.back(), "successful"), c.ok) << c.code << c.answer;
        EXPECT_EQ(JsonUtil::GetInt(contexts.back(), "identity"), identity);
    }
    EXPECT_TRUE(Sent("lobby.redemption.redeem")[0]->Get("captchaId").IsNull());
    for (const auto& line : logLines) EXPECT_EQ(line.Text.find("DOVA2026"), std::string::npos) << line.Text;
}

TEST_F(RedemptionControllerTest, OverlongFieldsAreRefusedBeforeSending) {
    Login();
    // One character over the limit is the shortest input that must be refused.
    Redeem(1, std::string(RedemptionController::MAX_CODE_LENGTH + 1, 'A'), "7");
    Redeem(2, "DOVA2026", std::string(RedemptionController::MAX_ANSWER_LENGTH + 1, '7'));
    // The refusals are raised during the call itself, so both events are present without pumping.
    ASSERT_EQ(events.size(), 2u);
    // The default of true makes a missing field fail the check.
    EXPECT_FALSE(JsonUtil::GetBool(contexts[0], "successful", true));
    // Leaves time for a request to reach the server, so that the empty list below means something.
    PumpFor(0.1);
    EXPECT_TRUE(Sent("lobby.redemption.redeem").empty());
}

TEST_F(RedemptionControllerTest, SmashSendsTheContextWithoutItsIdentityAndMergesTheReply) {
    Login();
    Store::Root().Do(GizmoController::SMASH_EGG, JsonLite::DeserializeObject(R"({"identity": 42, "egg": 2, "hammer": 1})"));
    ASSERT_TRUE(PumpUntil([this] { return events.size() == 1; }));
    JsonObjectPtr sent = Sent("lobby.miniGame.smashEggs").at(0);
    EXPECT_EQ(JsonUtil::GetInt(Value(sent), "egg"), 2);
    // The identity only has a meaning on the client, so the caller's 42 must not appear in the
    // message.
    EXPECT_NE(JsonUtil::GetInt(Value(sent), "identity"), 42);
    EXPECT_EQ(events[0], GizmoController::SMASHED_EGG);
    // The event combines both sides: the caller's identity with the code and reward of the reply.
    EXPECT_EQ(JsonUtil::GetInt(contexts[0], "identity"), 42);
    EXPECT_EQ(JsonUtil::GetInt(contexts[0], "code"), 200);
    EXPECT_EQ(JsonUtil::GetInt(contexts[0], "reward.amount"), 100);

    AdsController::Instance().OnShowed(9, 1);
    // The event is already there when OnShowed returns, while the request reaches the server only
    // after pumping.
    EXPECT_EQ(events.back(), AdsController::SHOWED);
    ASSERT_TRUE(WaitSent("lobby.ads.showed"));
    EXPECT_EQ(JsonUtil::GetInt(Value(Sent("lobby.ads.showed")[0]), "result"), 1);
}

}  // namespace
}  // namespace dova
