#pragma once

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace dova {

/// A picture on the canvas: a sprite tinted by the colour, or a plain colour without a sprite.
/// Filled images show only `fillAmount` of themselves (progress bars, countdown rings).
class UIImage : public Graphic {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Shown fraction, 0..1.
    float fillAmount = 1;
    /// Horizontal: 0 from the left, 1 from the right; vertical: 0 from the bottom, 1 from the
    /// top; radial: clockwise from the top.
    int fillOrigin = 0;
    /// Keeps the sprite's proportions inside the rectangle.
    bool preserveAspect = false;

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    /// Sets the sprite found by name in the registered atlases (none when not found); false
    /// when the name was not found.
    bool SetSprite(std::string_view name);
    /// Resizes the rectangle to the sprite's size in pixels.
    void SetNativeSize();

    void Draw(DrawList& list, const DrawContext& context) const override;
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;

private:
    std::shared_ptr<Sprite> sprite_;
    std::string spriteName_;
};

/// A whole texture on the canvas (downloaded pictures, screenshots), tinted by the colour.
class RawImage : public Graphic {
public:
    /// The part of the texture shown, in 0..1 texture coordinates from the lower left.
    ::dova::Rect uvRect{0, 0, 1, 1};

    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
    void SetNativeSize();

    void Draw(DrawList& list, const DrawContext& context) const override;
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;

private:
    std::shared_ptr<Texture> texture_;
    std::string textureName_;
};

}  // namespace dova
