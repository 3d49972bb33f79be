/*
 * Walks text one character at a time: SequenceLength checks the bytes at a position and says how
 * far to step, and Length and Prefix add up those steps.
 */
#include "core/Utf8.h"

namespace dova {

// Needs at < text.size(). The result is at least 1, so the callers' loops advance.
std::size_t Utf8::SequenceLength(std::string_view text, std::size_t at) noexcept {
    auto c = static_cast<unsigned char>(text[at]);
    std::size_t n;
    if (c < 0x80)
        return 1;
    else if ((c & 0xE0) == 0xC0 && c >= 0xC2)
        n = 2;
    else if ((c & 0xF0) == 0xE0)
        n = 3;
    else if ((c & 0xF8) == 0xF0 && c <= 0xF4)
        n = 4;
    else
        return 1;
    // A sequence cut off by the end counts byte by byte: E4 BD alone gives two characters.
    if (at + n > text.size()) return 1;
    for (std::size_t i = 1; i < n; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 1;
    return n;
}

std::size_t Utf8::Length(std::string_view text) noexcept {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += SequenceLength(text, at)) ++count;
    return count;
}

std::string_view Utf8::Prefix(std::string_view text, std::size_t count) noexcept {
    std::size_t at = 0;
    for (std::size_t i = 0; i < count && at < text.size(); ++i) at += SequenceLength(text, at);
    return text.substr(0, at);
}

}  // namespace dova
