#include "json/JsonValue.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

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

}  // namespace
}  // namespace dova
