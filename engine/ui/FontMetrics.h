#pragma once

#include <memory>

namespace dova {

/// How wide characters are and how tall lines are, at a font size in canvas units. Text layout
/// asks the current metrics; the SDL layer installs the real font's, headless runs use
/// `HeadlessFontMetrics`.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    /// Horizontal advance of one character.
    virtual float Advance(char32_t c, float size, bool bold) const = 0;
    /// Distance between the tops of two lines at line spacing 1.
    virtual float LineHeight(float size) const = 0;
    /// Height from the top of a line to its baseline.
    virtual float Ascent(float size) const = 0;

    /// The metrics in use (never null).
    static const FontMetrics& Current();
    /// Installs metrics; null goes back to the headless ones.
    static void SetCurrent(std::shared_ptr<const FontMetrics> metrics);
};

/// Fixed proportions close to a CJK sans font: wide characters one em, Latin letters a little
/// over half an em, spaces a third; bold five per cent wider.
class HeadlessFontMetrics : public FontMetrics {
public:
    float Advance(char32_t c, float size, bool bold) const override;
    float LineHeight(float size) const override { return size * 1.2f; }
    float Ascent(float size) const override { return size * 0.95f; }
};

}  // namespace dova
