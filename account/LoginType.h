#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/EnumNames.h"

namespace dova {

/// How a player signs in. The member names are also stored text (the "AutoLoginType"
/// preference, the keys of the "Tokens" document, the "loginType" of server commands), so they
/// are spelt exactly as below and never renamed.
enum class LoginType : std::int32_t {
    Guest = 0,   ///< the device id
    Wechat = 1,  ///< the native WeChat authorisation
    Phone = 2,   ///< a phone number and a text-message code
    Vivo = 3,    ///< the store channels' native authorisations
    Oppo = 4,
    MirtQQ = 5,
    MirtWechat = 6,
    Huawei = 7,
};

template <>
struct EnumMembers<LoginType> {
    static constexpr std::array<std::pair<LoginType, std::string_view>, 8> Values{{
        {LoginType::Guest, "Guest"},
        {LoginType::Wechat, "Wechat"},
        {LoginType::Phone, "Phone"},
        {LoginType::Vivo, "Vivo"},
        {LoginType::Oppo, "Oppo"},
        {LoginType::MirtQQ, "MirtQQ"},
        {LoginType::MirtWechat, "MirtWechat"},
        {LoginType::Huawei, "Huawei"},
    }};
};

/// The stored name of a login type ("Guest"); empty for a value that is not a member.
inline std::string LoginTypeName(LoginType type) {
    return std::string(EnumName(type).value_or(""));
}

}  // namespace dova
