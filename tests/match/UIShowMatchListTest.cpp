/*
 * Checks the match list that is embedded in a scene instead of opened as a window. It loads the
 * first configured type by itself, refreshes on a timer, and goes back to the top once the player
 * has left it unscrolled for fifteen seconds.
 */
#include "match/UIShowMatchList.h"

#include <gtest/gtest.h>

#include "core/JsonUtil.h"
#include "engine/scene/Scene.h"
#include "tests/match/MatchViewFixture.h"
#include "ui/UIGrid.h"

namespace dova {
namespace {

class UIShowMatchListTest : public test::MatchViewFixture {
protected:
    // Builds a minimal scene from JSON, since the list needs a real grid, scroll area and cell
    // template. The template is inactive so that it doesn't show as a row itself. Returns null if
    // no scene became active.
    UIShowMatchList* Embed() {
        world->Scenes().Templates().AddText("Embed", R"({"nodes":[{"name":"Canvas","components":[
            {"type":"RectTransform"},{"type":"Canvas"}],"children":[
            {"name":"List","components":[{"type":"RectTransform","sizeDelta":[400,200]},{"type":"RectMask2D"},
              {"type":"ScrollRect","content":"Canvas/List/Content","horizontal":false},
              {"type":"UIGrid","CellTemplate":"Canvas/List/Cell","Column":1,"Scroll":"Canvas/List",
               "MaskWidth":400,"MaskHeight":200},
              {"type":"UIShowMatchList","MatchContainer":"Canvas/List"}],"children":[
              {"name":"Content","components":[{"type":"RectTransform","sizeDelta":[400,0],
                "anchorMin":[0.5,1],"anchorMax":[0.5,1],"pivot":[0.5,1]}]},
              {"name":"Cell","active":false,"components":[{"type":"RectTransform","sizeDelta":[400,50]},
                {"type":"UICompetitionItemVertical"}]}]}]}]})");
        std::string error;
        EXPECT_TRUE(world->Scenes().LoadScene("Embed", LoadSceneMode::Single, &error)) << error;
        RunFrames(2);
        Scene* scene = world->Scenes().ActiveScene();
        return scene ? scene->Holder().GetComponentInChildren<UIShowMatchList>(true) : nullptr;
    }
};

TEST_F(UIShowMatchListTest, ShowsTheFirstTypeAndReturnsToTheTopFifteenSecondsAfterTheLastScroll) {
    UIShowMatchList* list = Embed();
    ASSERT_TRUE(list);
    ASSERT_EQ(Of("lobby.match.getMatchList").size(), 1u);
    EXPECT_EQ(JsonUtil::GetInt(Value(Of("lobby.match.getMatchList")[0]->message), "type"), 1);
    std::string matches = R"({"code": 200, "cacheToken": "t", "matches": [)";
    // Twelve rows of height 50 make 600 against a mask of 200, so there is something to scroll.
    for (int i = 0; i < 12; ++i)
        matches += std::string(i ? "," : "") + R"({"matchId": ")" + std::to_string(i) + R"(", "status": 1, "startTime": 1893456000000})";
    matches += "]}";
    Reply("lobby.match.getMatchList", matches.c_str());
    UIGrid* grid = list->MatchContainer.Get();
    ASSERT_EQ(grid->GetDataCount(), 12);
    grid->FocusIndex(8);
    // The index actually reached is read back, as it need not be the 8 that was asked for.
    const int moved = grid->CurrentFocusIndex();
    list->ScrollRectChange({0, 0.2f});
    RunFor(10);
    list->ScrollRectChange({0, 0.3f});
    // Twenty seconds after the first scroll but only ten after the second: the second must have
    // restarted the wait. Six more make sixteen, which passes the limit.
    RunFor(10);
    EXPECT_EQ(grid->CurrentFocusIndex(), moved);
    RunFor(6);
    EXPECT_EQ(grid->CurrentFocusIndex(), 0);
    // The same refresh period as the hall.
    EXPECT_GE(Of("lobby.match.getMatchList").size(), 3u);
}

TEST_F(UIShowMatchListTest, NoTypesAskNothing) {
    Store::Root().Set("resource.match.types", Value(JsonArray::Create()));
    UIShowMatchList* list = Embed();
    ASSERT_TRUE(list);
    RunFor(20);
    EXPECT_TRUE(Of("lobby.match.getMatchList").empty());
    EXPECT_EQ(list->RefreshTimer(), 0);
}

}  // namespace
}  // namespace dova
