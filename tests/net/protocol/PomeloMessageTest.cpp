/*
 * Pins the byte layout of Pomelo messages with tables of literal bytes. A message is a flag byte,
 * then an id and a route for the types that have them, then the body. The flag byte holds the type
 * shifted left by one; its lowest bit says that the route is sent as a dictionary code instead of
 * text, so both sides need the same RouteDictionary. Further tests cover broken input, JSON
 * bodies, UTF-8 checks and random bytes.
 */
#include "net/protocol/PomeloMessage.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace dova {
namespace {

using namespace std::string_literals;

// 0x0102 has two different bytes, so a code written in the wrong byte order shows up.
RouteDictionary Dict() {
    RouteDictionary dict;
    EXPECT_TRUE(dict.Add("lobby.handler.entry", 0x0102));
    EXPECT_TRUE(dict.Add("onCommands", 3));
    return dict;
}

PomeloMessage Make(MessageType type, std::uint32_t id, std::string route, std::string body) {
    PomeloMessage m;
    m.Type = type;
    m.Id = id;
    m.Route = std::move(route);
    m.Body = std::move(body);
    return m;
}

// The name becomes part of the test name, so it has to keep to letters, digits and underscores.
struct WireCase {
    const char* name;
    PomeloMessage message;
    std::string wire;
};

class PomeloMessageWireTest : public ::testing::TestWithParam<WireCase> {};

TEST_P(PomeloMessageWireTest, EncodesAndDecodesExactly) {
    const auto& c = GetParam();
    const auto dict = Dict();
    auto encoded = PomeloMessage::Encode(c.message, &dict);
    ASSERT_TRUE(encoded) << encoded.Error();
    EXPECT_EQ(encoded.Value(), c.wire);
    auto decoded = PomeloMessage::Decode(c.wire, &dict);
    ASSERT_TRUE(decoded) << decoded.Error();
    EXPECT_EQ(decoded.Value().Type, c.message.Type);
    // Fields the type does not carry are not on the wire and come back empty: the notify case sets
    // id 9 and decodes to 0.
    EXPECT_EQ(decoded.Value().Id, PomeloMessage::HasId(c.message.Type) ? c.message.Id : 0u);
    EXPECT_EQ(decoded.Value().Route,
              PomeloMessage::HasRoute(c.message.Type) ? c.message.Route : "");
    EXPECT_EQ(decoded.Value().Body, c.message.Body);
}

// Ids go out in groups of 7 bits, lowest first, with the top bit set while more follow: 300 is 2 *
// 128 + 44, which gives AC 02. A text route starts with its length in bytes, so 房间 takes 06. The s
// suffix keeps NUL bytes in the strings, and the first literal is cut in two because \x03a would
// be read as one escape.
INSTANTIATE_TEST_SUITE_P(
    Table, PomeloMessageWireTest,
    ::testing::Values(
        WireCase{"request", Make(MessageType::Request, 1, "a.b", "{}"),
                 "\x00\x01\x03"
                 "a.b{}"s},
        WireCase{"two_byte_id", Make(MessageType::Request, 128, "r", ""), "\x00\x80\x01\x01r"s},
        WireCase{"compressed_request", Make(MessageType::Request, 300, "lobby.handler.entry", "{}"),
                 "\x01\xAC\x02\x01\x02{}"s},
        WireCase{"largest_id", Make(MessageType::Request, 0x7FFFFFFF, "x", ""),
                 "\x00\xFF\xFF\xFF\xFF\x07\x01x"s},
        WireCase{"empty_route", Make(MessageType::Request, 1, "", "{}"), "\x00\x01\x00{}"s},
        WireCase{"notify", Make(MessageType::Notify, 9, "n", R"({"a":1})"), "\x02\x01n{\"a\":1}"s},
        WireCase{"response", Make(MessageType::Response, 5, "ignored", R"({"code":200})"),
                 "\x04\x05{\"code\":200}"s},
        WireCase{"push", Make(MessageType::Push, 0, "onRoom", "{}"), "\x06\x06onRoom{}"s},
        WireCase{"compressed_push", Make(MessageType::Push, 0, "onCommands", "{}"),
                 "\x07\x00\x03{}"s},
        WireCase{"utf8_route", Make(MessageType::Push, 0, "房间", "{}"),
                 "\x06\x06\xE6\x88\xBF\xE9\x97\xB4{}"s}),
    [](const auto& info) { return info.param.name; });

TEST(PomeloMessageTest, LongTextRouteIsRefusedUnlessCompressed) {
    // The length of a text route is one byte, so 255 is the most it can state.
    const std::string route(256, 'r');
    EXPECT_FALSE(PomeloMessage::Encode(Make(MessageType::Request, 1, route, "{}")));
    EXPECT_TRUE(PomeloMessage::Encode(Make(MessageType::Request, 1, std::string(255, 'r'), "")));
    RouteDictionary dict;
    ASSERT_TRUE(dict.Add(route, 7));
    auto encoded = PomeloMessage::Encode(Make(MessageType::Request, 1, route, ""), &dict);
    ASSERT_TRUE(encoded);
    // The 256-byte route shrinks to its code: flag 01, id 01, code 00 07.
    EXPECT_EQ(encoded.Value(), "\x01\x01\x00\x07"s);
}

struct BadCase {
    const char* name;
    std::string bytes;
    const char* error;
};

class PomeloMessageBadTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(PomeloMessageBadTest, IsRefusedWithReason) {
    const auto dict = Dict();
    auto decoded = PomeloMessage::Decode(GetParam().bytes, &dict);
    ASSERT_FALSE(decoded);
    EXPECT_NE(decoded.Error().find(GetParam().error), std::string::npos) << decoded.Error();
}

// In the flag byte, 0x08 is type 4 and 0x0E type 7; 0x14 and 0x24 are a response (0x04) with bit
// 0x10 or 0x20 added. The id in id_too_long still announces more after five bytes, while
// id_too_large ends at the fifth but exceeds 0x7FFFFFFF. In route_not_utf8, C3 opens a two-byte
// character that 28 cannot continue.
INSTANTIATE_TEST_SUITE_P(
    Table, PomeloMessageBadTest,
    ::testing::Values(BadCase{"empty", "", "empty"},
                      BadCase{"type_4", "\x08\x01"s, "unknown message type"},
                      BadCase{"type_7", "\x0E"s, "unknown message type"},
                      BadCase{"gzip", "\x14\x01"s, "compressed message bodies"},
                      BadCase{"reserved", "\x24\x01"s, "reserved"},
                      BadCase{"id_too_long", "\x04\x80\x80\x80\x80\x80\x01"s, "too long"},
                      BadCase{"id_too_large", "\x04\xFF\xFF\xFF\xFF\x7F"s, "too large"},
                      BadCase{"id_cut_off", "\x04\x80"s, "cut off"},
                      BadCase{"no_id", "\x04"s, "cut off"},
                      BadCase{"route_length_missing", "\x06"s, "route length"},
                      BadCase{"route_cut_off", "\x06\x05on"s, "route is cut off"},
                      BadCase{"code_cut_off", "\x07\x00"s, "route code is cut off"},
                      BadCase{"unknown_code", "\x07\x00\x09{}"s, "unknown route code 9"},
                      BadCase{"route_not_utf8", "\x06\x02\xC3\x28{}"s, "not UTF-8"},
                      BadCase{"compressed_response", "\x05\x01{}"s, "compressed route"}),
    [](const auto& info) { return info.param.name; });

TEST(PomeloMessageTest, CompressedRouteWithoutDictionaryIsRefused) {
    // The same bytes decode in the compressed_push case; without a dictionary, code 3 has no
    // route.
    EXPECT_FALSE(PomeloMessage::Decode("\x07\x00\x03{}"s));
}

TEST(PomeloMessageTest, JsonBodyMustBeAnObject) {
    auto ok = PomeloMessage::ParseJsonBody(R"({"code":200,"cmds":[]})");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok.Value()->Get("code"), Value(std::int64_t{200}));
    // An empty body counts as an empty object, not as a parse error.
    auto empty = PomeloMessage::ParseJsonBody("");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty.Value()->Empty());
    EXPECT_FALSE(PomeloMessage::ParseJsonBody("[1,2]"));
    EXPECT_FALSE(PomeloMessage::ParseJsonBody("{\"a\":"));
    EXPECT_FALSE(PomeloMessage::ParseJsonBody("\xFF\xFE"));
}

