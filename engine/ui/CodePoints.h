#pragma once

#include <string>
#include <string_view>

namespace dova {

/// UTF-8 helpers for text layout. Malformed bytes (also overlong forms, surrogates, values past
/// U+10FFFF and truncated sequences) decode as U+FFFD, one per byte.
class CodePoints {
public:
    static std::u32string Decode(std::string_view text);
    static void Append(std::string& out, char32_t c);
    static std::string Encode(std::u32string_view text);
    /// True for characters drawn about one em wide (CJK ideographs, kana, hangul, full-width
    /// forms), where lines may break between any two characters.
    static bool IsWide(char32_t c);
};

}  // namespace dova
