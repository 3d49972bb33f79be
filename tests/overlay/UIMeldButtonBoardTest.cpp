// The meld-choice board in the table scene: the buttons of each offer, the option row of a kind
// with several options, one declaration per turn, and hiding by turn.
#include "overlay/UIMeldButtonBoard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/overlay/OverlaySceneFixture.h"

namespace dova {
namespace {

using ::testing::HasSubstr;

// Drives the board through Store events and clicks on scene nodes, then checks which nodes show
// and what lands in the declares list. An offer goes in as "board.deciding" with a turn number,
// and the declaration that a click sends carries that turn back. SetUp runs the first refresh
// before a test makes its offer, and counts "meld.prompt" events from then on.
class UIMeldButtonBoardTest : public test::OverlaySceneFixture {
protected:
    void SetUp() override {
        OverlaySceneFixture::SetUp();
        RunFrames(2);  // the controller's first refresh ("board.inited")
        Store::Root().Register(this, "meld.prompt", [this](Store*, ObserverCallbackEventArgs&) { ++prompts; });
    }
    // The frame after the event lets the board apply the offer before the caller reads it.
    void Offer(const std::string& declarations, int turn = 7) {
        Store::Root().Do("board.deciding",
                         JsonLite::DeserializeObject("{\"turn\":" + std::to_string(turn) +
                                                     ",\"declarations\":" + declarations + "}"));
        RunFrames(1);
    }
    // Kinds are joined in this fixed order, each followed by a space, so expected strings such as
    // "Peng Pass " end in one.
    std::string ShownKinds() const {
        std::string out;
        for (const char* kind : {"Chi", "Peng", "Gang", "Hu", "Pass"})
            if (Shown(std::string("MeldBoard/Container/") + kind)) out += std::string(kind) + " ";
        return out;
    }
    int prompts = 0;
};

// The hundreds of a declaration's type choose its button: 101 Chi, 201 Peng, 301 and 302 Gang, 401
// Hu. Type 901 matches none, so Pass stands alone, yet the state is still single because it
// follows the number of declarations, not of buttons. An empty offer counts as multiple.
TEST_F(UIMeldButtonBoardTest, EachOfferShowsItsKindButtonsAndPass) {
    struct Case {
        const char* declarations;
        BoardState state;
        const char* kinds;
        int prompts;
    } cases[] = {
        {R"([{"id":3,"type":201,"cards":[221,222,220],"card":220}])", BoardState::single, "Peng Pass ", 1},
        {R"([{"id":3,"type":302,"cards":[221,222,220,223]},{"id":4,"type":401,"card":223}])",
         BoardState::multiple, "Gang Hu Pass ", 0},
        {R"([{"id":1,"type":101,"cards":[231,221,211],"card":221},{"id":2,"type":201,"cards":[221,222,220]},)"
         R"({"id":3,"type":301,"cards":[221,222,220,223]}])", BoardState::multiple, "Chi Peng Gang Pass ", 0},
        {R"([])", BoardState::multiple, "Pass ", 0},
        {R"([{"id":9,"type":901}])", BoardState::single, "Pass ", 0},
    };
    // The cases share one board, so buttons left over from the previous offer would fail the next
    // case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.declarations);
        prompts = 0;
        Offer(c.declarations);
        EXPECT_EQ(Board()->State(), c.state);
        EXPECT_EQ(ShownKinds(), c.kinds);
        EXPECT_EQ(prompts, c.prompts);
        EXPECT_FALSE(Shown("MeldBoard/Children"));
    }
}

TEST_F(UIMeldButtonBoardTest, TwoChiOptionsOpenARowWithTheClaimedTileFirst) {
    Offer(R"([{"id":1,"type":101,"cards":[231,211,221],"card":221},{"id":2,"type":102,"cards":[241,221,231],"card":221}])");
    Click(At("MeldBoard/Container/Chi"));
    EXPECT_TRUE(declares.empty()) << "several options open the row first";
    ASSERT_EQ(Board()->Children().size(), 2u);
    EXPECT_FALSE(Shown("MeldBoard/Container"));
    const auto& first = *Board()->Children()[0];
    const auto& second = *Board()->Children()[1];
    // The claimed 221 moves to the front and the other two follow in ascending order: 231, 211,
    // 221 becomes 221, 211, 231.
    EXPECT_EQ(first.Cards(), (std::vector<int>{221, 211, 231}));
    EXPECT_EQ(second.Cards(), (std::vector<int>{221, 231, 241}));
    EXPECT_FLOAT_EQ(first.GetNode().Rect()->anchoredPosition.x, -200);
    // Options run leftwards from -200, here 224 apart for three tiles.
    EXPECT_FLOAT_EQ(second.GetNode().Rect()->anchoredPosition.x, -424);
    const std::string dump = Dump("MeldBoard");
    EXPECT_THAT(dump, HasSubstr("Option0")) << dump;
    Click(&second.GetNode());
    ASSERT_EQ(declares.size(), 1u);
    EXPECT_EQ(declares[0], R"({"id":2,"turn":7})");
}

TEST_F(UIMeldButtonBoardTest, APassThenAPungSendsOneDeclarationAndTheTipStays) {
    Offer(R"([{"id":3,"type":201,"cards":[221,222,220],"card":220}])");
    Click(At("MeldBoard/Container/Pass"));
    Click(At("MeldBoard/Container/Peng"));
    ASSERT_EQ(declares.size(), 1u) << "the board is inert after one declaration";
    // Passing is sent as a declaration with id 0, so real options need other ids.
    EXPECT_EQ(declares[0], R"({"id":0,"turn":7})");
    EXPECT_TRUE(Shown("MeldBoard/Tip"));
    EXPECT_EQ(At("MeldBoard/Tip")->GetComponent<Text>()->GetText(), "您选择了过");
    // A new offer opens it again.
    Offer(R"([{"id":5,"type":201,"cards":[221,222,220],"card":220}])", 8);
    // With a single Peng option the click declares at once, without opening the option row.
    Click(At("MeldBoard/Container/Peng"));
    ASSERT_EQ(declares.size(), 2u);
    EXPECT_EQ(declares[1], R"({"id":5,"turn":8})");
}

TEST_F(UIMeldButtonBoardTest, HidingFollowsTheAcceptedTurnOnly) {
    Offer(R"([{"id":3,"type":201,"cards":[221,222,220],"card":220}])", 7);
    // An acceptance for turn 6 is stale while turn 7 is on offer, so it must not close the board.
    Store::Root().Do("board.declare.successfully", Value(6));
    EXPECT_TRUE(Shown("MeldBoard/Container"));
    Store::Root().Do("board.declare.successfully", Value(7));
    EXPECT_FALSE(Shown("MeldBoard/Container"));
    EXPECT_EQ(Board()->State(), BoardState::hide);
}

TEST_F(UIMeldButtonBoardTest, QuickModePassesWhenTheRowIsLeft) {
    // Set before the offer, since the offer is what opens the row directly in the quick state.
    Board()->QuickMode = true;
    Offer(R"([{"id":1,"type":301,"cards":[221,222,220,223]},{"id":2,"type":302,"cards":[111,112,110,113]}])");
    EXPECT_EQ(Board()->State(), BoardState::quick);
    ASSERT_EQ(Board()->Children().size(), 2u);
    // Four-tile options need more room: the second lies at -485, against -424 for three tiles.
    EXPECT_FLOAT_EQ(Board()->Children()[1]->GetNode().Rect()->anchoredPosition.x, -485);
    // Quick mode skipped the kind buttons, so Back has nothing to return to and declares a pass
    // instead.
    Click(At("MeldBoard/Children/Back"));
    ASSERT_EQ(declares.size(), 1u);
    EXPECT_EQ(declares[0], R"({"id":0,"turn":7})");
}

}  // namespace
}  // namespace dova
