/*
 * Turns image nodes into textured quads and fans on a DrawList. Both Draw methods take the tint
 * from DrawnColor and the corners from ScreenCorners, add nothing when the tint is fully
 * transparent, and copy the context's clip to each command they add. Corners run lower left, upper
 * left, upper right, lower right, and v grows downwards, so uv0 belongs to the upper left corner
 * and uv1 to the lower right. Each class keeps a resource pointer beside a name; Awake and
 * VisitFields look the name up to fill the pointer.
 */
#include "engine/ui/UIImage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace dova {

namespace {

Vec2 Lerp2(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}

/// Shrinks the corners to a centred rectangle of the given aspect (width / height).
void FitAspect(Vec2 c[4], float aspect) {
    // Both edges are taken before any corner is overwritten, and as vectors, so a rotated
    // rectangle works too.
    Vec2 right = c[3] - c[0], up = c[1] - c[0];
    float w = right.Length(), h = up.Length();
    if (w <= 0 || h <= 0 || aspect <= 0) return;
    float fw = 1, fh = 1;
    // A 200 by 100 box with aspect 1 has w / h = 2, so fw = 100 * 1 / 200 = 0.5 and a quarter of
    // the width stays free on each side.
    if (w / h > aspect)
        fw = h * aspect / w;
    else
        fh = w / aspect / h;
    Vec2 origin = c[0] + right * ((1 - fw) / 2) + up * ((1 - fh) / 2);
    c[0] = origin;
    c[1] = origin + up * fh;
    c[2] = origin + up * fh + right * fw;
    c[3] = origin + right * fw;
}

}  // namespace

std::shared_ptr<Sprite> FindSprite(std::string_view name) {
    auto sprite = SpriteAtlas::Find(name);
    // A template naming a missing picture draws the node plain; one line says why.
    if (!sprite) SpriteAtlas::ReportMissing("no sprite \"" + std::string(name) + "\"");
    return sprite;
}

void UIImage::Awake() {
    Graphic::Awake();
    if (!sprite_ && !spriteName_.empty()) sprite_ = FindSprite(spriteName_);
}

void UIImage::SetSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    // Read from the member, as the parameter has been moved from. A null sprite clears the name
    // too, so that Awake and VisitFields do not bring the old picture back.
    spriteName_ = sprite_ ? sprite_->name : std::string();
}

bool UIImage::SetSprite(std::string_view name) {
    sprite_ = SpriteAtlas::Find(name);
    // The name is kept even when nothing was found, so that Awake or VisitFields can look it up
    // again.
    spriteName_ = std::string(name);
    return sprite_ != nullptr;
}

void UIImage::SetNativeSize() {
    if (!sprite_) return;
    auto& rect = Rect();
    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, sprite_->rect.width);
    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, sprite_->rect.height);
}

