/*
 * Checks the minute clock and the one-second Delay in a small scene written as JSON text. The wall
 * clock is derived from the fixture's manual clock, so running frames for some seconds moves the
 * displayed time by the same amount. A test sets the date first, then loads the scene, then steps
 * time across a minute boundary and reads the labels. The clock source and the TZ variable are
 * process-wide, so both are put back after each test.
 */
#include "app/SystemDateTimeInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "core/DateTime.h"
#include "core/Store.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "tests/app/ShellFixture.h"

namespace dova::test {
namespace {

/// A clock scene on UTC, with the wall clock following the manual clock from a set date.
class SystemDateTimeInfoTest : public ShellFixture {
protected:
    // The old TZ value is kept before it is overwritten. It stays empty when TZ was not set, and
    // TearDown then unsets the variable instead of setting it.
    void SetUp() override {
        ShellFixture::SetUp();
        if (const char* tz = std::getenv("TZ")) oldTz_ = tz;
        setenv("TZ", "UTC", 1);
        tzset();
        world->Scenes().Templates().AddText("Clock", R"({"nodes": [
            {"name": "Time", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
            {"name": "Time2", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
            {"name": "Board", "active": false},
            {"name": "Clock", "components": [{"type": "SystemDateTimeInfo", "Time": "Time",
                                               "Time2": "Time2", "TimeBoard": "Board"}]},
            {"name": "Later", "components": [{"type": "Delay"}]}]})");
    }
    void TearDown() override {
        // The installed clock function captures this fixture and reads its manual clock, so it has
        // to be dropped before the base class tears down.
        DateTime::SetClock({});
        if (oldTz_.empty())
            unsetenv("TZ");
        else
            setenv("TZ", oldTz_.c_str(), 1);
        tzset();
        ShellFixture::TearDown();
    }

    // Makes the wall clock read the given date now and advance with the manual clock: 1.5 seconds
    // later it reads the date plus 1.5 times TicksPerSecond. Call it before Load, so that the
    // first refresh already sees the date.
    void StartAt(const DateTime& date) {
        std::int64_t base = date.Ticks();
        double start = clock->Now();
        DateTime::SetClock([this, base, start] {
            return base +
                   static_cast<std::int64_t>((clock->Now() - start) * DateTime::TicksPerSecond);
        });
    }

    std::string Label(const char* name) {
        return world->Find(name)->GetComponent<Text>()->GetText();
    }

private:
    std::string oldTz_;
};

TEST_F(SystemDateTimeInfoTest, ShowsBothFormsAndTurnsWithTheMinute) {
    StartAt(DateTime(2024, 3, 5, 9, 7, 42, 0, DateTimeKind::Utc));
    Load("Clock");
    EXPECT_EQ(Label("Time"), "2024/3/5 09:07");
    EXPECT_EQ(Label("Time2"), "3/5 09:07");
    // From 09:07:42 this reaches about 09:07:59.5, just short of the turn. The next second crosses
    // to 09:08:00.5, and 60 more seconds give 09:09.
    RunFor(17.5);
    EXPECT_EQ(Label("Time"), "2024/3/5 09:07");
    RunFor(1.0);
    EXPECT_EQ(Label("Time"), "2024/3/5 09:08");
    RunFor(60.0);
    EXPECT_EQ(Label("Time2"), "3/5 09:09");
}

TEST_F(SystemDateTimeInfoTest, XzddTablesShowTheBoard) {
    StartAt(DateTime(2024, 3, 5, 9, 7, 0, 0, DateTimeKind::Utc));
    // The configuration goes into the store before the scene loads, so the component finds it when
    // it starts.
    auto config = std::make_shared<JsonObject>();
    config->Set("game", Value(std::string("xzdd")));
    Store::Root().Set("board.config", Value(config));
    Load("Clock");
    EXPECT_TRUE(world->Find("Board")->ActiveSelf());
    EXPECT_FALSE(world->Find("Time")->ActiveSelf());
    EXPECT_EQ(Label("Time"), "2024/3/5 09:07");  // refreshed while hidden
}

TEST_F(SystemDateTimeInfoTest, EnablingAgainKeepsOneRefreshSeries) {
    StartAt(DateTime(2024, 3, 5, 9, 7, 30, 0, DateTimeKind::Utc));
    Load("Clock");
    Node* clockNode = world->Find("Clock");
    clockNode->SetActive(false);
    clockNode->SetActive(true);
    int refreshes = 0;
    Text* time = world->Find("Time")->GetComponent<Text>();
    // A blanked label shows text again only if something writes to it, which makes each refresh
    // visible.
    time->SetText("");
    // Starting at 09:07:30, this ends just after 09:08:00, where the one expected refresh falls.
    RunFor(30.5);  // one turn of the minute
    if (time->GetText() == "2024/3/5 09:08") ++refreshes;
    time->SetText("");
    RunFor(0.5);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(time->GetText(), "");  // no second series refreshing at another moment
}

TEST_F(SystemDateTimeInfoTest, DelayHidesItsNodeForOneSecond) {
    StartAt(DateTime(2024, 3, 5, 9, 7, 0, 0, DateTimeKind::Utc));
    Load("Clock");
    Node* later = world->Find("Later");
    EXPECT_FALSE(later->ActiveSelf());
    // The two checks bracket the second: still hidden after 0.9, shown after 1.1 in total.
    RunFor(0.9);
    EXPECT_FALSE(later->ActiveSelf());
    RunFor(0.2);
    EXPECT_TRUE(later->ActiveSelf());
}

}  // namespace
}  // namespace dova::test
