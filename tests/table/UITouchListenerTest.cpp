// The pointer on the viewer's hand in the table scene, against a stand-in table: a press raises,
// a drag past the discard line discards, a second tap discards, the exchange of three raises the
// server's suggestion and sends three tiles; a shut input gate never raises or sends.
#include "table/UITouchListener.h"

#include <gtest/gtest.h>

#include "table/SelectCard.h"
#include "table/SelectObjectListener.h"
#include "ui/UIWindow.h"
#include "table/UITableLeastOverlay.h"
#include "tests/support/TableSceneFixture.h"

namespace dova {
namespace {

class UITouchListenerTest : public test::TableSceneFixture {
protected:
    void SetUp() override {
        TableSceneFixture::SetUp();
        LoadTable();
        DevTableOptions options;
        options.Game = "xzdd";
        options.Seed = 7;
        options.ThinkSeconds = 0.02;
        options.StartSeconds = 0.1;
        options.TurnSeconds = 600;  // the table waits for the test's hand
        options.ClaimSeconds = 0.5;
        options.ChooseSeconds = 600;
        OpenTable(options);
    }

    /// The first tile of the hand that is not the excluded suit's, or the last one.
    MahjongView* SomeTile() {
        const auto& tiles = Me()->Mahjongs();
        return tiles.empty() ? nullptr : tiles[tiles.size() / 2];
    }

