#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "tests/support/MainLoopFixture.h"
#include "engine/ui/Sprite.h"

namespace dova::test {

/// Registers an atlas of plain sprites under the given names, so views can be checked by the
/// sprite they chose; it is removed again when the guard goes.
class TestAtlas {
public:
    TestAtlas(std::string name, std::initializer_list<std::string> sprites) : name_(std::move(name)) {
        auto atlas = std::make_shared<SpriteAtlas>(name_, Texture::Solid(name_, 64, 64, 0xffffffff));
        float x = 0;
        for (const std::string& sprite : sprites) {
            atlas->Add(sprite, {0, 0, 10 + x, 12});
            x += 1;
        }
        SpriteAtlas::Register(atlas);
    }
    ~TestAtlas() { SpriteAtlas::Unregister(name_); }
    TestAtlas(const TestAtlas&) = delete;
    TestAtlas& operator=(const TestAtlas&) = delete;

private:
    std::string name_;
};

/// A running world for overlay widgets built in code: nodes made with `Make` are enabled and
/// started like the scene's own.
class OverlayWidgetFixture : public MainLoopFixture {
protected:
    void SetUp() override {
        MainLoopFixture::SetUp();
        world = std::make_unique<World>();
        scene = &world->CreateScene("Overlay");
    }
    void TearDown() override {
        world.reset();
        MainLoopFixture::TearDown();
    }
    Node* Make(const std::string& name) { return scene->CreateNode(name); }
    std::unique_ptr<World> world;
    Scene* scene = nullptr;
};

}  // namespace dova::test
