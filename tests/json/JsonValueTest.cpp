#include "json/JsonValue.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "json/JsonLite.h"

namespace dova {
namespace {

std::string TextOf(std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s.push_back(static_cast<char>('a' + i % 26));
    return s;
}

// Short texts sit inside the value, longer ones in a shared block: every length on both sides of
// the limit must read, copy, move, compare and write the same.
TEST(JsonValueTest, TextOfEveryLengthAroundTheInlineLimit) {
    for (std::size_t n = 0; n <= 3 * Value::kInlineText; ++n) {
        const std::string text = TextOf(n);
        Value v(text);
        ASSERT_TRUE(v.IsString()) << n;
        EXPECT_EQ(v.AsString(), text) << n;
        EXPECT_EQ(v.AsString().c_str()[n], '\0') << n;
        Value copy = v;
        EXPECT_EQ(copy, v) << n;
        Value moved = std::move(copy);
        EXPECT_TRUE(copy.IsNull()) << n;
        EXPECT_EQ(moved.AsString(), text) << n;
        // Overwrite texts of the other form both ways.
        Value other(TextOf(n > Value::kInlineText ? 3 : 40));
        other = v;
        EXPECT_EQ(other.AsString(), text) << n;
        v = Value(TextOf(n > Value::kInlineText ? 3 : 40));
        EXPECT_EQ(moved.AsString(), text) << n;
        EXPECT_EQ(JsonLite::SerializeObject(moved), "\"" + text + "\"") << n;
        EXPECT_EQ(JsonLite::DeserializeObject("\"" + text + "\""), moved) << n;
        EXPECT_NE(moved, Value(text + "x")) << n;
    }
}

TEST(JsonValueTest, CopiesOfALongTextOutliveTheOriginal) {
    const std::string text = TextOf(100);
    auto object = JsonObject::Create();
    object->Set("k", text);
    Value copy = object->Get("k");
    object->Set("k", 1);
    object.reset();
    EXPECT_EQ(copy.AsString(), text);
    Value second = copy;
    copy = Value();
    EXPECT_EQ(second.AsString(), text);
}

TEST(JsonValueTest, TextKeepsEmbeddedZeroBytes) {
    for (std::size_t n : {3u, 30u}) {
        std::string text = TextOf(n);
        text[1] = '\0';
        Value v(text);
        EXPECT_EQ(v.AsString().size(), n);
        EXPECT_EQ(std::string(v.AsString()), text);
    }
}

TEST(JsonValueTest, TextReadsAsAStandardString) {
    const Value v("mid");
    const std::string copied = v.AsString();
    EXPECT_EQ(copied, "mid");
    EXPECT_EQ("<" + v.AsString() + ">", "<mid>");
    EXPECT_EQ(v.AsString() + '!', "mid!");
    EXPECT_EQ(std::string("a") + v.AsString(), "amid");
    EXPECT_EQ(v.AsString() + v.AsString(), "midmid");
    EXPECT_EQ(v.TryGetString().value(), "mid");
    EXPECT_FALSE(Value(1).TryGetString());
    EXPECT_THROW((void)Value(1).AsString(), std::bad_variant_access);
    // A value set from another's text copies it.
    auto object = JsonObject::Create();
    object->Set(v.AsString(), v.AsString());
    EXPECT_EQ(object->Get("mid").AsString(), "mid");
}

// Names with escapes are decoded into a buffer that later strings reuse; they must stay intact
// through nested members, and a repeated name must be found whether or not it was escaped.
TEST(JsonValueTest, EscapedNamesSurviveNestedMembersAndFoldWithPlainOnes) {
    const Value v = JsonLite::DeserializeObject(
        R"({"a\u0062":{"c\u0064":1,"x":"\u0041\u0042"},"e\nf":2,"ab":3,"\u0065\nf":4})");
    const JsonObject& o = *v.ObjectPtr();
    ASSERT_EQ(o.Count(), 2u);
    EXPECT_EQ(o.At(0).first, "ab");
    EXPECT_EQ(o.At(0).second, Value(std::int64_t{3}));
    EXPECT_EQ(o.At(1).first, "e\nf");
    EXPECT_EQ(o.At(1).second, Value(std::int64_t{4}));
}

// Names of one length ending in one character share a quick sign; they must still be told apart.
TEST(JsonValueTest, SmallObjectsTellApartNamesOfTheSameSign) {
    const Value v = JsonLite::DeserializeObject(R"({"ab":1,"cb":2,"ab":3,"b":4,"cb":5})");
    EXPECT_EQ(JsonLite::SerializeObject(v), R"({"ab":3,"cb":5,"b":4})");
}

// A parsed container holds its first members or items in its own block; growing past them, taking
// some out and putting some in must keep the order, and a copy of the value must see every change.
TEST(JsonValueTest, ParsedContainersGrowPastTheirFirstRoom) {
    const Value doc = JsonLite::DeserializeObject(R"({"list":[1,2],"obj":{"a":1,"b":2}})");
    const Value list = doc.ObjectPtr()->Get("list");
    const Value obj = doc.ObjectPtr()->Get("obj");
    const Value listCopy = list;
    const Value objCopy = obj;
    JsonArray& a = *list.ArrayPtr();
    JsonObject& o = *obj.ObjectPtr();
    for (int i = 3; i <= 40; ++i) a.Add(Value(std::int64_t{i}));
    a.Insert(0, Value("first"));
    a.RemoveAt(1);
    for (int i = 0; i < 30; ++i) o.Set("k" + std::to_string(i), Value(std::int64_t{i}));
    EXPECT_TRUE(o.Remove("b"));
    o.Set("a", Value("again"));

    ASSERT_EQ(listCopy.ArrayPtr(), &a);
    ASSERT_EQ(a.Count(), 40u);
    EXPECT_EQ(a[0], Value("first"));
    for (std::size_t i = 1; i < a.Count(); ++i) EXPECT_EQ(a[i], Value(std::int64_t(i + 1))) << i;
    EXPECT_EQ(a.List().back(), Value(std::int64_t{40}));

    ASSERT_EQ(objCopy.ObjectPtr(), &o);
    ASSERT_EQ(o.Count(), 31u);
    EXPECT_EQ(o.At(0).first, "a");
    EXPECT_EQ(o.At(0).second, Value("again"));
    for (int i = 0; i < 30; ++i) {
        const std::string key = "k" + std::to_string(i);
        EXPECT_EQ(o.At(static_cast<std::size_t>(i) + 1).first, key);
        ASSERT_NE(o.Find(key), nullptr) << key;
        EXPECT_EQ(*o.Find(key), Value(std::int64_t{i}));
        EXPECT_EQ(o.IndexOf(key), i + 1);
    }
    EXPECT_FALSE(o.Contains("b"));
    EXPECT_EQ(JsonLite::SerializeObject(doc).rfind(R"({"list":["first",2,3,4,)", 0), 0u);
}

// Containers outlive the document they were parsed in, and arrays made from a list hold copies.
TEST(JsonValueTest, ParsedContainersOutliveTheirDocument) {
    Value inner;
    {
        const Value doc =
            JsonLite::DeserializeObject(R"([{"name":"a long text of thirty bytes.."},[1,"x"]])");
        inner = doc.ArrayPtr()->At(0);
        const Value items = doc.ArrayPtr()->At(1);
        auto copy = JsonArray::Create(items.ArrayPtr()->begin(), items.ArrayPtr()->end());
        items.ArrayPtr()->At(0) = Value(std::int64_t{7});
        EXPECT_EQ(JsonLite::SerializeObject(Value(copy)), R"([1,"x"])");
    }
    inner.ObjectPtr()->Set("more", Value(true));
    EXPECT_EQ(JsonLite::SerializeObject(inner),
              R"({"name":"a long text of thirty bytes..","more":true})");
}

// A large object finds every member by name whatever the name's length, after parsing, after
// growing and after a removal; names differing in one byte anywhere stay apart.
TEST(JsonValueTest, LargeObjectsFindNamesOfEveryLength) {
    std::string text = "{";
    std::vector<std::string> names;
    for (std::size_t n = 0; n <= 40; ++n) {
        names.push_back(TextOf(n));
        if (n > 0) {
            std::string twin = TextOf(n);
            twin[n / 2] = '#';
            names.push_back(twin);
        }
    }
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i ? ",\"" : "\"") + names[i] + "\":" + std::to_string(i);
    text += "}";
    const Value v = JsonLite::DeserializeObject(text);
    JsonObject& o = *v.ObjectPtr();
    auto expectAll = [&](std::size_t from) {
        for (std::size_t i = from; i < names.size(); ++i) {
            const Value* found = o.Find(names[i]);
            ASSERT_NE(found, nullptr) << names[i];
            EXPECT_EQ(*found, Value(std::int64_t(i))) << names[i];
        }
    };
    ASSERT_EQ(o.Count(), names.size());
    expectAll(0);
    for (int i = 0; i < 100; ++i) o.Set("extra" + std::to_string(i), Value(std::int64_t{i}));
    expectAll(0);
    EXPECT_EQ(*o.Find("extra99"), Value(std::int64_t{99}));
    EXPECT_TRUE(o.Remove(names[0]));
    EXPECT_EQ(o.Find(names[0]), nullptr);
    expectAll(1);
    EXPECT_EQ(o.Find("absent"), nullptr);
    EXPECT_EQ(o.Find(TextOf(41)), nullptr);
}

}  // namespace
}  // namespace dova
