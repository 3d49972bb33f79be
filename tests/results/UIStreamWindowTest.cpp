// The score details window: the rows, the arrows at the players involved and the total.
#include "results/UIStreamWindow.h"

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "tests/support/ResultWindowFixture.h"
#include "ui/UIGrid.h"

namespace dova {
namespace {

// Opens the score details window on hand-written JSON and checks its texts and node states. SetUp
// seats four players in the store first, since a row's arrows depend on where the uids in its
// uidWith sit. One test reads the rows through Rows(), the other closes the window for several
// data sets and checks the order of the events it raises.
class UIStreamWindowTest : public test::ResultWindowFixture {
protected:
    void SetUp() override {
        ResultWindowFixture::SetUp();
        // The order sets the arrows: the viewer 103 is at index 0, so 201, 202 and 203 match
        // ArrowIcons 0, 1 and 2.
        Store::Root().Set("board.players",
                          Parse(R"({"p": [{"uid": 103}, {"uid": 201}, {"uid": 202}, {"uid": 203}]})").AsObject()->Get("p"));
    }
    std::vector<UIStreamItem*> Rows(UIStreamWindow& w) {
        std::vector<UIStreamItem*> rows;
        Node& content = w.ItemList.Get()->GetContent()->GetNode();
        // Inactive children and those without a UIStreamItem are skipped, so a hidden row does not
        // change the count.
        for (std::size_t i = 0; i < content.ChildCount(); ++i)
            if (auto* row = content.Child(i)->GetComponent<UIStreamItem>(); row && content.Child(i)->ActiveSelf())
                rows.push_back(row);
        return rows;
    }
};

TEST_F(UIStreamWindowTest, RowsShowTheirEventAndPointAtTheOtherSide) {
    auto* w = Open<UIStreamWindow>("StreamWindow", R"({"code": 200, "details": [
        {"huTypeInfo": ["清一色"], "score": 25000, "genCount": 2, "isFengDing": 1, "uidWith": [201, 203]},
        {"huTypeInfo": ["点炮"], "score": -400, "genCount": 0, "uidWith": [202, 999, 103]},
        {"huTypeInfo": ["刮风"], "score": 0}]})");
    ASSERT_NE(w, nullptr);
    RunFrames(2);
    auto rows = Rows(*w);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->CardTypeText.Get()->GetText(), "清一色");
    EXPECT_EQ(rows[0]->Gen.Get()->GetText(), "×2根");
    EXPECT_TRUE(rows[0]->LimitIcon.Get()->ActiveSelf());
    EXPECT_TRUE(rows[0]->ArrowIcons[0].Get()->ActiveSelf()) << "下家";
    EXPECT_FALSE(rows[0]->ArrowIcons[1].Get()->ActiveSelf());
    EXPECT_TRUE(rows[0]->ArrowIcons[2].Get()->ActiveSelf()) << "上家";
    EXPECT_EQ(rows[1]->Sign.Get()->GetText(), "-");
    EXPECT_EQ(rows[1]->Score.Get()->GetText(), "400");
    EXPECT_TRUE(rows[1]->ArrowIcons[1].Get()->ActiveSelf()) << "对家; the viewer and a stranger show none";
    EXPECT_EQ(rows[1]->Gen.Get()->GetText(), "");
    EXPECT_EQ(rows[2]->Sign.Get()->GetText(), "<color=#ffff00>+</color>");
    EXPECT_EQ(rows[2]->Score.Get()->GetText(), "<color=#ffff00>0</color>");
    // 25000 - 400 + 0 = 24600 reads 2.4, not 2.5: further decimals are cut, not rounded.
    EXPECT_EQ(w->TotalScore.Get()->GetText(), "+2.4万");
}

TEST_F(UIStreamWindowTest, TotalsAndClosingTellTheResultWindow) {
    struct Case { const char* data; const char* total; };
    // 5 and -5 cancel to a bare 0; unlike a row's zero, the total's zero has no plus.
    for (const Case& c : {Case{R"({"code": 200})", "0"}, Case{R"({"details": [{"score": 5}, {"score": -5}]})", "0"},
                          Case{R"({"details": [{"score": -30}]})", "-30"},
                          Case{R"({"details": [{"score": 25000}]})", "+2.5万"}}) {
        auto* w = Open<UIStreamWindow>("StreamWindow", c.data);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->TotalScore.Get()->GetText(), c.total) << c.data;
        // Drops the events raised up to here, so the check below sees the close alone.
        raised.clear();
        UIWindowController::SetWindowState("StreamWindow", UIWindowState::Hide);
        RunFor(0.5);
        std::vector<std::string> order;
        for (const auto& k : raised)
            if (k == "showResultInfo" || k == "showNextButton") order.push_back(k);
        // Comparing the whole vector checks the order and that each event comes once.
        EXPECT_EQ(order, (std::vector<std::string>{"showResultInfo", "showNextButton"})) << c.data;
    }
}

}  // namespace
}  // namespace dova
