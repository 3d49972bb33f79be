#include "engine/ui/Text.h"

#include <algorithm>
#include <charconv>

#include "engine/scene/FieldIO.h"
#include "engine/scene/Node.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/CodePoints.h"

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

bool NamedColor(std::string_view name, Color& out) {
    struct Named {
        const char* name;
        std::uint32_t rgb;
    };
    static constexpr Named kNames[] = {
        {"black", 0x000000},  {"white", 0xffffff},     {"red", 0xff0000},
        {"green", 0x008000},  {"blue", 0x0000ff},      {"yellow", 0xffff00},
        {"cyan", 0x00ffff},   {"aqua", 0x00ffff},      {"magenta", 0xff00ff},
        {"grey", 0x808080},   {"gray", 0x808080},      {"orange", 0xffa500},
        {"purple", 0x800080}, {"brown", 0xa52a2a},     {"lime", 0x00ff00},
        {"navy", 0x000080},   {"silver", 0xc0c0c0},    {"teal", 0x008080},
        {"maroon", 0x800000}, {"olive", 0x808000},     {"lightblue", 0xadd8e6},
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
    if (close == std::u32string::npos) return 0;
    std::string tag = CodePoints::Encode(std::u32string_view(text).substr(i + 1, close - i - 1));
    Style top = stack.back();
    auto push = [&](Style s, int kind) {
        stack.push_back(s);
        kinds.push_back(kind);
        return close + 1;
    };
    auto pop = [&](int kind) -> std::size_t {
        if (kinds.empty() || kinds.back() != kind) return 0;
        stack.pop_back();
        kinds.pop_back();
        return close + 1;
    };
    if (tag == "b") return push({top.size, true, top.color}, 1);
    if (tag == "/b") return pop(1);
    if (tag == "i") return push(top, 2);
    if (tag == "/i") return pop(2);
    if (tag.rfind("color=", 0) == 0) {
        std::string_view value = std::string_view(tag).substr(6);
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\''))
            value = value.substr(1, value.size() - 2);
        Color c;
        if (!(value.starts_with('#') ? ParseHtmlColor(value, c) : NamedColor(value, c)))
            return 0;
        return push({top.size, top.bold, c}, 3);
    }
    if (tag == "/color") return pop(3);
    if (tag.rfind("size=", 0) == 0) {
        float size = 0;
        auto v = std::string_view(tag).substr(5);
        auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), size);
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
    std::vector<Style> styles{{static_cast<float>(fontSize), bold, color}};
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
        if (maxWidth > 0 && x + g.advance > maxWidth + 0.01f && i > start) {
            std::size_t cut = i;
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
        float maxSize = styles.empty() ? fontSize : 0;
        for (std::size_t i = from; i < to; ++i) maxSize = std::max(maxSize, styles[glyphs[i].style].size);
        if (maxSize <= 0) maxSize = static_cast<float>(fontSize);
        float ascent = metrics.Ascent(maxSize);
        line.height = metrics.LineHeight(maxSize) * lineSpacing;
        line.top = top;
        float lx = 0;
        for (std::size_t i = from; i < to; ++i) {
            const Glyph& g = glyphs[i];
            const Style& s = styles[g.style];
            if (line.runs.empty() || line.runs.back().size != s.size ||
                line.runs.back().bold != s.bold || !(line.runs.back().color == s.color)) {
                TextRun run;
                run.size = s.size;
                run.bold = s.bold;
                run.color = s.color;
                run.x = lx;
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

void Text::Draw(DrawList& list, const DrawContext& ctx) const {
    if (text_.empty()) return;
    auto& rect = Rect();
    ::dova::Rect local = rect.LocalRect();
    TextLayout layout = Layout(wrap ? local.width : 0);
    int align = static_cast<int>(alignment);
    int column = align % 3, row = align / 3;
    float blockTop = local.y + local.height;  // y up
    if (row == 1) blockTop -= (local.height - layout.height) / 2;
    if (row == 2) blockTop -= local.height - layout.height;
    Matrix4x4 m = GetNode().LocalToWorld();
    float scale = GetNode().LossyScale().y;
    for (auto& line : layout.lines) {
        float lineX = local.x;
        if (column == 1) lineX += (local.width - line.width) / 2;
        if (column == 2) lineX += local.width - line.width;
        for (auto& run : line.runs) {
            if (run.text.find_first_not_of(' ') == std::string::npos) continue;
            Color c = run.color.WithAlpha(run.color.a * ctx.alpha);
            if (c.a <= 0) continue;
            Vec3 p = m.MultiplyPoint({lineX + run.x, blockTop - run.top, 0});
            auto& cmd = list.AddText(run.text, run.size * scale, run.bold, c,
                                     {p.x, ctx.screenHeight - p.y});
            cmd.clipped = ctx.clipped;
            cmd.clip = ctx.clip;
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
}

}  // namespace dova
