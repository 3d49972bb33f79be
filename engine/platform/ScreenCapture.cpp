/*
 * Keeps the capture in use and cuts rectangles out of full screen pictures.
 */
#include "engine/platform/ScreenCapture.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace dova {

namespace {
// Guards g_current.
std::mutex g_mutex;
std::unique_ptr<ScreenCapture> g_current;
}  // namespace

Image ScreenCapture::CaptureRect(int x, int y, int width, int height) {
    Image screen = CaptureScreen();
    Image out(width, height);
    // The copy below counts three bytes a pixel, so another format gives a black picture.
    if (screen.Format() != PixelFormat::RGB24) return out;
    // Rows of the rectangle from its top; screen rows are stored from the top too.
    for (int row = 0; row < out.Height(); ++row) {
        // Rectangles count from the bottom, pictures from the top. On a screen 750 high with y =
        // 100 and height = 50, row 0 is 149 from the bottom and so screen row 600; row 49 is
        // screen row 649.
        int screenRowFromBottom = y + (out.Height() - 1 - row);
        int screenRow = screen.Height() - 1 - screenRowFromBottom;
        if (screenRow < 0 || screenRow >= screen.Height()) continue;
        // The columns are clipped to the screen. With x = -10 and width = 30 on a wide screen,
        // columns 0 to 19 are copied to column 10 onwards and the rest stays black.
        int from = std::max(x, 0);
        int to = std::min(x + out.Width(), screen.Width());
        if (from >= to) continue;
        std::memcpy(out.PixelAt(from - x, row), screen.PixelAt(from, screenRow),
                    static_cast<std::size_t>(to - from) * 3);
    }
    return out;
}

// The lock covers only the lookup. The reference ends with the next Install, which destroys the
// capture, so do not keep it across one.
ScreenCapture& ScreenCapture::Current() {
    std::lock_guard lock(g_mutex);
    if (!g_current) g_current = std::make_unique<BlankScreenCapture>();
    return *g_current;
}

void ScreenCapture::Install(std::unique_ptr<ScreenCapture> capture) {
    std::lock_guard lock(g_mutex);
    g_current = std::move(capture);
}

}  // namespace dova
