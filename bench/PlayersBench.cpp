// Item moves through the stand-in's player store, each one transaction committed to its file
// (write-ahead log, full sync) before the next, with its request identity kept.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "devserver/DevPlayers.h"

namespace {

namespace fs = std::filesystem;

void BM_DurableItemMove(benchmark::State& state) {
    const fs::path folder =
        fs::temp_directory_path() / ("dova-players-bench-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder);
    std::int64_t moves = 0;
    {
        dova::DevPlayers players(folder / "players.sqlite");
        const auto uid = players.PlayerOf("guest:bench", "guest");
        for (auto _ : state) {
            // Alternately given and taken, so the batches stay few.
            const std::int64_t delta = moves % 2 == 0 ? 3 : -3;
            auto result = players.Apply(uid, {{"ticket", delta, true}, {"cash", -delta}},
                                        "move-" + std::to_string(moves));
            if (!result.Ok) state.SkipWithError(result.Error.c_str());
            ++moves;
        }
    }
    state.SetItemsProcessed(moves);
    std::error_code ec;
    fs::remove_all(folder, ec);
}
BENCHMARK(BM_DurableItemMove)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();

// The same moves on an in-memory store: the cost of the store's own work without the disk.
void BM_InMemoryItemMove(benchmark::State& state) {
    dova::DevPlayers players;
    const auto uid = players.PlayerOf("guest:bench", "guest");
    std::int64_t moves = 0;
    for (auto _ : state) {
        const std::int64_t delta = moves % 2 == 0 ? 3 : -3;
        auto result = players.Apply(uid, {{"ticket", delta, true}, {"cash", -delta}},
                                    "move-" + std::to_string(moves));
        if (!result.Ok) state.SkipWithError(result.Error.c_str());
        ++moves;
    }
    state.SetItemsProcessed(moves);
}
BENCHMARK(BM_InMemoryItemMove)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
