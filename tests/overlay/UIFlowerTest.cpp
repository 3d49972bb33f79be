// Flower markers: the newest one arrives, the others rest, the rest are hidden.
#include "overlay/UIFlower.h"

#include <gtest/gtest.h>

#include "core/Store.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/Node.h"
#include "json/JsonLite.h"
#include "overlay/UIPlayerInfo.h"
#include "tests/overlay/OverlayWidgetFixture.h"

namespace dova {
namespace {

// Builds one seat at index 1 with eight flower markers and hands their animations to the test.
// Store data sets how many markers show; board.buhua plays the arrival on the newest.
class UIFlowerTest : public test::OverlayWidgetFixture {
protected:
    void SetUp() override {
        OverlayWidgetFixture::SetUp();
        seatNode = Make("Seat");
        seat = seatNode->AddComponent<UIPlayerInfo>();
        seat->Index = 1;
        for (std::size_t i = 0; i < 8; ++i) {
            Node* marker = seatNode->CreateChild("Hua" + std::to_string(i));
            auto* flower = marker->AddComponent<UIFlower>();
            Node* sg = marker->CreateChild("SG");
            auto* anim = sg->AddComponent<SkeletonAnimation>();
            // The arrival clip lasts 0.5 s, so the 0.6 s run at the end of the test is long enough
            // to reach the resting clip.
            anim->clips = {{"huaDX", 0.5f}, {"huaDX2", 0.2f}};
            sg->SetActive(false);
            flower->SG.node = NodeHandle(sg);
            seat->HuaCount[i].node = NodeHandle(marker);
            anims.push_back(anim);
        }
        RunFrames(1);
    }
    Node* seatNode = nullptr;
    UIPlayerInfo* seat = nullptr;
    std::vector<SkeletonAnimation*> anims;
};

TEST_F(UIFlowerTest, TheNewestFlowerArrivesAndTheOthersRest) {
    Store::Root().Set("board.players", JsonLite::DeserializeObject(R"([{},{"uid":7,"gotHuaCards":[51,61]}])"));
    // Two flowers are already in the store, so this event shows two markers at rest.
    Store::Root().Do("board.inited");
    RunFrames(1);
    EXPECT_TRUE(anims[0]->GetNode().ActiveSelf());
    EXPECT_TRUE(anims[1]->GetNode().ActiveSelf());
    EXPECT_FALSE(anims[2]->GetNode().ActiveSelf());
    EXPECT_EQ(anims[1]->CurrentAnimation(), "huaDX2") << "no arrival on init";

    Store::Root().Set("board.players[1].gotHuaCards", JsonLite::DeserializeObject("[51,61,71]"));
    // The third card is already stored, but the event names seat 0, so seat 1 must leave its third
    // marker hidden until its own event.
    Store::Root().Do("board.buhua", JsonLite::DeserializeObject(R"({"index":0})"));
    EXPECT_FALSE(anims[2]->GetNode().ActiveSelf()) << "another seat's flower";
    Store::Root().Do("board.buhua", JsonLite::DeserializeObject(R"({"index":1,"card":71})"));
    EXPECT_EQ(anims[0]->CurrentAnimation(), "huaDX2");
    EXPECT_EQ(anims[1]->CurrentAnimation(), "huaDX2");
    EXPECT_TRUE(anims[2]->GetNode().ActiveSelf());
    EXPECT_EQ(anims[2]->CurrentAnimation(), "huaDX");
    // Three cards use markers 0 to 2; the other five stay hidden.
    for (std::size_t i = 3; i < anims.size(); ++i) EXPECT_FALSE(anims[i]->GetNode().ActiveSelf()) << i;
    RunFor(0.6);
    EXPECT_EQ(anims[2]->CurrentAnimation(), "huaDX2") << "it rests after its arrival";
}

}  // namespace
}  // namespace dova
