// Main-thread cost of the 3D table view's operations on the standard table: a full rebuild from
// the mid-hand board sample, one deal round (four packets of four), the whole deal, a draw and a
// discard. Headless, on a manual clock.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "core/JsonUtil.h"
#include "core/Loom.h"
#include "core/Store.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "json/JsonLite.h"
#include "table/MahjongHandContainer.h"
#include "table/MahjongTableBuilder.h"
#include "table/MahjongTableView.h"
#include "table/MahjongView.h"
#include "table/TableRule.h"

namespace dova {
namespace {

JsonObjectPtr SampleBoard(const std::string& variant) {
    std::ifstream in(std::string(DOVA_SOURCE_DIR) +
                     "/assets/bundles/scenes/gametable/GameTable.sample.json");
    std::stringstream text;
    text << in.rdbuf();
    auto doc = JsonLite::DeserializeObject(text.str());
    if (auto samples = doc.AsArray())
        for (const Value& s : *samples)
            if (JsonUtil::GetString(s, "variant").value_or("") == variant)
                return JsonUtil::GetJsonObject(s, "store.board");
    return nullptr;
}

/// The standard table in a world on the main loop, with the board of a sample in the store.
struct Table {
    std::unique_ptr<World> world;
    MahjongTableView* view = nullptr;
    JsonObjectPtr board;

    explicit Table(const std::string& variant) {
        Log::SetEcho(false);
        FrameLoop::Main().Reset(std::make_shared<ManualClock>());
        Loom::Instance();
        TableRule::Seed(1);
        board = SampleBoard(variant);
        Store::Root().Set("board", Value(board));
        world = std::make_unique<World>(&FrameLoop::Main());
        Node* root = world->CreateScene("GameTable").CreateNode("MahjongTable");
        view = MahjongTableBuilder::Build(*root, 100, false);
        FrameLoop::Main().RunFrames(1);
    }
    ~Table() {
        world.reset();
        Store::Root().GetData()->Clear();
    }
    static std::vector<std::vector<int>> Hands() {
        std::vector<std::vector<int>> out(4);
        int next = 0;
        for (int s = 0; s < 4; ++s)
            for (int k = 0; k < (s == 0 ? 14 : 13); ++k, ++next)
                out[s].push_back(s == 0 ? 100 + (next % 3) * 100 + (1 + next / 12) * 10 + next % 4 : 0);
        return out;
    }
    void FreshWall() {
        view->ResetTable();
        FrameLoop::Main().RunFrames(1);
        view->InitMahjongGrids(108);
        view->UpdateMahjongWall(7, 0, 108, 0);
    }
};

void BM_TableRebuildFromSnapshot(benchmark::State& state) {
    Table table("");
    for (auto _ : state) {
        table.view->ResetTable();
        table.view->UpdateTableView(JsonUtil::Copy(table.board));
        state.PauseTiming();
        FrameLoop::Main().RunFrames(1);  // frees what the reset destroyed
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TableRebuildFromSnapshot)->Unit(benchmark::kMicrosecond);

void BM_DealRoundOfFourPackets(benchmark::State& state) {
    Table table("dealt-4");
    const auto hands = Table::Hands();
    for (auto _ : state) {
        state.PauseTiming();
        table.FreshWall();
        state.ResumeTiming();
        // The first round runs inside the call; the task then waits for the next round.
        table.view->SendMahjongs(7, 0, hands);
    }
}
BENCHMARK(BM_DealRoundOfFourPackets)->Unit(benchmark::kMicrosecond);

void BM_DealThirteenToFourSeats(benchmark::State& state) {
    // Every frame of the deal, the tiles' turning tweens and the hand's re-sort included.
    Table table("dealt-4");
    const auto hands = Table::Hands();
    for (auto _ : state) {
        state.PauseTiming();
        table.FreshWall();
        state.ResumeTiming();
        table.view->SendMahjongs(7, 0, hands);
        while (table.view->IsSending()) FrameLoop::Main().RunFrames(1);
    }
}
BENCHMARK(BM_DealThirteenToFourSeats)->Unit(benchmark::kMicrosecond);

void BM_Draw(benchmark::State& state) {
    Table table("");
    table.view->UpdateTableView(JsonUtil::Copy(table.board));
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        MahjongHandContainer* me = table.view->Players[0].Get();
        if (MahjongView* last = me->LastGetMahjong()) me->OutMahjong(last->Data(), 0, false);
        if (table.view->GridRemain() < 4) {
            table.view->ResetTable();
            table.view->UpdateTableView(JsonUtil::Copy(table.board));
        }
        FrameLoop::Main().RunFrames(1);
        auto card = Card::Create(110 + (n++ % 4));
        state.ResumeTiming();
        table.view->AddMahjongs(0, card, false);
    }
}
BENCHMARK(BM_Draw)->Unit(benchmark::kMicrosecond);

void BM_Discard(benchmark::State& state) {
    Table table("");
    for (auto _ : state) {
        state.PauseTiming();
        table.view->ResetTable();
        table.view->UpdateTableView(JsonUtil::Copy(table.board));
        FrameLoop::Main().RunFrames(1);
        const int seat = static_cast<int>(state.range(0));
        MahjongHandContainer* hand = table.view->Players[seat].Get();
        CardPtr card = seat == 0 ? hand->Mahjongs()[3]->Data() : Card::Create(391);
        state.ResumeTiming();
        table.view->OutMahjongs(seat, card);
    }
}
// The viewer's discard (0) and another seat's (1).
BENCHMARK(BM_Discard)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dova

BENCHMARK_MAIN();
