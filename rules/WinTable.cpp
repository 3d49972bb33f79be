/*
 * Works out the wild tiles needed by a single honour face and touches the generated suit table
 * ahead of its first use. The honour answers are computed once, on the first call, and read from a
 * static array afterwards.
 */
#include "rules/WinTable.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace dova {
namespace {

constexpr int kNever = WinTable::kNever;

int Cap(int v) {
    return std::min(v, kNever);
}

const std::array<SuitNeed, 5>& Honours() {
    static const std::array<SuitNeed, 5> table = [] {
        std::array<int, 5> g{}, e{};
        g[0] = 0;
        e[0] = kNever;
        // Honours form no runs, so only a triple or the pair can take tiles. Counts rise because
        // each reads smaller ones: one tile needs 2 wilds as a triple or 1 as the pair; four tiles
        // leave one over after a triple, giving 2 and 1 again.
        for (int a = 1; a <= 4; ++a) {
            int sub3 = a - std::min(a, 3), sub2 = a - std::min(a, 2);
            g[a] = Cap(g[sub3] + std::max(0, 3 - a));
            e[a] = Cap(std::min(e[sub3] + std::max(0, 3 - a), g[sub2] + std::max(0, 2 - a)));
        }
        std::array<SuitNeed, 5> out{};
        for (int a = 0; a <= 4; ++a) {
            out[a] = {static_cast<std::uint8_t>(g[a]), static_cast<std::uint8_t>(e[a])};
        }
        return out;
    }();
    return table;
}

}  // namespace

void WinTable::Preload() noexcept {
    constexpr std::uint32_t kPage = 4096;
    std::uint8_t sum = 0;
    for (std::uint32_t key = 0; key < kKeys; key += kPage)
        sum ^= *static_cast<const volatile std::uint8_t*>(kSuits + key);
    // The table need not start on a page boundary, so its last byte may lie on a page the loop did
    // not reach.
    sum ^= *static_cast<const volatile std::uint8_t*>(kSuits + kKeys - 1);
    (void)sum;
}

void WinTable::OutOfRange() {
    throw std::out_of_range("suit key out of range");
}

SuitNeed WinTable::Honour(int count) {
    if (count < 0 || count > 4) throw std::out_of_range("honour count out of range");
    return Honours()[count];
}

}  // namespace dova
