#pragma once

#include <string>
#include <vector>

#include "engine/ui/FontStyle.h"
#include "engine/ui/Graphic.h"

namespace dova {

/// Where text sits in its rectangle.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};

/// A piece of one line of laid-out text in one style. Positions are canvas units from the
/// left of the line and from the top of the text block.
struct TextRun {
    std::string text;
    float size = 0;
    bool bold = false;
    Color color;
    float x = 0;
    float width = 0;
    float top = 0;  ///< from the top of the block to the top of this run's glyphs
};

/// Text laid out in lines.
struct TextLayout {
    struct Line {
        float width = 0;
        float height = 0;
        float top = 0;
        std::vector<TextRun> runs;
    };
    std::vector<Line> lines;
    float width = 0;   ///< widest line
    float height = 0;  ///< all lines
};

/// Text on the canvas. With `richText` the tags <color=#RRGGBB[AA]> or <color=name>, <size=N>,
/// <b> and <i> (and their closing tags) style parts of it; a tag that does not parse is shown
/// as written. Character widths come from the current `FontMetrics`. A `fontStyle` naming a
/// registered `FontStyle` gives size, colour, weight, outline, shadow and gradient; a `UIGradient`
/// on the node colours it top to bottom. Text that does not fit its box is cut at the box unless
/// `overflow` is set. A rotated or skewed node draws its text rotated.
class Text : public Graphic {
public:
    Text() { color = Color(50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1); }

    int fontSize = 14;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    float lineSpacing = 1;
    /// Lines break at the rectangle's width when true; otherwise only at '\n'.
    bool wrap = true;
    /// Name of a `FontStyle` ("" for none; an unknown name is drawn plain).
    std::string fontStyle;
    /// Lets text that does not fit spill out of its box; cut at the box otherwise.
    bool overflow = false;

    /// The style the text is drawn with, or null.
    [[nodiscard]] const FontStyle* GetFontStyle() const { return FontStyles::Find(fontStyle); }
    /// Size, colour and weight after the style.
    [[nodiscard]] int EffectiveFontSize() const;
    [[nodiscard]] Color EffectiveColor() const;
    [[nodiscard]] bool EffectiveBold() const;
    /// Gives a text command the style's outline, shadow and gradient (and a gradient's colours),
    /// at `scale` pixels per canvas unit; `alpha` fades them with the text.
    static void ApplyLook(DrawCommand& command, const FontStyle* style, const UIGradient* gradient,
                          float scale, float alpha);

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    /// Lays the text out; `maxWidth` <= 0 means no wrapping.
    TextLayout Layout(float maxWidth) const;
    /// Width of the text without wrapping.
    float PreferredWidth() const { return Layout(0).width; }
    /// Height of the text wrapped at the rectangle's width.
    float PreferredHeight() const;

    void Draw(DrawList& list, const DrawContext& context) const override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    std::string text_;
};

}  // namespace dova
