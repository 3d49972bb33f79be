// The ready-hand prompt: discard markers ("more" for the best), pooling, the flagged tiles, the
// waiting-tile list with its order, limits and greyed tiles, and the hold button.
#include "overlay/UIPromptPanel.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/Store.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "json/JsonLite.h"
#include "overlay/UIMahjong.h"
#include "table/SelectCard.h"
#include "tests/overlay/OverlayWidgetFixture.h"
#include "tests/support/MainLoopFixture.h"

namespace dova {
namespace {

// Discarding 221 waits on 22 alone; 251 on 25 or 28; 271 on 24 or 27.
constexpr const char* kReady14 = "[111,121,131,141,151,161,171,181,191,221,222,251,261,271]";
// The same hand without 271: 11 to 19, a pair of 22, and 25 with 26, which waits on 24 or 27.
constexpr const char* kReady13 = "[111,121,131,141,151,161,171,181,191,221,222,251,261]";

// Builds a panel by hand, with a marker template, a tile icon template, the list area and the hold
// button, then drives it through Store events, tile selection and direct calls. Markers and icons
// are made from the templates and kept for reuse, so tests look at active nodes and not just at
// pool sizes.
class UIPromptPanelTest : public test::OverlayWidgetFixture {
protected:
    void SetUp() override {
        OverlayWidgetFixture::SetUp();
        root = Make("Prompt");
        panel = root->AddComponent<UIPromptPanel>();
        Node* tpl = root->CreateChild("Template");
        Node* arrow = tpl->CreateChild("Arrow");
        arrow->AddComponent<UIImage>();
        // Set on the template so that the markers made from it each have an arrow image of their
        // own to change.
        tpl->AddComponent<UIPromptHu>()->Arrow.node = NodeHandle(arrow);
        // Inactive, so the template itself isn't drawn as a marker.
        tpl->SetActive(false);
        Node* icon = root->CreateChild("MahjongTemplate");
        auto* mahjong = icon->AddComponent<UIMahjong>();
        for (const char* name : {"BG", "View", "Corner"}) {
            Node* n = icon->CreateChild(name);
            n->AddComponent<UIImage>();
            (std::string_view(name) == "BG" ? mahjong->BG : std::string_view(name) == "View" ? mahjong->View
                                                                                            : mahjong->Corner)
                .node = NodeHandle(n);
        }
        // Points is created before Remain, and tests rely on that order: labels[0] is the points
        // text and labels[1] the remaining count.
        icon->CreateChild("Points")->AddComponent<Text>();
        icon->CreateChild("Remain")->AddComponent<Text>();
        icon->SetActive(false);
        Node* bg = root->CreateChild("ContainerBG");
        Node* container = bg->CreateChild("Container");
        Node* tiles = container->CreateChild("Tiles");
        Node* all = bg->CreateChild("AllIcon");
        Node* count = bg->CreateChild("Count");
        count->AddComponent<Text>();
        Node* button = root->CreateChild("Button");
        button->AddComponent<dova::Button>();
        Node* tips = root->CreateChild("AllTips");
        panel->Template = NodeHandle(tpl);
        panel->MahjongTemplate = NodeHandle(icon);
        panel->ContainerBG = NodeHandle(bg);
        panel->Container = NodeHandle(container);
        panel->PromptContainer = NodeHandle(tiles);
        panel->AllIcon = NodeHandle(all);
        panel->Count.node = NodeHandle(count);
        panel->NormalFont = "normal";
        panel->DeadFont = "dead";
        panel->Button.node = NodeHandle(button);
        panel->AllTips = NodeHandle(tips);
        // The references are wired and the hand is stored before the first frame runs, so the
        // panel doesn't start half connected.
        Board(kReady14);
        RunFrames(1);
    }
    void TearDown() override {
        // ShowCode is static and would carry a shown tile over into the next test.
        UIPromptHu::ShowCode.reset();
        OverlayWidgetFixture::TearDown();
    }
    // Replaces the whole "board" value, so keys set by a test, such as huCards or canDiscard,
    // disappear with the old board. The single player is uid 1, and the game name decides whether
    // points are listed.
    void Board(const char* cards, const char* game = "xzdd") {
        Store::Root().Set("board", JsonLite::DeserializeObject(
            std::string(R"({"config":{"game":")") + game + R"(","roomType":2},"state":30,"players":[{"uid":1,"typeCode":30,"cards":)" +
            cards + "}]}"));
    }
    // Builds the "OnWinPrompt" payload: one entry per discard, 80 apart in x. For 221, 251, 271
    // the x values are 100, 180 and 260, all at y 50.
    static Value Entries(std::initializer_list<int> ids) {
        auto list = JsonArray::Create();
        float x = 100;
        for (int id : ids) {
            auto entry = JsonObject::Create();
            entry->Set("card", id);
            entry->Set("worldPosition", JsonArray::Create({Value(x), Value(50.0), Value(0.0)}));
            list->Add(entry);
            x += 80;
        }
        return Value(list);
    }
    // Markers no longer needed stay in the pool inactive, so Markers() alone would count too many.
    std::vector<UIPromptHu*> Shown() const {
        std::vector<UIPromptHu*> shown;
        for (UIPromptHu* m : panel->Markers())
            if (m->GetNode().ActiveSelf()) shown.push_back(m);
        return shown;
    }
    static ReadHand Wait(int id, int remain, int points = 1) { return {Card::Create(id), remain, points}; }
    Node* root = nullptr;
    UIPromptPanel* panel = nullptr;
};

TEST_F(UIPromptPanelTest, TheBestDiscardGetsTheLargerMarker) {
    // Supplies the two arrow sprites, whose names tell the marker kinds apart below.
    test::TestAtlas atlas("TableAtlas", {"more", "arrow"});
    Store::Root().Do("OnWinPrompt", Entries({221, 251, 271}));
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 3u);
    int max = 0;
    // The largest total is shared: 251 and 271 each leave two waits and tie, while 221 leaves one.
    // Both tied discards get the "more" arrow.
    for (UIPromptHu* m : shown) max = std::max(max, m->Data().Info->Total);
    for (UIPromptHu* m : shown) {
        SCOPED_TRACE(m->CardId());
        const bool best = m->Data().Info->Total == max;
        EXPECT_EQ(best, m->CardId() != 221) << "a single wait leaves fewer copies";
        EXPECT_EQ(m->Arrow.Get()->GetSprite()->name, best ? "more" : "arrow");
        EXPECT_FLOAT_EQ(m->Arrow.Get()->GetNode().LocalScale().x, best ? 1.0f : 0.6f);
    }
    EXPECT_FLOAT_EQ(shown[0]->GetNode().LocalPosition().x, 100);
    EXPECT_FLOAT_EQ(shown[0]->GetNode().LocalPosition().y, 150) << "100 above its tile";

