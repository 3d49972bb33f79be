// The costs of the store's hot paths: a change with its notifications, an action, and one
// dispatch over many observers.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "core/Dispatcher.h"
#include "core/Store.h"
#include "engine/runtime/Log.h"

namespace dova {
namespace {

// "$set" of one path observed by 10 observers; the value alternates so every write changes it.
void BM_SetOnePathTenObservers(benchmark::State& state) {
    Store store;
    int registrant = 0;
    std::int64_t notified = 0;
    for (int i = 0; i < 10; ++i) {
        store.Updated(&registrant, "bench.player.score",
                      [&notified](Store*, ObserverCallbackEventArgs&) { ++notified; });
    }
    notified = 0;
    std::int32_t value = 0;
    for (auto _ : state) {
        store.Set("bench.player.score", Value(++value & 1));
    }
    state.counters["notifications/op"] =
        benchmark::Counter(static_cast<double>(notified) / static_cast<double>(state.iterations()));
    store.Unregister(&registrant);
    Store::Root().GetData()->Clear();
}
BENCHMARK(BM_SetOnePathTenObservers);

// The same write told to 10 observed keys: the path, its parent and keys below it.
void BM_SetOnePathTenObservedKeys(benchmark::State& state) {
    Store store;
    int registrant = 0;
    std::int64_t notified = 0;
    const char* keys[] = {"bench.player",         "bench.player.score",   "bench.player.scoreA",
                          "bench.player.score.a", "bench.player.score.b", "bench.player.score.c",
                          "bench.player.score.d", "bench.player.score.e", "bench.player.score.f",
                          "bench.player.score.g"};
    for (const char* key : keys) {
        store.Updated(&registrant, key,
                      [&notified](Store*, ObserverCallbackEventArgs&) { ++notified; });
    }
    store.Updated(&registrant, "bench.other", [](Store*, ObserverCallbackEventArgs&) {});
    notified = 0;
    std::int32_t value = 0;
    for (auto _ : state) {
        store.Set("bench.player.score", Value(++value & 1));
    }
    state.counters["notifications/op"] =
        benchmark::Counter(static_cast<double>(notified) / static_cast<double>(state.iterations()));
    store.Unregister(&registrant);
    Store::Root().GetData()->Clear();
}
BENCHMARK(BM_SetOnePathTenObservedKeys);

// `Do` of an action with one plain handler, raised through a controller and handled on the root.
void BM_DoActionOneHandler(benchmark::State& state) {
    Store controller;
    int registrant = 0;
    std::int64_t handled = 0;
    Store::Root().Register(&registrant, "bench.action",
                           [&handled](Store*, ObserverCallbackEventArgs&) { ++handled; });
    Value context(std::int32_t{1});
    for (auto _ : state) {
        benchmark::DoNotOptimize(controller.Do("bench.action", context));
    }
    benchmark::DoNotOptimize(handled);
    Store::Root().Unregister(&registrant);
}
BENCHMARK(BM_DoActionOneHandler);

// One dispatch of a key with 1,000 plain observers.
void BM_DispatchThousandObservers(benchmark::State& state) {
    Dispatcher dispatcher;
    std::int64_t called = 0;
    for (int i = 0; i < 1000; ++i) {
        dispatcher.Register(nullptr, "bench.key",
                            [&called](Store*, ObserverCallbackEventArgs&) { ++called; });
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(dispatcher.Dispatch(nullptr, "bench.key"));
    }
    benchmark::DoNotOptimize(called);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_DispatchThousandObservers);

}  // namespace
}  // namespace dova

BENCHMARK_MAIN();
