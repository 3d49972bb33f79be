/*
 * Loads the real table scene from its asset file and lets a test play it through the pointer.
 * SetUp prepares the component registry, the store and the window stubs; LoadTable then reads the
 * scene and keeps its controller, which the hand and turn helpers go through, so it has to run
 * before them. The pointer helpers feed the world's input and then run a Step so that the table
 * can react.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "json/JsonLite.h"
#include "core/JsonUtil.h"

#include "core/Store.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/scene3d/Camera.h"
#include "table/GameTableController.h"
#include "table/MahjongHandContainer.h"
#include "table/MahjongView.h"
#include "table/SelectCard.h"
#include "table/TableComponents.h"
#include "table/UITouchListener.h"
#include "tests/support/StandInTableFixture.h"
#include "ui/UIWindowController.h"
#include "ui/UIComponents.h"
#if __has_include("overlay/OverlayComponents.h")
#include "overlay/OverlayComponents.h"
#define DOVA_TABLE_SCENE_HAS_OVERLAY 1
#endif
#if __has_include("social/SocialComponents.h")
#include "social/SocialComponents.h"
#define DOVA_TABLE_SCENE_HAS_SHARE 1
#endif

namespace dova::test {

/// The scene "GameTable" (controller, table, least overlay) on a stand-in table: the viewer is
/// connected, no window template exists, and the pointer is driven in screen pixels.
class TableSceneFixture : public StandInTableFixture {
protected:
    void SetUp() override {
        StandInTableFixture::SetUp();
        RegisterUiComponents(ComponentRegistry::Default());
        RegisterTableComponents(ComponentRegistry::Default());
#ifdef DOVA_TABLE_SCENE_HAS_OVERLAY
        // The scene holds the overlay too.
        RegisterOverlayComponents(ComponentRegistry::Default());
#endif
#ifdef DOVA_TABLE_SCENE_HAS_SHARE
        // And the share controller with its panel.
        RegisterSocialComponents(ComponentRegistry::Default());
#endif
        Screen::SetSize(1334, 750);
        UIWindowController::SetWindowLoader([](std::string_view) { return nullptr; });
        GameTableController::WindowExists = [](const std::string&) { return false; };
        Store::Root().Set("network.state", 2);
        // Keeps the cards of each exchange sent as JSON text, so tests can compare plain strings.
        // The observer is registered under this fixture, the same key that TearDown unregisters.
        Store::Root().Register(this, "board.change.cards", [this](Store*, ObserverCallbackEventArgs& e) {
            changeSent.push_back(JsonLite::SerializeObject(JsonUtil::GetObject(e.Context, "cards")));
        }, 100);
    }
    void TearDown() override {
        // The observer captures this fixture while the root store is shared, so it has to be
        // removed before the fixture is destroyed.
        Store::Root().Unregister(this);
        StandInTableFixture::TearDown();
        UIWindowController::ResetShared();
    }

    // A failed ASSERT returns from this method only, so a caller that goes on to use controller
    // should check HasFatalFailure first. Loading again replaces the scene, and controller is then
    // looked up anew.
    void LoadTable() {
        world->Scenes().Templates().AddFile(
            "GameTable",
            std::string(DOVA_SOURCE_DIR) + "/assets/bundles/scenes/gametable/GameTable.scene");
        std::string error;
        ASSERT_TRUE(world->Scenes().LoadScene("GameTable", LoadSceneMode::Single, &error)) << error;
        Node* holder = world->Find("GameTable");
        ASSERT_NE(holder, nullptr);
        controller = holder->GetComponent<GameTableController>();
        ASSERT_NE(controller, nullptr);
    }

    MahjongHandContainer* Me() const { return controller->Me(); }
    UITouchListener* Touch() const { return UITouchListener::Current(); }

    /// Where a hand tile is on the screen (its collider's centre through the pick camera).
    Vec2 ScreenOf(MahjongView* tile) {
        Camera* camera = Touch()->PickCamera();
        // The point lies 0.01 along the tile's own y axis and goes through its full transform, so
        // it follows the tile however it is turned.
        const Vec3 world = tile->GetNode().LocalToWorld().MultiplyPoint({0, 0.01f, 0});
        const Vec3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    void Press(Vec2 p) { world->GetInput().PointerDown(p); Step(); }
    void Move(Vec2 p) { world->GetInput().PointerMove(p); Step(); }
    void Release(Vec2 p) { world->GetInput().PointerUp(p); Step(); }
    // Down and up fall in the same step here, while Press followed by Release gives the table a
    // step in between.
    void Tap(Vec2 p) {
        world->GetInput().PointerDown(p);
        world->GetInput().PointerUp(p);
        Step();
    }

    // Sorted by id, so an expected list does not depend on the order of the shared AllCards.
    std::vector<int> RaisedIds() const {
        std::vector<int> ids;
        for (SelectCard* c : SelectCard::AllCards)
            if (c->IsSelect() && c->GetCard()) ids.push_back(c->GetCard()->Id());
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // The board's flag alone is not enough: the hand in the view must be full too, and the seat
    // must not be taken over.
    bool MyTurn() const {
        return Store::Root().GetInt("board.state") == 30 &&
               Store::Root().GetBool("board.players[0].canDiscard") && Me() && Me()->IsFull() &&
               !Store::Root().GetBool("board.players[0].status.takenOver");
    }

    GameTableController* controller = nullptr;
    std::vector<std::string> changeSent;
};

}  // namespace dova::test
