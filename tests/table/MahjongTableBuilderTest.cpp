// The standard table drawn offscreen from the board snapshots kept beside the table scene.
#include "table/MahjongTableBuilder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/input/Screen.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/FontMetrics.h"
#include "table/MahjongGrid.h"
#include "table/MahjongView.h"
#include "tests/support/TableFixture.h"
#include "tests/support/TestData.h"

namespace dova {
namespace {

class MahjongTableBuilderTest : public test::TableFixture {
protected:
    void SetUp() override {
        cameras = true;
        Screen::SetSize(1334, 750);
        TableFixture::SetUp();
    }
    void TearDown() override {
        renderer.reset();
        FontMetrics::SetCurrent(nullptr);
        TableFixture::TearDown();
    }
    /// Draws the table and keeps the picture (in DOVA_TABLE_SHOTS when set).
    void Shoot(const std::string& name) {
        if (!renderer) {
            SdlRenderer::Options options;
            options.offscreen = true;
            std::string error;
            renderer = SdlRenderer::Create(options, &error);
            if (!renderer) GTEST_SKIP() << "no SDL renderer: " << error;
        }
        renderer->Render(*world);
        auto dir = test::MakeTempDir("table-shots");
        std::string error;
        ASSERT_TRUE(renderer->SavePng((dir / name).string(), &error)) << error;
        if (const char* keep = std::getenv("DOVA_TABLE_SHOTS")) {
            std::filesystem::create_directories(keep);
            std::filesystem::copy_file(dir / name, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }
    int Tiles(const Node* node) const {
        int n = 0;
        for (std::size_t i = 0; i < node->ChildCount(); ++i) {
            const Node* c = node->Child(i);
            if (!c->ActiveSelf()) continue;
            n += c->GetComponent<MahjongView>() ? 1 : Tiles(c);
        }
        return n;
    }
    std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(MahjongTableBuilderTest, SamplesRebuildIntoFourHandsWallAndDiscards) {
    struct Case { const char* name; int seats; int discards; };
    for (Case c : {Case{"dealt-4", 4, 0}, Case{"", 4, 26}, Case{"dealt-3", 3, 0},
                   Case{"mid-hand-3", 3, 20}}) {
        auto board = Sample(c.name);
        ASSERT_NE(board, nullptr) << c.name;
        Rebuild(board);
        RunFor(0.5);
        int discards = 0;
        for (int s = 0; s < 4; ++s) discards += static_cast<int>(Seat(s)->OutArea->OutList().size());
        EXPECT_EQ(discards, c.discards) << c.name;
        EXPECT_EQ(view->GridRemain(), JsonUtil::GetInt(Value(board), "remain")) << c.name;
        for (int s = 0; s < c.seats; ++s) EXPECT_FALSE(Seat(s)->Mahjongs().empty()) << c.name;
        Shoot(std::string("table-") + (*c.name ? c.name : "mid-hand-4") + ".png");
    }
}

TEST_F(MahjongTableBuilderTest, TheRoundEndLaysEveryHandOpen) {
    Rebuild(Sample(""));
    std::vector<ShowCardInfo> open(4);
    int next = 0;
    for (int s = 0; s < 4; ++s) {
        const int count = s == 0 ? 11 : s == 1 ? 10 : 13;
        for (int k = 0; k < count; ++k, ++next)
            open[s].Cards.push_back(Card::Create(100 * (1 + next % 3) + 10 * (1 + (next / 3) % 9) + s));
    }
    open[2].IsWinner = true;
    open[2].Index = 2;
    open[2].OriginIndex = 3;
    view->ShowHandMahjongs(open);
    RunFor(1.0);
    EXPECT_EQ(Seat(0)->ShowList().size(), 11u) << "the viewer's hand lies in the show area";
    EXPECT_TRUE(Seat(0)->Mahjongs().empty());
    for (int s = 1; s < 4; ++s) {
        ASSERT_EQ(Seat(s)->Mahjongs().size(), open[s].Cards.size()) << s;
        for (auto* t : Seat(s)->Mahjongs()) EXPECT_EQ(t->CurrentViewState(), MjState::Front);
    }
    Shoot("table-round-end-4.png");
}

}  // namespace
}  // namespace dova
