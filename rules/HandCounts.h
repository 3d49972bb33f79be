#pragma once

#include <array>
#include <cstdint>

#include "rules/Card.h"

namespace dova {

/// A concealed hand as counts per tile code, kept up to date tile by tile so that the ready-hand
/// search can add and remove one face at a time: counts of counts, tiles per type, and each
/// suit's key into `WinTable`. One tile code may be the wild tile of the hand.
class HandCounts {
public:
    static constexpr int kCodes = 48;

    /// An empty hand; `wildCode` is the tile code of the wild tile, or -1 for none.
    explicit HandCounts(int wildCode = -1) noexcept : wildCode_(wildCode) {}
    /// The counts of a list of tiles.
    static HandCounts Of(const CardList& cards, int wildCode = -1);
    /// The tile code of the wild tile for a count index of the recursive test (-1 when no tile
    /// has that count index).
    static int WildCodeOf(int laiziCode) noexcept;

    /// Adds or removes one tile of a code; throws std::out_of_range for a code that names no
    /// face, and on removing a tile that is not held.
    void Add(int code);
    void Remove(int code);

    int Count(int code) const { return counts_.at(code); }
    int Total() const noexcept { return total_; }
    int WildCode() const noexcept { return wildCode_; }
    /// Tiles of the wild code held.
    int Wilds() const noexcept { return wildCode_ >= 0 ? counts_[wildCode_] : 0; }
    /// Number of codes held exactly n times (n 1..4); n 5 counts codes held 5 or more times.
    int CodesWith(int n) const { return hist_.at(n); }
    /// Number of codes held an odd number of times.
    int OddCodes() const noexcept { return odd_; }
    /// `RuleUtil::TypeBit` of every type among the tiles.
    unsigned TypeBits() const noexcept { return typeBits_; }
    /// Tiles of one single type (`CardType::Unknown` for back tiles).
    int TypeCount(CardType type) const noexcept;
    /// Bits 0..4 set for the suit digits (id / 100) of the tiles.
    unsigned SuitDigitBits() const noexcept;

    /// The standard win test of `RuleUtil::CanWin` on these tiles, the wild code's tiles wild:
    /// false with a back or bonus tile; table lookups, or the recursion itself for hands beyond
    /// the tables (more than four copies of a face, or many wilds).
    bool StandardWin() const;

private:
    static int TypeSlot(int code);
    void Changed(int code, int before, int after);

    int wildCode_;
    std::array<int, kCodes> counts_{};
    std::array<int, 6> hist_{};
    std::array<int, 8> typeCounts_{};
    std::array<std::uint32_t, 3> suitKey_{};  // characters, dots, bamboo; wild code left out
    std::array<int, 4> over4_{};              // codes held more than 4 times per group
    int total_ = 0;
    int odd_ = 0;
    int special_ = 0;  // back and bonus tiles
    unsigned typeBits_ = 0;
};

}  // namespace dova
