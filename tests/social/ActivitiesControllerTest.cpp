/*
 * Runs ActivitiesController against a test server and follows how it reuses its cached reply.
 * Fetch sends a request through the root store, and the tests pump until the answer has been
 * collected in got. The request carries the cached version; a 200 brings a fresh list, and a 201
 * lets the cached one stand. Where Scenario lists several replies for a route, they answer
 * successive requests in order.
 */
#include "social/ActivitiesController.h"

#include <gtest/gtest.h>

#include "core/Cache.h"
#include "core/GameToastData.h"
#include "core/JsonUtil.h"
#include "tests/social/SocialLiveFixture.h"

namespace dova {
namespace {

class ActivitiesControllerTest : public test::SocialLiveFixture {
protected:
    void SetUp() override {
        SocialLiveFixture::SetUp();
        // Emptied before each test, as a reply cached by an earlier one would change the version
        // sent first.
        Cache::ClearCache();
        ActivitiesController::Instance();
        Store::Root().Register(this, ActivitiesController::GOT_ACTIVITIES,
                               [this](Store*, ObserverCallbackEventArgs& e) { got.push_back(e.Context); });
        Store::Root().Register(this, "toast.pop", [this](Store*, ObserverCallbackEventArgs& e) {
            toasts.push_back(e.Context.AsRecord<GameToastData>()->Content);
        });
    }
    void TearDown() override {
        Store::Root().Unregister(this);
        SocialLiveFixture::TearDown();
    }
    void Fetch(int identity) {
        auto context = JsonObject::Create();
        context->Set("identity", identity);
        Store::Root().Do(ActivitiesController::GET_ACTIVITIES, Value(context));
    }
    std::vector<Value> got;
    std::vector<std::string> toasts;
};

constexpr const char* kToastReply =
    R"({"code": 200, "ver": 5, "activities": [{"id": 1, "title": "a"}],
        "cmds": [{"type": "toast", "strData": [{"key": "content", "values": ["cached once"]}]}]})";

TEST_F(ActivitiesControllerTest, A201ReusesTheCacheWithoutRunningItsCommandsAgain) {
    Scenario((std::string(R"({"routes": {"lobby.handler.getActivities": [{"reply": )") + kToastReply +
              R"(}, {"reply": {"code": 201, "ver": 6}}]}})").c_str());
    Login();
    Fetch(1);
    ASSERT_TRUE(PumpUntil([this] { return got.size() == 1; }));
    // The default of -1 tells a version sent as 0 from a missing field.
    EXPECT_EQ(JsonUtil::GetInt(Value(Sent("lobby.handler.getActivities")[0]), "ver", -1), 0);
    ASSERT_TRUE(PumpUntil([this] { return toasts.size() == 1; }));
    Fetch(2);
    ASSERT_TRUE(PumpUntil([this] { return got.size() == 2; }));
    EXPECT_EQ(JsonUtil::GetInt(Value(Sent("lobby.handler.getActivities")[1]), "ver", -1), 5);
    // A toast that must not come cannot be waited for, so the loop runs a little longer before the
    // count is checked.
    PumpFor(0.1);
    EXPECT_EQ(toasts.size(), 1u);
    // The identity belongs to the second request while the list comes from the first reply, and
    // the cached version moves from 5 to 6.
    EXPECT_EQ(JsonUtil::GetInt(got[1], "identity"), 2);
    EXPECT_EQ(JsonUtil::GetString(got[1], "activities[0].title"), "a");
    EXPECT_EQ(JsonUtil::GetInt(Value(Cache::GetJsonObject(ActivitiesController::ROUTE)), "ver"), 6);
    EXPECT_EQ(Store::Root().GetString("activity.activities[0].title"), "a");
}

TEST_F(ActivitiesControllerTest, A201WithNothingCachedAsksOnceMoreWithoutAVersion) {
    // The first 201 has no list to fall back on, so the controller asks again with version 0, and
    // got receives a single answer after both requests.
    Scenario(R"({"routes": {"lobby.handler.getActivities": [{"reply": {"code": 201}},
                 {"reply": {"code": 200, "ver": 2, "activities": []}}]}})");
    Login();
    Fetch(1);
    ASSERT_TRUE(PumpUntil([this] { return got.size() == 1; }));
    EXPECT_EQ(Sent("lobby.handler.getActivities").size(), 2u);
    EXPECT_EQ(JsonUtil::GetInt(Value(Sent("lobby.handler.getActivities")[1]), "ver", -1), 0);
}

TEST_F(ActivitiesControllerTest, TheStandInAnswersACurrentVersionWith201) {
    Login();
    Fetch(1);
    ASSERT_TRUE(PumpUntil([this] { return got.size() == 1; }));
    EXPECT_EQ(JsonUtil::GetArray(got[0], "activities")->Count(), 3u);
    Fetch(2);
    ASSERT_TRUE(PumpUntil([this] { return got.size() == 2; }));
    EXPECT_EQ(JsonUtil::GetArray(got[1], "activities")->Count(), 3u);
    EXPECT_EQ(server->Connector().HandledCount("lobby.handler.getActivities"), 2);
}

TEST_F(ActivitiesControllerTest, AFailedReplyLeavesCacheAndStoreAlone) {
    Scenario(R"({"routes": {"lobby.handler.getActivities": {"reply": {"code": 500}}}})");
    Login();
    Fetch(1);
    ASSERT_TRUE(WaitSent("lobby.handler.getActivities"));
    // Nothing arrives in got on failure, so the test waits for the request and then allows time
    // for the reply to be handled.
    PumpFor(0.2);
    EXPECT_TRUE(got.empty());
    EXPECT_FALSE(Cache::GetJsonObject(ActivitiesController::ROUTE));
}

}  // namespace
}  // namespace dova
