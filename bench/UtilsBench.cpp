// Costs of the utilities that run often: the lobby's festival line on each clock refresh,
// amount formatting in lists, cache file names, and a preference write (atomic, flushed).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/DataUtil.h"
#include "core/Md5.h"
#include "core/calendar/CalendarUtil.h"
#include "engine/platform/Preferences.h"

namespace dova {
namespace {

void BM_GetDateFestival(benchmark::State& state) {
    DateTime day(2024, 2, 10, 12, 0, 0);
    for (auto _ : state) benchmark::DoNotOptimize(CalendarUtil::GetDateFestival(day));
}
BENCHMARK(BM_GetDateFestival);

void BM_FormatNumber(benchmark::State& state) {
    std::int64_t value = 123456789;
    for (auto _ : state) benchmark::DoNotOptimize(DataUtil::FormatNumber(value++));
}
BENCHMARK(BM_FormatNumber);

void BM_CacheFileName(benchmark::State& state) {
    std::string key = "lobby.handler.getProtos{\"key\":\"mahjong.game.protos\"}";
    for (auto _ : state) benchmark::DoNotOptimize(Md5::Hex(key, true));
}
BENCHMARK(BM_CacheFileName);

void BM_PreferenceWrite(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "dova-utils-bench";
    std::filesystem::create_directories(dir);
    Preferences prefs(dir / "preferences.json");
    for (int i = 0; i < 30; ++i) prefs.SetString("key" + std::to_string(i), "value");
    float level = 0;
    for (auto _ : state) prefs.SetFloat("MusicLevel", level += 0.001f);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PreferenceWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dova

BENCHMARK_MAIN();
