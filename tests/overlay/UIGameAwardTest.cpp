// The per-game prize panel: rows from the room's prizes and the seat's progress, reuse and
// hiding of rows, the due light, and the automatic close at the start of a hand.
#include "overlay/UIGameAward.h"

#include <gtest/gtest.h>

#include "core/Store.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "json/JsonLite.h"
#include "tests/overlay/OverlayWidgetFixture.h"
#include "tests/support/MainLoopFixture.h"

namespace dova {
namespace {

// Builds the prize panel from plain nodes with two components on one root: UIPlayGameAward fills
// the rows, and UIGameAwardViewControl opens and closes the container that holds them. The row
// test passes data in directly or by event, and the opening test raises board events and moves the
// time.
class UIGameAwardTest : public test::OverlayWidgetFixture {
protected:
    void SetUp() override {
        OverlayWidgetFixture::SetUp();
        root = Make("GameAward");
        root->AddComponent<RectTransform>();
        Node* container = root->CreateChild("Container");
        Node* row = container->CreateChild("Template");
        for (const char* name : {"icon", "amount", "info", "light"}) {
            Node* n = row->CreateChild(name);
            if (std::string_view(name) == "icon") n->AddComponent<UIImage>();
            if (std::string_view(name) == "amount" || std::string_view(name) == "info") n->AddComponent<Text>();
        }
        // The template stays hidden; the rows that the tests read come from Rows().
        row->SetActive(false);
        Node* bg = root->CreateChild("InfoBG");
        bg->AddComponent<RectTransform>();
        bg->AddComponent<UIImage>();
        Node* toggle = root->CreateChild("Toggle");
        toggle->AddComponent<UIImage>();
        clockNode = root->CreateChild("Clock");
        rows = root->AddComponent<UIPlayGameAward>();
        rows->Template = NodeHandle(row);
        rows->Container = NodeHandle(container);
        view = root->AddComponent<UIGameAwardViewControl>();
        view->Container = NodeHandle(container);
        view->InfoBG.node = NodeHandle(bg);
        view->StateIcon.node = NodeHandle(toggle);
        view->DateTimeInfo = NodeHandle(clockNode);
    }
    static std::string Info(Node* row) { return row->Find("info")->GetComponent<Text>()->GetText(); }
    static std::string Amount(Node* row) { return row->Find("amount")->GetComponent<Text>()->GetText(); }
    Node* root = nullptr;
    UIPlayGameAward* rows = nullptr;
    UIGameAwardViewControl* view = nullptr;
    Node* clockNode = nullptr;
};

TEST_F(UIGameAwardTest, RowsShowProgressAndAreReused) {
    // The atlas supplies the sprite m_ticket, which the row finds from the item's icon name
    // `ticket`, so both must be in place before SetData.
    test::TestAtlas items("ItemAtlas", {"m_ticket"});
    Store::Root().Set("resource.itemCfg", JsonLite::DeserializeObject(R"({"ticket":{"key":"ticket","icon":"ticket"}})"));
    auto prizes = JsonLite::DeserializeObject(R"([
        {"count":10,"gains":[{"key":"ticket","amount":1}]},
        {"count":3,"gains":[{"key":"cash","amount":100}]},
        {"count":20,"gains":[{"key":"luckCard","amount":2}]}])").AsArray();
    // A prize key holds the progress and the same key with _count holds the amount to show: ticket
    // 10 of 10 is due, with x1 beside it.
    auto progress = JsonLite::DeserializeObject(R"({"ticket":10,"ticket_count":1,"cash":2,"cash_count":1200})").AsObject();
    rows->SetData(prizes, progress);
    ASSERT_EQ(rows->Rows().size(), 3u);
    Node* first = rows->Rows()[0];
    EXPECT_EQ(Info(first), "<color=#E5B961>10</color>/10");
    EXPECT_EQ(Amount(first), "<color=#E5B961>x1</color>");
    EXPECT_TRUE(first->Find("light")->ActiveSelf()) << "the prize is due";
    ASSERT_NE(first->Find("icon")->GetComponent<UIImage>()->GetSprite(), nullptr);
    EXPECT_EQ(first->Find("icon")->GetComponent<UIImage>()->GetSprite()->name, "m_ticket");
    // Cash stands at 2 of 3, so the light stays off.
    EXPECT_EQ(Info(rows->Rows()[1]), "<color=#E5B961>2</color>/3");
    EXPECT_FALSE(rows->Rows()[1]->Find("light")->ActiveSelf());
    EXPECT_EQ(Info(rows->Rows()[2]), "<color=#E5B961>0</color>/20") << "no progress counts 0";

