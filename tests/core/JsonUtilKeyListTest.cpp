/*
 * Covers slash-separated key paths and deep comparison. GetKeyList outlines a tree as paths,
 * writing [i] for an array item, while GetValueX and SetValueX follow paths that carry real
 * indexes. Reading a path that leads nowhere gives null, and writing to one changes nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/JsonUtil.h"
#include "tests/core/JsonTestHelpers.h"

namespace dova {
namespace {

using test::Arr;
using test::Obj;
using test::Text;
using Keys = std::vector<std::string>;

// Starts from an empty list because GetKeyList adds to the vector it receives and skips paths
// already in it.
Keys List(const Value& data, JsonKeyType type) {
    Keys keys;
    JsonUtil::GetKeyList(data, keys, type);
    return keys;
}

TEST(JsonUtilKeyListTest, EachKeyTypeSelectsItsPaths) {
    auto doc = Obj(R"({"a":1,"b":{"c":[{"d":2}]}})");
    EXPECT_EQ(List(doc, JsonKeyType::ALL), (Keys{"a", "b", "b/c", "b/c/[i]", "b/c/[i]/d"}));
    // The key type filters what is listed, not what is walked: the item b/c/[i] appears although
    // its parent array does not.
    EXPECT_EQ(List(doc, JsonKeyType::JsonObjecOnly), (Keys{"b", "b/c/[i]"}));
    EXPECT_EQ(List(doc, JsonKeyType::JsonArrayOnly), (Keys{"b/c"}));
    // ObjectOnly selects the leaves, values that are neither object nor array.
    EXPECT_EQ(List(doc, JsonKeyType::ObjectOnly), (Keys{"a", "b/c/[i]/d"}));
    EXPECT_EQ(List(doc, JsonKeyType::JsonArrayItemOnly), (Keys{"b/c/[i]"}));
}

TEST(JsonUtilKeyListTest, ArraysAreOutlinedByTheirFirstItem) {
    EXPECT_EQ(List(Arr("[[1]]"), JsonKeyType::ALL), (Keys{"[i]", "[i]/[i]"}));
    EXPECT_EQ(List(Arr("[[1]]"), JsonKeyType::JsonArrayOnly), (Keys{"[i]"}));
    EXPECT_EQ(List(Arr("[[1]]"), JsonKeyType::ObjectOnly), (Keys{"[i]/[i]"}));
    // The first item is null, so the outline ends at l/[i] and the x of the second item is not
    // seen.
    EXPECT_EQ(List(Obj(R"({"l":[null,{"x":1}]})"), JsonKeyType::ObjectOnly), (Keys{"l/[i]"}));
    auto empty = Obj(R"({"e":[],"n":null})");
    // An empty array has no first item, so no e/[i] follows.
    EXPECT_EQ(List(empty, JsonKeyType::ALL), (Keys{"e", "n"}));
    EXPECT_EQ(List(empty, JsonKeyType::JsonArrayOnly), (Keys{"e"}));
    EXPECT_EQ(List(empty, JsonKeyType::JsonArrayItemOnly), Keys{});
    EXPECT_EQ(List(empty, JsonKeyType::ObjectOnly), (Keys{"n"}));
    EXPECT_EQ(List(Value(3), JsonKeyType::ALL), Keys{});
}

TEST(JsonUtilKeyListTest, PathsAreListedOnceWithTheParentPrefix) {
    Keys keys{"p/a"};
    auto doc = Obj(R"({"a":1,"b":2})");
    // The prefix is put in front as given, slash included. "p/a" is already listed, so the two
    // calls add only "p/b".
    JsonUtil::GetKeyList(doc, keys, JsonKeyType::ALL, "p/");
    JsonUtil::GetKeyList(doc, keys, JsonKeyType::ALL, "p/");
    EXPECT_EQ(keys, (Keys{"p/a", "p/b"}));
}

TEST(JsonUtilKeyListTest, GetValueXDescendsByMembersAndIndexes) {
    auto doc = Obj(R"({"a":[10,20],"n":null,"":{"x":1}})");
    EXPECT_EQ(JsonUtil::GetValueX(doc, "a/1"), Value(std::int64_t{20}));
    // Index text may have a leading space and a plus sign.
    EXPECT_EQ(JsonUtil::GetValueX(doc, "a/ +1"), Value(std::int64_t{20}));
    // 4294967297 is 2^32 + 1; cut to 32 bits it would become 1 and wrongly find 20.
    for (const char* path : {"a/2", "a/-1", "a/x", "a/1/z", "n/x", "b", "a/4294967297"}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(JsonUtil::GetValueX(doc, path).IsNull());
    }
    EXPECT_EQ(JsonUtil::GetValueX(doc, "a"), doc->Get("a"));
    // A leading slash makes an empty first step, which selects the member named "".
    EXPECT_EQ(JsonUtil::GetValueX(doc, "/x"), Value(std::int64_t{1}));
    EXPECT_EQ(JsonUtil::GetKeyPathStep(Arr("[5]"), "0"), Value(std::int64_t{5}));
    EXPECT_TRUE(JsonUtil::GetKeyPathStep(Value(5), "0").IsNull());
}

TEST(JsonUtilKeyListTest, SetValueXWritesOnlyWhereTheParentExists) {
    struct Case {
        const char* key;
        const char* after;
    };
    // An array slot is written only if it exists, so a/2, one past the end, appends nothing. A
    // last step into an object may create the member, as "b" does, but b/c fails because its
    // parent is missing.
    for (const Case& c : std::vector<Case>{{"a/1", R"({"a":[10,5]})"},
                                           {"a/2", R"({"a":[10,20]})"},
                                           {"a/-1", R"({"a":[10,20]})"},
                                           {"a/x", R"({"a":[10,20]})"},
                                           {"b/c", R"({"a":[10,20]})"},
                                           {"a/0/z", R"({"a":[10,20]})"},
                                           {"b", R"({"a":[10,20],"b":5})"},
                                           {"a", R"({"a":5})"}}) {
        SCOPED_TRACE(c.key);
        auto doc = Obj(R"({"a":[10,20]})");
        JsonUtil::SetValueX(doc, c.key, 5);
        EXPECT_EQ(Text(doc), c.after);
    }
}

TEST(JsonUtilKeyListTest, JsonDataEqualComparesDeeply) {
    auto a = Obj(R"({"x":[1,{"y":"z"}]})");
    EXPECT_TRUE(JsonUtil::JsonDataEqual(a, a));
    EXPECT_TRUE(JsonUtil::JsonDataEqual(a, Obj(R"({"x":[1,{"y":"z"}]})")));
    EXPECT_FALSE(JsonUtil::JsonDataEqual(a, Obj(R"({"x":[1,{"y":"w"}]})")));
    EXPECT_FALSE(JsonUtil::JsonDataEqual(a, Obj(R"({"x":[1]})")));
    EXPECT_TRUE(JsonUtil::JsonDataEqual(Value(), Value()));
    // Numbers must agree in kind as well as value, so a 32-bit 1 differs from a 64-bit 1.
    EXPECT_FALSE(JsonUtil::JsonDataEqual(Value(1), Value(std::int64_t{1})));
}

}  // namespace
}  // namespace dova