void UIImage::Draw(DrawList& list, const DrawContext& ctx) const {
    Color tint = DrawnColor(ctx);
    if (tint.a <= 0) return;
    Vec2 c[4];
    ScreenCorners(c, ctx.screenHeight);
    std::shared_ptr<Texture> texture = sprite_ ? sprite_->texture : nullptr;
    Vec2 uv0{0, 0}, uv1{1, 1};
    // A sprite at x = 64, 32 wide, in a texture 256 pixels wide gets u from 0.25 to 0.375. Without
    // a usable texture size the range stays 0..1, which avoids a division by zero.
    if (sprite_ && texture && texture->Width() > 0 && texture->Height() > 0) {
        uv0 = {sprite_->rect.x / texture->Width(), sprite_->rect.y / texture->Height()};
        uv1 = {(sprite_->rect.x + sprite_->rect.width) / texture->Width(),
               (sprite_->rect.y + sprite_->rect.height) / texture->Height()};
    }
    if (preserveAspect && sprite_ && sprite_->rect.height > 0)
        FitAspect(c, sprite_->rect.width / sprite_->rect.height);

    auto finish = [&](DrawCommand& cmd) {
        cmd.clipped = ctx.clipped;
        cmd.clip = ctx.clip;
    };
    if (type == Type::Sliced && sprite_ &&
        sprite_->borderLeft + sprite_->borderRight + sprite_->borderTop + sprite_->borderBottom >
            0) {
        DrawSliced(list, c, tint, texture, uv0, uv1, finish);
        return;
    }
    if (type != Type::Filled) {
        finish(list.AddQuad(c, tint, texture, uv0, uv1));
        return;
    }
    float f = std::clamp(fillAmount, 0.0f, 1.0f);
    if (f <= 0) return;
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        bool horizontal = fillMethod == FillMethod::Horizontal;
        // With f = 0.25, origin 0 keeps t from 0 to 0.25 and origin 1 keeps 0.75 to 1; any other
        // origin counts as 0.
        bool reversed = fillOrigin == 1;
        // t0..t1 of the side that stays.
        float t0 = reversed ? 1 - f : 0, t1 = reversed ? 1 : f;
        Vec2 q[4];
        // The texture range is cut by the same fractions as the quad, so the picture is uncovered
        // rather than squeezed.
        Vec2 u0 = uv0, u1 = uv1;
        if (horizontal) {
            q[0] = Lerp2(c[0], c[3], t0);
            q[1] = Lerp2(c[1], c[2], t0);
            q[2] = Lerp2(c[1], c[2], t1);
            q[3] = Lerp2(c[0], c[3], t1);
            u0.x = uv0.x + (uv1.x - uv0.x) * t0;
            u1.x = uv0.x + (uv1.x - uv0.x) * t1;
        } else {
            q[0] = Lerp2(c[0], c[1], t0);
            q[1] = Lerp2(c[0], c[1], t1);
            q[2] = Lerp2(c[3], c[2], t1);
            q[3] = Lerp2(c[3], c[2], t0);
            // v grows downwards while t grows upwards.
            u1.y = uv1.y - (uv1.y - uv0.y) * t0;
            u0.y = uv1.y - (uv1.y - uv0.y) * t1;
        }
        finish(list.AddQuad(q, tint, texture, u0, u1));
        return;
    }
    // Radial: a fan from the centre, clockwise from the top.
    DrawCommand& cmd = list.commands.emplace_back();
    cmd.texture = texture;
    finish(cmd);
    Vec2 center = (c[0] + c[2]) * 0.5f;
    Vec2 right = (c[3] - c[0]) * 0.5f, up = (c[1] - c[0]) * 0.5f;
    auto uvAt = [&](float sx, float sy) {  // sx, sy in -1..1
        return Vec2{uv0.x + (uv1.x - uv0.x) * (sx + 1) / 2, uv1.y - (uv1.y - uv0.y) * (sy + 1) / 2};
    };
    cmd.vertices.push_back({center, tint, uvAt(0, 0)});
    const int segments = 48;
    // A quarter fill takes 48 * 0.25 = 12 steps of 7.5 degrees; a tiny fill still gets one.
    int steps = std::max(1, static_cast<int>(std::ceil(segments * f)));
    for (int i = 0; i <= steps; ++i) {
        float a = 2 * std::numbers::pi_v<float> * f * i / steps;
        float dx = std::sin(a), dy = std::cos(a);
        // Pushes the point from the unit circle out to the edge of the square: at 45 degrees dx
        // and dy are about 0.707, t is about 1.414 and sx = sy = 1, the corner. The divisor never
        // drops below about 0.707.
        float t = 1 / std::max(std::fabs(dx), std::fabs(dy));
        float sx = dx * t, sy = dy * t;
        cmd.vertices.push_back({center + right * sx + up * sy, tint, uvAt(sx, sy)});
        // Vertex 0 is the centre and rim point i is vertex i + 1, so each triangle joins the
        // centre to the previous and the current rim point; the first point has no previous one.
        if (i > 0) cmd.indices.insert(cmd.indices.end(), {0, i, i + 1});
    }
}