    // The order of the prizes changes on purpose: the first row showed the ticket and must now
    // show cash, 2 of 3, on the same node.
    rows->SetData(JsonLite::DeserializeObject(R"([{"count":3,"gains":[{"key":"cash"}]},
                                                  {"count":10,"gains":[{"key":"ticket"}]}])").AsArray(),
                  progress);
    ASSERT_EQ(rows->Rows().size(), 3u) << "rows are reused";
    EXPECT_EQ(rows->Rows()[0], first);
    EXPECT_EQ(Info(first), "<color=#E5B961>2</color>/3");
    EXPECT_TRUE(rows->Rows()[1]->ActiveSelf());
    EXPECT_FALSE(rows->Rows()[2]->ActiveSelf()) << "a third row beyond two prizes is hidden";

    // A configuration without prizes leaves the rows as they were; an update event refreshes.
    Store::Root().Set("board", JsonLite::DeserializeObject(R"({"config":{"game":"xzdd"},"players":[{"uid":1}]})"));
    // The board set above has no prizes in its config, so this call must leave the earlier text in
    // place.
    rows->InitView();
    EXPECT_EQ(Info(first), "<color=#E5B961>2</color>/3");
    root->SetActive(false);
    root->SetActive(true);
    Store::Root().Do("updateGameRound", JsonLite::DeserializeObject(
        R"({"gamePrizes":[{"count":3,"gains":[{"key":"cash"}]}],"gamePrizesCount":{"cash":3,"cash_count":5}})"));
    EXPECT_EQ(Info(first), "<color=#E5B961>3</color>/3");
    // This prize has no amount of its own, so the 5 can only come from cash_count.
    EXPECT_EQ(Amount(first), "<color=#E5B961>x5</color>");
    // One prize is left, so the second row is hidden again, though it stays in the list for reuse.
    EXPECT_FALSE(rows->Rows()[1]->ActiveSelf());
}

TEST_F(UIGameAwardTest, OpensForTwoSecondsAtEachHandUnlessToggled) {
    test::TestAtlas atlas("TableAtlas", {"infoOpen", "infoClose"});
    // Gives the background node, or null if it has no RectTransform, whose height is read below.
    Node* bg = view->InfoBG.Get()->GetNode().GetComponent<RectTransform>() ? &view->InfoBG.Get()->GetNode() : nullptr;
    ASSERT_NE(bg, nullptr);
    Store::Root().Set("board.state", 20);
    Store::Root().Do("board.dealt");
    EXPECT_TRUE(view->IsOpen());
    // The background is 226 high when open and 110 when closed. The icon names the opposite
    // action, and the clock takes the panel's place while it is closed.
    EXPECT_EQ(bg->Rect()->sizeDelta.y, 226);
    EXPECT_EQ(view->StateIcon.Get()->GetSprite()->name, "infoClose");
    EXPECT_FALSE(clockNode->ActiveSelf());
    // Just past the 2 s after which the panel closes by itself.
    RunFor(2.1);
    EXPECT_FALSE(view->IsOpen());
    EXPECT_FALSE(view->Container.Get()->ActiveSelf());
    EXPECT_EQ(bg->Rect()->sizeDelta.y, 110);
    EXPECT_EQ(view->StateIcon.Get()->GetSprite()->name, "infoOpen");
    EXPECT_TRUE(clockNode->ActiveSelf());

    // A tap one second into the hand keeps what was tapped.
    Store::Root().Do("board.dealt");
    RunFor(1);
    Store::Root().Do("OnClickGameAwardView");
    EXPECT_FALSE(view->IsOpen());
    Store::Root().Do("OnClickGameAwardView");
    EXPECT_TRUE(view->IsOpen());
    // The automatic close was due one second after the taps. Three seconds later the panel is
    // still open, so a tap cancels the close for this hand.
    RunFor(3);
    EXPECT_TRUE(view->IsOpen()) << "no automatic close after a tap";

    // A re-initialisation in the middle of play leaves the panel alone.
    Store::Root().Do("OnClickGameAwardView");
    // The panel was just closed by a tap. An init in state 30 keeps it closed, while one in state
    // 10 opens it and starts a new close timer.
    Store::Root().Set("board.state", 30);
    Store::Root().Do("board.inited");
    EXPECT_FALSE(view->IsOpen());
    Store::Root().Set("board.state", 10);
    Store::Root().Do("board.inited");
    EXPECT_TRUE(view->IsOpen());
    root->SetActive(false);
    // Longer than the 2 s timer, which must not fire once the panel has been switched off.
    RunFor(3);
    EXPECT_TRUE(view->IsOpen()) << "the pending close goes with the panel";
}

}  // namespace
}  // namespace dova
