/*
 * Pins the conversion rules between C++ types and JSON values in both directions. ConvertTo turns
 * a Value into a C++ type: a value of the wrong kind gives the second argument, or the type's
 * default without one, while a number that does not fit an integer target throws
 * std::overflow_error. ToJsonValue, ToJsonArray and ToJsonObject go the other way for scalars,
 * containers and records. VoiceClip and Outer are sample records whose Properties lists set the
 * member names and their order. Many results are compared as compact text, so member order matters
 * there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/JsonUtil.h"
#include "core/Vector3.h"
#include "tests/core/JsonTestHelpers.h"

namespace dova {
namespace {

using test::Obj;
using test::Text;

// The two enumerations have different underlying types, so casts are checked against two stored
// kinds. South is 1, which lets a test offer the bare number 1 in its place.
enum class Seat : std::int32_t { East = 0, South = 1 };
enum class Small : std::uint8_t { A = 3 };

TEST(JsonUtilConvertTest, IntegersConvertWithRangeChecks) {
    EXPECT_EQ(JsonUtil::ConvertTo<std::int32_t>(std::int64_t{7}), 7);
    EXPECT_EQ(JsonUtil::ConvertTo<std::int32_t>(std::uint32_t{7}), 7);
    EXPECT_EQ(JsonUtil::ConvertTo<std::uint64_t>(std::int64_t{7}), 7u);
    EXPECT_EQ(JsonUtil::ConvertTo<std::int64_t>(std::uint64_t{1} << 62), std::int64_t{1} << 62);
    // The lowest 32-bit value is accepted, while 2147483648, one above INT32_MAX, throws.
    EXPECT_EQ(JsonUtil::ConvertTo<std::int32_t>(std::int64_t{-2147483648LL}), INT32_MIN);
    EXPECT_THROW(JsonUtil::ConvertTo<std::int32_t>(std::int64_t{2147483648LL}),
                 std::overflow_error);
    // A negative source must not wrap: cast blindly, -1 would become 4294967295 here and the
    // largest 64-bit value in the next check.
    EXPECT_THROW(JsonUtil::ConvertTo<std::uint32_t>(std::int64_t{-1}), std::overflow_error);
    EXPECT_THROW(JsonUtil::ConvertTo<std::uint64_t>(-1), std::overflow_error);
    EXPECT_THROW(JsonUtil::ConvertTo<std::int64_t>(std::numeric_limits<std::uint64_t>::max()),
                 std::overflow_error);
    try {
        JsonUtil::ConvertTo<std::int32_t>(std::int64_t{1} << 40);
    } catch (const std::overflow_error& e) {
        // The message names the target type, not the 64-bit source.
        EXPECT_STREQ(e.what(), "Value was either too large or too small for an Int32.");
    }
}

TEST(JsonUtilConvertTest, FractionsRoundHalfToEvenAndAreRangeChecked) {
    struct Case {
        double value;
        std::int64_t expected;
    };
    // Exact halves go to the even neighbour, so 2.5 gives 2 where std::round would give 3; 2.4999
    // and 2.5001 are no ties and go to the nearest integer. The last value is 2^52 + 1, where
    // doubles have no fraction bits left: adding 0.5 and flooring would turn 4503599627370497 into
    // 4503599627370498.
    for (const Case& c : std::vector<Case>{{2.5, 2},
                                           {3.5, 4},
                                           {-2.5, -2},
                                           {-3.5, -4},
                                           {2.4999, 2},
                                           {2.5001, 3},
                                           {-0.4, 0},
                                           {1e15 + 0.5, 1000000000000000},
                                           {4503599627370497.0, 4503599627370497}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(JsonUtil::ConvertTo<std::int64_t>(c.value), c.expected);
    }
    // Rounding comes before the range check. 2147483647.4 rounds down to INT32_MAX and fits, while
    // 2147483647.5 is a tie whose even neighbour, 2147483648, is out of range.
    EXPECT_EQ(JsonUtil::ConvertTo<std::int32_t>(2147483647.4), INT32_MAX);
    EXPECT_THROW(JsonUtil::ConvertTo<std::int32_t>(2147483647.5), std::overflow_error);
    // The same order at zero: -0.5 is a tie that goes to 0 and fits an unsigned target, but -0.6
    // rounds to -1 and throws.
    EXPECT_EQ(JsonUtil::ConvertTo<std::uint32_t>(-0.5), 0u);
    EXPECT_THROW(JsonUtil::ConvertTo<std::uint32_t>(-0.6), std::overflow_error);
    // These are 2^63 and 2^64, one above the largest value of each target. Those maxima have no
    // exact double and round up to these same powers, so a test of the form "greater than max"
    // would let both through.
    EXPECT_THROW(JsonUtil::ConvertTo<std::int64_t>(9223372036854775808.0), std::overflow_error);
    EXPECT_THROW(JsonUtil::ConvertTo<std::uint64_t>(18446744073709551616.0), std::overflow_error);
    // NaN compares false with both bounds, so the range check must be phrased so that NaN fails
    // it.
    EXPECT_THROW(JsonUtil::ConvertTo<std::int32_t>(std::nan("")), std::overflow_error);
    EXPECT_THROW(JsonUtil::ConvertTo<std::int32_t>(INFINITY), std::overflow_error);
    EXPECT_EQ(JsonUtil::ConvertTo<std::int32_t>(2.5f), 2);
}

TEST(JsonUtilConvertTest, FloatingTargets) {
    EXPECT_EQ(JsonUtil::ConvertTo<double>(std::int64_t{5}), 5.0);
    EXPECT_EQ(JsonUtil::ConvertTo<double>(1.25f), 1.25);
    EXPECT_EQ(JsonUtil::ConvertTo<float>(0.1), 0.1f);
    // Unlike integer targets, a float target does not throw on overflow but gives the infinity of
    // the same sign.
    EXPECT_EQ(JsonUtil::ConvertTo<float>(1e300), std::numeric_limits<float>::infinity());
    EXPECT_EQ(JsonUtil::ConvertTo<float>(-1e300), -std::numeric_limits<float>::infinity());
    // Just below the midpoint between the largest float and 2^128 rounds down; the midpoint up.
    EXPECT_EQ(JsonUtil::ConvertTo<float>(std::nextafter(0x1.ffffffp+127, 0.0)), FLT_MAX);
    EXPECT_EQ(JsonUtil::ConvertTo<float>(0x1.ffffffp+127), std::numeric_limits<float>::infinity());
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold; it lies midway between two
    // floats and goes to the even one.
    EXPECT_EQ(JsonUtil::ConvertTo<float>(std::int64_t{16777217}), 16777216.0f);
}

TEST(JsonUtilConvertTest, BoolsAndTextNeverBecomeNumbers) {
    // Text is not parsed, true is not taken as 1 and null is not taken as 0; each gives the
    // fallback 9.
    EXPECT_EQ(JsonUtil::ConvertTo<std::int32_t>(Value("7"), 9), 9);
    EXPECT_EQ(JsonUtil::ConvertTo<std::int32_t>(Value(true), 9), 9);
    EXPECT_EQ(JsonUtil::ConvertTo<std::int32_t>(Value(), 9), 9);
    EXPECT_EQ(JsonUtil::ConvertTo<double>(Obj("{}"), 1.5), 1.5);
    // A numeric zero is a real answer, so it yields false even though the fallback is true.
    EXPECT_FALSE(JsonUtil::ConvertTo<bool>(std::int64_t{0}, true));
    EXPECT_FALSE(JsonUtil::ConvertTo<bool>(0.0, true));
    EXPECT_TRUE(JsonUtil::ConvertTo<bool>(-3));
    EXPECT_TRUE(JsonUtil::ConvertTo<bool>(true));
    // Text is not parsed for bool either: "true" gives the default false, and "false" gives the
    // fallback true.
    EXPECT_FALSE(JsonUtil::ConvertTo<bool>(Value("true")));
    EXPECT_TRUE(JsonUtil::ConvertTo<bool>(Value("false"), true));
}

TEST(JsonUtilConvertTest, ReferenceKindsTakeNullAsNull) {
    using Text_ = std::optional<std::string>;
    // An optional can hold null, so null converts to std::nullopt and the fallback "d" is left for
    // a wrong kind such as 5. A plain std::string has no null state and takes the fallback in both
    // situations.
    EXPECT_EQ(JsonUtil::ConvertTo<Text_>(Value(), "d"), std::nullopt);
    EXPECT_EQ(JsonUtil::ConvertTo<Text_>(Value(5), "d"), "d");
    EXPECT_EQ(JsonUtil::ConvertTo<Text_>(Value("t"), "d"), "t");
    EXPECT_EQ(JsonUtil::ConvertTo<std::string>(Value(), "d"), "d");
    auto o = JsonObject::Create();
    EXPECT_EQ(JsonUtil::ConvertTo<JsonObjectPtr>(o), o);
    // Null passes through as a null pointer although a fallback is given, while an array, being
    // the wrong kind, gives the fallback.
    EXPECT_EQ(JsonUtil::ConvertTo<JsonObjectPtr>(Value(), o), nullptr);
    EXPECT_EQ(JsonUtil::ConvertTo<JsonObjectPtr>(JsonArray::Create(), o), o);
    EXPECT_EQ(JsonUtil::ConvertTo<JsonArrayPtr>(o, nullptr), nullptr);
    // Every Value already is a Value, so the fallback goes unused, even for null.
    EXPECT_EQ(JsonUtil::ConvertTo<Value>(Value(3), Value(4)), Value(3));
    EXPECT_TRUE(JsonUtil::ConvertTo<Value>(Value(), Value(4)).IsNull());
}

TEST(JsonUtilConvertTest, EnumerationsCastOnlyFromTheirStoredKind) {
    EXPECT_EQ(JsonUtil::ConvertTo<Seat>(Value(Seat::South)), Seat::South);
    // Seat is stored as a 32-bit number, so a 64-bit 1 is the wrong kind and gives the fallback
    // East, although South has the number 1.
    EXPECT_EQ(JsonUtil::ConvertTo<Seat>(Value(std::int64_t{1}), Seat::East), Seat::East);
    EXPECT_EQ(JsonUtil::ConvertTo<Small>(Value(Small::A)), Small::A);
    // An enumeration value is a number of its underlying kind.
    EXPECT_EQ(JsonUtil::ConvertTo<std::int64_t>(Value(Seat::South)), 1);
}

TEST(JsonUtilConvertTest, RecordsConvertOnlyToTheirOwnKind) {
    auto v = Vector3::Create(1, 2, 3);
    EXPECT_EQ(JsonUtil::ConvertTo<std::shared_ptr<Vector3>>(v), v);
    EXPECT_EQ(JsonUtil::ConvertTo<RecordPtr>(v), v);
    // An object with a matching member is not built into a Vector3, and a base Record is not one
    // either; both give null.
    EXPECT_EQ(JsonUtil::ConvertTo<std::shared_ptr<Vector3>>(Obj(R"({"x":1})")), nullptr);
    EXPECT_EQ(JsonUtil::ConvertTo<std::shared_ptr<Vector3>>(std::make_shared<Record>()), nullptr);
}

// Sample record with a number, a text, an unset optional and a float. The duration 1.5 is exact in
// binary, so its printed form is predictable.
struct VoiceClip : PropertyRecord {
    std::int32_t seat = 2;
    std::string url = "http://a/b.amr";
    std::optional<std::string> file;
    float duration = 1.5f;
    std::vector<Property> Properties() const override {
        // The optional goes through ToJsonValue so that an unset file becomes JSON null and stays
        // listed instead of vanishing.
        return {{"seat", seat},
                {"url", url},
                {"file", JsonUtil::ToJsonValue(file)},
                {"duration", duration}};
    }
};

// Holds two kinds of nested record, since a PropertyRecord is expanded into an object while a
// Vector3 stays a record.
struct Outer : PropertyRecord {
    std::shared_ptr<VoiceClip> clip = std::make_shared<VoiceClip>();
    std::shared_ptr<Vector3> at = Vector3::Create(1, 2, 3);
    std::vector<Property> Properties() const override { return {{"clip", clip}, {"at", at}}; }
};

TEST(JsonUtilConvertTest, ToJsonValueKeepsJsonAndPlainValuesAndConvertsTheRest) {
    auto o = JsonObject::Create();
    EXPECT_EQ(JsonUtil::ToJsonValue(o), Value(o));
    EXPECT_EQ(JsonUtil::ToJsonValue(Value(o)), Value(o));
    EXPECT_EQ(JsonUtil::ToJsonValue(5), Value(5));
    EXPECT_EQ(JsonUtil::ToJsonValue(std::int64_t{5}), Value(std::int64_t{5}));
    EXPECT_EQ(JsonUtil::ToJsonValue(Seat::South), Value(1));
    EXPECT_EQ(JsonUtil::ToJsonValue("t"), Value("t"));
    EXPECT_EQ(JsonUtil::ToJsonValue(std::string("t")), Value("t"));
    EXPECT_TRUE(JsonUtil::ToJsonValue(nullptr).IsNull());
    EXPECT_TRUE(JsonUtil::ToJsonValue(std::optional<int>()).IsNull());
    auto v = Vector3::Create(1, 2, 3);
    EXPECT_EQ(JsonUtil::ToJsonValue(v), Value(v));
    EXPECT_EQ(JsonUtil::ToJsonValue(Value(v)), Value(v));
    // A Vector3 passed by value is wrapped too, and can be read back as a record.
    EXPECT_EQ(JsonUtil::ToJsonValue(Vector3(4, 5, 6)).AsRecord<Vector3>()->y, 5.0f);
    auto opaque = std::make_shared<Record>();
    EXPECT_EQ(JsonUtil::ToJsonValue(opaque), Value(opaque));

    EXPECT_EQ(Text(JsonUtil::ToJsonValue(std::vector<std::string>{"a", "b"})), R"(["a","b"])");
    EXPECT_EQ(Text(JsonUtil::ToJsonValue(std::list<double>{1.5, 2})), "[1.5,2]");
    // Number keys become text but keep the map's numeric order; sorting them as text would put
    // "10" before "2".
    EXPECT_EQ(Text(JsonUtil::ToJsonValue(std::map<int, std::string>{{2, "b"}, {10, "a"}})),
              R"({"2":"b","10":"a"})");
    EXPECT_EQ(Text(JsonUtil::ToJsonValue(std::vector<std::vector<int>>{{1}, {2, 3}})),
              "[[1],[2,3]]");
    EXPECT_EQ(Text(JsonUtil::ToJsonValue(
                  std::map<std::string, std::vector<std::int64_t>>{{"k", {1, 2}}})),
              R"({"k":[1,2]})");
}

TEST(JsonUtilConvertTest, RecordsBecomeObjectsInDeclarationOrder) {
    EXPECT_EQ(Text(JsonUtil::ToJsonValue(VoiceClip())),
              R"({"seat":2,"url":"http://a/b.amr","file":null,"duration":1.5})");
    EXPECT_EQ(Text(JsonUtil::ToJsonObject(Outer())),
              R"({"clip":{"seat":2,"url":"http://a/b.amr","file":null,"duration":1.5},)"
              R"("at":{"x":1,"y":2,"z":3}})");
    // The text above shows "at" like an object, but the tree still holds the Vector3 itself; only
    // the serializer spells out x, y and z.
    EXPECT_TRUE(JsonUtil::ToJsonObject(Outer())->Get("at").AsRecord<Vector3>());
    EXPECT_EQ(Text(JsonUtil::ToJsonObject(std::make_shared<VoiceClip>())),
              R"({"seat":2,"url":"http://a/b.amr","file":null,"duration":1.5})");
    // A record without properties gives an empty object, not null.
    EXPECT_EQ(Text(JsonUtil::ToJsonObject(std::make_shared<Record>())), "{}");
}

TEST(JsonUtilConvertTest, ToJsonArrayTakesSequencesAndDictionaryValues) {
    auto a = JsonArray::Create();
    // Comparing shared pointers checks identity, so an existing array must come back as itself and
    // not as a copy.
    EXPECT_EQ(JsonUtil::ToJsonArray(a), a);
    EXPECT_EQ(JsonUtil::ToJsonArray(Value()), nullptr);
    // Text is not treated as a sequence of characters.
    EXPECT_EQ(JsonUtil::ToJsonArray(Value("ab")), nullptr);
    EXPECT_EQ(JsonUtil::ToJsonArray(Value(3)), nullptr);
    // A dictionary contributes its values in order and drops its keys.
    EXPECT_EQ(Text(JsonUtil::ToJsonArray(std::map<std::string, int>{{"a", 1}, {"b", 2}})), "[1,2]");
    EXPECT_EQ(Text(JsonUtil::ToJsonArray(Obj(R"({"a":1,"b":{"c":2}})"))), R"([1,{"c":2}])");
    EXPECT_EQ(Text(JsonUtil::ToJsonArray(std::vector<Value>{1, "x", nullptr})), R"([1,"x",null])");
}

TEST(JsonUtilConvertTest, ToJsonObjectTakesObjectsDictionariesAndRecordsOnly) {
    auto o = JsonObject::Create();
    EXPECT_EQ(JsonUtil::ToJsonObject(o), o);
    EXPECT_EQ(JsonUtil::ToJsonObject(Value(o)), o);
    EXPECT_EQ(JsonUtil::ToJsonObject(std::vector<int>{1}), nullptr);
    EXPECT_EQ(JsonUtil::ToJsonObject(JsonArray::Create()), nullptr);
    EXPECT_EQ(JsonUtil::ToJsonObject(Value("text")), nullptr);
    EXPECT_EQ(JsonUtil::ToJsonObject(Value(5)), nullptr);
    EXPECT_EQ(JsonUtil::ToJsonObject(5), nullptr);
    EXPECT_EQ(JsonUtil::ToJsonObject(Value()), nullptr);
    // A Vector3 is refused although it serializes with braces, whereas a plain Record gives an
    // empty object.
    EXPECT_EQ(JsonUtil::ToJsonObject(Vector3::Create(1, 2, 3)), nullptr);
    auto fromMap = JsonUtil::ToJsonObject(std::unordered_map<int, bool>{{1, true}});
    EXPECT_EQ(Text(fromMap), R"({"1":true})");
    // Keys are formatted as JSON numbers, so 2.0 becomes "2" without a fraction.
    EXPECT_EQ(Text(JsonUtil::ToJsonObject(std::map<double, int>{{1.5, 1}, {2.0, 2}})),
              R"({"1.5":1,"2":2})");
}

}  // namespace
}  // namespace dova
