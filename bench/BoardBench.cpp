// The cost of one table message through the whole board: ordering, verification, the fourteen
// stages with their store writes and notifications, and the board events with plain observers
// standing in for the table view.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "board/BoardController.h"
#include "core/Loom.h"
#include "core/Store.h"
#include "json/JsonLite.h"
#include "engine/runtime/Log.h"

namespace dova {
namespace {

// Times BoardController::OnBoardUpdated on the initial table message and on a cycle of three
// change messages. BoardSetup clears the process-wide Store, sets the viewer's uid, makes a board
// with event-counting observers and feeds it kInitial, so timing starts with a table already set
// up. Messages are parsed once before the loop and copied with the timer paused. The changes get
// rising push counts from SetCounts, and the board's own count is compared after the loop.
constexpr const char* kInitial = R"({"id":"T1","init":1,
  "pushCounts":[{"uid":101,"current":1,"last":0},{"uid":102,"current":1,"last":0},
                {"uid":103,"current":1,"last":0},{"uid":104,"current":1,"last":0}],
  "timestamp":1000,
  "config":"{\"gameType\":\"xzdd\",\"game\":\"xzdd\",\"roomType\":2,\"configId\":7,\"maxPlayers\":4}",
  "seats":[{"id":1,"uid":101,"score":10,"nickname":"A","sex":1,"avatar":"a.png"},
           {"id":2,"uid":102,"score":20,"nickname":"B","sex":2,"avatar":"b.png"},
           {"id":3,"uid":103,"score":30,"nickname":"C","sex":1,"avatar":"c.png"},
           {"id":4,"uid":104,"score":40,"nickname":"D","sex":2,"avatar":"d.png"}],
  "commons":{"round":1,"maxRound":8,"maxCards":108,"ownerUid":101,"dealerUid":103,
             "dices":[3,4],"recordId":"R1","time":"2026-12-30 06:00"},
  "controls":{"playingState":30,"turn":1,"playingTimeLeft":15,"tails":0,"cardsLeft":55,
              "playingUid":104},
  "players":[{"uid":101,"cards":[0,0,0,0,0,0,0,0,0,0,0,0,0],"playedCards":[]},
             {"uid":102,"cards":[0,0,0,0,0,0,0,0,0,0,0,0,0],"playedCards":[]},
             {"uid":103,"cards":[111,112,121,131,141,151,161,171,181,191,312,313,241]},
             {"uid":104,"cards":[0,0,0,0,0,0,0,0,0,0,0,0,0]}]})";

// A cycle of three change messages: D draws, D discards and the viewer is offered a pung, the
// viewer pungs (which takes the tile back out of D's pool).
constexpr std::array<const char*, 3> kChanges = {
    R"({"id":"T1","pushCounts":[{"uid":101,"current":0,"last":0},{"uid":103,"current":0,"last":0}],
      "timestamp":1001,"players":[{"uid":104,"drawingCards":[0]}],
      "controls":{"playingState":30,"turn":2,"playingTimeLeft":15,"tails":0,"cardsLeft":54,
                  "playingUid":104}})",
    R"({"id":"T1","pushCounts":[{"uid":101,"current":0,"last":0},{"uid":103,"current":0,"last":0}],
      "timestamp":1002,"players":[{"uid":104,"lastCards":[311]}],
      "controls":{"playingState":30,"turn":3,"playingTimeLeft":10,"tails":0,"playingUid":0},
      "decisions":[{"id":5,"type":201,"card":311,"cards":[311,312,313]}]})",
    R"({"id":"T1","pushCounts":[{"uid":101,"current":0,"last":0},{"uid":103,"current":0,"last":0}],
      "timestamp":1003,"players":[{"uid":103,
        "cards":[111,112,121,131,141,151,161,171,181,191,241],
        "fixedCardGroups":[{"id":1,"type":201,"card":311,"cards":[311,312,313],"senderUid":104}]}],
      "controls":{"playingState":30,"turn":4,"playingTimeLeft":15,"tails":0,"cardsLeft":54,
                  "playingUid":103}})"};

