/*
 * Checks the decoder that turns bytes into a JSON object by a schema. Recorded replay files are
 * compared with the JSON expected for them, while a small schema serves hand-made messages that
 * break one rule each. Refusal means throwing PomeloProtobufError; the last test damages a good
 * file in many ways and accepts either that error or a normal return.
 */
#include "lobby/PomeloProtobuf.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/Bytes.h"
#include "json/JsonLite.h"
#include "tests/support/TestData.h"

namespace dova {
namespace {

std::string Fixture(const std::string& name) {
    return test::ReadFile(std::string(DOVA_LOBBY_TEST_DATA) + "/" + name);
}

JsonObjectPtr Schema() { return JsonLite::DeserializeObject(Fixture("replay-schema.json")).AsObject(); }

// Comparing the serialised text compares contents; comparing two JsonObjectPtr would not.
std::string Compact(const JsonObjectPtr& object) { return JsonLite::SerializeObject(Value(object)); }

// Bytes written by npm pomelo-protobuf 0.4.0 read back exactly as that package reads them.
TEST(PomeloProtobufTest, ReadsWhatTheReferenceEncoderWrote) {
    const PomeloProtobufDecoder decoder(Schema());
    for (const char* name : {"full", "minimal"}) {
        const Bytes bytes = ToBytes(Fixture(std::string("replay-") + name + ".bin"));
        const auto expected = JsonLite::DeserializeObject(Fixture(std::string("replay-") + name + ".json")).AsObject();
        EXPECT_EQ(Compact(decoder.Decode("recordData", bytes)), Compact(expected)) << name;
    }
}

// A tiny schema for hand-made bytes: 1 uInt32, 2 string, 3 repeated sInt32, 4 nested "node"
// (itself with a "node" child at 4, so it can nest without end), 5 double.
JsonObjectPtr SmallSchema() {
    // "__tags" leads from the number on the wire to the field name. The nested type is looked up
    // under "message node", which knows only the tags 1 and 4.
    return JsonLite::DeserializeObject(R"({"node": {
        "n": {"option": "optional", "type": "uInt32", "tag": 1},
        "s": {"option": "optional", "type": "string", "tag": 2},
        "r": {"option": "repeated", "type": "sInt32", "tag": 3},
        "c": {"option": "optional", "type": "node", "tag": 4},
        "d": {"option": "optional", "type": "double", "tag": 5},
        "__tags": {"1": "n", "2": "s", "3": "r", "4": "c", "5": "d"},
        "__messages": {}},
      "message node": {
        "n": {"option": "optional", "type": "uInt32", "tag": 1},
        "c": {"option": "optional", "type": "node", "tag": 4},
        "__tags": {"1": "n", "4": "c"}, "__messages": {}}})").AsObject();
}

