#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "core/Store.h"
#include "json/JsonLite.h"
#include "core/JsonUtil.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/scene3d/Mesh.h"
#include "table/MahjongActionArea.h"
#include "table/MahjongCreater.h"
#include "table/MahjongHandContainer.h"
#include "table/MahjongHuArea.h"
#include "table/MahjongOutArea.h"
#include "table/MahjongTableCenter.h"
#include "table/MahjongTableBuilder.h"
#include "table/MahjongTableView.h"
#include "table/SelectCard.h"
#include "table/TableRule.h"
#include "tests/support/MainLoopFixture.h"

namespace dova::test {

/// A world with the standard 3D table built in a scene on the main loop, the board's table
/// state in the root store, and a seeded random source.
class TableFixture : public MainLoopFixture {
protected:
    void SetUp() override {
        MainLoopFixture::SetUp();
        TableRule::Set(nullptr);
        TableRule::Seed(7);
        SelectCard::DontSubmit = false;
        SetBoard(FourSeats());
        world = std::make_unique<World>();
        Scene& scene = world->CreateScene("GameTable");
        root = scene.CreateNode("MahjongTable");
        view = MahjongTableBuilder::Build(*root, 100, cameras);
        RunFrames(1);
    }
    void TearDown() override {
        world.reset();
        TableRule::Set(nullptr);
        MainLoopFixture::TearDown();
    }

    /// A four-seat "xzdd" board in playing state 30 with a wall of 108.
    static JsonObjectPtr FourSeats(int seats = 4, const char* game = "xzdd", int state = 30) {
        std::string players;
        for (int i = 0; i < seats; ++i)
            players += std::string(i ? "," : "") + "{\"uid\":" + std::to_string(1001 + i) +
                       ",\"sex\":" + std::to_string(i % 2 ? 2 : 1) +
                       ",\"orientation\":" + std::to_string(i) + "}";
        return Parse("{\"config\":{\"game\":\"" + std::string(game) + "\",\"maxPlayers\":" +
                     std::to_string(seats) + "},\"state\":" + std::to_string(state) +
                     ",\"total\":108,\"players\":[" + players + "]}");
    }
    static JsonObjectPtr Parse(const std::string& text) {
        return JsonLite::DeserializeObject(text).AsObject();
    }
    static void SetBoard(const JsonObjectPtr& board) { Store::Root().Set("board", Value(board)); }
    /// The board of a sample kept beside the table scene, by variant ("" for the first).
    static JsonObjectPtr Sample(const std::string& variant) {
        std::ifstream in(std::string(DOVA_SOURCE_DIR) +
                         "/assets/bundles/scenes/gametable/GameTable.sample.json");
        std::stringstream text;
        text << in.rdbuf();
        auto doc = JsonLite::DeserializeObject(text.str());
        if (auto samples = doc.AsArray())
            for (const Value& s : *samples)
                if (JsonUtil::GetString(s, "variant").value_or("") == variant)
                    return JsonUtil::GetJsonObject(s, "store.board");
        return nullptr;
    }
    /// Puts a snapshot in the store and rebuilds the table from a copy of it.
    void Rebuild(const JsonObjectPtr& board) {
        SetBoard(board);
        view->ResetTable();
        view->UpdateTableView(JsonUtil::Copy(board));
    }
    MahjongHandContainer* Seat(int i) const { return view->Players[i].Get(); }

    bool cameras = false;
    std::unique_ptr<World> world;
    Node* root = nullptr;
    MahjongTableView* view = nullptr;
};

/// The node's rotation equals the Euler angles (compared on two axes, free of gimbal ambiguity).
inline void ExpectRotation(const Node* node, Vec3 euler) {
    Quaternion want = Quaternion::Euler(euler), got = node->LocalRotation();
    for (Vec3 axis : {Vec3{1, 0, 0}, Vec3{0, 0, 1}}) {
        Vec3 a = want * axis, b = got * axis;
        EXPECT_NEAR(a.x, b.x, 1e-4);
        EXPECT_NEAR(a.y, b.y, 1e-4);
        EXPECT_NEAR(a.z, b.z, 1e-4);
    }
}

}  // namespace dova::test
