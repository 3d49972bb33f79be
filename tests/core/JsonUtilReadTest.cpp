/*
 * Pins what reads through JsonUtil return and when they throw. A read walks the path from the
 * front, step by step, and gives the caller's default once the data no longer fits; a bad path
 * raises an error only if the walk gets as far as the bad part. Exists parses from the back
 * instead and insists on a container, and Ok checks the code of a reply.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/JsonUtil.h"
#include "core/Vector3.h"
#include "tests/core/JsonTestHelpers.h"

namespace dova {
namespace {

using test::Arr;
using test::ExpectError;
using test::Obj;

constexpr const char* kOriginError = "Origin must be non-null JsonObject or JsonArray.";

TEST(JsonUtilReadTest, IntReadsGiveTheDefaultWhereverThePathLeadsNowhere) {
    struct Case {
        const char* document;
        const char* path;
        std::int32_t expected;
    };
    // 7 occurs in none of the documents, so a result of 7 can only be the default. An index step
    // into an object or a key step into an array counts as leading nowhere. Numbers convert, so
    // 2.5 reads as 2, but true and "12" do not.
    const std::vector<Case> cases = {
        {R"({})", "board.players[0].status.takenOver", 7},
        {R"({"board":"text"})", "board.players[0].status.takenOver", 7},
        {R"({"board":{"players":{}}})", "board.players[0].status.takenOver", 7},
        {R"({"board":{"players":[]}})", "board.players[0].status.takenOver", 7},
        {R"({"board":{"players":[null]}})", "board.players[0].status.takenOver", 7},
        {R"({"board":{"players":[{"status":{"takenOver":3}}]}})",
         "board.players[0].status.takenOver", 3},
        {R"({"a":[1,2]})", "a[2]", 7},
        {R"({"a":[1,2]})", "a[1]", 2},
        {R"({"a":{"b":1}})", "a[0]", 7},
        {R"({"a":[{"b":1}]})", "a.b", 7},
        {R"({"a":5})", "a.", 5},
        {R"({"a":[[1,2],[3,4]]})", "a[1][0]", 3},
        {R"({"a":[10,20]})", "a[ +1 ]", 20},
        {R"({"a":null})", "a", 7},
        {R"({"a":2.5})", "a", 2},
        {R"({"a":true})", "a", 7},
        {R"({"a":"12"})", "a", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.document) + " " + c.path);
        EXPECT_EQ(JsonUtil::GetInt(Obj(c.document), c.path, 7), c.expected);
    }
}

TEST(JsonUtilReadTest, ArrayOriginsAreReadFromAnIndexStep) {
    auto origin = Arr(R"([{"x":1},[5,6],"t"])");
    EXPECT_EQ(JsonUtil::GetInt(origin, "[0].x"), 1);
    EXPECT_EQ(JsonUtil::GetInt(origin, "[1][1]"), 6);
    EXPECT_EQ(JsonUtil::GetString(origin, "[2]"), "t");
    // An array has no members, so a key as first step gives the default, as does index 3, one past
    // the last item.
    EXPECT_EQ(JsonUtil::GetInt(origin, "x", 9), 9);
    EXPECT_EQ(JsonUtil::GetInt(origin, "[3]", 9), 9);
}

TEST(JsonUtilReadTest, NumbersConvertButTextIsNeverANumber) {
    auto o = Obj(R"({"n":200,"z":0,"two":2,"t":"true","s":"200","f":1.5})");
    EXPECT_EQ(JsonUtil::GetInt(o, "n"), 200);
    EXPECT_EQ(JsonUtil::GetString(o, "n", "dflt"), "dflt");
    EXPECT_EQ(JsonUtil::GetObject(o, "n"), Value(std::int64_t{200}));
    EXPECT_EQ(JsonUtil::GetUint(o, "n"), 200u);
    EXPECT_EQ(JsonUtil::GetLong(o, "n"), 200);
    EXPECT_EQ(JsonUtil::GetUlong(o, "n"), 200u);
    EXPECT_EQ(JsonUtil::GetFloat(o, "f"), 1.5f);
    EXPECT_EQ(JsonUtil::GetDouble(o, "n"), 200.0);
    // The default differs from the expected result, so the 0 must really have been converted. The
    // text "true" is tried with both defaults below and gives back whichever was passed, which
    // shows that it is not parsed.
    EXPECT_FALSE(JsonUtil::GetBool(o, "z", true));
    EXPECT_TRUE(JsonUtil::GetBool(o, "two"));
    EXPECT_TRUE(JsonUtil::GetBool(o, "t", true));
    EXPECT_FALSE(JsonUtil::GetBool(o, "t", false));
    EXPECT_EQ(JsonUtil::GetInt(o, "s", -1), -1);
}

TEST(JsonUtilReadTest, NullMemberGivesNullForReferenceKindsAndTheDefaultForNumbers) {
    auto o = Obj(R"({"a":null})");
    // For kinds that can be null, a stored null is a value of its own and wins over the non-null
    // default. Numbers and bools cannot express it and fall back to the default.
    EXPECT_EQ(JsonUtil::GetString(o, "a", "dflt"), std::nullopt);
    EXPECT_EQ(JsonUtil::GetJsonObject(o, "a", JsonObject::Create()), nullptr);
    EXPECT_EQ(JsonUtil::GetArray(o, "a", JsonArray::Create()), nullptr);
    EXPECT_TRUE(JsonUtil::GetObject(o, "a", 5).IsNull());
    EXPECT_EQ(JsonUtil::GetInt(o, "a", 4), 4);
    EXPECT_TRUE(JsonUtil::GetBool(o, "a", true));
    // A missing member gives the default, unlike a member holding null.
    EXPECT_EQ(JsonUtil::GetString(o, "b", "dflt"), "dflt");
}

TEST(JsonUtilReadTest, ContainersAreReturnedByReference) {
    auto o = Obj(R"({"a":{"b":[1]}})");
    JsonObjectPtr a = JsonUtil::GetJsonObject(o, "a");
    JsonArrayPtr b = JsonUtil::GetArray(o, "a.b");
    ASSERT_TRUE(a && b);
    // The pointer read is the one held in the document, so the item added through b shows up in
    // the text of o.
    EXPECT_EQ(a.get(), o->Get("a").ObjectPtr());
    b->Add(2);
    EXPECT_EQ(test::Text(o), R"({"a":{"b":[1,2]}})");
    EXPECT_EQ(JsonUtil::GetArray(o, "a", nullptr), nullptr);
}

TEST(JsonUtilReadTest, RecordsReadBackOnlyAsTheirOwnKind) {
    auto o = JsonObject::Create();
    auto position = Vector3::Create(1, 2, 3);
    o->Set("position", position);
    o->Set("number", 5);
    o->Set("nothing", nullptr);
    auto fallback = Vector3::Create(0, 0, 9);
    EXPECT_EQ(JsonUtil::Get<std::shared_ptr<Vector3>>(o, "position", fallback), position);
    EXPECT_EQ(JsonUtil::Get<std::shared_ptr<Vector3>>(o, "number", fallback), fallback);
    // A vector is a plain value: null does not become one.
    EXPECT_EQ(JsonUtil::Get<std::shared_ptr<Vector3>>(o, "nothing", fallback), fallback);
    EXPECT_EQ(JsonUtil::Get<RecordPtr>(o, "nothing", position), nullptr);
}

TEST(JsonUtilReadTest, NonContainerOriginGivesTheDefaultWithoutLookingAtThePath) {
    EXPECT_EQ(JsonUtil::GetInt(Value(), "a", 3), 3);
    // An empty path and "[x]" would be errors on a container. They pass here because the origin is
    // checked before the path is parsed.
    EXPECT_EQ(JsonUtil::GetInt(Value(5), "", 3), 3);
    EXPECT_EQ(JsonUtil::GetInt(JsonObjectPtr(), "[x]", 3), 3);
}

TEST(JsonUtilReadTest, PathErrorsNameTheTailOnlyWhenTheDataReachesIt) {
    // The step "a" finds nothing, or a number, so the tail "[x]" is not parsed. With an array in
    // its place the walk goes on, and the error names just that tail.
    EXPECT_EQ(JsonUtil::GetInt(Obj(R"({})"), "a[x]", 1), 1);
    EXPECT_EQ(JsonUtil::GetInt(Obj(R"({"a":3})"), "a[x]", 1), 1);
    ExpectError<std::runtime_error>([] { JsonUtil::GetInt(Obj(R"({"a":[]})"), "a[x]"); },
                                    "Path can not be \"[x]\".");
    ExpectError<std::runtime_error>([] { JsonUtil::GetInt(Obj(R"({"a":{}})"), "a..b"); },
                                    "Path can not be \".b\".");
    ExpectError<std::runtime_error>([] { JsonUtil::GetInt(Obj(R"({"a":{}})"), "a[2"); },
                                    "Path can not be \"[2\".");
    // The first step is parsed whatever the object holds, so an empty path fails even on an empty
    // object.
    ExpectError<std::runtime_error>([] { JsonUtil::GetInt(Obj(R"({})"), ""); },
                                    "Path can not be \"\".");
}

TEST(JsonUtilReadTest, NegativeIndexOnAnExistingArrayIsOutOfRange) {
    // Only an array that is really there turns the negative index into an exception; a missing
    // member or an object gives the default first.
    EXPECT_THROW(JsonUtil::GetInt(Obj(R"({"a":[1]})"), "a[-1]"), std::out_of_range);
    EXPECT_EQ(JsonUtil::GetInt(Obj(R"({})"), "a[-1]", 2), 2);
    EXPECT_EQ(JsonUtil::GetInt(Obj(R"({"a":{}})"), "a[-1]", 2), 2);
}

TEST(JsonUtilReadTest, ConversionOverflowReachesTheCaller) {
    // 3000000000 is above the 32-bit maximum 2147483647. The default stands in for missing or
    // unfit data, not for a number that is too large.
    EXPECT_THROW(JsonUtil::GetInt(Obj(R"({"a":3000000000})"), "a"), std::overflow_error);
}

TEST(JsonUtilReadTest, ExistsTellsMembersAndItemsApart) {
    auto o = Obj(R"({"n":null,"a":[1,2],"p":3,"o":{"k":1}})");
    struct Case {
        const char* path;
        bool expected;
    };
    // A member holding null exists. "a[-1]" is plain false here although a read throws on it, and
    // ".n" works because the back parser allows a leading dot.
    const std::vector<Case> cases = {
        {"n", true},    {"missing", false}, {"a[1]", true},  {"a[2]", false},  {"a[-1]", false},
        {"p.x", false}, {"p[0]", false},    {"o[0]", false}, {"a.x", false},   {"o.k", true},
        {"o.j", false}, {"[0]", false},     {".n", true},    {"q.r.s", false}, {"a[0].x", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(JsonUtil::Exists(o, c.path), c.expected);
    }
    auto array = Arr("[1]");
    EXPECT_TRUE(JsonUtil::Exists(array, "[0]"));
    EXPECT_FALSE(JsonUtil::Exists(array, "a"));
}

TEST(JsonUtilReadTest, ExistsNeedsAContainerAndABackParsablePath) {
    for (const Value& origin : {Value(), Value(1), Value("x")}) {
        ExpectError<std::runtime_error>([&] { JsonUtil::Exists(origin, "a"); }, kOriginError);
    }
    // A read takes "a." as the key "a", but the back parser finds no name after the dot.
    ExpectError<std::runtime_error>([] { JsonUtil::Exists(Obj(R"({"a":1})"), "a."); },
                                    "Path can not be \"a.\".");
}

TEST(JsonUtilReadTest, OkAcceptsCode200OfAnyNumericKind) {
    EXPECT_TRUE(JsonUtil::Ok(Obj(R"({"code":200})")));
    EXPECT_TRUE(JsonUtil::Ok(Obj(R"({"code":200.0})")));
    auto o = JsonObject::Create();
    o->Set("code", std::uint32_t{200});
    EXPECT_TRUE(JsonUtil::Ok(o));
    EXPECT_FALSE(JsonUtil::Ok(Obj(R"({"code":"200"})")));
    EXPECT_FALSE(JsonUtil::Ok(Obj(R"({"code":201})")));
    EXPECT_FALSE(JsonUtil::Ok(Obj(R"({})")));
    EXPECT_FALSE(JsonUtil::Ok(nullptr));
}

}  // namespace
}  // namespace dova
