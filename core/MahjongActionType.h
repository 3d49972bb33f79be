#pragma once

#include "core/EnumNames.h"

namespace dova {

/// The meld kinds that the table view's meld containers show (its
/// `MahjongActionContainer::ActionType`); `DataUtil::GetType` maps a meld's server code to it.
enum class MahjongActionType : int {
    Chi = 0,
    Peng = 1,
    Gang = 2,
    AnGang = 3,
    BuGang = 4,
    BuGangDisable = 5,
    QiangGang = 6,
    Hu = 7,
    ZiMo = 8,
};

template <>
struct EnumMembers<MahjongActionType> {
    static constexpr std::array<std::pair<MahjongActionType, std::string_view>, 9> Values{{
        {MahjongActionType::Chi, "Chi"},
        {MahjongActionType::Peng, "Peng"},
        {MahjongActionType::Gang, "Gang"},
        {MahjongActionType::AnGang, "AnGang"},
        {MahjongActionType::BuGang, "BuGang"},
        {MahjongActionType::BuGangDisable, "BuGangDisable"},
        {MahjongActionType::QiangGang, "QiangGang"},
        {MahjongActionType::Hu, "Hu"},
        {MahjongActionType::ZiMo, "ZiMo"},
    }};
};

}  // namespace dova
