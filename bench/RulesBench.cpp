// Ready-hand searches of the rule sets beside the plain implementation that tries every discard
// and every face with the recursive win test. Each call reads the table from its board, as the
// table view's calls do.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <string>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

#include "rules/NanningRule.h"
#include "rules/WinTable.h"
#include "rules/TuidaohuRule.h"
#include "rules/XueZhanRule.h"
#include "tests/support/PlainRules.h"
#include "tests/rules/RuleSetFixture.h"

namespace dova {
namespace {

using test::PlainKind;
using test::PlainRule;

// Three other seats with discards and melds, as in the middle of a hand.
const char* const kOthers =
    R"({"cards":[0,0,0,0,0,0,0,0,0,0],"discards":[115,125,295,375,395,185],
        "melds":[{"type":201,"card":245,"cards":[245,246,247]}]},
       {"cards":[0,0,0,0,0,0,0,0,0,0,0,0,0],"discards":[165,175,335,345,255,265,395]},
       {"cards":[0,0,0,0,0,0,0],"discards":[145,155,215,225],
        "melds":[{"type":302,"card":315,"cards":[315,316,317,318]},
                 {"type":201,"card":195,"cards":[195,196,197]}]})";

struct Case {
    PlainKind kind;
    const char* hand;
    CardType exclude;
};

const Case kXueZhan14{PlainKind::XueZhan, "2234567m 345p 678p 9p", CardType::Bamboo};
const Case kXueZhan13{PlainKind::XueZhan, "234567m 345p 678p 9p", CardType::Bamboo};
// Three wilds and eleven different faces, terminals and honours: every discard leaves a hand
// that waits on almost every face. The costliest of the three-wild hands tried for this search.
const Case kTuidaohuWorst{PlainKind::Tuidaohu, "555z 19m 19p 19s 1234z 67z", CardType::Unknown};
const Case kTuidaohuSpread{PlainKind::Tuidaohu, "555z 13579m 2468p 19s", CardType::Unknown};
const Case kNanning14{PlainKind::Nanning, "123p 456p 11s 789m 1z 22z 5z", CardType::Unknown};

std::unique_ptr<Rule> Make(PlainKind kind) {
    if (kind == PlainKind::Tuidaohu) return std::make_unique<TuidaohuRule>();
    if (kind == PlainKind::Nanning) return std::make_unique<NanningRule>();
    return std::make_unique<XueZhanRule>();
}

struct Setup {
    CardList hand;
    BoardSource board;
    JsonArrayPtr melds = test::JsonArrayOf("[]");

    explicit Setup(const Case& c) : hand(test::Hand(c.hand)) {
        board = test::BoardOf(
            test::TableJson(hand, "[]", kOthers, R"({"intData":[{"key":"ssy","values":[1]}]})"));
    }
};

void ReadyCardsFast(benchmark::State& state, const Case& c) {
    Setup s(c);
    auto rule = Make(c.kind);
    rule->ExcludeType = c.exclude;
    rule->SetBoardSource(s.board);
    for (auto _ : state) benchmark::DoNotOptimize(rule->GetReadyCards(s.hand, s.melds));
}

void ReadyCardsPlain(benchmark::State& state, const Case& c) {
    Setup s(c);
    PlainRule rule(c.kind, s.board);
    rule.ExcludeType = c.exclude;
    for (auto _ : state) benchmark::DoNotOptimize(rule.GetReadyCards(s.hand, s.melds));
}

void WinCardsFast(benchmark::State& state, const Case& c) {
    Setup s(c);
    auto rule = Make(c.kind);
    rule->ExcludeType = c.exclude;
    rule->SetBoardSource(s.board);
    for (auto _ : state) benchmark::DoNotOptimize(rule->GetWinCards(s.hand, s.melds));
}

void WinCardsPlain(benchmark::State& state, const Case& c) {
    Setup s(c);
    PlainRule rule(c.kind, s.board);
    rule.ExcludeType = c.exclude;
    for (auto _ : state) benchmark::DoNotOptimize(rule.GetWinCards(s.hand, s.melds));
}

// The first call of a process, in a fresh process each time: the child (this program started
// with kFirstCallFlag) times one call and prints the nanoseconds; set-up is not timed. Like the
// client's start-up, the child first pages the win table in on a worker thread.
constexpr const char* kFirstCallFlag = "--first-ready-cards-call";
std::string selfPath;

long long TimeFirstCall() {
    std::thread(WinTable::Preload).join();
    Setup s(kXueZhan14);
    auto rule = Make(kXueZhan14.kind);
    rule->ExcludeType = kXueZhan14.exclude;
    rule->SetBoardSource(s.board);
    const auto start = std::chrono::steady_clock::now();
    auto ready = rule->GetReadyCards(s.hand, s.melds);
    const auto stop = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(ready);
    return std::chrono::duration_cast<std::chrono::nanoseconds>(stop - start).count();
}

void ReadyCardsFirstCallOfProcess(benchmark::State& state) {
    for (auto _ : state) {
        int out[2];
        if (pipe(out) != 0) {
            state.SkipWithError("pipe");
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        char* argv[] = {selfPath.data(), const_cast<char*>(kFirstCallFlag), nullptr};
        pid_t child = 0;
        const int spawned = posix_spawn(&child, selfPath.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        std::string text;
        char buffer[64];
        for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
        close(out[0]);
        int status = 0;
        if (spawned == 0) waitpid(child, &status, 0);
        if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty()) {
            state.SkipWithError("child failed");
            return;
        }
        state.SetIterationTime(std::stoll(text) * 1e-9);
    }
}

BENCHMARK(ReadyCardsFirstCallOfProcess)->UseManualTime()->Iterations(20)->Repetitions(5)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReadyCardsFast, XueZhan14, kXueZhan14);
BENCHMARK_CAPTURE(ReadyCardsPlain, XueZhan14, kXueZhan14);
BENCHMARK_CAPTURE(ReadyCardsFast, TuidaohuThreeWilds, kTuidaohuWorst);
BENCHMARK_CAPTURE(ReadyCardsPlain, TuidaohuThreeWilds, kTuidaohuWorst);
BENCHMARK_CAPTURE(ReadyCardsFast, TuidaohuThreeWildsSpread, kTuidaohuSpread);
BENCHMARK_CAPTURE(ReadyCardsPlain, TuidaohuThreeWildsSpread, kTuidaohuSpread);
BENCHMARK_CAPTURE(ReadyCardsFast, Nanning14, kNanning14);
BENCHMARK_CAPTURE(ReadyCardsPlain, Nanning14, kNanning14);
BENCHMARK_CAPTURE(WinCardsFast, XueZhan13, kXueZhan13);
BENCHMARK_CAPTURE(WinCardsPlain, XueZhan13, kXueZhan13);

}  // namespace
}  // namespace dova

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], dova::kFirstCallFlag) == 0) {
        std::printf("%lld\n", dova::TimeFirstCall());
        return 0;
    }
    dova::selfPath = "/proc/self/exe";
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
