/*
 * Decodes UTF-8 byte strings and compares the result with the expected code points. In the
 * malformed cases each bad byte gives its own U+FFFD, so a rejected four-byte form yields four of
 * them.
 */
#include "engine/ui/CodePoints.h"

#include <gtest/gtest.h>

namespace dova {
namespace {

TEST(CodePointsTest, MalformedBytesNeverReadAsAnotherCharacter) {
    const struct {
        std::string bytes;
        std::u32string text;
    } cases[] = {
        {"a/", U"a/"},
        {"\xE4\xB8\xAD", U"\u4E2D"},
        {"\xF0\x9F\x80\x84", U"\U0001F004"},
        {"\xC0\xAF", U"\uFFFD\uFFFD"},                  // overlong "/"
        {"\xC1\xBF", U"\uFFFD\uFFFD"},                  // overlong DEL
        {"\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},        // overlong "/" in three bytes
        {"\xF0\x80\x80\xAF", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},        // surrogate U+D800
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
        {"\xF8\x88\x80\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"\xE4\xB8", U"\uFFFD\uFFFD"},                  // truncated
        {"x\xE4", U"x\uFFFD"},
        {"\xEF\xBF\xBF\xF4\x8F\xBF\xBF", U"\uFFFF\U0010FFFF"},
    };
    // The last case guards the other side: U+FFFF and U+10FFFF are well-formed, so strict decoding
    // must still let them through.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(CodePoints::Decode(c.bytes), c.text);
    }
}

}  // namespace
}  // namespace dova
