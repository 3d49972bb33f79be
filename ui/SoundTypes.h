#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "core/EnumNames.h"

namespace dova {

/// A player's sex as the server sends it; voices treat Unknown as male.
enum class Sex : std::int32_t { Unknown = 0, Male = 1, Female = 2 };

/// The table voice: standard speech or the regional dialect (XueZhan tables only).
enum class VoiceType : std::int32_t { Official = 0, Localized = 1 };

template <>
struct EnumMembers<VoiceType> {
    static constexpr std::array<std::pair<VoiceType, std::string_view>, 2> Values{
        {{VoiceType::Official, "Official"}, {VoiceType::Localized, "Localized"}}};
};

}  // namespace dova
