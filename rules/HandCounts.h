#pragma once

#include <array>
#include <cstdint>

#include "rules/Card.h"
#include "rules/WinTable.h"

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
    void Add(int code) {
        const int slot = SlotOf(code);
        const int before = counts_[code]++;
        ++total_;
        if (typeCounts_[slot]++ == 0) typeBits_ |= kSlotBits[slot];
        Changed(code, before, before + 1);
    }
    void Remove(int code) {
        const int slot = SlotOf(code);
        if (counts_[code] == 0) NotHeld(code);
        const int before = counts_[code]--;
        --total_;
        if (--typeCounts_[slot] == 0) typeBits_ &= ~kSlotBits[slot];
        Changed(code, before, before - 1);
    }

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
    /// Number of bits set in a type or digit mask.
    static int Bits(unsigned mask) noexcept {
        return kBits[mask & 0xFF] + kBits[(mask >> 8) & 0xFF];
    }

    /// The standard win test of `RuleUtil::CanWin` on these tiles, the wild code's tiles wild:
    /// false with a back or bonus tile; table lookups, or the recursion itself for hands beyond
    /// the tables (more than four copies of a face, or many wilds).
    bool StandardWin() const { return StandardWinWith(-1); }

    // The same facts for these tiles with one more tile of `face` (-1: none), without changing
    // the counts; the ready-hand search asks them once per face of the deck.

    /// `StandardWin` with one more tile of `face`.
    bool StandardWinWith(int face) const;
    /// Groups (bit 0 characters, 1 dots, 2 bamboo, 3 honours) in which one more tile could let
    /// the standard test succeed: every other group must already close, but for one that holds
    /// the pair. All four when wilds are held or counts go beyond the tables.
    unsigned StandardGroups() const {
        if (Wilds() > 0 || over4_ > 0) return 0xF;
        if (dirty_) Refresh();
        return standardGroups_;
    }
    /// Bit c set for every code c whose type is among `typeBits` (`RuleUtil::TypeBit`).
    static std::uint64_t CodesOfTypes(unsigned typeBits) noexcept {
        std::uint64_t codes = 0;
        for (int slot = 0; slot < 8; ++slot) {
            if (kSlotBits[slot] & typeBits) codes |= kSlotCodes[slot];
        }
        return codes;
    }
    /// Bit c set for every code c held.
    std::uint64_t HeldMask() const noexcept { return held_; }
    /// Codes whose one more tile could let the standard test succeed (a superset): the wild,
    /// and faces next to a held tile (at most two steps) in a group of `StandardGroups`. A face
    /// far from every tile could only join wilds. Every suit and honour code when wilds are held.
    std::uint64_t StandardCandidates() const;
    int CountWith(int code, int face) const { return Count(code) + (code == face ? 1 : 0); }
    int TotalWith(int face) const noexcept { return total_ + (face >= 0 ? 1 : 0); }
    int CodesWithAfter(int n, int face) const {
        int result = CodesWith(n);
        if (face < 0) return result;
        const int before = Count(face);
        const int after = before + 1;
        if (before > 0 && (before < 5 ? before : 5) == n) --result;
        if ((after < 5 ? after : 5) == n) ++result;
        return result;
    }
    int OddCodesWith(int face) const {
        if (face < 0) return odd_;
        return odd_ + ((Count(face) & 1) ? -1 : 1);
    }
    unsigned TypeBitsWith(int face) const {
        return face < 0 ? typeBits_ : typeBits_ | kSlotBits[SlotOf(face)];
    }
    unsigned SuitDigitBitsWith(int face) const {
        if (face < 0) return SuitDigitBits();
        SlotOf(face);
        return SuitDigitBits() | 1u << (face / 10);
    }
    int TypeCountWith(CardType type, int face) const {
        int n = TypeCount(type);
        if (face >= 0 && kSlotBits[SlotOf(face)] == SlotBitOf(type)) ++n;
        return n;
    }

