#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

namespace dova {

/// A part of a texture drawn as a picture: its rectangle in the texture (pixels, origin at the
/// top left) and its name.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;  ///< pixels in the texture, x and y of the top-left corner
    /// Pixels at the left, bottom, right and top edges that a sliced image keeps unstretched.
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;

    /// The sprite's size in pixels.
    Vec2 Size() const { return {rect.width, rect.height}; }
    /// The sprite's rectangle in texture coordinates (0..1 from the top left); the whole
    /// texture without one.
    [[nodiscard]] Rect UvRect() const {
        if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return {0, 0, 1, 1};
        const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
        return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
    }
    /// A sprite covering the whole texture.
    static std::shared_ptr<Sprite> Whole(std::shared_ptr<Texture> texture, std::string name = {});
};

/// Sprites packed into one texture, found by name. Registered atlases are found process-wide as
/// "atlas/sprite" or, when the name is unique enough, by the plain sprite name.
class SpriteAtlas {
public:
    SpriteAtlas(std::string name, std::shared_ptr<Texture> texture);

    const std::string& Name() const { return name_; }
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    /// Adds (or replaces) a sprite at `rect` of the atlas texture.
    std::shared_ptr<Sprite> Add(std::string name, Rect rect);
    /// The same with the slicing borders (left, bottom, right, top pixels).
    std::shared_ptr<Sprite> Add(std::string name, Rect rect, float left, float bottom, float right,
                                float top);
    /// The sprite of that name, or null.
    std::shared_ptr<Sprite> GetSprite(std::string_view name) const;
    std::size_t SpriteCount() const { return sprites_.size(); }

    /// Makes an atlas findable through `Find`.
    static void Register(std::shared_ptr<SpriteAtlas> atlas);
    static void Unregister(std::string_view name);
    /// The registered atlas of that name, or null.
    static std::shared_ptr<SpriteAtlas> Get(std::string_view name);
    /// A sprite by "atlas/sprite", or by plain name in any registered atlas; null when none.
    static std::shared_ptr<Sprite> Find(std::string_view name);

    /// Brings in an atlas asked for by name and not yet registered (the bundle layer installs
    /// one that loads the atlas's bundle, which registers it); null removes it.
    using Provider = std::function<void(std::string_view atlasName)>;
    static void SetProvider(Provider provider);
    /// Logs one line for a missing atlas or sprite, once per text, so a template that names
    /// one draws plain without flooding the log.
    static void ReportMissing(const std::string& what);

private:
    std::string name_;
    std::shared_ptr<Texture> texture_;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
};

/// `SpriteAtlas::Find`, reporting a missing sprite once (`SpriteAtlas::ReportMissing`).
[[nodiscard]] std::shared_ptr<Sprite> FindSprite(std::string_view name);

}  // namespace dova
