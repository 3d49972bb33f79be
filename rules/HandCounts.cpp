#include "rules/HandCounts.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "rules/RuleUtil.h"
#include "rules/WinTable.h"

namespace dova {
namespace {

constexpr std::uint32_t kPow5[9] = {1, 5, 25, 125, 625, 3125, 15625, 78125, 390625};

// Slots of the per-type counts: Unknown, Dots, Bamboo, Characters, Winds, Dragons, Flowers,
// Seasons; -1 for codes that name no face.
constexpr std::array<int, HandCounts::kCodes> kSlots = [] {
    std::array<int, HandCounts::kCodes> s{};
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

constexpr unsigned kSlotBits[8] = {RuleUtil::kUnknownTypeBit,
                                   static_cast<unsigned>(CardType::Dots),
                                   static_cast<unsigned>(CardType::Bamboo),
                                   static_cast<unsigned>(CardType::Characters),
                                   static_cast<unsigned>(CardType::Winds),
                                   static_cast<unsigned>(CardType::Dragons),
                                   static_cast<unsigned>(CardType::Flowers),
                                   static_cast<unsigned>(CardType::Seasons)};

// Count index of the recursive test for a tile code of a suit or honour.
int CountIndexOfCode(int code) {
    if (code >= 11 && code <= 19) return code + 20;  // characters 31-39
    if (code >= 21 && code <= 29) return code - 10;  // dots 11-19
    if (code >= 31 && code <= 39) return code - 10;  // bamboo 21-29
    return code;                                     // honours 41-47
}

}  // namespace

HandCounts HandCounts::Of(const CardList& cards, int wildCode) {
    HandCounts counts(wildCode);
    for (const auto& card : cards) counts.Add(card->Code());
    return counts;
}

int HandCounts::WildCodeOf(int laiziCode) noexcept {
    if (laiziCode >= 11 && laiziCode <= 19) return laiziCode + 10;
    if (laiziCode >= 21 && laiziCode <= 29) return laiziCode + 10;
    if (laiziCode >= 31 && laiziCode <= 39) return laiziCode - 20;
    if (laiziCode >= 41 && laiziCode <= 47) return laiziCode;
    return -1;
}

int HandCounts::TypeSlot(int code) {
    if (code < 0 || code >= kCodes || kSlots[code] < 0) {
        throw std::out_of_range("no tile has code " + std::to_string(code));
    }
    return kSlots[code];
}

void HandCounts::Add(int code) {
    const int slot = TypeSlot(code);
    const int before = counts_[code]++;
    ++total_;
    if (typeCounts_[slot]++ == 0) typeBits_ |= kSlotBits[slot];
    Changed(code, before, before + 1);
}

void HandCounts::Remove(int code) {
    const int slot = TypeSlot(code);
    if (counts_[code] == 0) throw std::out_of_range("tile code not held: " + std::to_string(code));
    const int before = counts_[code]--;
    --total_;
    if (--typeCounts_[slot] == 0) typeBits_ &= ~kSlotBits[slot];
    Changed(code, before, before - 1);
}

void HandCounts::Changed(int code, int before, int after) {
    if (before > 0) --hist_[std::min(before, 5)];
    if (after > 0) ++hist_[std::min(after, 5)];
    odd_ += (after & 1) ? 1 : -1;
    if (code <= 8) {
        special_ += after - before;
        return;
    }
    if (code == wildCode_) return;
    const int group = code / 10 - 1;  // 0 characters, 1 dots, 2 bamboo, 3 honours
    if (before == 4 && after == 5) ++over4_[group];
    if (before == 5 && after == 4) --over4_[group];
    if (group < 3) {
        const std::uint32_t p = kPow5[code % 10 - 1];
        if (after > before) {
            suitKey_[group] += p;
        } else {
            suitKey_[group] -= p;
        }
    }
}

int HandCounts::TypeCount(CardType type) const noexcept {
    switch (type) {
        case CardType::Unknown: return typeCounts_[0];
        case CardType::Dots: return typeCounts_[1];
        case CardType::Bamboo: return typeCounts_[2];
        case CardType::Characters: return typeCounts_[3];
        case CardType::Winds: return typeCounts_[4];
        case CardType::Dragons: return typeCounts_[5];
        case CardType::Flowers: return typeCounts_[6];
        case CardType::Seasons: return typeCounts_[7];
        default: return 0;
    }
}

unsigned HandCounts::SuitDigitBits() const noexcept {
    unsigned bits = 0;
    if (typeCounts_[0] || typeCounts_[6] || typeCounts_[7]) bits |= 1u;
    if (typeCounts_[3]) bits |= 2u;
    if (typeCounts_[1]) bits |= 4u;
    if (typeCounts_[2]) bits |= 8u;
    if (typeCounts_[4] || typeCounts_[5]) bits |= 16u;
    return bits;
}

bool HandCounts::StandardWin() const {
    if (special_ > 0) return false;
    const int wilds = Wilds();
    const bool beyondTables =
        wilds >= WinTable::kNever || over4_[0] || over4_[1] || over4_[2] || over4_[3];
    if (beyondTables) {
        WinCountMap map{};
        for (int code = 11; code < kCodes; ++code) {
            if (code != wildCode_ && kSlots[code] > 0) map[CountIndexOfCode(code)] = counts_[code];
        }
        return RuleUtil::CanWin(map, false, wilds);
    }
    int groups = 0;
    int pairExtra = WinTable::kNever;  // least WithPair - Groups over the groups
    for (int g = 0; g < 3; ++g) {
        const SuitNeed need = WinTable::Suit(suitKey_[g]);
        groups += need.Groups;
        pairExtra = std::min(pairExtra, need.WithPair - need.Groups);
    }
    for (int code = 41; code <= 47; ++code) {
        if (code == wildCode_ || counts_[code] == 0) continue;
        const SuitNeed need = WinTable::Honour(counts_[code]);
        groups += need.Groups;
        pairExtra = std::min(pairExtra, need.WithPair - need.Groups);
    }
    return WinTable::Wins(groups, groups + pairExtra, wilds);
}

}  // namespace dova
