/*
 * Tests the typed dictionary, a JSON object with a "type" and up to four lists: intData, strData,
 * doubleData and dictData. Each list holds entries made of a name and an array of values.
 * AddDicValue picks the list from the kind of the value, and the readers pick it from the type
 * asked for, so one name can exist in several lists independently. Dictionaries are built either
 * through CreateDic and AddDicValue or from raw JSON text, which allows shapes the writer would
 * not produce.
 */
#include <gtest/gtest.h>

#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "tests/core/JsonTestHelpers.h"

namespace dova {
namespace {

using test::ExpectError;
using test::Obj;
using test::Text;

// The first message answers a value that cannot be stored, the second a type that cannot be read.
// ExpectError compares the whole text, so any change of wording must be made here too.
constexpr const char* kValueKindError = "Type of value must be string, int, double, JsonObject.";
constexpr const char* kTypeError = "T must be string, int, double, JsonObject.";

TEST(JsonUtilDictionaryTest, AddingTheSameNameAppendsToOneEntry) {
    auto dic = JsonUtil::CreateDic("gate");
    EXPECT_EQ(JsonUtil::GetDicType(dic), "gate");
    // AddDicValue returns the dictionary it was given, so calls can be nested; the inner call runs
    // first, which puts 1 before 2.
    EXPECT_EQ(JsonUtil::AddDicValue(JsonUtil::AddDicValue(dic, "a", 1), "a", 2), dic);
    EXPECT_EQ(Text(dic), R"({"type":"gate","intData":[{"key":"a","values":[1,2]}]})");
    EXPECT_EQ(JsonUtil::GetDicValues<std::int32_t>(dic, "a"), (std::vector<std::int32_t>{1, 2}));
    // The single-value reader gives the first of the stored values.
    EXPECT_EQ(JsonUtil::GetDicValue<std::int32_t>(dic, "a"), 1);
    EXPECT_TRUE(JsonUtil::DicContainKey<std::int32_t>(dic, "a"));
}

TEST(JsonUtilDictionaryTest, EachKindHasItsOwnList) {
    auto dic = JsonUtil::CreateDic("k");
    JsonUtil::AddDicValue(dic, "d", 3);
    JsonUtil::AddDicValue(dic, "d", "three");
    JsonUtil::AddDicValue(dic, "e", 2.5);
    // The 3 under "d" sits in the int list, and a double lookup neither searches that list nor
    // widens the number. It finds nothing and gives 0.0.
    EXPECT_EQ(JsonUtil::GetDicValue<double>(dic, "d"), 0.0);
    EXPECT_FALSE(JsonUtil::DicContainKey<double>(dic, "d"));
    EXPECT_EQ(JsonUtil::GetDicValue<std::int32_t>(dic, "d"), 3);
    EXPECT_EQ(JsonUtil::GetDicValue<std::string>(dic, "d"), "three");
    EXPECT_EQ(JsonUtil::GetDicValue<double>(dic, "e"), 2.5);
    EXPECT_EQ(JsonUtil::GetDicValue<std::string>(dic, "missing"), std::nullopt);
    EXPECT_EQ(JsonUtil::GetDicValues<std::string>(dic, "missing"), std::nullopt);
    // A list appears only once something is stored in it, in order of first use, so there is no
    // dictData here.
    EXPECT_EQ(Text(dic), R"({"type":"k","intData":[{"key":"d","values":[3]}],)"
                         R"("strData":[{"key":"d","values":["three"]}],)"
                         R"("doubleData":[{"key":"e","values":[2.5]}]})");
}

TEST(JsonUtilDictionaryTest, NestedObjectsAreStoredInDictionaryForm) {
    auto dic = JsonUtil::CreateDic("k");
    auto nested = JsonObject::Create();
    nested->Set("x", 1);
    nested->Set("s", "t");
    JsonUtil::AddDicValue(dic, "o", nested);
    // The nested object is rewritten on the way in: its member x becomes an intData entry and s a
    // strData entry. The rewritten form has no "type", so GetDicType finds none when it is read
    // back.
    EXPECT_EQ(Text(dic),
              R"({"type":"k","dictData":[{"key":"o","values":[)"
              R"({"intData":[{"key":"x","values":[1]}],"strData":[{"key":"s","values":["t"]}]})"
              R"(]}]})");
    JsonObjectPtr back = JsonUtil::GetDicValue<JsonObjectPtr>(dic, "o");
    ASSERT_TRUE(back);
    EXPECT_EQ(JsonUtil::GetDicValue<std::int32_t>(back, "x"), 1);
    EXPECT_EQ(JsonUtil::GetDicType(back), std::nullopt);
}

TEST(JsonUtilDictionaryTest, ValuesOfOtherKindsAreRefusedAndChangeNothing) {
    auto dic = JsonUtil::CreateDic("k");
    // Whole numbers parsed from JSON text are 64-bit, so this object is refused, while the one in
    // the previous test, filled with an int, is accepted.
    auto withLong = Obj(R"({"x":1})");
    auto withBool = Obj(R"({"ok":true})");
    // Near misses are refused as well: a 64-bit integer is not an int and a float is not a double.
    for (const Value& value : {Value(std::int64_t{1}), Value(true), Value(), Value(1.5f),
                               Value(JsonArray::Create()), Value(withLong), Value(withBool)}) {
        SCOPED_TRACE(Text(value));
        ExpectError<std::runtime_error>([&] { JsonUtil::AddDicValue(dic, "a", value); },
                                        kValueKindError);
    }
    // The kind, including that of nested members, must be checked before anything is created;
    // otherwise an empty list or an entry "a" would remain.
    EXPECT_EQ(Text(dic), R"({"type":"k"})");
    ExpectError<std::runtime_error>([] { JsonUtil::AddDicValue(nullptr, "a", 1); },
                                    "Origin must be non-null JsonObject or JsonArray.");
}

TEST(JsonUtilDictionaryTest, EntriesMatchByKeyOrElseByHash) {
    const std::uint32_t hash = DataUtil::GetStringHash("n");
    // The first entry carries the hash of "n" but the key "m", and a text key that differs rules
    // the entry out. The second has no key, so its hash decides.
    auto dic = Obj(R"({"strData":[{"key":"m","hash":)" + std::to_string(hash) +
                   R"(,"values":["wrong"]},{"hash":)" + std::to_string(hash) +
                   R"(,"values":["right"]}]})");
    EXPECT_EQ(JsonUtil::GetDicValue<std::string>(dic, "n"), "right");
    auto keyNotText =
        Obj(R"({"strData":[{"key":5,"hash":)" + std::to_string(hash) + R"(,"values":["x"]}]})");
    // A key that is present but not text also blocks the match by hash.
    EXPECT_FALSE(JsonUtil::DicContainKey<std::string>(keyNotText, "n"));
    // Adding to a hash-only entry appends to it instead of making a new one.
    JsonUtil::AddDicValue(dic, "n", "more");
    EXPECT_EQ(JsonUtil::GetDicValues<std::string>(dic, "n"),
              (std::vector<std::optional<std::string>>{"right", "more"}));
}

TEST(JsonUtilDictionaryTest, ServerSentValuesConvertToTheListsKind) {
    auto dic = Obj(R"({"intData":[{"key":"a","values":[2.5,"t",7,null,3.5]}],)"
                   R"("doubleData":[{"key":"d","values":[3,"x"]}],)"
                   R"("strData":[{"key":"s","values":[null,1,"v"]}],)"
                   R"("dictData":[{"key":"o","values":[null,1,{}]}]})");
    // Each item converts in place, so the list keeps its length: 2.5 rounds to the even 2, the
    // text and the null become 0, 7 stays, and 3.5 rounds to 4.
    EXPECT_EQ(JsonUtil::GetDicValues<std::int32_t>(dic, "a"),
              (std::vector<std::int32_t>{2, 0, 7, 0, 4}));
    EXPECT_EQ(JsonUtil::GetDicValues<double>(dic, "d"), (std::vector<double>{3.0, 0.0}));
    EXPECT_EQ(JsonUtil::GetDicValues<std::string>(dic, "s"),
              (std::vector<std::optional<std::string>>{std::nullopt, std::nullopt, "v"}));
    auto objects = JsonUtil::GetDicValues<JsonObjectPtr>(dic, "o");
    ASSERT_TRUE(objects);
    ASSERT_EQ(objects->size(), 3u);
    EXPECT_EQ((*objects)[0], nullptr);
    EXPECT_EQ((*objects)[1], nullptr);
    EXPECT_NE((*objects)[2], nullptr);
    auto big = Obj(R"({"intData":[{"key":"a","values":[3000000000]}]})");
    // 3000000000 is a number but exceeds INT32_MAX, so it throws instead of becoming 0 as text
    // does.
    EXPECT_THROW(JsonUtil::GetDicValue<std::int32_t>(big, "a"), std::overflow_error);
}

TEST(JsonUtilDictionaryTest, OtherKindsRaiseTheKindError) {
    auto dic = JsonUtil::CreateDic("k");
    // The dictionary holds no entries at all, yet the error is raised, so an unsupported type is
    // not mistaken for a missing name.
    ExpectError<std::runtime_error>([&] { JsonUtil::GetDicValues<std::int64_t>(dic, "a"); },
                                    kTypeError);
    ExpectError<std::runtime_error>([&] { JsonUtil::GetDicValue<bool>(dic, "a"); }, kTypeError);
    ExpectError<std::runtime_error>([&] { JsonUtil::DicContainKey<float>(dic, "a"); }, kTypeError);
}

TEST(JsonUtilDictionaryTest, MalformedEntriesRaiseClearErrors) {
    // A broken entry inside the searched list raises an error instead of being skipped, so bad
    // data is not reported as a missing name.
    ExpectError<std::runtime_error>(
        [] { JsonUtil::GetDicValue<std::int32_t>(Obj(R"({"intData":[1]})"), "a"); },
        "Typed dictionary entry must be a JsonObject.");
    ExpectError<std::runtime_error>(
        [] { JsonUtil::GetDicValue<std::int32_t>(Obj(R"({"intData":[{"key":"a"}]})"), "a"); },
        "Typed dictionary entry has no values.");
    // Lists that are not arrays, or missing dictionaries, read as missing.
    EXPECT_EQ(JsonUtil::GetDicValues<std::int32_t>(Obj(R"({"intData":{}})"), "a"), std::nullopt);
    EXPECT_EQ(JsonUtil::GetDicValues<std::int32_t>(nullptr, "a"), std::nullopt);
    EXPECT_EQ(JsonUtil::GetDicType(nullptr), std::nullopt);
    // A "type" that is not text reads as missing.
    EXPECT_EQ(JsonUtil::GetDicType(Obj(R"({"type":3})")), std::nullopt);
}

TEST(JsonUtilDictionaryTest, KindsNamedAtRunTime) {
    auto dic = JsonUtil::CreateDic("k");
    JsonUtil::AddDicValue(dic, "a", 1);
    JsonUtil::AddDicValue(dic, "a", 2);
    JsonUtil::AddDicValue(dic, "s", "t");
    JsonUtil::AddDicValue(dic, "o", JsonObject::Create());
    // Here the kind is given as text and results come back as Value, with the same list choice as
    // in the template versions.
    EXPECT_EQ(JsonUtil::GetDicValues(dic, "a", "int"), (std::vector<Value>{1, 2}));
    EXPECT_EQ(JsonUtil::GetDicValue(dic, "a", "int"), Value(1));
    EXPECT_EQ(JsonUtil::GetDicValue(dic, "s", "string"), Value("t"));
    EXPECT_TRUE(JsonUtil::GetDicValue(dic, "o", "JsonObject").IsObject());
    EXPECT_TRUE(JsonUtil::DicContainKey(dic, "s", "string"));
    EXPECT_FALSE(JsonUtil::DicContainKey(dic, "s", "double"));
    // A missing name gives the default of its kind: 0.0 for a double, null for a string.
    EXPECT_EQ(JsonUtil::GetDicValue(dic, "missing", "double"), Value(0.0));
    EXPECT_TRUE(JsonUtil::GetDicValue(dic, "missing", "string").IsNull());
    EXPECT_TRUE(JsonUtil::GetDicValues(dic, "missing", "int").empty());
    // Kind names are case-sensitive. An unknown one reads as empty, null or false, where the
    // template versions throw for an unsupported type.
    EXPECT_TRUE(JsonUtil::GetDicValues(dic, "a", "Int").empty());
    EXPECT_TRUE(JsonUtil::GetDicValue(dic, "a", "Int").IsNull());
    EXPECT_FALSE(JsonUtil::DicContainKey(dic, "a", "Int"));
}

}  // namespace
}  // namespace dova
