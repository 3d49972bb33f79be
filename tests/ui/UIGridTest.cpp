/*
 * Tests a scrolling grid that shows long lists with few cells, moving and refilling them as the
 * content scrolls. MakeGrid builds the node tree; the tests then set data, move the content by
 * hand, call the scroll callback directly and compare the indices on the active cells. Cell
 * counts, scroll limits and focus all follow from the cell size and the viewport, so the expected
 * numbers can be worked out from MakeGrid's arguments.
 */
#include "ui/UIGrid.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/ui/ScrollRect.h"
#include "tests/ui/UIFixture.h"
#include "ui/UIGridItem.h"

namespace dova {
namespace {

class TestCell : public UIGridItem {
public:
    // Counts UpdateData calls, so a test can tell that a cell was filled exactly once.
    int fills = 0;
    void UpdateData() override { ++fills; }
};

class UIGridTest : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        ComponentRegistry::Default().Register<TestCell>("TestCell");
    }
    // Builds the tree inactive and activates it at the end, so the grid first becomes active with
    // its template, column count and empty mark set. The defaults fit five lines of 100 into a
    // viewport of 500.
    UIGrid* MakeGrid(int columns, Vec2 cellSize = {300, 100}, Vec2 viewport = {300, 500}) {
        Node* holder = world->Persistent().CreateNode("Holder");
        holder->AddComponent<RectTransform>();
        holder->SetActive(false);
        // The template sits beside the grid and not under Content, so it does not count among the
        // content's children.
        Node* cell = holder->CreateChild("Cell");
        cell->AddComponent<RectTransform>()->sizeDelta = cellSize;
        cell->AddComponent<TestCell>();
        cell->SetActive(false);
        Node* gridNode = holder->CreateChild("Grid");
        gridNode->AddComponent<RectTransform>()->sizeDelta = viewport;
        Node* content = gridNode->CreateChild("Content");
        content->AddComponent<RectTransform>();
        auto* scroll = gridNode->AddComponent<ScrollRect>();
        scroll->content = content;
        Node* empty = holder->CreateChild("Empty");
        auto* grid = gridNode->AddComponent<UIGrid>();
        grid->CellTemplate = cell;
        grid->Column = columns;
        grid->EmptyMark = empty;
        holder->SetActive(true);
        contentNode = content;
        return grid;
    }
    static JsonArrayPtr Items(int n) {
        auto a = std::make_shared<JsonArray>();
        for (int i = 0; i < n; ++i) a->Add(Value(i));
        return a;
    }
    // Inactive cells show no item and are skipped. The result is sorted because recycled cells
    // need not sit under Content in index order.
    std::vector<int> ShownIndices() const {
        std::vector<int> out;
        for (std::size_t k = 0; k < contentNode->ChildCount(); ++k) {
            Node* c = contentNode->Child(k);
            if (c->ActiveSelf()) out.push_back(c->GetComponent<TestCell>()->index);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    Node* contentNode = nullptr;
};

TEST_F(UIGridTest, HundredItemsUseOnlyTheCellsShown) {
    UIGrid* grid = MakeGrid(1);
    grid->SetData(Items(100), 0);
    // Five lines fill the viewport (500 / 100) and two more are kept in reserve, giving 7 cells
    // for 100 items.
    EXPECT_EQ(grid->MaxCellCount(), 7);
    EXPECT_EQ(contentNode->ChildCount(), 7u);
    EXPECT_EQ(ShownIndices(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    RectTransform* content = grid->GetContent();
    EXPECT_FLOAT_EQ(content->sizeDelta.y, 10000);
    // Steps of a quarter line up to 9500, the furthest scroll: 10000 of content less 500 of
    // viewport.
    for (float y = 25; y <= 9500; y += 25) {
        content->anchoredPosition.y = y;
        grid->ScrollingCallback({0, 0});
        // Every item inside the viewport has a cell.
        int first = static_cast<int>(y / 100);
        auto shown = ShownIndices();
        std::set<int> set(shown.begin(), shown.end());
        for (int i = first; i < std::min(100, first + 5); ++i)
            ASSERT_TRUE(set.count(i)) << y << " " << i;
    }
    // Still 7 after the whole scroll: cells were reused and none added.
    EXPECT_EQ(contentNode->ChildCount(), 7u);
    EXPECT_EQ(ShownIndices(), (std::vector<int>{93, 94, 95, 96, 97, 98, 99}));
    for (float y = 9500; y >= 0; y -= 50) {
        content->anchoredPosition.y = y;
        grid->ScrollingCallback({0, 0});
    }
    EXPECT_EQ(ShownIndices(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(UIGridTest, FocusClampsAndLaysOutFromTheEnd) {
    UIGrid* grid = MakeGrid(1);
    grid->SetData(Items(100), 500);
    EXPECT_EQ(grid->CurrentFocusIndex(), 99);
    // The index 500 is clamped to 99. Its line starts at 9900, but the scroll stops at 9500 so
    // that no gap opens below the last item.
    EXPECT_FLOAT_EQ(grid->GetContent()->anchoredPosition.y, 9500);
    EXPECT_EQ(ShownIndices(), (std::vector<int>{93, 94, 95, 96, 97, 98, 99}));
    grid->FocusIndex(-3);
    EXPECT_EQ(grid->CurrentFocusIndex(), 0);
    grid->FocusIndex(50);
    EXPECT_FLOAT_EQ(grid->GetContent()->anchoredPosition.y, 5000);
    EXPECT_EQ(ShownIndices().front(), 50);
}

TEST_F(UIGridTest, PartialLastLineLeavesCellsInactive) {
    UIGrid* grid = MakeGrid(3, {100, 100});
    grid->SetData(Items(4), 0);
    // Four items in three columns need two lines, so 6 cells are made and the last two stay
    // inactive.
    EXPECT_EQ(contentNode->ChildCount(), 6u);
    EXPECT_EQ(ShownIndices(), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(UIGridTest, EmptyDataShowsTheMarkAndKeepsCells) {
    UIGrid* grid = MakeGrid(1);
    grid->SetData(Items(3), 0);
    grid->SetData(Items(0), 0);
    EXPECT_FALSE(contentNode->ActiveSelf());
    EXPECT_TRUE(grid->EmptyMark.Get()->ActiveSelf());
    // Three items need just three cells, fewer than the limit of 7. They survive the empty list,
    // hidden along with the content node.
    EXPECT_EQ(contentNode->ChildCount(), 3u);
    grid->Clear();
    RunFrames(1);
    EXPECT_EQ(grid->GetDataCount(), 0);
}

TEST_F(UIGridTest, AddAndUpdateKeepTheView) {
    UIGrid* grid = MakeGrid(1);
    grid->SetData(Items(20), 12);
    grid->AddData(Items(5), -1);
    EXPECT_EQ(grid->GetDataCount(), 25);
    // With -1 the added entries do not pull the focus along: it is 19, the last index of the 20
    // items held before.
    EXPECT_EQ(grid->CurrentFocusIndex(), 19);
    float before = grid->GetContent()->anchoredPosition.y;
    // With -1 the update leaves the scroll position as it was.
    grid->UpdateData(Items(25), -1);
    EXPECT_FLOAT_EQ(grid->GetContent()->anchoredPosition.y, before);
    grid->UpdateData(Items(3), 0);
    // A shorter list removes the surplus cells within the call, before another frame runs.
    EXPECT_EQ(contentNode->ChildCount(), 3u);
}

TEST_F(UIGridTest, CellFilledOutsideAGrid) {
    Node* n = world->Persistent().CreateNode("Single");
    auto* cell = n->AddComponent<TestCell>();
    auto context = std::make_shared<JsonObject>();
    context->Set("itemData", "me");
    // A context without an index gives index 0, and a cell outside a grid keeps a null Grid but is
    // still filled.
    cell->UpdateItem(Value(context));
    EXPECT_EQ(cell->index, 0);
    EXPECT_EQ(cell->Grid, nullptr);
    EXPECT_EQ(cell->itemData.AsString(), "me");
    EXPECT_EQ(cell->fills, 1);
}

}  // namespace
}  // namespace dova