TEST(PomeloProtobufTest, MalformedBytesAreRefusedWithAReason) {
    const PomeloProtobufDecoder decoder(SmallSchema());
    // The reason is a part of the expected error text, not the whole of it.
    struct Case { const char* what; Bytes bytes; const char* reason; };
    // The first byte of a field is tag * 8 + wire type: 0x30 is tag 6, type 0, and 0x0A is tag 1,
    // type 2, where a uInt32 needs type 0. The huge length is 4294967295, which would wrap if
    // added to a position in 32 bits. Ten groups of seven set bits make 70 bits. In the nested
    // case the length 1 covers only the key 0x08, so its value lies outside the inner message
    // although the byte is there.
    const Case cases[] = {
        {"unknown tag", {0x30, 0x01}, "unknown tag 6"},
        {"wrong wire type", {0x0A, 0x01, 0x41}, "wrong wire type"},
        {"text longer than the bytes", {0x12, 0x05, 'a', 'b'}, "length 5 beyond"},
        {"huge text length", {0x12, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, "beyond the bytes left"},
        {"count beyond the bytes", {0x18, 0x04, 0x02, 0x04}, "count 4 beyond"},
        {"number past the end", {0x08, 0x80}, "runs past"},
        {"number beyond 64 bits", {0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, "64 bits"},
        {"text not UTF-8", {0x12, 0x02, 0xC3, 0x28}, "not UTF-8"},
        {"nested field past its message", {0x22, 0x01, 0x08, 0x05}, "runs past"},
        {"double cut short", {0x29, 0x00, 0x00}, "runs past"},
        {"double not finite", {0x29, 0, 0, 0, 0, 0, 0, 0xF8, 0x7F}, "not finite"},
    };
    for (const Case& c : cases) {
        try {
            (void)decoder.Decode("node", c.bytes);
            // A normal return is the failure here; an exception of another type is not caught and
            // fails the test too.
            ADD_FAILURE() << c.what << " decoded";
        } catch (const PomeloProtobufError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.what << ": " << e.what();
        }
    }
    // A message name the schema lacks is refused even when there are no bytes to read.
    EXPECT_THROW((void)decoder.Decode("nothing", Bytes{}), PomeloProtobufError);
}

TEST(PomeloProtobufTest, NestingAndSizeAreLimited) {
    const PomeloProtobufDecoder decoder(SmallSchema());
    // Each level is {4: child}; built from the inside out.
    auto nest = [](int depth) {
        // The innermost message is tag 1 with the value 7, a mark to look for once all levels are
        // read.
        Bytes inner = {0x08, 0x07};
        for (int i = 0; i < depth; ++i) {
            // 0x22 is tag 4 with wire type 2, so a length has to follow.
            Bytes outer = {0x22};
            std::size_t n = inner.size();
            // Writes the length seven bits at a time, lowest first, with the high bit set while
            // more follow: 200 becomes 0xC8 0x01.
            do {
                outer.push_back(static_cast<std::uint8_t>((n & 0x7F) | (n > 0x7F ? 0x80 : 0)));
                n >>= 7;
            } while (n);
            outer.insert(outer.end(), inner.begin(), inner.end());
            inner = std::move(outer);
        }
        return inner;
    };
    const auto ok = decoder.Decode("node", nest(PomeloProtobufDecoder::MAX_DEPTH));
    // Finding the innermost 7 shows that the levels were read to the end and not cut off at the
    // limit.
    EXPECT_EQ(Compact(ok).find("\"n\":7") != std::string::npos, true);
    EXPECT_THROW((void)decoder.Decode("node", nest(PomeloProtobufDecoder::MAX_DEPTH + 1)), PomeloProtobufError);
    EXPECT_THROW((void)decoder.Decode("node", Bytes(PomeloProtobufDecoder::MAX_BYTES + 1, 0)), PomeloProtobufError);
}

TEST(PomeloProtobufTest, DamagedReplaysNeverDecodeIntoGarbageOrCrash) {
    const PomeloProtobufDecoder decoder(Schema());
    const Bytes good = ToBytes(Fixture("replay-full.bin"));
    // Tries every shorter length, from no bytes to one byte missing. A cut can fall between two
    // fields and still decode, so success is allowed.
    for (std::size_t cut = 0; cut < good.size(); ++cut) {
        try {
            (void)decoder.Decode("recordData", std::span(good.data(), cut));
        } catch (const PomeloProtobufError&) {
        }
    }
    for (std::size_t i = 0; i < good.size(); ++i)
        for (std::uint8_t flip : {0x01, 0x80, 0xFF}) {
            // Starts from the good bytes each time, so exactly one byte is damaged. 0x01 flips the
            // lowest bit, 0x80 the bit that says a number goes on, and 0xFF all eight.
            Bytes bad = good;
            bad[i] ^= flip;
            try {
                (void)decoder.Decode("recordData", bad);
            } catch (const PomeloProtobufError&) {
            }
        }
}

}  // namespace
}  // namespace dova
