/*
 * Reads JSON texts into Value trees and writes them back, checking both directions against fixed
 * results. Most tests go through the small helpers, which send text to the throwing reader and
 * values to the writer; a few call the non-throwing reader to check its result flag and output
 * value. Accepted texts are judged by kind, value, member order or rewritten text, and refused
 * ones by the exception. The tests share no mutable state and can run in any order. The suite test
 * alone needs data files on disk.
 */
#include "json/JsonLite.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>

#include "tests/support/TestData.h"

namespace dova {
namespace {

// Raises std::runtime_error on unreadable text, which the refusal tests rely on.
Value Parse(std::string_view text) {
    return JsonLite::DeserializeObject(text);
}
std::string Write(const Value& v) {
    return JsonLite::SerializeObject(v);
}
// Gives the normal form of a text: white space is gone and repeated members are folded, so one
// string comparison checks reader and writer together.
std::string RoundTrip(std::string_view text) {
    return Write(Parse(text));
}

// The spelling decides the kind, not the value: 1 is Int64 while 1.0 is Double, and 2e3 is Double
// although it is whole. The last item is the largest int64; one more is refused in the next test.
TEST(JsonLiteTest, NumbersWithoutFractionOrExponentAreInt64AndOthersDouble) {
    auto a = Parse("[1, -7, 1.0, 2e3, 2E-3, 9223372036854775807]").AsArray();
    ASSERT_EQ(a->Count(), 6u);
    EXPECT_EQ((*a)[0].Kind(), ValueKind::Int64);
    EXPECT_EQ((*a)[1], Value(std::int64_t{-7}));
    EXPECT_EQ((*a)[2].Kind(), ValueKind::Double);
    EXPECT_EQ((*a)[3], Value(2000.0));
    EXPECT_EQ((*a)[4], Value(0.002));
    EXPECT_EQ((*a)[5], Value(std::numeric_limits<std::int64_t>::max()));
}

TEST(JsonLiteTest, UnreadableTextsRaiseTheFixedMessage) {
    for (const char* text : {"",
                             "   ",
                             "{",
                             "[1,",
                             "[1 2]",
                             "{\"a\" 1}",
                             "{\"a\":1,}",
                             "[1,]",
                             "nul",
                             "tru",
                             "-",
                             "1-2",
                             "9223372036854775808",
                             "1e400",
                             "[1.5e]",
                             "{1:2}",
                             "\"abc",
                             "[\"\\uD800\"]",
                             "[\"\\uD800\\u0041\"]",
                             "+1",
                             "'a'"}) {
        SCOPED_TRACE(text);
        // ADD_FAILURE runs only when Parse returns. An exception of another type is not caught
        // here, so the test framework reports it as a failure.
        try {
            Parse(text);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Invalid JSON string");
        }
        // Starts as a number so that the null check below proves the failed call cleared it,
        // rather than left it untouched.
        Value out = Value(1);
        EXPECT_FALSE(JsonLite::TryDeserializeObject(text, out));
        EXPECT_TRUE(out.IsNull());
    }
}

TEST(JsonLiteTest, LenientReadingRules) {
    // Backspace and form feed are white space; text after the first value is ignored.
    EXPECT_EQ(RoundTrip("\b\f [1]\f garbage"), "[1]");
    // A repeated member keeps its last value, in the first one's place.
    EXPECT_EQ(RoundTrip(R"({"a":1,"b":2,"a":3})"), R"({"a":3,"b":2})");
    // Unknown escapes are dropped with their backslash.
    EXPECT_EQ(Parse(R"("a\qb\x")").AsString(), "ab");
    EXPECT_EQ(Parse(R"("\u00e9\u4e2d\/")").AsString(), "\xC3\xA9\xE4\xB8\xAD/");
    // A surrogate pair joins into one character: 0x3D * 0x400 + 0x200 + 0x10000 = 0x1F600, written
    // as four UTF-8 bytes, not three for each half.
    EXPECT_EQ(Parse(R"("\uD83D\uDE00")").AsString(), "\xF0\x9F\x98\x80");
    // Underflow reads as zero.
    EXPECT_EQ(Parse("1e-400"), Value(0.0));
    // Leading zeros are accepted.
    EXPECT_EQ(Parse("007"), Value(std::int64_t{7}));
}

TEST(JsonLiteTest, WhiteSpaceRunsOfEveryLengthAndKindAreSkipped) {
    // Runs shorter and longer than a 16-byte block, ending on every offset, up to the text's end;
    // a vertical tab is not white space.
    for (const std::string unit : {" ", "\t", "\n", "\r", "\b", "\f", "\n  \t\r\b\f "}) {
        for (std::size_t length = 0; length <= 40; ++length) {
            std::string space;
            while (space.size() < length) space += unit;
            // Whole units may overshoot the wanted length, so the run is cut back. With the
            // eight-character unit and length 3, one unit is added and its first three characters
            // stay.
            space.resize(length);
            // The run stands in all ten gaps, before, between and after the nine tokens, so a
            // growing length also shifts the offset at which each later run starts.
            const std::string text = space + "{" + space + "\"k\"" + space + ":" + space + "[" +
                                     space + "1" + space + "," + space + "true" + space + "]" +
                                     space + "}" + space;
            EXPECT_EQ(RoundTrip(text), R"({"k":[1,true]})") << "run of " << length;
        }
    }
    EXPECT_THROW(Parse("[1,\v2]"), std::runtime_error);
    // Here the vertical tab is at offset 20, past the first sixteen bytes, so a skipper working in
    // blocks must also stop in the middle of a run.
    EXPECT_THROW(Parse(std::string(20, ' ') + "\v" + std::string(20, ' ') + "1"),
                 std::runtime_error);
}

// The seven are quote, backslash, \b, \f, \n, \r and \t. The slash, the 0x01 byte and the UTF-8
// bytes go out unchanged.
TEST(JsonLiteTest, WritesTextWithExactlySevenEscapes) {
    std::string raw = "\"\\\b\f\n\r\t/\x01\xE4\xB8\xAD";
    EXPECT_EQ(Write(Value(raw)), "\"\\\"\\\\\\b\\f\\n\\r\\t/\x01\xE4\xB8\xAD\"");
}

// Doubles keep the digits needed to read back, so 0.1 + 0.2 takes 17, while floats are rounded to
// seven: 12345678.0f gives 1.234568E+07. Plain notation holds at 1e14 and 0.0001, and an exponent
// of at least two digits appears at 1e15 and 0.00001. Negative zero loses its sign and infinity
// becomes null.
TEST(JsonLiteTest, WritesNumbersInTheirFixedForms) {
    struct Case {
        Value value;
        const char* text;
    } cases[] = {
        {Value(std::int32_t{-5}), "-5"},
        {Value(std::uint32_t{4000000000u}), "4000000000"},
        {Value(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
        {Value(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
        {Value(100.0), "100"},
        {Value(0.1), "0.1"},
        {Value(-2.5), "-2.5"},
        {Value(1e14), "100000000000000"},
        {Value(1e15), "1E+15"},
        {Value(1.5e300), "1.5E+300"},
        {Value(0.0001), "0.0001"},
        {Value(0.00001), "1E-05"},
        {Value(1.2345e-7), "1.2345E-07"},
        {Value(-0.0), "0"},
        {Value(0.1 + 0.2), "0.30000000000000004"},
        {Value(std::numeric_limits<double>::infinity()), "null"},
        {Value(1.5f), "1.5"},
        {Value(0.1f), "0.1"},
        {Value(3.14159265f), "3.141593"},
        {Value(12345678.0f), "1.234568E+07"},
        {Value(1e-5f), "1E-05"},
        {Value(true), "true"},
        {Value(), "null"},
    };
    for (const auto& c : cases) EXPECT_EQ(Write(c.value), c.text);
}

// Includes the smallest subnormal, the smallest normal and the largest finite double. Equality is
// exact, with no tolerance, so one lost digit in a text such as that of 1.0 / 3 fails.
TEST(JsonLiteTest, DoublesReadBackToTheSameDouble) {
    for (double d : {0.1, 1.0 / 3, 2.2250738585072014e-308, 4.9e-324, 1.7976931348623157e308,
                     123456789.125, -9.87654321e-12, 6.02214076e23}) {
        Value back = Parse(Write(Value(d)));
        EXPECT_EQ(back.NumberAsDouble(), d) << Write(Value(d));
    }
}

TEST(JsonLiteTest, ObjectsKeepMemberOrderAndContainersAreShared) {
    auto doc = Parse(R"({"z":1,"a":{"k":[1,2]},"m":null})").AsObject();
    EXPECT_EQ(Write(Value(doc)), R"({"z":1,"a":{"k":[1,2]},"m":null})");
    // Get hands out the same object the document holds, not a deep copy, so the member set through
    // inner must show up when doc is written, after the existing "k".
    auto inner = doc->Get("a").AsObject();
    inner->Set("new", Value("x"));
    EXPECT_EQ(Write(Value(doc)), R"({"z":1,"a":{"k":[1,2],"new":"x"},"m":null})");
}

TEST(JsonLiteTest, DeepNestingIsUnreadableNotACrash) {
    // Exactly kMaxDepth levels must still be accepted, which pins the limit from below.
    std::string ok(JsonLite::kMaxDepth, '[');
    ok += std::string(JsonLite::kMaxDepth, ']');
    EXPECT_NO_THROW(Parse(ok));
    std::string deep(100000, '[');
    EXPECT_THROW(Parse(deep), std::runtime_error);
    // These deep texts are not closed either, so they are unreadable in any case; the point is
    // that the refusal arrives as an exception before recursion uses up the stack.
    std::string deepObjects;
    for (int i = 0; i < 100000; ++i) deepObjects += "{\"a\":";
    EXPECT_THROW(Parse(deepObjects), std::runtime_error);
}

TEST(JsonLiteTest, WritingACycleRaisesInsteadOfOverflowingTheStack) {
    auto a = JsonArray::Create();
    // The array now contains itself, so a writer without a depth limit would recurse without end.
    a->Add(Value(a));
    EXPECT_THROW(Write(Value(a)), std::runtime_error);
    a->Clear();  // break the cycle so the array is freed
}

// Every accepted case of the JSON Test Suite reads, and its written text reads back to an equal
// document; no case of the suite crashes, hangs or takes more than a second.
TEST(JsonLiteTest, JsonTestSuite) {
    namespace fs = std::filesystem;
    auto dir = test::TestDataPath("jsontestsuite/test_parsing");
    ASSERT_TRUE(fs::is_directory(dir)) << dir;
    int yes = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        std::string text = test::ReadFile(entry.path());
        // Taken after the file is read, so the time limit covers parsing and rewriting but not
        // disk access.
        auto start = std::chrono::steady_clock::now();
        Value parsed;
        bool ok = JsonLite::TryDeserializeObject(text, parsed);
        if (ok) {
            std::string written = JsonLite::SerializeObject(parsed);
            Value again;
            ASSERT_TRUE(JsonLite::TryDeserializeObject(written, again)) << name;
            std::string rewritten = JsonLite::SerializeObject(again);
            // Compares the two written texts, so a value that changes its form on a second pass is
            // caught.
            EXPECT_EQ(written, rewritten) << name;
        }
        // Searching back from position 0 makes this a prefix test. Files named this way must be
        // accepted; others may be accepted or refused, as long as the call returns in time.
        if (name.rfind("y_", 0) == 0) {
            EXPECT_TRUE(ok) << name;
            ++yes;
        }
        auto elapsed = std::chrono::steady_clock::now() - start;
        EXPECT_LT(elapsed, std::chrono::seconds(1)) << name;
    }
    // Guards against a directory that is there but nearly empty, where the loop would pass without
    // checking much.
    EXPECT_GT(yes, 90);
}

}  // namespace
}  // namespace dova

namespace dova {
namespace {

TEST(JsonLiteTest, RepeatedNamesInLargeObjectsKeepFirstPlaceAndLastValue) {
    std::string text = "{";
    for (int i = 0; i < 40; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    // Two names repeat and one is new, so 40 + 1 = 41 members remain. "k3" stays at index 3 with
    // its new value, and "tail" lands at index 40.
    text += "\"k3\":\"last\",\"k39\":null,\"tail\":1}";
    auto object = JsonLite::DeserializeObject(text).AsObject();
    ASSERT_EQ(object->Count(), 41u);
    EXPECT_EQ(object->IndexOf("k3"), 3);
    EXPECT_EQ(object->Get("k3"), Value("last"));
    EXPECT_TRUE(object->Get("k39").IsNull());
    EXPECT_EQ(object->IndexOf("tail"), 40);
    // Also shows that "k39" is really present with a null value, which the null check above cannot
    // prove alone.
    for (int i = 0; i < 40; ++i) EXPECT_TRUE(object->Contains("k" + std::to_string(i)));
    EXPECT_FALSE(object->Contains("k40"));
}

// 999999999999999999 is the largest number of 18 digits and 1000000000000000000 the first of 19,
// so the pair straddles the switch between the two readers. "-0" gives the integer 0.
TEST(JsonLiteTest, IntegersAtTheEdgesOfTheShortForm) {
    // Up to 18 digits are read as they are scanned, longer ones by the general reader: both give
    // the same kinds and values, and the same refusals.
    const std::pair<const char*, std::int64_t> read[] = {
        {"0", 0},
        {"-0", 0},
        {"007", 7},
        {"999999999999999999", 999999999999999999},
        {"-999999999999999999", -999999999999999999},
        {"1000000000000000000", 1000000000000000000},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
    };
    for (const auto& [text, value] : read) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Parse(text), Value(value));
        // Inside an array the digits are followed by a bracket instead of the end of the text, the
        // other way a number can stop.
        EXPECT_EQ(Parse(std::string("[") + text + "]").AsArray()->At(0), Value(value));
    }
    for (const char* text : {"-", "1-2", "1+", "+1", "--1", "9223372036854775808", "[12-]"}) {
        Value result;
        EXPECT_FALSE(JsonLite::TryDeserializeObject(text, result)) << text;
    }
}

// The same folding rule as for 40 members, now with a handful: four members are read and three
// stay, so "c" sits at index 2. The nested object folds its own names separately.
TEST(JsonLiteTest, SmallObjectsKeepFirstPlaceAndLastValueOfARepeatedName) {
    auto object = Parse(R"({"a":1,"b":2,"a":3,"c":{"x":1,"x":2}})").AsObject();
    ASSERT_EQ(object->Count(), 3u);
    EXPECT_EQ(object->At(0).first, "a");
    EXPECT_EQ(object->Get("a"), Value(std::int64_t{3}));
    EXPECT_EQ(object->At(2).first, "c");
    EXPECT_EQ(RoundTrip(R"({"c":{"x":1,"x":2}})"), R"({"c":{"x":2}})");
}

TEST(JsonLiteTest, WritesEveryShortAndLongTextLikeTheCharacterByCharacterRule) {
    // Each special character at each place of texts around the sixteen-byte boundary.
    auto expected = [](const std::string& raw) {
        std::string out = "\"";
        for (char c : raw) {
            switch (c) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\b': out += "\\b"; break;
                case '\f': out += "\\f"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                default: out += c;
            }
        }
        return out + "\"";
    };
    // 33 is two sixteen-byte blocks and one byte more, so lengths just below, at and above both
    // block ends are covered.
    for (std::size_t n = 0; n <= 33; ++n) {
        const std::string plain(n, 'k');
        EXPECT_EQ(Write(Value(plain)), expected(plain));
        for (std::size_t at = 0; at < n; ++at) {
            // Three characters that need an escape and three control bytes that must not get one.
            for (char special : {'"', '\\', '\n', '\x01', '\x1f', '\x7f'}) {
                std::string raw = plain;
                raw[at] = special;
                ASSERT_EQ(Write(Value(raw)), expected(raw)) << n << " " << at;
                auto object = JsonObject::Create();
                // Member names must follow the same escaping as text values, so each raw string is
                // tried in both roles.
                object->Set(raw, 1);
                ASSERT_EQ(Write(Value(object)), "{" + expected(raw) + ":1}") << n << " " << at;
            }
        }
    }
    // A text that was long once and is short now lives in a heap block.
    std::string shrunk(100, 'x');
    shrunk.resize(3);
    EXPECT_EQ(Write(Value(std::move(shrunk))), "\"xxx\"");
}

}  // namespace
}  // namespace dova