TEST(PomeloMessageTest, Utf8Validation) {
    EXPECT_TRUE(IsValidUtf8("plain"));
    EXPECT_TRUE(IsValidUtf8("麻将 \xF0\x9F\x80\x84"));
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));          // overlong
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));      // surrogate
    EXPECT_FALSE(IsValidUtf8("\xF4\x90\x80\x80"));  // past U+10FFFF
    EXPECT_FALSE(IsValidUtf8("\xE6\x88"));          // cut off
}

TEST(PomeloMessageTest, RandomBytesNeverCrash) {
    const auto dict = Dict();
    // The fixed seed gives the same inputs on each run, so a failure can be repeated.
    std::mt19937 rng(777);
    for (int round = 0; round < 5000; ++round) {
        std::string bytes(rng() % 24, '\0');
        for (auto& c : bytes) c = static_cast<char>(rng());
        // Bits 0x10 and 0x20 get a message refused outright; clearing the upper half leaves the
        // route bit and types 0 to 7.
        if (!bytes.empty()) bytes[0] = static_cast<char>(bytes[0] & 0x0F);  // valid-ish flags
        auto decoded = PomeloMessage::Decode(bytes, &dict);
        if (decoded) {
            // What decodes re-encodes to a message that decodes the same way.
            auto again = PomeloMessage::Encode(decoded.Value(), &dict);
            ASSERT_TRUE(again);
            auto back = PomeloMessage::Decode(again.Value(), &dict);
            ASSERT_TRUE(back);
            // Fields are compared rather than bytes, since the encoding may change: "onCommands"
            // read as text is written back as code 3.
            EXPECT_EQ(back.Value().Body, decoded.Value().Body);
            EXPECT_EQ(back.Value().Route, decoded.Value().Route);
            EXPECT_EQ(back.Value().Id, decoded.Value().Id);
        }
    }
}

}  // namespace
}  // namespace dova
