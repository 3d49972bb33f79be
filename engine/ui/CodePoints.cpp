/*
 * Converts between UTF-8 and code points and classifies wide characters. Decode never fails: a bad
 * byte becomes a replacement character and reading resumes at the next byte.
 */
#include "engine/ui/CodePoints.h"

namespace dova {

std::u32string CodePoints::Decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char b = s[i];
        // The lead byte's high bits give the number of continuation bytes; a stray continuation
        // byte or an invalid lead gives -1.
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        if (extra == 0) {
            out.push_back(b);
            ++i;
            continue;
        }
        // The last continuation byte must lie inside the input, so a cut-off sequence is rejected
        // before it is read.
        bool ok = extra > 0 && i + extra < s.size();
        // Keeps the lead's payload bits. E2 82 AC starts as 2, becomes 0x82, then 0x20AC.
        char32_t c = ok ? b & (0x3F >> extra) : 0;
        for (int k = 1; ok && k <= extra; ++k) {
            unsigned char next = s[i + k];
            if ((next >> 6) != 2) ok = false;
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed too: they must never
        // read as another character (C0 AF is not "/").
        static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (ok && (c < kSmallest[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF))
            ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips one byte only, so a valid character after it survives: C3 41 yields U+FFFD and
            // then "A".
            ++i;
            continue;
        }
        out.push_back(c);
        i += extra + 1;
    }
    return out;
}

// Picks the shortest form: 0xE9 becomes C3 A9. The value is not checked, so pass a valid code
// point.
void CodePoints::Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string CodePoints::Encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) Append(out, c);
    return out;
}

// The range ends are inclusive; half-width forms from U+FF61 on are left out.
bool CodePoints::IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

}  // namespace dova
