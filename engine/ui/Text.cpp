/*
 * Lays out text with inline tags and turns it into draw commands. Layout runs three passes:
 * characters become glyphs with a style index, glyphs are broken into line ranges, and each range
 * is joined into runs of equal style. Draw aligns those lines in the node's rectangle, works out
 * the clip and adds one command per visible run, which ApplyLook finishes. Layout keeps nothing
 * between calls, so PreferredHeight and Draw each lay out afresh.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/scene/FieldIO.h"
#include "engine/scene/Node.h"
#include "engine/ui/CodePoints.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/RectTransform.h"

namespace dova {

namespace {

struct Style {
    float size;
    bool bold;
    Color color;
};

struct Glyph {
    char32_t c;
    int style;
    float advance;
};

// Names match exactly, in lower case, and `out` is left alone on failure. Orange, 0xffa500,
// unpacks to 255, 165, 0.
bool NamedColor(std::string_view name, Color& out) {
    struct Named {
        const char* name;
        std::uint32_t rgb;
    };
    static constexpr Named kNames[] = {
        {"black", 0x000000},     {"white", 0xffffff},  {"red", 0xff0000},    {"green", 0x008000},
        {"blue", 0x0000ff},      {"yellow", 0xffff00}, {"cyan", 0x00ffff},   {"aqua", 0x00ffff},
        {"magenta", 0xff00ff},   {"grey", 0x808080},   {"gray", 0x808080},   {"orange", 0xffa500},
        {"purple", 0x800080},    {"brown", 0xa52a2a},  {"lime", 0x00ff00},   {"navy", 0x000080},
        {"silver", 0xc0c0c0},    {"teal", 0x008080},   {"maroon", 0x800000}, {"olive", 0x808000},
        {"lightblue", 0xadd8e6},
    };
    for (auto& n : kNames)
        if (name == n.name) {
            out = Color::FromBytes(n.rgb >> 16, (n.rgb >> 8) & 0xff, n.rgb & 0xff);
            return true;
        }
    return false;
}

/// Reads the tag starting at `text[i]` ('<'); on success applies it to the style stack and
/// returns the index after '>'.
std::size_t ParseTag(const std::u32string& text, std::size_t i, std::vector<Style>& stack,
                     std::vector<int>& kinds) {
    auto close = text.find(U'>', i);
    // 0 means no tag, which success cannot return since the index after '>' is at least 1; the
    // caller then shows the '<' as plain text.
    if (close == std::u32string::npos) return 0;
    std::string tag = CodePoints::Encode(std::u32string_view(text).substr(i + 1, close - i - 1));
    Style top = stack.back();
    auto push = [&](Style s, int kind) {
        stack.push_back(s);
        kinds.push_back(kind);
        return close + 1;
    };
    // `kinds` has one entry per pushed style and none for the base, so the base cannot be popped.
    // Tags must close in order: a /b while i is innermost finds kind 2 on top, is refused and
    // appears as text.
    auto pop = [&](int kind) -> std::size_t {
        if (kinds.empty() || kinds.back() != kind) return 0;
        stack.pop_back();
        kinds.pop_back();
        return close + 1;
    };
    if (tag == "b") return push({top.size, true, top.color}, 1);
    if (tag == "/b") return pop(1);
    // Italic changes nothing in the style, but the push consumes the tag and keeps the nesting
    // right.
    if (tag == "i") return push(top, 2);
    if (tag == "/i") return pop(2);
    if (tag.rfind("color=", 0) == 0) {
        std::string_view value = std::string_view(tag).substr(6);
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\''))
            value = value.substr(1, value.size() - 2);
        Color c;
        if (!(value.starts_with('#') ? ParseHtmlColor(value, c) : NamedColor(value, c))) return 0;
        return push({top.size, top.bold, c}, 3);
    }
    if (tag == "/color") return pop(3);
    if (tag.rfind("size=", 0) == 0) {
        float size = 0;
        auto v = std::string_view(tag).substr(5);
        auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), size);
        // The whole value must be a positive number: 20 is taken, 20px is refused and the tag
        // shows as text.
        if (ec != std::errc{} || p != v.data() + v.size() || size <= 0) return 0;
        return push({size, top.bold, top.color}, 4);
    }
    if (tag == "/size") return pop(4);
    return 0;
}

}  // namespace

TextLayout Text::Layout(float maxWidth) const {
    const FontMetrics& metrics = FontMetrics::Current();
    std::u32string chars = CodePoints::Decode(text_);
    std::vector<Style> styles{
        {static_cast<float>(EffectiveFontSize()), EffectiveBold(), EffectiveColor()}};
    std::vector<Style> stack = styles;
    std::vector<int> kinds;
    std::vector<Glyph> glyphs;
    glyphs.reserve(chars.size());
    for (std::size_t i = 0; i < chars.size();) {
        if (richText && chars[i] == U'<') {
            if (std::size_t next = ParseTag(chars, i, stack, kinds)) {
                styles.push_back(stack.back());
                i = next;
                continue;
            }
        }
        // Styles are appended as tags change; the glyph refers to the latest.
        const Style& s = stack.back();
        if (styles.back().size != s.size || styles.back().bold != s.bold ||
            !(styles.back().color == s.color))
            styles.push_back(s);
        char32_t c = chars[i++];
        float adv = c == U'\n' ? 0 : metrics.Advance(c, s.size, s.bold);
        glyphs.push_back({c, static_cast<int>(styles.size() - 1), adv});
    }

    // Break into lines: at '\n', and when wrapping at the last space of the line or, failing
    // that, before the glyph that does not fit.
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    std::size_t start = 0;
    float x = 0;
    std::size_t lastSpace = std::string::npos;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        if (g.c == U'\n') {
            ranges.push_back({start, i});
            start = i + 1;
            x = 0;
            lastSpace = std::string::npos;
            continue;
        }
        // A width of zero or less turns wrapping off. The 0.01 absorbs rounding in a box sized to
        // its text, and i > start puts at least one glyph on a wrapped line even when it is wider
        // than the box.
        if (maxWidth > 0 && x + g.advance > maxWidth + 0.01f && i > start) {
            std::size_t cut = i;
            // In "hello world" with the r (index 8) not fitting, the last space is 5, so the cut
            // is 6 and "wo" moves down with it. A wide character or a space cuts right where it
            // stands.
            if (!CodePoints::IsWide(g.c) && g.c != U' ' && lastSpace != std::string::npos &&
                lastSpace > start)
                cut = lastSpace + 1;
            ranges.push_back({start, cut});
            start = cut;
            while (start < glyphs.size() && glyphs[start].c == U' ' && start < i) ++start;
            x = 0;
            for (std::size_t k = start; k < i; ++k) x += glyphs[k].advance;
            lastSpace = std::string::npos;
        }
        if (g.c == U' ') lastSpace = i;
        x += g.advance;
    }
    ranges.push_back({start, glyphs.size()});

    TextLayout layout;
    float top = 0;
    for (auto [from, to] : ranges) {
        TextLayout::Line line;
        float maxSize = 0;
        for (std::size_t i = from; i < to; ++i)
            maxSize = std::max(maxSize, styles[glyphs[i].style].size);
        // An empty line has no glyphs to measure and takes the base size, so blank lines keep
        // their height.
        if (maxSize <= 0) maxSize = static_cast<float>(EffectiveFontSize());
        float ascent = metrics.Ascent(maxSize);
        line.height = metrics.LineHeight(maxSize) * lineSpacing;
        line.top = top;
        float lx = 0;
        for (std::size_t i = from; i < to; ++i) {
            const Glyph& g = glyphs[i];
            const Style& s = styles[g.style];
            // Styles are compared by value, not by index, so an italic tag does not split a run.
            if (line.runs.empty() || line.runs.back().size != s.size ||
                line.runs.back().bold != s.bold || !(line.runs.back().color == s.color)) {
                TextRun run;
                run.size = s.size;
                run.bold = s.bold;
                run.color = s.color;
                run.x = lx;
                // Lowers a smaller run until its baseline meets that of the largest: with ascents
                // of 30 and 15 it starts 15 further down.
                run.top = top + ascent - metrics.Ascent(s.size);
                line.runs.push_back(std::move(run));
            }
            CodePoints::Append(line.runs.back().text, g.c);
            line.runs.back().width += g.advance;
            lx += g.advance;
        }
        line.width = lx;
        layout.width = std::max(layout.width, lx);
        top += line.height;
        layout.lines.push_back(std::move(line));
    }
    layout.height = top;
    return layout;
}

float Text::PreferredHeight() const {
    auto* rect = GetNode().Rect();
    return Layout(wrap && rect ? rect->Size().x : 0).height;
}

// A style size of zero or less falls back to the text's own, whereas a style's colour wins
// whenever there is a style, and bold is on when either sets it.
int Text::EffectiveFontSize() const {
    const FontStyle* s = GetFontStyle();
    return s && s->size > 0 ? s->size : fontSize;
}

Color Text::EffectiveColor() const {
    const FontStyle* s = GetFontStyle();
    return s ? s->color : color;
}

bool Text::EffectiveBold() const {
    const FontStyle* s = GetFontStyle();
    return s ? s->bold || bold : bold;
}

void Text::ApplyLook(DrawCommand& cmd, const FontStyle* style, const UIGradient* gradient,
                     float scale, float alpha) {
    Color top = Color::White(), bottom = Color::White();
    bool graded = false;
    if (gradient) {
        top = gradient->topColor;
        bottom = gradient->bottomColor;
        graded = true;
    } else if (style && style->gradient) {
        top = style->gradientTop;
        bottom = style->gradientBottom;
        graded = true;
    }
    if (graded) {
        // Kept before the colour is overwritten, so both ends of the gradient carry the run's own
        // colour and alpha.
        Color base = cmd.color;
        cmd.color = base * top;
        cmd.gradient = true;
        cmd.gradientBottom = base * bottom;
    }
    if (!style) return;
    if (style->outlineWidth > 0) {
        // Never thinner than 1: a width of 0.3 at scale 2 gives 0.6 and becomes 1.
        cmd.outlineWidth = std::max(1.0f, style->outlineWidth * scale);
        cmd.outlineColor = style->outlineColor.WithAlpha(style->outlineColor.a * alpha);
    }
    if (style->shadow) {
        cmd.shadow = true;
        // The style's y points up and the screen's down, hence the sign.
        cmd.shadowOffset = {style->shadowOffset.x * scale, -style->shadowOffset.y * scale};
        cmd.shadowColor = style->shadowColor.WithAlpha(style->shadowColor.a * alpha);
    }
}

void Text::Draw(DrawList& list, const DrawContext& ctx) const {
    if (text_.empty()) return;
    auto& rect = Rect();
    ::dova::Rect local = rect.LocalRect();
    TextLayout layout = Layout(wrap ? local.width : 0);
    // The alignment values run row by row, three to a row: 5 gives column 2 and row 1, right and
    // middle. Reordering the enum would move text.
    int align = static_cast<int>(alignment);
    int column = align % 3, row = align / 3;
    float blockTop = local.y + local.height;  // y up
    // With a box 100 high and a layout of 40, the middle row drops the block by 30 and the bottom
    // row by 60; a layout taller than the box gives a negative drop and rises out of the top.
    if (row == 1) blockTop -= (local.height - layout.height) / 2;
    if (row == 2) blockTop -= local.height - layout.height;
    Matrix4x4 m = GetNode().LocalToWorld();
    float scale = GetNode().LossyScale().y;
    const FontStyle* style = GetFontStyle();
    const UIGradient* gradient = GetNode().GetComponent<UIGradient>();
    const FontMetrics& metrics = FontMetrics::Current();
    // Upright text is placed by its top-left corner; anything else is mapped onto its box.
    Vec3 ax = m.MultiplyVector({1, 0, 0}), ay = m.MultiplyVector({0, 1, 0});
    bool upright = std::fabs(ax.y) < 1e-4f && std::fabs(ay.x) < 1e-4f && ax.x > 0 && ay.y > 0 &&
                   std::fabs(ax.x - ay.y) < 1e-3f * std::max(1.0f, ay.y);
    bool clipped = ctx.clipped;
    ::dova::Rect clip = ctx.clip;
    // The clip is a screen-aligned rectangle, so turned text cannot be cut to its box this way and
    // keeps just the context's clip.
    if (!overflow && upright) {
        // Cut at the box, but never shorter than the first line so a snug label keeps its
        // descenders.
        float first = layout.lines.empty() ? 0 : layout.lines.front().height;
        float bottom = local.y, top = local.y + local.height;
        if (top - bottom < first) {
            float extra = first - (top - bottom);
            if (row == 0)
                bottom -= extra;
            else if (row == 2)
                top += extra;
            else
                bottom -= extra / 2, top += extra / 2;
        }
        // Screen y is the screen height minus world y, so the upper corner `a` gives the
        // rectangle's y. One pixel is added on every side.
        Vec3 a = m.MultiplyPoint({local.x, top, 0}),
             b = m.MultiplyPoint({local.x + local.width, bottom, 0});
        ::dova::Rect box{a.x - 1, ctx.screenHeight - a.y - 1, b.x - a.x + 2, a.y - b.y + 2};
        if (clipped) {
            float x0 = std::max(box.x, clip.x), y0 = std::max(box.y, clip.y);
            float x1 = std::min(box.x + box.width, clip.x + clip.width);
            float y1 = std::min(box.y + box.height, clip.y + clip.height);
            clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        } else {
            clip = box;
        }
        clipped = true;
        if (clip.width <= 0 || clip.height <= 0) return;
    }
    for (auto& line : layout.lines) {
        float lineX = local.x;
        if (column == 1) lineX += (local.width - line.width) / 2;
        if (column == 2) lineX += local.width - line.width;
        for (auto& run : line.runs) {
            // A run of spaces needs no command; later runs already hold their own x.
            if (run.text.find_first_not_of(' ') == std::string::npos) continue;
            Color c = run.color * Tint();
            c.a *= ctx.alpha;
            if (c.a <= 0) continue;
            float x = lineX + run.x, y = blockTop - run.top;
            Vec3 p = m.MultiplyPoint({x, y, 0});
            auto& cmd = list.AddText(run.text, run.size * scale, run.bold, c,
                                     {p.x, ctx.screenHeight - p.y});
            if (!upright) {
                float h = metrics.LineHeight(run.size);
                Vec3 corners[4] = {p, m.MultiplyPoint({x + run.width, y, 0}),
                                   m.MultiplyPoint({x + run.width, y - h, 0}),
                                   m.MultiplyPoint({x, y - h, 0})};
                cmd.mapped = true;
                for (int k = 0; k < 4; ++k)
                    cmd.quad[k] = {corners[k].x, ctx.screenHeight - corners[k].y};
                // The length of the mapped x axis serves as the scale: size 20 turned a quarter at
                // scale 2 has the axis (0, 2) and gives 40.
                cmd.pixelSize = run.size * std::max(1e-3f, std::sqrt(ax.x * ax.x + ax.y * ax.y));
            }
            ApplyLook(cmd, style, gradient, scale, ctx.alpha);
            cmd.clipped = clipped;
            cmd.clip = clip;
        }
    }
}

void Text::VisitFields(FieldVisitor& v) {
    Graphic::VisitFields(v);
    v.Field("text", text_);
    v.Field("fontSize", fontSize);
    v.Field("bold", bold);
    v.Field("alignment", alignment);
    v.Field("richText", richText);
    v.Field("lineSpacing", lineSpacing);
    v.Field("wrap", wrap);
    v.Field("fontStyle", fontStyle);
    v.Field("overflow", overflow);
}

}  // namespace dova
