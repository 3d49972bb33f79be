#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dova {

/// The format checks of the account's typed texts (run before anything is sent) and the
/// masked forms in which personal numbers may be shown.
struct AccountChecks {
    /// Longest texts the account windows take: phone, code, name, identity number, feedback.
    static constexpr int PHONE_LIMIT = 11;
    static constexpr int CODE_LIMIT = 4;
    static constexpr int NAME_LIMIT = 20;
    static constexpr int ID_CARD_LIMIT = 18;
    static constexpr std::size_t FEEDBACK_LIMIT = 500;

    /// A mainland mobile number: "1" and ten more digits.
    [[nodiscard]] static bool IsPhoneNumber(std::string_view phone);
    /// A text-message code: exactly four digits.
    [[nodiscard]] static bool IsVerifyCode(std::string_view code);
    /// One to `NAME_LIMIT` characters, each in U+4E00..U+9FA5.
    [[nodiscard]] static bool IsRealName(std::string_view name);
    /// Eighteen digits, or seventeen digits and "X" or "x".
    [[nodiscard]] static bool IsIdCard(std::string_view id);
    /// "138****0000": the first three and last four digits; shorter texts are all stars.
    [[nodiscard]] static std::string MaskPhone(std::string_view phone);
    /// The first and last character, stars between ("1**************X").
    [[nodiscard]] static std::string MaskIdCard(std::string_view id);
};

}  // namespace dova
