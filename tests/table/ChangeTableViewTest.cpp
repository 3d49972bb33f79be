/*
 * Checks that applying a table skin switches the frame, the centre and the background index
 * together, and that the table view and the clock label move to the new centre. Each test builds
 * its own skins on the fixture's finished table, then reads the result from the nodes and from the
 * view.
 */
#include "table/ChangeTableView.h"

#include <gtest/gtest.h>

#include "table/MahjongTableCenter.h"
#include "tests/support/TableFixture.h"

namespace dova {
namespace {

class ChangeTableViewTest : public test::TableFixture {
protected:
    ChangeTableView* Skins() {
        auto* skins = root->AddComponent<ChangeTableView>();
        for (int i = 0; i < 3; ++i) {
            Node* frame = root->CreateChild("Frame" + std::to_string(i + 1));
            skins->Frames.push_back(NodeHandle(frame));
            Node* center = root->CreateChild("AltCenter" + std::to_string(i));
            center->AddComponent<MahjongTableCenter>();
            center->CreateChild("gaizi");
            skins->Centers.push_back(NodeHandle(center));
        }
        // Four skins share three frames and centres, so the last one wraps round to index 0 while
        // its background index stays 3.
        for (int i = 0; i < 4; ++i) {
            TableVeiwData d;
            d.FrameData.PrefabIndex = i % 3;
            d.CenterData.PrefabIndex = i % 3;
            d.BGIndex = i;
            skins->Datas.push_back(d);
        }
        skins->BGs = {"a", "b", "c", "d"};
        // The label starts under the table's own centre, which lets a test see it move to another
        // parent.
        skins->TimeLabel = NodeHandle(root->Find("Center0/gaizi/Text"));
        return skins;
    }
};

TEST_F(ChangeTableViewTest, ASkinShowsItsFrameAndCentreAndTheViewUsesThatCentre) {
    ChangeTableView* skins = Skins();
    TableVeiwData d;
    d.FrameData.PrefabIndex = 1;
    d.CenterData.PrefabIndex = 2;
    d.BGIndex = 3;
    skins->SetTableView(d);
    EXPECT_FALSE(skins->Frames[0]->ActiveSelf());
    EXPECT_TRUE(skins->Frames[1]->ActiveSelf());
    EXPECT_TRUE(skins->Centers[2]->ActiveSelf());
    EXPECT_FALSE(skins->Centers[0]->ActiveSelf());
    EXPECT_EQ(view->Center.node.Get(), skins->Centers[2].Get());
    EXPECT_EQ(skins->TimeLabel->Parent(), skins->Centers[2]->Find("gaizi")) << "the clock moves along";
    EXPECT_EQ(skins->AppliedBG(), 3);
    // Applying the skin already in use must not hide its centre as if it were the one being
    // replaced.
    skins->SetTableView(d);
    EXPECT_TRUE(skins->Centers[2]->ActiveSelf());
    EXPECT_EQ(skins->TimeLabel->Parent(), skins->Centers[2]->Find("gaizi"));
}

TEST_F(ChangeTableViewTest, AnIndexBeyondTheSkinsChangesNothing) {
    ChangeTableView* skins = Skins();
    skins->SetTableView(1);
    EXPECT_TRUE(skins->Frames[1]->ActiveSelf());
    // With four skins the valid indexes are 0 to 3, so 5 and -1 fall outside on either side and
    // skin 1 stays.
    skins->SetTableView(5);
    skins->SetTableView(-1);
    EXPECT_TRUE(skins->Frames[1]->ActiveSelf());
    EXPECT_EQ(skins->AppliedBG(), 1);
}

}  // namespace
}  // namespace dova