struct BoardSetup {
    // The viewer's uid is stored before the board exists, and the observers are in place before
    // kInitial is applied, so events raised by that first message are counted too.
    BoardSetup() {
        Log::SetEcho(false);
        Store::Root().GetData()->Clear();
        Store::Root().Set("user.uid", 103);
        board = std::make_unique<BoardController>();
        for (const char* key :
             {"board.inited", "board.drawn", "board.discarded", "board.declared", "board.deciding",
              "board.discarded.successfully", "board.state.changed"}) {
            Store::Root().Register(&observer, key,
                                   [this](Store*, ObserverCallbackEventArgs&) { ++events; });
        }
        board->OnBoardUpdated(JsonLite::DeserializeObject(kInitial).AsObject());
    }
    // The board goes first, while the Store still holds its data and the observers are still
    // registered. Clearing last keeps this run's data out of the next set-up.
    ~BoardSetup() {
        board.reset();
        Store::Root().Unregister(&observer);
        Store::Root().GetData()->Clear();
    }
    // Serves as an identity: its address is the key under which the observers are registered and
    // later removed in one call. The number itself is not used.
    int observer = 0;
    std::int64_t events = 0;
    std::unique_ptr<BoardController> board;
};

// Gives every pushCounts entry the pair (current, current - 1): for 2 that is current 2, last 1.
// The entries are reached through object pointers, so the writes land in the message itself. The
// message must carry a pushCounts array.
void SetCounts(const JsonObjectPtr& message, std::int32_t current) {
    JsonArrayPtr counts = message->Get("pushCounts").AsArray();
    for (Value& entry : *counts) {
        entry.AsObject()->Set("current", current);
        entry.AsObject()->Set("last", current - 1);
    }
}

void BM_ApplyChangeMessage(benchmark::State& state) {
    BoardSetup setup;
    std::array<JsonObjectPtr, 3> templates;
    for (std::size_t i = 0; i < kChanges.size(); ++i) {
        templates[i] = JsonLite::DeserializeObject(kChanges[i]).AsObject();
    }
    // kInitial carried count 1, so the first change goes out as 2 with last 1. The index walks 0,
    // 1, 2, 0 and so on while the count keeps rising, which lets three templates be replayed for
    // any number of iterations.
    std::int32_t count = 1;
    std::size_t next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each message is a fresh one, as received; its parse is not part of the cost.
        JsonObjectPtr message = JsonUtil::Copy(templates[next]);
        next = (next + 1) % templates.size();
        SetCounts(message, ++count);
        state.ResumeTiming();
        setup.board->OnBoardUpdated(message);
    }
    // After N messages count is N + 1: with three, the last one carried 4. A board that ends on
    // another number turns the run into an error instead of a time.
    if (setup.board->PushCount() != count) state.SkipWithError("a message was not applied");
    // The total includes events from the set-up's kInitial, whose share shrinks as the iterations
    // grow.
    state.counters["events/msg"] = benchmark::Counter(static_cast<double>(setup.events) /
                                                      static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ApplyChangeMessage)->Unit(benchmark::kMicrosecond);

// The copies keep kInitial's own counts, current 1 and last 0, and go to a board that was already
// given the same message in its set-up.
void BM_ApplyInitialMessage(benchmark::State& state) {
    BoardSetup setup;
    JsonObjectPtr initial = JsonLite::DeserializeObject(kInitial).AsObject();
    for (auto _ : state) {
        state.PauseTiming();
        JsonObjectPtr message = JsonUtil::Copy(initial);
        state.ResumeTiming();
        setup.board->OnBoardUpdated(message);
    }
}
BENCHMARK(BM_ApplyInitialMessage)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dova

BENCHMARK_MAIN();