private:
    // Per code: the slot of its type (Unknown, Dots, Bamboo, Characters, Winds, Dragons,
    // Flowers, Seasons), -1 for codes that name no face.
    static constexpr std::array<std::int8_t, kCodes> kSlots = [] {
        std::array<std::int8_t, kCodes> s{};
        s.fill(-1);
        s[0] = 0;
        for (int c = 1; c <= 4; ++c) s[c] = 7;
        for (int c = 5; c <= 8; ++c) s[c] = 6;
        for (int c = 11; c <= 19; ++c) s[c] = 3;
        for (int c = 21; c <= 29; ++c) s[c] = 1;
        for (int c = 31; c <= 39; ++c) s[c] = 2;
        for (int c = 41; c <= 44; ++c) s[c] = 4;
        for (int c = 45; c <= 47; ++c) s[c] = 5;
        return s;
    }();
    static constexpr unsigned kSlotBits[8] = {128, 1, 2, 4, 8, 16, 32, 64};
    static constexpr std::array<std::uint64_t, 8> kSlotCodes = [] {
        std::array<std::uint64_t, 8> codes{};
        for (int c = 0; c < kCodes; ++c) {
            if (kSlots[c] >= 0) codes[kSlots[c]] |= std::uint64_t{1} << c;
        }
        return codes;
    }();
    static constexpr std::uint32_t kPow5[10] = {0, 1, 5, 25, 125, 625, 3125, 15625, 78125, 390625};
    static constexpr std::array<std::uint8_t, 256> kBits = [] {
        std::array<std::uint8_t, 256> b{};
        for (int i = 1; i < 256; ++i) b[i] = static_cast<std::uint8_t>(b[i / 2] + (i & 1));
        return b;
    }();

    static int SlotOf(int code) {
        if (static_cast<unsigned>(code) >= static_cast<unsigned>(kCodes) || kSlots[code] < 0) {
            NoFace(code);
        }
        return kSlots[code];
    }
    [[noreturn]] static void NoFace(int code);
    static unsigned SlotBitOf(CardType type) noexcept {
        return type == CardType::Unknown ? 128u : static_cast<unsigned>(type);
    }
    [[noreturn]] static void NotHeld(int code);

    void Changed(int code, int before, int after) {
        if (before > 0) --hist_[before < 5 ? before : 5];
        if (after > 0) ++hist_[after < 5 ? after : 5];
        odd_ += (after & 1) ? 1 : -1;
        if (after > 0) {
            held_ |= std::uint64_t{1} << code;
        } else {
            held_ &= ~(std::uint64_t{1} << code);
        }
        if (code <= 8) {
            special_ += after - before;
            return;
        }
        if (code == wildCode_) return;
        const int group = code / 10 - 1;  // 0 characters, 1 dots, 2 bamboo, 3 honours
        if (before == 4 && after == 5) ++over4_;
        if (before == 5 && after == 4) --over4_;
        dirty_ |= 1u << group;
        if (group < 3) {
            const std::uint32_t p = kPow5[code % 10];
            suitKey_[group] += after > before ? p : 0u - p;
        }
    }
    void Refresh() const;
    void RefreshGroups() const;
    SuitNeed HonourNeeds(int face) const;
    bool Recursive(int face) const;

    int wildCode_;
    std::array<int, kCodes> counts_{};
    std::array<int, 6> hist_{};
    std::array<int, 8> typeCounts_{};
    std::array<std::uint32_t, 3> suitKey_{};  // characters, dots, bamboo; wild code left out
    int over4_ = 0;                           // codes other than the wild held over 4 times
    int total_ = 0;
    int odd_ = 0;
    int special_ = 0;  // back and bonus tiles
    unsigned typeBits_ = 0;
    std::uint64_t held_ = 0;
    // Needs of the three suits and of the honours, refreshed for the groups marked dirty.
    mutable unsigned dirty_ = 0xF;
    mutable std::array<SuitNeed, 4> needs_{};
    mutable unsigned standardGroups_ = 0;
    mutable int groupsSum_ = 0;                     // sum of the groups' `Groups`
    mutable std::array<int, 4> pairExtraOthers_{};  // least WithPair - Groups but for group g
};

}  // namespace dova
