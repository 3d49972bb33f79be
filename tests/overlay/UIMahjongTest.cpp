// Tile icons: the face sprite by code, a back for an unknown id, the row of the first tiles.
#include "overlay/UIMahjong.h"

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "json/JsonLite.h"

namespace dova {
namespace {

// Dropping the last digit of an id gives its face: 253 has code 25, so its sprite is card_tile_25.
// The ids 999 and -3 match no face and give the back sprite. SetData with an unknown id such as
// 1234 doesn't throw but leaves Data() null.
TEST(UIMahjong, FaceSpritesAreTheCodeAndUnknownIdsShowABack) {
    EXPECT_EQ(UIMahjong::SpriteName(253), "card_tile_25");
    EXPECT_EQ(UIMahjong::SpriteName(451), "card_tile_45");
    EXPECT_EQ(UIMahjong::SpriteName(999), "card_tile_back");
    EXPECT_EQ(UIMahjong::SpriteName(-3), "card_tile_back");
    auto node = Node::Create("Tile");
    auto* icon = node->AddComponent<UIMahjong>();
    icon->SetData(253);
    ASSERT_NE(icon->Data(), nullptr);
    EXPECT_EQ(icon->Data()->Code(), 25);
    EXPECT_NO_THROW(icon->SetData(1234));
    EXPECT_EQ(icon->Data(), nullptr);
}

TEST(UIMahjongList, ShowsTheFirstTilesAndHidesTheRest) {
    auto row = Node::Create("Row");
    auto* list = row->AddComponent<UIMahjongList>();
    std::vector<UIMahjong*> icons;
    // The list component exists before these icons do, so it can't depend on finding them when it
    // is added.
    for (int i = 0; i < 4; ++i) icons.push_back(row->CreateChild("T")->AddComponent<UIMahjong>());
    list->SetMahjongs(JsonLite::DeserializeObject("[111,221,331]").AsArray());
    EXPECT_TRUE(icons[2]->GetNode().ActiveSelf());
    EXPECT_FALSE(icons[3]->GetNode().ActiveSelf());
    // Six ids for four icons: 351 and 361 go unshown, and the icon hidden before returns with 341.
    list->SetMahjongs(JsonLite::DeserializeObject("[111,221,331,341,351,361]").AsArray());
    EXPECT_TRUE(icons[3]->GetNode().ActiveSelf());
    EXPECT_EQ(icons[3]->Data()->Id(), 341);
}

}  // namespace
}  // namespace dova
