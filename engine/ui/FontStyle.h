#pragma once

#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace dova {

/// A named look for text over the one CJK font: size, colour, weight, outline, shadow and a
/// vertical gradient. Templates choose one with the text's `fontStyle`; a size of 0 keeps the
/// text's own size.
struct FontStyle {
    std::string name;
    int size = 0;
    Color color = Color::White();
    bool bold = false;
    float outlineWidth = 0;
    Color outlineColor = Color::Black();
    bool shadow = false;
    Vec2 shadowOffset{2, -2};  ///< canvas units, y up
    Color shadowColor{0, 0, 0, 0.6f};
    bool gradient = false;
    Color gradientTop = Color::White();
    Color gradientBottom = Color::White();
    void VisitFields(FieldVisitor& v);
};

/// The process-wide table of font styles by name, filled with the client's built-in looks
/// ("WinScoreFont", "LoseScoreFont", "TotalScoreWinFont", ...); code may add or replace styles.
class FontStyles {
public:
    /// The style of that name, or null (the text then keeps its own look).
    [[nodiscard]] static const FontStyle* Find(std::string_view name);
    /// Adds a style, replacing one of the same name.
    static void Register(FontStyle style);
};

/// A vertical colour gradient over the text (or image) of its node: `topColor` at the top,
/// `bottomColor` at the bottom, multiplied into the drawn colour.
class UIGradient : public Component {
public:
    Color topColor = Color::White();
    Color bottomColor = Color::White();
    void VisitFields(FieldVisitor& visitor) override;
};

}  // namespace dova
