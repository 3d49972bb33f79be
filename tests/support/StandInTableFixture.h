#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "core/Store.h"
#include "devserver/table/DevTable.h"
#include "engine/scene/World.h"
#include "json/JsonLite.h"
#include "tests/board/BoardFixture.h"

namespace dova::test {

/// A stand-in table played against the client's own board, with a world for views, all on
/// the manual clock: every table message the table sends for the viewing player (uid 103) goes
/// through the board's pipeline, every request the board sends is answered by the table, a frame
/// at a time. Tests seat views in `world` and assert on what they show as the hand goes on.
class StandInTableFixture : public BoardFixture {
protected:
    /// The table's pushes for the viewer, in order.
    struct Queued : DevTablePusher {
        std::deque<std::pair<std::string, JsonObjectPtr>> Pushes;
        void Push(int uid, const std::string& route, const JsonObjectPtr& body) override {
            if (uid == kViewer) Pushes.emplace_back(route, JsonUtil::Copy(body));
        }
    };

    void SetUp() override {
        BoardFixture::SetUp();
        world = std::make_unique<World>();
        Store::Root().Register(&finishedCount, "board.finished",
                               [this](Store*, ObserverCallbackEventArgs&) { ++finishedCount; });
    }
    void TearDown() override {
        Store::Root().Unregister(&finishedCount);
        table.reset();
        world.reset();
        BoardFixture::TearDown();
    }

    /// A new table with the viewer seated and robots in the other seats (the last one goes).
    DevTable& OpenTable(const DevTableOptions& options, const std::string& id = "T9") {
        table.reset();
        pushes.Pushes.clear();
        table = std::make_unique<DevTable>(id, options, pushes, now);
        EXPECT_TRUE(table->Seat(static_cast<int>(kViewer), nullptr));
        table->FillWithRobots();
        return *table;
    }

    /// One frame: the board's requests answered by the table, the table's pushes handed to the
    /// board, a frame of the main loop, the table's clock moved on, then `onFrame`.
    void Step() {
        while (!requests.empty()) {
            auto request = std::move(requests.front());
            requests.erase(requests.begin());
            ASSERT_EQ(request.route, "game.handler.action");
            const Value body(request.body);
            auto type = JsonUtil::GetString(body, "type").value_or("");
            ++sent[type];
            request.responded(table->Act(static_cast<int>(kViewer), type,
                                         JsonUtil::GetJsonObject(body, "action")));
        }
        while (!pushes.Pushes.empty()) {
            auto [route, message] = pushes.Pushes.front();
            pushes.Pushes.pop_front();
            if (route == "onGameRoomUpdated")
                board->OnBoardUpdated(message);
            else
                board->OnBoardActed(message);
        }
        RunFrames(1);
        now += 1.0 / 30;
        table->Advance(now);
        if (onFrame) onFrame(Store::Root().GetInt("board.state"));
    }

    /// Steps until `done` holds; false after `maxFrames` frames.
    [[nodiscard]] bool PlayUntil(const std::function<bool()>& done, int maxFrames = 30000) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            Step();
            if (::testing::Test::HasFatalFailure()) return false;
            if (done()) return true;
        }
        return false;
    }

    /// Steps until the hand in play has finished on both sides: the table counts one more hand,
    /// "board.finished" was raised and nothing is left in flight. Fails the test otherwise.
    void PlayHand() {
        const int before = table->HandsPlayed();
        const int finishedBefore = finishedCount;
        const bool done = PlayUntil([&] {
            return table->HandsPlayed() > before && pushes.Pushes.empty() && requests.empty() &&
                   Store::Root().GetInt("board.state") >= 40 && finishedCount > finishedBefore;
        });
        if (!done)
            FAIL() << "the hand did not reach board.finished; board state "
                   << Store::Root().GetInt("board.state") << ", table state " << table->State();
    }

    std::unique_ptr<World> world;
    std::unique_ptr<DevTable> table;
    Queued pushes;
    /// The table's clock, in seconds.
    double now = 0;
    /// Requests the board sent, by "type".
    std::map<std::string, int> sent;
    /// "board.finished" raised so far.
    int finishedCount = 0;
    /// Run after every frame with "board.state": the test's player decides here.
    std::function<void(int state)> onFrame;
    /// Set once the viewer has handed his hand to take-over (`TakeOverOnceDealt`).
    bool takenOver = false;

    /// The viewer hands his hand to take-over once per hand, as soon as it is dealt (states 20
    /// to 39); clear `takenOver` to do it again on a later hand.
    void TakeOverOnceDealt() {
        onFrame = [this](int state) {
            if (!takenOver && state >= 20 && state < 40) {
                Store::Root().Do("board.takeOver",
                                 Value(JsonLite::DeserializeObject(R"({"enable":true})")));
                takenOver = true;
            }
        };
    }
};

}  // namespace dova::test
