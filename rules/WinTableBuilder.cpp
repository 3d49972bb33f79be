#include "rules/WinTableBuilder.h"

#include <algorithm>
#include <array>

#include "rules/WinTable.h"

namespace dova {
namespace {

constexpr int kNever = WinTable::kNever;

int Cap(int v) {
    return std::min(v, kNever);
}

// Packs Groups in the low and WithPair in the high nibble.
std::uint8_t Pack(int groups, int withPair) {
    return static_cast<std::uint8_t>(Cap(groups) | (Cap(withPair) << 4));
}

}  // namespace

// Runs the branches of the recursive test for the lowest face of every key, smallest key first:
// each branch removes tiles, so it lands on a smaller key that is already known.
std::vector<std::uint8_t> BuildWinTable() {
    std::vector<std::uint8_t> table(WinTable::kKeys);
    std::array<std::uint32_t, 10> pow5{};
    pow5[0] = 1;
    for (int k = 1; k < 10; ++k) pow5[k] = pow5[k - 1] * 5;
    std::array<int, 9> d{};
    auto groups = [&](std::uint32_t key) { return table[key] & 0x0F; };
    auto withPair = [&](std::uint32_t key) { return table[key] >> 4; };
    table[0] = Pack(0, kNever);
    for (std::uint32_t key = 1; key < WinTable::kKeys; ++key) {
        for (int k = 0; k < 9; ++k) {  // odometer: d holds the digits of key
            if (++d[k] < 5) break;
            d[k] = 0;
        }
        int k = 0;
        while (d[k] == 0) ++k;
        const int a = d[k];
        const std::uint32_t p = pow5[k];
        int g = kNever, e = kNever;
        // Group of three of the lowest face, wilds making up what is missing.
        {
            std::uint32_t sub = key - static_cast<std::uint32_t>(std::min(a, 3)) * p;
            int spent = std::max(0, 3 - a);
            g = std::min(g, groups(sub) + spent);
            e = std::min(e, withPair(sub) + spent);
        }
        // The pair.
        {
            std::uint32_t sub = key - static_cast<std::uint32_t>(std::min(a, 2)) * p;
            int spent = std::max(0, 2 - a);
            e = std::min(e, groups(sub) + spent);
        }
        // A run from the lowest face; one wild may stand for a missing neighbour.
        if (k <= 6) {
            bool b1 = d[k + 1] >= 1, b2 = d[k + 2] >= 1;
            if (b1 || b2) {
                std::uint32_t sub = key - p - (b1 ? pow5[k + 1] : 0) - (b2 ? pow5[k + 2] : 0);
                int spent = (b1 && b2) ? 0 : 1;
                g = std::min(g, groups(sub) + spent);
                e = std::min(e, withPair(sub) + spent);
            }
        } else if (k == 7 && d[8] >= 1) {  // seven (a wild), eight, nine
            std::uint32_t sub = key - p - pow5[8];
            g = std::min(g, groups(sub) + 1);
            e = std::min(e, withPair(sub) + 1);
        }
        table[key] = Pack(g, e);
    }
    return table;
}

}  // namespace dova
