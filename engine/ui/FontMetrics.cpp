/*
 * Holds the process-wide font metrics behind a mutex, starting with the headless ones, and
 * computes headless advances as fixed fractions of the font size.
 */
#include "engine/ui/FontMetrics.h"

#include <atomic>
#include <mutex>

#include "engine/ui/CodePoints.h"

namespace dova {

namespace {
std::mutex g_mutex;
std::shared_ptr<const FontMetrics>& Installed() {
    static std::shared_ptr<const FontMetrics> metrics = std::make_shared<HeadlessFontMetrics>();
    return metrics;
}
}  // namespace

const FontMetrics& FontMetrics::Current() {
    std::lock_guard lock(g_mutex);
    return *Installed();
}

void FontMetrics::SetCurrent(std::shared_ptr<const FontMetrics> metrics) {
    std::lock_guard lock(g_mutex);
    Installed() = metrics ? std::move(metrics) : std::make_shared<HeadlessFontMetrics>();
}

float HeadlessFontMetrics::Advance(char32_t c, float size, bool bold) const {
    // At size 20 a wide character advances 20, a space 6.6 and others 11, or 11.55 in bold.
    float em = CodePoints::IsWide(c) ? 1.0f : c == U' ' ? 0.33f : 0.55f;
    return em * size * (bold ? 1.05f : 1.0f);
}

}  // namespace dova
