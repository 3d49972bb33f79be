/*
 * Lets overlay tests find nodes below Canvas/Overlay by path, press them through pointer input and
 * read back what was declared. SetUp loads the table before it subscribes to board.declare, and
 * from then on each declaration is kept as JSON text in `declares`, in order of arrival. Lookups
 * search the world afresh on each call, so no node pointer is held between steps.
 */
#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "overlay/UIMahjongTable.h"
#include "overlay/UIMeldButtonBoard.h"
#include "tests/support/NodeDump.h"
#include "tests/support/TableSceneFixture.h"

namespace dova::test {

/// The table scene with its overlay on a stand-in table; presses land on the overlay's nodes
/// by their place on the screen.
class OverlaySceneFixture : public TableSceneFixture {
protected:
    void SetUp() override {
        TableSceneFixture::SetUp();
        LoadTable();
        Store::Root().Register(this, "board.declare", [this](Store*, ObserverCallbackEventArgs& e) {
            declares.push_back(JsonLite::SerializeObject(e.Context));
        }, 100);
    }

    Node* Overlay() const { return world->Find("Canvas/Overlay"); }
    Node* At(const std::string& path) const { return world->Find("Canvas/Overlay/" + path); }
    UIMahjongTable* Root() const { return Overlay()->GetComponent<UIMahjongTable>(); }
    UIMeldButtonBoard* Board() const { return At("MeldBoard")->GetComponent<UIMeldButtonBoard>(); }
    // A path that finds nothing counts as hidden, so a false result does not prove that the node
    // exists.
    bool Shown(const std::string& path) const {
        Node* n = At(path);
        return n && n->ActiveInHierarchy();
    }
    /// A tap in the middle of the node's rectangle.
    void Click(Node* node) {
        // A failed ASSERT returns from Click alone; the calling test carries on.
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(node->ActiveInHierarchy()) << node->Path() << " is hidden";
        const Rect r = node->Rect()->WorldRect();
        const Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
        if (table) {
            Tap(at);
            return;
        }
        world->GetInput().PointerDown(at);
        world->GetInput().PointerUp(at);
        RunFrames(1);
    }
    std::string Dump(const std::string& path) const {
        return DumpNodes(*At(path), {.includeInactive = false});
    }

    std::vector<std::string> declares;
};

}  // namespace dova::test
