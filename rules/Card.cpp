/*
 * Translates between three forms of a tile: the numeric id, the type and number pair, and the
 * display name. Both constructors end in Parse, which derives type_ and number_ from id_, so id_
 * must be set before it runs. The pair constructor first builds an id from two digit helpers and
 * then compares the parsed result with its arguments. The static lookups work on plain integers
 * and create no tile.
 */
#include "rules/Card.h"

#include <fmt/format.h>
#include <array>
#include <functional>
#include <stdexcept>
#include <typeinfo>

namespace dova {
namespace {

// Being noreturn lets callers treat the code after a call as reached with valid digits only, and
// lets TypeOfId end without a return.
[[noreturn]] void UndefinedId(int id) {
    throw std::invalid_argument(fmt::format("Undefine card id: {}", id));
}

// Indexed by face digit. A table is needed because digit 7 is Bamboo and digit 8 Chrysanthemum,
// the reverse of their enum order. Slots 0 and 9 are fillers that Parse rejects before the lookup.
constexpr std::array<CardNumber, 10> kFlowerNumbers = {
    CardNumber::Unknown,       CardNumber::Spring, CardNumber::Summer, CardNumber::Autumn,
    CardNumber::Winter,        CardNumber::Plum,   CardNumber::Orchid, CardNumber::Bamboo,
    CardNumber::Chrysanthemum, CardNumber::Unknown};

// These digits are unrelated to the enum's flag values: Characters is flag 4 but digit 1. Winds
// and dragons share digit 4, and seasons and flowers fall to 0, so the face digit has to tell them
// apart.
int SuitDigit(CardType type) {
    switch (type) {
        case CardType::Characters:
            return 1;
        case CardType::Dots:
            return 2;
        case CardType::Bamboo:
            return 3;
        case CardType::Winds:
        case CardType::Dragons:
            return 4;
        default:
            return 0;
    }
}

int FaceDigit(CardNumber number) {
    int n = static_cast<int>(number);
    if (n >= 1 && n <= 9) return n;         // One..Nine
    if (n >= 10 && n <= 13) return n - 9;   // East..North
    if (n >= 14 && n <= 16) return n - 9;   // Red 5, Green 6, White 7
    if (n >= 21 && n <= 24) return n - 20;  // Spring..Winter
    switch (number) {
        case CardNumber::Plum:
            return 5;
        case CardNumber::Orchid:
            return 6;
        case CardNumber::Bamboo:
            return 7;
        case CardNumber::Chrysanthemum:
            return 8;
        default:
            return 0;
    }
}

// Rows run dots, bamboo, characters, which is not the order of the suit digits; ToString picks the
// row by a literal index, so both must change together.
const char* const kSuitNames[3][9] = {
    {"一筒", "二筒", "三筒", "四筒", "五筒", "六筒", "七筒", "八筒", "九筒"},
    {"幺鸡", "二索", "三索", "四索", "五索", "六索", "七索", "八索", "九索"},
    {"一万", "二万", "三万", "四万", "五万", "六万", "七万", "八万", "九万"},
};

}  // namespace

Card::Card(int id) : id_(id) {
    Parse();
}

Card::Card(CardType type, CardNumber number) : id_(0) {
    if (static_cast<int>(number) > 24) throw std::invalid_argument("undefine.");
    // Dragons with Green gives 4 * 100 + 6 * 10 = 460. Dots with East gives 210, which parses back
    // as Dots One, so the comparison after Parse throws.
    id_ = SuitDigit(type) * 100 + FaceDigit(number) * 10;
    Parse();
    // A pair that does not belong together would silently become another face.
    if (type_ != type || number_ != number) UndefinedId(id_);
}

CardPtr Card::CreateBackCard() {
    return std::make_shared<const Card>(CardType::Unknown, CardNumber::Unknown);
}

// Id 0 returns early and keeps the Unknown defaults of both fields, which is what makes a back
// tile. For other ids the last digit is ignored here but stays in id_: 273 has suit digit 2 and
// face digit 7, so it becomes Dots Seven.
void Card::Parse() {
    if (id_ == 0) return;
    if (id_ < 0 || id_ >= 1000) UndefinedId(id_);
    int s = id_ / 100;
    int f = (id_ / 10) % 10;
    switch (s) {
        case 1:
        case 2:
        case 3:
            if (f == 0) UndefinedId(id_);
            type_ = s == 1 ? CardType::Characters : s == 2 ? CardType::Dots : CardType::Bamboo;
            number_ = static_cast<CardNumber>(f);
            return;
        case 4:
            if (f >= 1 && f <= 4) {
                type_ = CardType::Winds;
                // Face digits start at 1, hence the - 1: digit 3 gives 10 + 3 - 1 = 12, West.
                number_ = static_cast<CardNumber>(static_cast<int>(CardNumber::East) + f - 1);
            } else if (f >= 5 && f <= 7) {
                type_ = CardType::Dragons;
                // Dragon digits start at 5: digit 6 gives 14 + 6 - 5 = 15, Green.
                number_ = static_cast<CardNumber>(static_cast<int>(CardNumber::Red) + f - 5);
            } else {
                UndefinedId(id_);
            }
            return;
        default:  // 0
            if (f >= 1 && f <= 4) {
                type_ = CardType::Seasons;
            } else if (f >= 5 && f <= 8) {
                type_ = CardType::Flowers;
            } else {
                UndefinedId(id_);
            }
            number_ = kFlowerNumbers[f];
            return;
    }
}

std::string Card::ToString() const {
    if (type_ == CardType::Unknown || number_ == CardNumber::Unknown) return "背面";
    int n = static_cast<int>(number_);
    switch (type_) {
        case CardType::Dots:
            if (n >= 1 && n <= 9) return kSuitNames[0][n - 1];
            break;
        case CardType::Bamboo:
            if (n >= 1 && n <= 9) return kSuitNames[1][n - 1];
            break;
        case CardType::Characters:
            if (n >= 1 && n <= 9) return kSuitNames[2][n - 1];
            break;
        case CardType::Winds:
            switch (number_) {
                case CardNumber::East:
                    return "东";
                case CardNumber::South:
                    return "南";
                case CardNumber::West:
                    return "西";
                case CardNumber::North:
                    return "北";
                default:
                    break;
            }
            break;
        case CardType::Dragons:
            switch (number_) {
                case CardNumber::Red:
                    return "中";
                case CardNumber::Green:
                    return "發";
                case CardNumber::White:
                    return "白";
                default:
                    break;
            }
            break;
        case CardType::Flowers:
            switch (number_) {
                case CardNumber::Plum:
                    return "梅";
                case CardNumber::Orchid:
                    return "兰";
                case CardNumber::Chrysanthemum:
                    return "菊";
                case CardNumber::Bamboo:
                    return "竹";
                default:
                    break;
            }
            break;
        case CardType::Seasons:
            switch (number_) {
                case CardNumber::Spring:
                    return "春";
                case CardNumber::Summer:
                    return "夏";
                case CardNumber::Autumn:
                    return "秋";
                case CardNumber::Winter:
                    return "冬";
                default:
                    break;
            }
            break;
        default:
            break;
    }
    return "dova::Card";
}

// Hashes the address, so the value holds only for this object's lifetime and should not be stored.
// Two tiles of one face count as different keys; use Code to group by face.
std::size_t Card::GetHashCode() const noexcept {
    return std::hash<const void*>{}(this);
}

CardType Card::TypeOfCode(int code) {
    static constexpr auto kTypes = [] {
        std::array<int, 48> t{};
        // Gaps such as 10, 20 and 40 need -1 because 0 is already the valid value Unknown, used by
        // code 0.
        t.fill(-1);
        t[0] = 0;
        for (int c = 1; c <= 4; ++c) t[c] = static_cast<int>(CardType::Seasons);
        for (int c = 5; c <= 8; ++c) t[c] = static_cast<int>(CardType::Flowers);
        for (int c = 11; c <= 19; ++c) t[c] = static_cast<int>(CardType::Characters);
        for (int c = 21; c <= 29; ++c) t[c] = static_cast<int>(CardType::Dots);
        for (int c = 31; c <= 39; ++c) t[c] = static_cast<int>(CardType::Bamboo);
        for (int c = 41; c <= 44; ++c) t[c] = static_cast<int>(CardType::Winds);
        for (int c = 45; c <= 47; ++c) t[c] = static_cast<int>(CardType::Dragons);
        return t;
    }();
    // The range tests come first so that the table is never indexed out of bounds.
    if (code < 0 || code >= 48 || kTypes[code] < 0) {
        throw std::out_of_range(fmt::format("no tile has code {}", code));
    }
    return static_cast<CardType>(kTypes[code]);
}

CardType Card::TypeOfId(int id) {
    // Must precede the division: ids 1 to 9 also give code 0, but they are rejected below.
    if (id == 0) return CardType::Unknown;
    if (id < 0 || id >= 1000) UndefinedId(id);
    int code = id / 10;
    if (code < 48) {
        int f = code % 10;
        int s = code / 10;
        bool ok = (s >= 1 && s <= 3 && f != 0) || (s == 4 && f >= 1 && f <= 7) ||
                  (s == 0 && f >= 1 && f <= 8);
        // The digit test admits only codes the table knows, so a bad id ends in invalid_argument
        // and not in the out_of_range of TypeOfCode. Id 465 gives code 46, digits 4 and 6, hence
        // Dragons.
        if (ok) return TypeOfCode(code);
    }
    UndefinedId(id);
}

}  // namespace dova