template <class Finish>
void UIImage::DrawSliced(DrawList& list, const Vec2 c[4], Color tint,
                         const std::shared_ptr<Texture>& texture, Vec2 uv0, Vec2 uv1,
                         Finish&& finish) const {
    // Nine quads: the borders keep their size in canvas units (one per sprite pixel), the
    // middle stretches; borders larger than the rectangle shrink in proportion.
    const Sprite& s = *sprite_;
    Vec2 right = c[3] - c[0], up = c[1] - c[0];
    float w = Rect().Size().x, h = Rect().Size().y;
    // Borders of 30 and 30 on a width of 40 give fx = 40 / 60, so each takes 20 units, xs becomes
    // 0, 0.5, 0.5, 1 and the middle column is skipped below.
    float fx = s.borderLeft + s.borderRight > w && w > 0 ? w / (s.borderLeft + s.borderRight) : 1;
    float fy = s.borderBottom + s.borderTop > h && h > 0 ? h / (s.borderBottom + s.borderTop) : 1;
    float xs[4] = {0, w > 0 ? s.borderLeft * fx / w : 0, w > 0 ? 1 - s.borderRight * fx / w : 1, 1};
    float ys[4] = {0, h > 0 ? s.borderBottom * fy / h : 0, h > 0 ? 1 - s.borderTop * fy / h : 1, 1};
    // The texture is cut at the full border sizes, so a shrunken border still shows its whole part
    // of the picture.
    float us[4] = {
        uv0.x, uv0.x + (s.rect.width > 0 ? s.borderLeft / s.rect.width : 0) * (uv1.x - uv0.x),
        uv1.x - (s.rect.width > 0 ? s.borderRight / s.rect.width : 0) * (uv1.x - uv0.x), uv1.x};
    // v grows downwards: the bottom border is at the large end.
    float vs[4] = {
        uv1.y, uv1.y - (s.rect.height > 0 ? s.borderBottom / s.rect.height : 0) * (uv1.y - uv0.y),
        uv0.y + (s.rect.height > 0 ? s.borderTop / s.rect.height : 0) * (uv1.y - uv0.y), uv0.y};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            Vec2 q[4] = {c[0] + right * xs[i] + up * ys[j], c[0] + right * xs[i] + up * ys[j + 1],
                         c[0] + right * xs[i + 1] + up * ys[j + 1],
                         c[0] + right * xs[i + 1] + up * ys[j]};
            // vs falls as j rises, so entry j + 1 is the upper edge and goes into the first
            // corner.
            finish(list.AddQuad(q, tint, texture, {us[i], vs[j + 1]}, {us[i + 1], vs[j]}));
        }
}

void UIImage::VisitFields(FieldVisitor& v) {
    Graphic::VisitFields(v);
    v.Field("sprite", spriteName_);
    v.Field("imageType", type);
    v.Field("fillMethod", fillMethod);
    v.Field("fillAmount", fillAmount);
    v.Field("fillOrigin", fillOrigin);
    v.Field("preserveAspect", preserveAspect);
    // A sprite set in code keeps its identity when the node is copied.
    if (sprite_ && sprite_->name == spriteName_) return;
    sprite_ = spriteName_.empty() ? nullptr : FindSprite(spriteName_);
}

void RawImage::Awake() {
    Graphic::Awake();
    if (!texture_ && !textureName_.empty()) texture_ = TextureLibrary::Find(textureName_);
}

void RawImage::SetNativeSize() {
    if (!texture_) return;
    auto& rect = Rect();
    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                   texture_->Width() * uvRect.width);
    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical,
                                   texture_->Height() * uvRect.height);
}

void RawImage::Draw(DrawList& list, const DrawContext& ctx) const {
    Color tint = DrawnColor(ctx);
    if (tint.a <= 0) return;
    Vec2 c[4];
    ScreenCorners(c, ctx.screenHeight);
    // uvRect counts from the bottom and v from the top: y = 0 with height 0.5 gives v from 0.5 to
    // 1, the lower half.
    Vec2 uv0{uvRect.x, 1 - (uvRect.y + uvRect.height)};
    Vec2 uv1{uvRect.x + uvRect.width, 1 - uvRect.y};
    auto& cmd = list.AddQuad(c, tint, texture_, uv0, uv1);
    cmd.clipped = ctx.clipped;
    cmd.clip = ctx.clip;
}

void RawImage::VisitFields(FieldVisitor& v) {
    Graphic::VisitFields(v);
    v.Field("texture", textureName_);
    Vec2 pos{uvRect.x, uvRect.y}, size{uvRect.width, uvRect.height};
    v.Field("uvPosition", pos);
    v.Field("uvSize", size);
    uvRect = {pos.x, pos.y, size.x, size.y};
    // A held texture that already bears the visited name stays, which spares a lookup and keeps
    // the same object.
    if (!(texture_ && texture_->Name() == textureName_))
        texture_ = textureName_.empty() ? nullptr : TextureLibrary::Find(textureName_);
}

}  // namespace dova
