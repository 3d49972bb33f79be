#pragma once

#include <cstdint>

namespace dova {

/// Fewest wild tiles that complete one suit (or one honour face) the way the recursive win test
/// of `RuleUtil` can: `Groups` into groups of three only, `WithPair` into groups and the one
/// pair. Values of `kNever` or more mean "not with any number the fast test handles".
struct SuitNeed {
    std::uint8_t Groups;
    std::uint8_t WithPair;
};

/// Precomputed answers of the recursive win test, one suit at a time. The recursive test
/// finishes each suit before the next, so a hand wins exactly when its suits' needs add up
/// within the wild tiles held; the table is the recursion run once over every suit of up to
/// four copies per face.
class WinTable {
public:
    /// Needs at or above this mean impossible; hands with more wilds use the recursive test.
    static constexpr int kNever = 14;
    /// Number of suit keys: counts 0..4 of nine faces, key = sum of count x 5^position.
    static constexpr std::uint32_t kKeys = 1953125;

    /// Needs of one suit by its key; throws std::out_of_range for a key from `kKeys` on.
    static SuitNeed Suit(std::uint32_t key) {
        if (key >= kKeys) OutOfRange();
        const std::uint8_t v = kSuits[key];
        return {static_cast<std::uint8_t>(v & 0x0F), static_cast<std::uint8_t>(v >> 4)};
    }
    /// Reads one byte of every page of the table, so that no later call takes the page faults
    /// (some tens of microseconds on the first ready-hand prompt). Any thread; start-up runs it
    /// on a worker.
    static void Preload() noexcept;
    /// Needs of one honour face held `count` (0..4) times.
    static SuitNeed Honour(int count);
    /// Whether groups with these summed needs win with `wilds` wild tiles: either some group
    /// takes the pair, or the groups close and the wilds left make the pair and full groups.
    /// `groups` is the sum of every group's `Groups`; `withPair` the least of
    /// `WithPair` + the other groups' `Groups`.
    static bool Wins(int groups, int withPair, int wilds) noexcept {
        return withPair <= wilds || (groups <= wilds && (wilds - groups) % 3 == 2);
    }

private:
    /// The packed table (Groups in the low, WithPair in the high nibble). The build generates it
    /// (`BuildWinTable`, rules/generate/), so no call ever waits for it to be built.
    static const std::uint8_t kSuits[kKeys + 1];
    [[noreturn]] static void OutOfRange();
};

}  // namespace dova
