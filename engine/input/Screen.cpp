/*
 * Keeps one set of screen settings for the process; SetSafeArea must follow SetSize, which
 * overwrites the safe area.
 */
#include "engine/input/Screen.h"

namespace dova {

namespace {
int g_width = 1334;
int g_height = 750;
Rect g_safe{0, 0, 1334, 750};
bool g_keepAwake = false;
}  // namespace

int Screen::Width() { return g_width; }
int Screen::Height() { return g_height; }
void Screen::SetSize(int width, int height) {
    // Zero or negative sizes become 1, so dividing by the size stays defined.
    g_width = width > 0 ? width : 1;
    g_height = height > 0 ? height : 1;
    g_safe = {0, 0, static_cast<float>(g_width), static_cast<float>(g_height)};
}
Rect Screen::SafeArea() { return g_safe; }
void Screen::SetSafeArea(Rect area) { g_safe = area; }
bool Screen::KeepAwake() { return g_keepAwake; }
void Screen::SetKeepAwake(bool keep) { g_keepAwake = keep; }

}  // namespace dova
