/*
 * Builds a process-wide table of named text styles on first use, then serves lookups and
 * registrations from it under one mutex. Find and Register both reach the table through Styles(),
 * so the built-in looks are in place before either touches the map. Registering an existing name
 * assigns over its entry in place, so a pointer obtained earlier from Find shows the new look.
 */
#include "engine/ui/FontStyle.h"

#include <map>
#include <mutex>

namespace dova {

namespace {

// 0xFFB020 splits into the bytes 255, 176 and 32.
Color Hex(std::uint32_t rgb) {
    return Color::FromBytes(rgb >> 16, (rgb >> 8) & 0xff, rgb & 0xff);
}

FontStyle Make(std::string name, std::uint32_t top, std::uint32_t bottom, std::uint32_t outline,
               float outlineWidth, bool bold = true) {
    FontStyle s;
    s.name = std::move(name);
    s.color = Color::White();
    s.bold = bold;
    // Equal ends mean a flat colour: DeadFont passes 0xB0B0B0 twice, so it gets that colour and no
    // gradient. With different ends the base colour stays white.
    s.gradient = top != bottom;
    s.gradientTop = Hex(top);
    s.gradientBottom = Hex(bottom);
    if (!s.gradient) s.color = Hex(top);
    s.outlineWidth = outlineWidth;
    s.outlineColor = Hex(outline);
    s.shadow = true;
    return s;
}

struct Table {
    std::mutex mutex;
    // The transparent comparator lets Find search with a string_view without building a
    // std::string.
    std::map<std::string, FontStyle, std::less<>> styles;
    Table() {
        // Wins in warm gold, losses in cool blue, the out-of-game seat in grey.
        for (FontStyle s : {Make("WinScoreFont", 0xFFF6B0, 0xFFB020, 0x6B3A00, 2),
                            Make("LoseScoreFont", 0xE4F2FF, 0x6FA8E8, 0x1E3A66, 2),
                            Make("TotalScoreWinFont", 0xFFF0A0, 0xFF8A00, 0x7A2500, 3),
                            Make("TotalScoreLoseFont", 0xDDEBFF, 0x5C8FD6, 0x1A2F57, 3),
                            Make("WinRankFont", 0xFFF3A0, 0xFFA800, 0x6B3A00, 2),
                            Make("LoseRankFont", 0xE8EEF5, 0x8FA3BA, 0x2E3B4A, 2),
                            Make("DeadFont", 0xB0B0B0, 0xB0B0B0, 0x303030, 2),
                            Make("competitionFont", 0xFFE27A, 0xFFC23A, 0x7A3B00, 2),
                            Make("NormalFont", 0xFFFFFF, 0xFFFFFF, 0x3A2A1A, 1, false),
                            Make("defaultFont", 0xFFFFFF, 0xFFFFFF, 0x000000, 0, false)})
            styles.emplace(s.name, s);
        // Make turns the shadow on for each style, so the plain default one has it removed here.
        styles["defaultFont"].shadow = false;
    }
};

Table& Styles() {
    // The language runs this initialisation once even when threads race, so the constructor fills
    // the map without taking the mutex.
    static Table table;
    return table;
}

}  // namespace

void FontStyle::VisitFields(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("size", size);
    v.Field("color", color);
    v.Field("bold", bold);
    v.Field("outlineWidth", outlineWidth);
    v.Field("outlineColor", outlineColor);
    v.Field("shadow", shadow);
    v.Field("shadowOffset", shadowOffset);
    v.Field("shadowColor", shadowColor);
    v.Field("gradient", gradient);
    v.Field("gradientTop", gradientTop);
    v.Field("gradientBottom", gradientBottom);
}

const FontStyle* FontStyles::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    Table& t = Styles();
    std::lock_guard lock(t.mutex);
    auto it = t.styles.find(name);
    // Styles are never removed, so the pointer stays valid.
    return it == t.styles.end() ? nullptr : &it->second;
}

void FontStyles::Register(FontStyle style) {
    Table& t = Styles();
    std::lock_guard lock(t.mutex);
    std::string name = style.name;
    t.styles[name] = std::move(style);
}

void UIGradient::VisitFields(FieldVisitor& v) {
    v.Field("topColor", topColor);
    v.Field("bottomColor", bottomColor);
}

}  // namespace dova
