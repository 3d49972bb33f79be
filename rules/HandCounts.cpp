#include "rules/HandCounts.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <string>

#include "rules/RuleUtil.h"

namespace dova {
namespace {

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

void HandCounts::NoFace(int code) {
    throw std::out_of_range("no tile has code " + std::to_string(code));
}

void HandCounts::NotHeld(int code) {
    throw std::out_of_range("tile code not held: " + std::to_string(code));
}

int HandCounts::TypeCount(CardType type) const noexcept {
    switch (type) {
        case CardType::Unknown:
            return typeCounts_[0];
        case CardType::Dots:
            return typeCounts_[1];
        case CardType::Bamboo:
            return typeCounts_[2];
        case CardType::Characters:
            return typeCounts_[3];
        case CardType::Winds:
            return typeCounts_[4];
        case CardType::Dragons:
            return typeCounts_[5];
        case CardType::Flowers:
            return typeCounts_[6];
        case CardType::Seasons:
            return typeCounts_[7];
        default:
            return 0;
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

SuitNeed HandCounts::HonourNeeds(int face) const {
    // The honour faces are independent groups: add their needs, keep the cheapest pair.
    int groups = 0, pairExtra = WinTable::kNever;
    for (int code = 41; code <= 47; ++code) {
        const int n = CountWith(code, face);
        if (code == wildCode_ || n == 0) continue;
        const SuitNeed need = WinTable::Honour(n);
        groups += need.Groups;
        pairExtra = std::min(pairExtra, need.WithPair - need.Groups);
    }
    return {static_cast<std::uint8_t>(std::min(groups, WinTable::kNever)),
            static_cast<std::uint8_t>(std::min(groups + pairExtra, WinTable::kNever))};
}

void HandCounts::Refresh() const {
    for (int g = 0; g < 3; ++g) {
        if (dirty_ & (1u << g)) needs_[g] = WinTable::Suit(suitKey_[g]);
    }
    if (dirty_ & 8u) needs_[3] = HonourNeeds(-1);
    dirty_ = 0;
    RefreshGroups();
}

void HandCounts::RefreshGroups() const {
    // The least and second least pair extra give each group the least over the others.
    groupsSum_ = 0;
    int least = WinTable::kNever, second = WinTable::kNever, leastGroup = -1;
    unsigned open = 0;  // groups that do not close into groups of three
    for (int g = 0; g < 4; ++g) {
        groupsSum_ += needs_[g].Groups;
        if (needs_[g].Groups > 0) open |= 1u << g;
        const int extra = needs_[g].WithPair - needs_[g].Groups;
        if (extra < least) {
            second = least;
            least = extra;
            leastGroup = g;
        } else if (extra < second) {
            second = extra;
        }
    }
    for (int g = 0; g < 4; ++g) pairExtraOthers_[g] = g == leastGroup ? second : least;
    unsigned result = 0;
    for (int g = 0; g < 4; ++g) {
        const unsigned others = open & ~(1u << g);
        if (others == 0) {
            result |= 1u << g;  // g takes the pair
        } else if ((others & (others - 1)) == 0) {
            const int p = std::countr_zero(others);
            if (needs_[p].WithPair == 0) result |= 1u << g;  // p holds the pair, g must close
        }
    }
    standardGroups_ = result;
}

std::uint64_t HandCounts::StandardCandidates() const {
    if (special_ > 0) return 0;                // a back or bonus tile never wins the standard test
    constexpr std::uint64_t kSpecial = 0x1FF;  // nor does one more of them
    if (Wilds() > 0 || over4_ > 0) return ~kSpecial;
    const std::uint64_t wild = wildCode_ >= 0 ? std::uint64_t{1} << wildCode_ : 0;
    const std::uint64_t held = held_ & ~wild;
    // Shifts may spill into the next group's first faces: a superset, which is all it needs.
    const std::uint64_t near = held | held << 1 | held << 2 | held >> 1 | held >> 2;
    static constexpr std::uint64_t kGroupCodes[4] = {0x3FEull << 10, 0x3FEull << 20, 0x3FEull << 30,
                                                     0xFEull << 40};
    const unsigned groups = StandardGroups();
    std::uint64_t allowed = 0;
    for (int g = 0; g < 4; ++g) {
        if (groups & (1u << g)) allowed |= kGroupCodes[g];
    }
    return (near & allowed) | wild;
}

bool HandCounts::Recursive(int face) const {
    WinCountMap map{};
    for (int code = 11; code < kCodes; ++code) {
        if (code != wildCode_ && kSlots[code] > 0)
            map[CountIndexOfCode(code)] = CountWith(code, face);
    }
    return RuleUtil::CanWin(map, false, Wilds() + (face >= 0 && face == wildCode_ ? 1 : 0));
}

bool HandCounts::StandardWinWith(int face) const {
    if (face >= 0) SlotOf(face);
    const bool wildFace = face >= 0 && face == wildCode_;
    const int wilds = Wilds() + (wildFace ? 1 : 0);
    // One test for the rare cases: a back or bonus tile, many wilds, five copies of a face.
    if ((special_ | over4_) != 0 || wilds >= WinTable::kNever ||
        (face >= 0 && (face <= 8 || (!wildFace && counts_[face] >= 4)))) {
        if (special_ > 0 || (face >= 0 && face <= 8)) return false;
        return Recursive(face);
    }
    if (dirty_) Refresh();
    if (face < 0 || wildFace) {
        const int pairExtra = std::min(pairExtraOthers_[0], needs_[0].WithPair - needs_[0].Groups);
        return WinTable::Wins(groupsSum_, groupsSum_ + pairExtra, wilds);
    }
    // Only the face's own group changes.
    const int group = face / 10 - 1;
    const SuitNeed need =
        group < 3 ? WinTable::Suit(suitKey_[group] + kPow5[face % 10]) : HonourNeeds(face);
    const int groups = groupsSum_ - needs_[group].Groups + need.Groups;
    const int pairExtra = std::min(pairExtraOthers_[group], need.WithPair - need.Groups);
    return WinTable::Wins(groups, groups + pairExtra, wilds);
}

}  // namespace dova