    // The same totals everywhere: every marker is a small arrow; markers are reused.
    Store::Root().Do("OnWinPrompt", Entries({251, 271}));
    ASSERT_EQ(Shown().size(), 2u);
    // Two markers are showing, but the third stays pooled for a later prompt.
    EXPECT_EQ(panel->Markers().size(), 3u);
    for (UIPromptHu* m : Shown()) EXPECT_EQ(m->Arrow.Get()->GetSprite()->name, "arrow");

    Store::Root().Do("OnWinPrompt");
    EXPECT_TRUE(Shown().empty()) << "no payload clears the markers";
}

TEST_F(UIPromptPanelTest, FlaggedTilesAndAWonHandGetNoMarker) {
    // The type 1 entry names 273, yet it suppresses 271: the match is by code 27, not by exact id.
    // The type 2 entry for 251 has no such effect.
    Store::Root().Set("board.cardMetaData", JsonLite::DeserializeObject(R"([{"type":1,"cards":[273]},{"type":2,"cards":[251]}])"));
    Store::Root().Do("OnWinPrompt", Entries({221, 251, 271}));
    std::vector<int> ids;
    for (UIPromptHu* m : Shown()) ids.push_back(m->CardId());
    EXPECT_EQ(ids, (std::vector<int>{221, 251}));
    // One won tile in huCards is enough to stop markers for the whole hand.
    Store::Root().Set("board.players[0].huCards", JsonLite::DeserializeObject(R"([{"card":241}])"));
    Store::Root().Do("OnWinPrompt", Entries({221, 251, 271}));
    EXPECT_TRUE(Shown().empty());
}

TEST_F(UIPromptPanelTest, RaisingAMarkedTileOpensItsListAndMovesTheMarkerOnce) {
    Store::Root().Do("OnWinPrompt", Entries({221, 271}));
    UIPromptHu* best = nullptr;
    for (UIPromptHu* m : Shown())
        if (m->CardId() == 271) best = m;
    ASSERT_NE(best, nullptr);
    // Kept as the resting height, because selecting shifts the marker by 30 and deselecting must
    // bring it back exactly.
    const float y = best->GetNode().LocalPosition().y;
    SelectCard::SetSelectCode(271);
    EXPECT_TRUE(best->IsSelect());
    EXPECT_FLOAT_EQ(best->GetNode().LocalPosition().y, y + 30);
    EXPECT_TRUE(panel->ContainerBG.Get()->ActiveSelf());
    EXPECT_EQ(panel->Count.Get()->GetText(), std::to_string(best->Data().Info->Total) + "张");
    // Repeating the value must not add another 30, or the marker would drift with each repeated
    // selection.
    best->SetIsSelect(true);
    EXPECT_FLOAT_EQ(best->GetNode().LocalPosition().y, y + 30) << "the same value moves nothing";
    // 111 has no marker, so selecting it both lowers the old marker and closes the list.
    SelectCard::SetSelectCode(111);
    EXPECT_FALSE(best->IsSelect());
    EXPECT_FLOAT_EQ(best->GetNode().LocalPosition().y, y);
    EXPECT_FALSE(panel->ContainerBG.Get()->ActiveSelf()) << "another tile closes the list";
    // The selection is static as well, so it is cleared before the next test.
    SelectCard::SetSelectCode(std::nullopt);
}

TEST_F(UIPromptPanelTest, TheListOrdersLimitsAndGreysTheWaitingTiles) {
    ReadHandInfo info;
    // Code 11 has no copies left and the other nine have 2 each, which gives the total of 18 set
    // below.
    for (int code : {39, 11, 21, 12, 22, 13, 23, 14, 24, 15}) info.ReadHandList.push_back(Wait(code * 10, code == 11 ? 0 : 2, 4));
    info.Total = 18;
    panel->OnShowPrompt(info);
    std::vector<int> listed;
    for (UIMahjong* icon : panel->Icons())
        if (icon->GetNode().ActiveSelf()) listed.push_back(icon->Data()->Id());
    // Suits 1 and 3 come before suit 2, ascending within a suit. Ten waits exceed the limit of 8,
    // so 230 and 240 at the end are cut.
    EXPECT_EQ(listed, (std::vector<int>{110, 120, 130, 140, 150, 390, 210, 220})) << "non-dots first, at most 8";
    // A wait with no copies left keeps its place in the list, but its face is dimmed to half and
    // its corner is hidden.
    UIMahjong* grey = panel->Icons()[0];
    EXPECT_FLOAT_EQ(grey->View.Get()->color.r, 0.5f);
    EXPECT_FALSE(grey->Corner.Get()->GetNode().ActiveSelf());
    std::vector<Text*> labels;
    grey->GetNode().GetComponentsInChildren(labels, true);
    EXPECT_EQ(labels[0]->GetText(), "4番");
    EXPECT_EQ(labels[1]->GetText(), "0");
    EXPECT_TRUE(panel->Icons()[1]->Corner.Get()->GetNode().ActiveSelf());
    EXPECT_EQ(panel->Count.Get()->fontStyle, "normal");

    // The hand's suit weights come first.
    Store::Root().Set("__sortWeights", JsonLite::DeserializeObject(R"({"1":5})"));
    // Sort reads the weights from the Store on its own: this one moves 210 from seventh place to
    // the front.
    const auto sorted = UIPromptPanel::Sort(info.ReadHandList);
    EXPECT_EQ(sorted.front().Mahjong->Id(), 210);
    // Left in place, the weights would change the order of later lists.
    Store::Root().Unset("__sortWeights");

    // Fewer tiles hide the extra icons; no unseen copy is drawn in the dead font.
    ReadHandInfo dead;
    // A wait with 0 remaining is still a wait, so the list opens and shows "0张" instead of staying
    // closed.
    dead.ReadHandList = {Wait(250, 0)};
    panel->OnShowPrompt(dead);
    EXPECT_EQ(panel->Count.Get()->GetText(), "0张");
    EXPECT_EQ(panel->Count.Get()->fontStyle, "dead");
    EXPECT_FALSE(panel->Icons()[1]->GetNode().ActiveSelf());
    // The seven unused icons are hidden, not destroyed.
    EXPECT_EQ(panel->Icons().size(), 8u);

    // All 27 number tiles: the all icon instead of the list.
    ReadHandInfo all;
    for (int suit : {1, 2, 3})
        for (int n = 1; n <= 9; ++n) all.ReadHandList.push_back(Wait((suit * 10 + n) * 10, 1));
    panel->OnShowPrompt(all);
    EXPECT_TRUE(panel->AllIcon.Get()->ActiveSelf());
    EXPECT_FALSE(panel->Container.Get()->ActiveSelf());
}

TEST_F(UIPromptPanelTest, TuiDaoHuListsWithoutPoints) {
    // The game name is what turns the points off; the wait itself still has 1 point by default.
    Board(kReady13, "dztdh");
    Store::Root().Do("board.inited");
    ReadHandInfo info;
    info.ReadHandList = {Wait(240, 3)};
    panel->OnShowPrompt(info);
    std::vector<Text*> labels;
    // The true argument includes inactive nodes, so the hidden points label still comes first and
    // the count stays at index 1.
    panel->Icons()[0]->GetNode().GetComponentsInChildren(labels, true);
    EXPECT_FALSE(labels[0]->GetNode().ActiveSelf());
    EXPECT_EQ(labels[1]->GetText(), "3");
}

TEST_F(UIPromptPanelTest, TheHoldButtonShowsTheWaitsWhileHeld) {
    Board(kReady13);
    // Storing a new hand is followed by this event, on which the button's visibility is worked out
    // again.
    Store::Root().Do("board.SetWinCards");
    ASSERT_TRUE(panel->Button.Get()->GetNode().ActiveSelf()) << "a ready hand in play";
    EXPECT_FALSE(panel->ContainerBG.Get()->ActiveSelf());
    PointerEventData data;
    panel->Button.Get()->OnPointerDown(data);
    // The press is checked after a frame, as is the release below.
    RunFrames(1);
    EXPECT_TRUE(panel->State());
    EXPECT_TRUE(panel->ContainerBG.Get()->ActiveSelf());
    // The hand holds no 24 or 27, so 4 copies of each remain: 4 + 4 = 8.
    EXPECT_EQ(panel->Count.Get()->GetText(), "8张");
    panel->Button.Get()->OnPointerUp(data);
    RunFrames(1);
    EXPECT_FALSE(panel->State());
    EXPECT_FALSE(panel->ContainerBG.Get()->ActiveSelf());

    Store::Root().Set("board.players[0].canDiscard", true);
    EXPECT_FALSE(panel->Button.Get()->GetNode().ActiveSelf()) << "hidden while the player may discard";
    // 22-23 and 35-36 are two unfinished runs and there is no pair, so no single tile completes
    // this hand. The new board also drops canDiscard, which leaves the missing waits as the reason
    // for hiding.
    Board("[111,121,131,141,151,161,171,181,191,221,231,351,362]");
    Store::Root().Do("board.SetWinCards");
    EXPECT_FALSE(panel->Button.Get()->GetNode().ActiveSelf()) << "no waits, no button";
    Board(kReady13);
    Store::Root().Do("board.SetWinCards");
    ASSERT_TRUE(panel->Button.Get()->GetNode().ActiveSelf());
    // The hand is still ready here, so it is the end of the round that hides the button.
    Store::Root().Do("board.finished");
    EXPECT_FALSE(panel->Button.Get()->GetNode().ActiveSelf());
}

}  // namespace
}  // namespace dova