    std::vector<int> Suggestion() const {
        std::vector<int> ids;
        if (auto entries = Store::Root().GetArray("board.changeData.players"))
            for (const Value& e : *entries)
                if (JsonUtil::GetInt(e, "index", -1) == 0)
                    if (auto picks = JsonUtil::GetArray(e, "defaultPickCards"))
                        for (const Value& id : *picks) ids.push_back(JsonUtil::ConvertTo<int>(id));
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

// A tile hidden back into its pool after a meld must not stay pickable at its old place.
TEST_F(UITouchListenerTest, AHiddenTileLeavesTheHandsTilesAndComesBackWhenShown) {
    ASSERT_TRUE(PlayUntil([&] { return Me()->Mahjongs().size() >= 13; }, 3000));
    MahjongView* tile = SomeTile();
    ASSERT_NE(tile, nullptr);
    auto* card = tile->GetComponent<SelectCard>();
    ASSERT_NE(card, nullptr);
    auto listed = [&] {
        return std::count(SelectCard::AllCards.begin(), SelectCard::AllCards.end(), card);
    };
    EXPECT_EQ(listed(), 1);
    tile->GetNode().SetActive(false);
    EXPECT_EQ(listed(), 0);
    tile->GetNode().SetActive(true);
    EXPECT_EQ(listed(), 1);
}

TEST_F(UITouchListenerTest, ExchangeRaisesTheSuggestionThenPressDragAndDoubleTapDiscard) {
    // The exchange of three: the server's suggestion rises by itself.
    ASSERT_TRUE(PlayUntil([&] {
        return Store::Root().GetInt("board.state") == 25 && RaisedIds().size() == 3;
    }, 3000)) << "state " << Store::Root().GetInt("board.state");
    const std::vector<int> suggestion = Suggestion();
    ASSERT_EQ(suggestion.size(), 3u);
    EXPECT_EQ(RaisedIds(), suggestion);
    EXPECT_EQ(SelectObjectListener::MaxSelectCount, 3);

    // A tap on a raised tile lowers it: two are not enough to send.
    MahjongView* raised = nullptr;
    for (MahjongView* t : Me()->Mahjongs())
        if (t->Data()->Id() == suggestion.front()) raised = t;
    ASSERT_NE(raised, nullptr);
    Tap(ScreenOf(raised));
    EXPECT_EQ(RaisedIds().size(), 2u);
    UITableLeastOverlay::OnClickChange();
    EXPECT_TRUE(changeSent.empty());
    // Tapped again it is picked again (with its suit's other picks), and the three are sent.
    Tap(ScreenOf(raised));
    ASSERT_EQ(RaisedIds().size(), 3u);
    const std::vector<int> chosen = RaisedIds();
    UITableLeastOverlay::OnClickChange();
    ASSERT_EQ(changeSent.size(), 1u);
    std::string expected = "[";
    for (std::size_t i = 0; i < chosen.size(); ++i)
        expected += (i ? "," : "") + std::to_string(chosen[i]);
    expected += "]";
    auto sorted = [](std::string text) {
        Value v = JsonLite::DeserializeObject(text);
        std::vector<int> ids;
        for (const Value& id : *v.ArrayPtr()) ids.push_back(JsonUtil::ConvertTo<int>(id));
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    EXPECT_EQ(sorted(changeSent.front()), chosen);
    ASSERT_TRUE(PlayUntil([&] { return sent["changeCards"] == 1; }, 300));

    // Play: a press raises a tile, a drag past the line discards it.
    ASSERT_TRUE(PlayUntil([&] { return MyTurn(); }, 6000))
        << "state " << Store::Root().GetInt("board.state");
    RunFrames(40);  // the hand settles
    ASSERT_TRUE(MyTurn());
    EXPECT_EQ(SelectObjectListener::MaxSelectCount, 1);
    MahjongView* tile = SomeTile();
    ASSERT_NE(tile, nullptr);
    const Vec2 at = ScreenOf(tile);
    ASSERT_LT(at.y, Touch()->OutLine) << "the hand lies below the discard line";
    Tap(at);
    EXPECT_TRUE(tile->GetComponent<SelectCard>()->IsSelect()) << "a press raises the tile";
    EXPECT_EQ(sent["play"], 0);
    Press(at);
    Move({at.x, at.y + 200});
    EXPECT_NE(Touch()->Dragged(), nullptr);
    Release({at.x, at.y + 200});
    ASSERT_TRUE(PlayUntil([&] { return sent["play"] == 1; }, 30)) << "the drag sent no play";

    // Next turn: a tap raises, a second tap discards.
    ASSERT_TRUE(PlayUntil([&] { return MyTurn(); }, 6000));
    RunFrames(40);
    tile = SomeTile();
    const Vec2 there = ScreenOf(tile);
    Tap(there);
    EXPECT_TRUE(tile->GetComponent<SelectCard>()->IsSelect());
    EXPECT_EQ(sent["play"], 1) << "one tap only raises";
    Tap(there);
    ASSERT_TRUE(PlayUntil([&] { return sent["play"] == 2; }, 30)) << "the double tap sent no play";
}

TEST_F(UITouchListenerTest, AShutGateNeverRaisesOrSends) {
    ASSERT_TRUE(PlayUntil([&] {
        return Store::Root().GetInt("board.state") == 25 && RaisedIds().size() == 3;
    }, 3000));
    auto* overlay = world->Find("GameTable")->GetComponent<UITableLeastOverlay>();
    ASSERT_NE(overlay, nullptr);
    // Into play by the test's own choices, through the board.
    UITableLeastOverlay::OnClickChange();
    ASSERT_TRUE(PlayUntil([&] { return MyTurn(); }, 6000));
    RunFrames(40);
    MahjongView* tile = SomeTile();
    const Vec2 at = ScreenOf(tile);
    auto* select = tile->GetComponent<SelectCard>();

    struct Gate {
        const char* what;
        std::function<void()> shut, open;
    };
    Node* windowNode = world->Find("Canvas")->CreateChild("SomeWindow");
    auto* window = windowNode->AddComponent<UIWindow>();
    windowNode->SetActive(false);
    UIWindowController::AddWindow(window);
    const std::vector<Gate> gates = {
        {"window open", [windowNode] { windowNode->SetActive(true); },
         [windowNode] { windowNode->SetActive(false); }},
        {"replay", [] { Store::Root().Set("board.isReplay", true); },
         [] { Store::Root().Set("board.isReplay", false); }},
        {"taken over", [] { Store::Root().Set("board.players[0].status.takenOver", 1); },
         [] { Store::Root().Set("board.players[0].status.takenOver", 0); }},
        {"not connected", [] { Store::Root().Set("network.state", 1); },
         [] { Store::Root().Set("network.state", 2); }},
    };
    for (const Gate& gate : gates) {
        gate.shut();
        Tap(at);
        Tap(at);
        Press(at);
        Move({at.x, at.y + 200});
        Release({at.x, at.y + 200});
        EXPECT_FALSE(select->IsSelect()) << gate.what;
        EXPECT_EQ(sent["play"], 0) << gate.what;
        // A press begun while open and released after the gate shut sends nothing either.
        gate.open();
        Press(at);
        gate.shut();
        Move({at.x, at.y + 200});
        Release({at.x, at.y + 200});
        EXPECT_EQ(sent["play"], 0) << gate.what;
        gate.open();
        Step();
        if (select->IsSelect()) Tap({5, 700});  // lowers it again: a touch beside the tiles
    }
    // Deactivated, the listener no longer follows the store.
    UITouchListener* touch = Touch();
    touch->SetEnabled(false);
    Store::Root().Set("board.isReplay", true);
    touch->SetEnabled(true);
    Store::Root().Set("board.isReplay", false);
    Tap(at);
    EXPECT_TRUE(select->IsSelect()) << "the gate opens again once enabled";
}

}  // namespace
}  // namespace dova
