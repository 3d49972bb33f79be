// Costs of opening bundles and of calls through the hot-patch runtime.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/bundle/Bundle.h"
#include "engine/bundle/BundleWriter.h"
#include "engine/script/HotPatchRuntime.h"

namespace dova {
namespace {

// Times opening an in-memory bundle of 10 or 200 assets, loading one asset by name, and calling a
// registered function with and without a script patch over it. MakeBundle builds the input as
// bytes, with a payload of 512 per asset, so no bundle file is read from disk. Set-up stays
// outside the timed loops.
std::string MakeBundle(int assets) {
    BundleWriter writer("window/bench");
    for (int i = 0; i < assets; ++i) {
        (void)writer.Add("Asset" + std::to_string(i), AssetKind::Json, std::string(512, 'x'));
    }
    std::string bytes;
    (void)writer.Build(bytes);
    return bytes;
}

void BM_OpenBundle(benchmark::State& state) {
    const std::string bytes = MakeBundle(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto opened = Bundle::FromBytes(bytes);
        benchmark::DoNotOptimize(opened.bundle);
    }
}
BENCHMARK(BM_OpenBundle)->Arg(10)->Arg(200);

void BM_LoadAsset(benchmark::State& state) {
    // Names run from Asset0 to Asset199, so Asset150 is present. The loop asks the same open
    // bundle for it every time.
    auto opened = Bundle::FromBytes(MakeBundle(200));
    for (auto _ : state) benchmark::DoNotOptimize(opened.bundle->LoadAsset("Asset150"));
}
BENCHMARK(BM_LoadAsset);

void BM_CallUnpatched(benchmark::State& state) {
    HotPatchRuntime runtime;
    runtime.RegisterPatchable("Bench.Add", [](const PatchArgs& args) {
        return Value(static_cast<std::int64_t>(args[0].NumberAsDouble()) + 1);
    });
    const PatchArgs args{Value(41)};
    for (auto _ : state) benchmark::DoNotOptimize(runtime.Call("Bench.Add", args));
}
BENCHMARK(BM_CallUnpatched);

void BM_CallPatched(benchmark::State& state) {
    HotPatchRuntime runtime;
    // The native body returns an empty Value and the patch returns x + 1, so 41 gives 42 once
    // patched, the result BM_CallUnpatched computes natively.
    runtime.RegisterPatchable("Bench.Add", [](const PatchArgs&) { return Value(); });
    (void)runtime.Load("Hotfix.Patch('Bench.Add', function(x) return x + 1 end)");
    const PatchArgs args{Value(41)};
    for (auto _ : state) benchmark::DoNotOptimize(runtime.Call("Bench.Add", args));
}
BENCHMARK(BM_CallPatched);

}  // namespace
}  // namespace dova

BENCHMARK_MAIN();
