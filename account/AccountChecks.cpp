/*
 * Stateless format tests and masks for personal texts. Phone, code and identity numbers are tested
 * character by character, so only the ASCII digits count, while a name is decoded into code points
 * first and judged by those.
 */
#include "account/AccountChecks.h"

#include "engine/ui/CodePoints.h"

namespace dova {
namespace {

// True for an empty text too, so each caller also checks the length.
bool Digits(std::string_view text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

bool AccountChecks::IsPhoneNumber(std::string_view phone) {
    return phone.size() == 11 && phone[0] == '1' && Digits(phone);
}

bool AccountChecks::IsVerifyCode(std::string_view code) {
    return code.size() == 4 && Digits(code);
}

bool AccountChecks::IsRealName(std::string_view name) {
    auto points = CodePoints::Decode(name);
    // The limit counts decoded code points, not the bytes of `name`.
    if (points.empty() || points.size() > static_cast<std::size_t>(NAME_LIMIT)) return false;
    for (char32_t c : points)
        if (c < 0x4E00 || c > 0x9FA5) return false;
    return true;
}

bool AccountChecks::IsIdCard(std::string_view id) {
    if (id.size() != 18) return false;
    if (!Digits(id.substr(0, 17))) return false;
    char last = id[17];
    return (last >= '0' && last <= '9') || last == 'X' || last == 'x';
}

std::string AccountChecks::MaskPhone(std::string_view phone) {
    // Three leading and four trailing characters stay visible, so eight is the shortest length
    // that still hides one; eleven characters give 3, four stars, 4.
    if (phone.size() < 8) return std::string(phone.size(), '*');
    return std::string(phone.substr(0, 3)) + std::string(phone.size() - 7, '*') +
           std::string(phone.substr(phone.size() - 4));
}

std::string AccountChecks::MaskIdCard(std::string_view id) {
    if (id.size() < 3) return std::string(id.size(), '*');
    return std::string(1, id.front()) + std::string(id.size() - 2, '*') + std::string(1, id.back());
}

}  // namespace dova
