#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "core/EnumNames.h"

namespace dova {

/// The room kind of a table. A number that is none of these reads as `Private`.
enum class BoardType : std::int32_t {
    Private = 1,
    Gold = 2,
    Practive = 3,
    Match = 4,
    Hunt = 5,
};

template <>
struct EnumMembers<BoardType> {
    static constexpr std::array<std::pair<BoardType, std::string_view>, 5> Values{{
        {BoardType::Private, "Private"},
        {BoardType::Gold, "Gold"},
        {BoardType::Practive, "Practive"},
        {BoardType::Match, "Match"},
        {BoardType::Hunt, "Hunt"},
    }};
};

}  // namespace dova
