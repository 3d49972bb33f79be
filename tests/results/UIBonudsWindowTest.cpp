// The round bonus window: titles, columns, hit counts and the slots a short list leaves.
#include "results/UIBonudsWindow.h"

#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutGroup.h"
#include "overlay/UIMahjong.h"
#include "tests/support/ResultWindowFixture.h"

namespace dova {
namespace {

class UIBonudsWindowTest : public test::ResultWindowFixture {};

TEST_F(UIBonudsWindowTest, TitlesColumnsAndCountsFollowTheHits) {
    struct Case { const char* bonuses; const char* title; int columns; const char* count; std::size_t shown; };
    // Type 1 marks a hit. The first list has six tiles with four hits, at 111, 151, 191 and 251,
    // which gives three columns and "4". The second has eight tiles with five hits, which gives
    // four columns and "5".
    for (const Case& c : {Case{R"([{"card": 111, "type": 1}, {"card": 151, "type": 1}, {"card": 191, "type": 1},
                                   {"card": 221, "type": 0}, {"card": 251, "type": 1}, {"card": 331, "type": 0}])",
                               "DZM", 3, "4", 6},
                          Case{R"([{"card": 111, "type": 1}, {"card": 151, "type": 1}, {"card": 191, "type": 1},
                                   {"card": 211, "type": 1}, {"card": 251, "type": 1}, {"card": 331, "type": 0},
                                   {"card": 341, "type": 0}, {"card": 361, "type": 0}])",
                               "GZM", 4, "5", 8}}) {
        // The seat with uid 0 comes first and has one hit of its own, so choosing it by mistake
        // would show the count "1".
        auto* w = Open<UIBonudsWindow>("BonusWindow", std::string(R"({"l": [{"uid": 0, "result": {"bonuses": [{"card": 111, "type": 1}]}},
            {"uid": 103, "result": {"bonuses": )") + c.bonuses + "}}]}");
        ASSERT_NE(w, nullptr);
        // Forgets the events raised while opening, so the single "badge.get.count" expected below
        // belongs to the data set next.
        raised.clear();
        contexts.clear();
        // The window data is the players array itself.
        w->SetWindowData(Parse(std::string(R"({"l": [{"uid": 0, "result": {"bonuses": [{"card": 111, "type": 1}]}},
            {"uid": 103, "result": {"bonuses": )") + c.bonuses + "}}]}").AsObject()->Get("l"));
        // After 0.35 seconds the title and the tile effect are playing; the count sprite is
        // checked only after another 1.4 seconds, when the window reports that it is done.
        RunFor(0.35);
        EXPECT_EQ(w->Title.Get()->CurrentAnimation(), c.title) << c.count;
        EXPECT_EQ(w->Container.Get()->constraintCount, c.columns) << c.count;
        std::size_t shown = 0;
        for (auto& tile : w->Mahjongs) shown += tile.Get()->GetNode().ActiveSelf();
        EXPECT_EQ(shown, c.shown) << "the slots past the list stay hidden";
        EXPECT_EQ(w->Effects[0].Get()->CurrentAnimation(), "zmfp");
        RunFor(1.4);
        EXPECT_TRUE(w->Done());
        EXPECT_EQ(w->CountSprite(), c.count) << "a seat with uid 0 is never shown";
        EXPECT_EQ(Raised("badge.get.count"), 1);
        raised.clear();
        contexts.clear();
        // Hides the window and gives it half a second to go, so the second case starts from a
        // freshly opened one.
        UIWindowController::SetWindowState("BonusWindow", UIWindowState::Hide);
        RunFor(0.5);
    }
}

}  // namespace
}  // namespace dova
