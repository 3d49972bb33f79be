/*
 * Checks the waiting mask that the store actions "ShowMask" and "HideMask" control. Waits are
 * counted per key, with keyless ones under the empty key, and the mask stays up while any key
 * still has a wait. A hide ends all waits of its own key at once and leaves the others alone.
 */
#include "ui/UIMask.h"

#include <gtest/gtest.h>

#include "core/Store.h"
#include "engine/ui/UIImage.h"
#include "tests/ui/UIFixture.h"

namespace dova {
namespace {

class UIMaskTest : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Node* root = world->Persistent().CreateNode("MaskRoot");
        mask = root->CreateChild("Mask");
        mask->AddComponent<RectTransform>();
        mask->AddComponent<UIImage>();
        // The component is handed no reference to this node, so it has to find it in the tree
        // below the root.
        join = root->CreateChild("img")->CreateChild("joinRoom");
        component = root->AddComponent<UIMask>();
        component->Mask.node = mask;
        // The component was added to an active root before its Mask was assigned; switching the
        // root off and on activates it again with the reference set.
        root->SetActive(false);
        root->SetActive(true);
    }
    static JsonObjectPtr Key(const char* key) {
        auto o = std::make_shared<JsonObject>();
        o->Set("key", key);
        return o;
    }
    Node* mask = nullptr;
    Node* join = nullptr;
    UIMask* component = nullptr;
};

TEST_F(UIMaskTest, NestedWaitsKeepTheMaskUntilTheLastEnds) {
    EXPECT_FALSE(mask->ActiveSelf());
    Store::Root().Do("ShowMask", Value(Key("lobby.item.use")));
    Store::Root().Do("ShowMask", Value(Key("lobby.market.buy")));
    // Ends one of two open keys, so the mask must stay for the other.
    Store::Root().Do("HideMask", Value(Key("lobby.item.use")));
    EXPECT_TRUE(mask->ActiveSelf());
    Store::Root().Do("HideMask", Value(Key("lobby.market.buy")));
    EXPECT_FALSE(mask->ActiveSelf());
}

TEST_F(UIMaskTest, KeylessWaitsEndTogether) {
    Store::Root().Do("ShowMask");
    Store::Root().Do("ShowMask");
    Store::Root().Do("ShowMask", Value(Key("lobby.market.buy")));
    // One keyless hide ends both keyless waits, bringing their count from 2 to 0, but the keyed
    // wait keeps the mask up.
    Store::Root().Do("HideMask");
    EXPECT_TRUE(mask->ActiveSelf());
    EXPECT_EQ(component->WaitCount(""), 0);
    Store::Root().Do("HideMask", Value(Key("lobby.market.buy")));
    EXPECT_FALSE(mask->ActiveSelf());
    Store::Root().Do("HideMask");  // nothing shown: nothing changes
    EXPECT_FALSE(mask->ActiveSelf());
}

TEST_F(UIMaskTest, AKeysHideEndsAllItsWaitsAndNoOtherKeys) {
    // The connection shows its mask on every write of "connecting" and hides it once.
    Store::Root().Do("ShowMask", Value(Key("network")));
    Store::Root().Do("ShowMask", Value(Key("lobby.market.buy")));
    Store::Root().Do("ShowMask", Value(Key("network")));
    // "network" was shown twice, yet a single hide takes its count to 0 and not to 1.
    Store::Root().Do("HideMask", Value(Key("network")));
    EXPECT_EQ(component->WaitCount("network"), 0);
    EXPECT_TRUE(mask->ActiveSelf());  // the purchase still waits
    Store::Root().Do("HideMask");     // a keyless hide ends no keyed wait
    EXPECT_TRUE(mask->ActiveSelf());
    Store::Root().Do("HideMask", Value(Key("lobby.market.buy")));
    EXPECT_FALSE(mask->ActiveSelf());
}

TEST_F(UIMaskTest, JoinPictureOnlyForTheQuickGoldRoom) {
    Store::Root().Do("ShowMask", Value(Key(UIMask::QUICK_GOLD_ROOM_KEY)));
    EXPECT_TRUE(join->ActiveSelf());
    // The quick room's wait is still open, but the latest show decides about the picture: a show
    // with another key removes it while the mask stays.
    Store::Root().Do("ShowMask");
    EXPECT_FALSE(join->ActiveSelf());
    EXPECT_TRUE(mask->ActiveSelf());
}

}  // namespace
}  // namespace dova
