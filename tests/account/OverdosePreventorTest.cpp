#include "account/OverdosePreventor.h"

#include <gtest/gtest.h>

#include "account/UserController.h"
#include "core/Cache.h"
#include "core/JsonUtil.h"
#include "core/Store.h"
#include "tests/support/MainLoopFixture.h"

namespace dova {
namespace {

class OverdosePreventorTest : public test::MainLoopFixture {
protected:
    void SetUp() override {
        MainLoopFixture::SetUp();
        Cache::ClearCache();
        // The device's local offset, so that the tests can name local times of day.
        localOffset = DateTime::Now().Ticks() - DateTime::UtcNow().Ticks();
        SetLocal(DateTime(2026, 12, 30, 10, 0, 0));
        DateTime::SetClock([this] { return utcTicks; });
        Store::Root().Set("resource.enables.fcm", true);
        UserController::SetUser(JsonUtil::CreateIdentity(1));
    }
    void TearDown() override {
        limiter.reset();
        DateTime::SetClock(nullptr);
        Store::Root().Unset("resource.enables");
        Store::Root().Unset("resource.fcmCooldown");
        UserController::SetUser(nullptr);
        MainLoopFixture::TearDown();
    }
    void SetLocal(const DateTime& local) { utcTicks = local.Ticks() - localOffset; }
    void Make() {
        limiter = std::make_unique<OverdosePreventor>(false);
        limiter->ShowMessage = [this](const std::string& text) { messages.push_back(text); };
    }
    int Count(const char* text) const {
        int n = 0;
        for (const auto& m : messages) n += m == text;
        return n;
    }
    /// Plays `seconds` of foreground time in updates of at most a minute (every update writes
    /// the count), moving the device clock too.
    void Play(double seconds) {
        while (seconds > 0) {
            double step = seconds < 60 ? seconds : 60;
            utcTicks += static_cast<std::int64_t>(step * DateTime::TicksPerSecond);
            limiter->OnUpdate(static_cast<float>(step));
            seconds -= step;
        }
    }

    std::int64_t localOffset = 0;
    std::int64_t utcTicks = 0;
    std::unique_ptr<OverdosePreventor> limiter;
    std::vector<std::string> messages;
};

TEST_F(OverdosePreventorTest, WarnsOnceThenRefusesRooms) {
    Make();
    Play(7200);
    EXPECT_TRUE(messages.empty());
    Play(2);
    EXPECT_EQ(Count(OverdosePreventor::WARNING_TEXT), 1);
    Play(3598);
    EXPECT_EQ(Count(OverdosePreventor::WARNING_TEXT), 1);
    EXPECT_FALSE(limiter->Overdosed());
    EXPECT_EQ(Count(OverdosePreventor::TIME_OVER_TEXT), 0);
    Play(4);
    EXPECT_TRUE(limiter->Overdosed());
    // The periodic check shows the time-over message once by itself...
    Play(60);
    EXPECT_EQ(Count(OverdosePreventor::TIME_OVER_TEXT), 1);
    // ...and every refused room request shows it again.
    auto question = JsonObject::Create();
    question->Set("prompt", true);
    Store::Root().Do(OverdosePreventor::CHECK_ACTION, Value(question));
    EXPECT_TRUE(JsonUtil::GetBool(Value(question), "overdosed"));
    EXPECT_TRUE(limiter->CheckOverdosed(true));
    EXPECT_EQ(Count(OverdosePreventor::TIME_OVER_TEXT), 3);
    EXPECT_EQ(Count(OverdosePreventor::WARNING_TEXT), 1);
}

TEST_F(OverdosePreventorTest, AdultsAndASwitchedOffLimiterAreNeverHeld) {
    Make();
    Play(11000);
    UserController::SetIdentitySubmitted(true);
    messages.clear();
    EXPECT_FALSE(limiter->CheckOverdosed(true));
    EXPECT_TRUE(messages.empty());
    UserController::SetIdentitySubmitted(false);
    Store::Root().Set("resource.enables.fcm", false);
    EXPECT_FALSE(limiter->CheckOverdosed(true));
    auto question = JsonObject::Create();
    question->Set("prompt", true);
    Store::Root().Do(OverdosePreventor::CHECK_ACTION, Value(question));
    EXPECT_FALSE(JsonUtil::GetBool(Value(question), "overdosed", true));
    EXPECT_TRUE(messages.empty());
}

TEST_F(OverdosePreventorTest, TheResetComesAtMidnightOrAfterTheCooldown) {
    struct Case {
        int hour;
        DateTime reset;
    };
    for (const Case& c : {Case{22, DateTime(2026, 12, 31, 0, 0, 0)},
                          Case{8, DateTime(2026, 12, 30, 13, 0, 0)}}) {
        Cache::ClearCache();
        messages.clear();
        SetLocal(DateTime(2026, 12, 30, c.hour, 0, 0).AddSeconds(-10802));
        Make();
        Play(10802);
        ASSERT_EQ(Count(OverdosePreventor::TIME_OVER_TEXT), 1) << c.hour;
        // Measured from the first time-over prompt, which came at c.hour:00.
        EXPECT_EQ(limiter->ResetDate().Format("yyyy-MM-dd HH:mm"), c.reset.Format("yyyy-MM-dd HH:mm"))
            << c.hour;
        limiter.reset();
    }
    // Past the reset time the count starts again.
    SetLocal(DateTime(2026, 12, 30, 13, 0, 1));
    Make();
    EXPECT_TRUE(limiter->CheckOverdosed(false));
    limiter->OnUpdate(2);
    EXPECT_EQ(limiter->ElapsedTime(), 0);
    EXPECT_FALSE(limiter->CheckOverdosed(true));
    EXPECT_EQ(limiter->ResetDate().Format("yyyy-MM-dd HH:mm"), "2026-12-31 00:00");
}

TEST_F(OverdosePreventorTest, AKilledClientKeepsItsCount) {
    Make();
    Play(600);
    // No pause, no quit: what a new start reads was written by the updates themselves.
    OverdosePreventor restarted(false);
    EXPECT_NEAR(restarted.ElapsedTime(), 600, 0.01);
    // Background time is not counted: only what `OnUpdate` is given.
    utcTicks += 3600 * DateTime::TicksPerSecond;
    limiter->OnUpdate(2);
    EXPECT_NEAR(limiter->ElapsedTime(), 602, 0.01);
}

}  // namespace
}  // namespace dova
