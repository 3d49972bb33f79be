#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace dova {

/// The members of an enumeration with their names, for the code that stores enumerations by name
/// or turns integers read from JSON into members. Specialize it next to the enumeration:
///
///     template <> struct EnumMembers<LoginType> {
///         static constexpr std::array<std::pair<LoginType, std::string_view>, 2> Values{{
///             {LoginType::Guest, "Guest"}, {LoginType::Wechat, "Wechat"}}};
///     };
///
/// Members are listed in ascending order of value.
template <class E>
struct EnumMembers;

/// An enumeration whose members are listed in `EnumMembers`.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumMembers<E>::Values;
};

/// The name of a member, or empty for a value that is not a member.
template <NamedEnum E>
constexpr std::optional<std::string_view> EnumName(E value) noexcept {
    for (const auto& [member, name] : EnumMembers<E>::Values)
        if (member == value) return name;
    return std::nullopt;
}

/// The member of that name (exact match), or empty.
template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) noexcept {
    for (const auto& [member, memberName] : EnumMembers<E>::Values)
        if (memberName == name) return member;
    return std::nullopt;
}

}  // namespace dova
