// Tiles stacked two high, a kong with its fourth tile on top and a discard floor, seen from a
// table camera: every pixel shows the face nearest the camera, checked against a ray cast.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "engine/render/FrameCollector.h"
#include "engine/scene/Node.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/FontMetrics.h"
#include "tests/engine/WorldFixture.h"

namespace dova {
namespace {

struct Box {
    Vec3 center, size;
    int id;
};

// Each face of each box gets its own colour, so a pixel tells which face of which tile it shows.
Color FaceColor(int box, int face) {
    int v = box * 6 + face + 1;
    return Color::FromBytes(static_cast<std::uint8_t>(40 + (v * 37) % 200),
                            static_cast<std::uint8_t>(40 + (v * 91) % 200),
                            static_cast<std::uint8_t>(40 + (v * 53) % 200));
}

std::uint32_t Rgb(Color c) {
    return (std::uint32_t{Color::ToByte(c.r)} << 16) | (std::uint32_t{Color::ToByte(c.g)} << 8) |
           Color::ToByte(c.b);
}

class DepthOrderTest : public test::WorldFixture {
protected:
    void SetUp() override {
        SdlRenderer::Options options;
        options.offscreen = true;
        std::string error;
        renderer = SdlRenderer::Create(options, &error);
        if (!renderer) GTEST_SKIP() << "no SDL renderer: " << error;
        scene = &world.CreateScene("Table");
        Node* camNode = scene->CreateNode("TableCamera");
        camera = camNode->AddComponent<Camera>();
        camera->backgroundColor = Color::Black();
        camera->nearClip = 0.05f;
        camera->fieldOfView = 30;
        camNode->SetLocalPosition({0, 0.36f, -0.36f});
        camNode->SetLocalEulerAngles({45, 0, 0});
        root = scene->CreateNode("TableRoot");
    }
    void TearDown() override {
        renderer.reset();
        FontMetrics::SetCurrent(nullptr);
    }
    void AddTile(Vec3 center, bool crosswise) {
        Box box{center, crosswise ? Vec3{0.038f, 0.02f, 0.028f} : Vec3{0.028f, 0.02f, 0.038f},
                static_cast<int>(boxes.size())};
        Node* tile = root->CreateChild("Tile" + std::to_string(box.id));
        tile->SetLocalPosition(center);
        auto* r = tile->AddComponent<MeshRenderer>();
        auto mesh = Mesh::Box(box.size);
        for (int f = 0; f < 6; ++f)
            for (int k = 0; k < 4; ++k) mesh->colors[f * 4 + k] = FaceColor(box.id, f);
        r->SetMesh(mesh);
        boxes.push_back(box);
    }
    // The colour of the nearest face along the ray through a pixel, or none (background).
    std::optional<std::uint32_t> Expected(int px, int py) const {
        Ray ray = camera->ScreenPointToRay({px + 0.5f, 750 - (py + 0.5f)});
        float best = std::numeric_limits<float>::max();
        std::optional<std::uint32_t> colour;
        for (const Box& b : boxes) {
            float t0 = -std::numeric_limits<float>::max(), t1 = std::numeric_limits<float>::max();
            int axis = -1;
            bool sign = false;
            bool miss = false;
            for (int a = 0; a < 3 && !miss; ++a) {
                float o = a == 0 ? ray.origin.x : a == 1 ? ray.origin.y : ray.origin.z;
                float d = a == 0 ? ray.direction.x : a == 1 ? ray.direction.y : ray.direction.z;
                float c = a == 0 ? b.center.x : a == 1 ? b.center.y : b.center.z;
                float h = (a == 0 ? b.size.x : a == 1 ? b.size.y : b.size.z) / 2;
                if (std::fabs(d) < 1e-9f) {
                    if (o < c - h || o > c + h) miss = true;
                    continue;
                }
                float ta = (c - h - o) / d, tb = (c + h - o) / d;
                bool entersAtMax = ta > tb;
                if (entersAtMax) std::swap(ta, tb);
                if (ta > t0) {
                    t0 = ta;
                    axis = a;
                    sign = entersAtMax;
                }
                t1 = std::min(t1, tb);
            }
            if (miss || t0 > t1 || t0 <= 0 || t0 >= best) continue;
            best = t0;
            // Face order of Mesh::Box: -z, +z, -x, +x, +y, -y.
            int face = axis == 2 ? (sign ? 1 : 0) : axis == 0 ? (sign ? 3 : 2) : (sign ? 4 : 5);
            colour = Rgb(FaceColor(b.id, face));
        }
        return colour;
    }

    std::unique_ptr<SdlRenderer> renderer;
    Scene* scene = nullptr;
    Camera* camera = nullptr;
    Node* root = nullptr;
    std::vector<Box> boxes;
};

TEST_F(DepthOrderTest, NoTileIsDrawnThroughAnother) {
    constexpr float W = 0.028f, T = 0.02f, L = 0.038f;
    // The wall: twelve stacks two high across the far side.
    for (int i = 0; i < 12; ++i)
        for (int level = 0; level < 2; ++level)
            AddTile({(i - 5.5f) * W, T / 2 + level * T, 0.16f}, false);
    // A kong: three tiles lying side by side, the fourth on the middle one.
    for (int i = 0; i < 3; ++i) AddTile({-0.12f + i * W, T / 2, 0.06f}, false);
    AddTile({-0.12f + W, T * 1.5f, 0.06f}, false);
    // A crosswise claimed tile beside it, and a discard floor of two lines.
    AddTile({-0.12f + 3 * W + (L - W) / 2 + W / 2 + 0.002f, T / 2, 0.06f}, true);
    for (int line = 0; line < 2; ++line)
        for (int i = 0; i < 6; ++i) AddTile({(i - 2.5f) * W, T / 2, -0.02f - line * L}, false);
    // A tile dropped on the floor's first line, as a discard lands.
    AddTile({0.1f, T * 1.5f, -0.02f}, false);

    renderer->Render(world);
    if (const char* keep = std::getenv("DOVA_UI_SHOTS")) {
        std::filesystem::create_directories(keep);
        std::string error;
        ASSERT_TRUE(renderer->SavePng(std::string(keep) + "/depth-order.png", &error)) << error;
    }
    // Compare the inner pixels of every face (all 3 x 3 neighbours see the same face): edges
    // may differ by rounding, nothing else may.
    int checked = 0, wrong = 0;
    std::string first;
    for (int y = 1; y < 749; y += 2)
        for (int x = 1; x < 1333; x += 2) {
            auto expected = Expected(x, y);
            if (!expected) continue;
            bool inner = true;
            for (int dy = -1; dy <= 1 && inner; ++dy)
                for (int dx = -1; dx <= 1 && inner; ++dx)
                    if (Expected(x + dx, y + dy) != expected) inner = false;
            if (!inner) continue;
            ++checked;
            std::uint32_t got = renderer->PixelAt(x, y);
            int d = 0;
            for (int s = 0; s < 24; s += 8)
                d = std::max(d, std::abs(static_cast<int>((got >> s) & 0xff) -
                                         static_cast<int>((*expected >> s) & 0xff)));
            if (d > 6 && wrong++ == 0)
                first = std::to_string(x) + "," + std::to_string(y);
        }
    EXPECT_GT(checked, 20000);
    EXPECT_EQ(wrong, 0) << "of " << checked << " pixels, the first at " << first;
}

}  // namespace
}  // namespace dova
