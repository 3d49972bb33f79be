/*
 * Builds a box renderer from a JSON template and clones it to show that the two do not share a
 * mesh, then feeds the mesh parser index lists that do and do not fit their vertices.
 */
#include "engine/scene3d/MeshRenderer.h"

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/Template.h"

namespace dova {
namespace {

TEST(MeshRendererTest, CopiesOwnTheirMeshSoTintsStayApart) {
    auto tmpl = Template::Parse("Mahjong_11", R"({"name": "Mahjong_11", "components": [
        {"type": "MeshRenderer", "primitive": "Box", "size": [0.028, 0.038, 0.02],
         "vertexColor": "#FFFFFF", "renderQueue": 2100}]})",
                                nullptr);
    auto result = tmpl->Instantiate();
    ASSERT_TRUE(result) << result.error;
    auto* original = result.node->GetComponent<MeshRenderer>();
    ASSERT_NE(original->GetMesh(), nullptr);
    // A box has 6 faces with 4 corners each, 24 vertices, because corners are not shared between
    // faces.
    EXPECT_EQ(original->GetMesh()->vertices.size(), 24u);
    EXPECT_EQ(original->material.renderQueue, 2100);
    auto copy = result.node->Clone();
    auto* copied = copy->GetComponent<MeshRenderer>();
    ASSERT_NE(copied->GetMesh(), nullptr);
    EXPECT_NE(copied->GetMesh(), original->GetMesh());
    // The tint is written into the mesh's own colour array, so a shared mesh would turn the
    // original yellow as well.
    copied->GetMesh()->SetColor({1, 1, 0, 1});  // marked
    EXPECT_EQ(original->GetMesh()->colors[0], Color::White());
    EXPECT_EQ(copied->GetMesh()->colors[5], Color(1, 1, 0, 1));
    EXPECT_EQ(copied->material.renderQueue, 2100);
}

TEST(MeshRendererTest, MalformedMeshDataIsRejected) {
    auto json = JsonObject::Create();
    // Six numbers make two vertices, so 0 and 1 are the valid indices.
    auto vertices = JsonArray::Create({0.0, 0.0, 0.0, 1.0, 0.0, 0.0});
    json->Set("vertices", vertices);
    json->Set("triangles", JsonArray::Create({0, 1, 2}));  // index 2 does not exist
    EXPECT_EQ(Mesh::FromJson(*json), nullptr);
    json->Set("triangles", JsonArray::Create({0, 1}));  // not whole triangles
    EXPECT_EQ(Mesh::FromJson(*json), nullptr);
    // A triangle that repeats a corner has no area but is still accepted.
    json->Set("triangles", JsonArray::Create({0, 1, 1}));
    EXPECT_NE(Mesh::FromJson(*json), nullptr);
}

}  // namespace
}  // namespace dova
