#include "json/JsonKey.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "json/JsonLite.h"
#include "json/JsonValue.h"

namespace dova {
namespace {

std::string TextOf(std::size_t n, char first = 'a') {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s.push_back(static_cast<char>(first + i % 26));
    return s;
}

// Names up to the inline limit sit inside the key, longer ones in a block copies share: every
// length on both sides must read, copy, move and compare the same.
TEST(JsonKeyTest, NamesOfEveryLengthAroundTheInlineLimit) {
    for (std::size_t n = 0; n <= 2 * JsonKey::kInlineText + 2; ++n) {
        const std::string text = TextOf(n);
        JsonKey key(text);
        EXPECT_EQ(key.InBlock(), n > JsonKey::kInlineText) << n;
        ASSERT_EQ(key.size(), n);
        EXPECT_EQ(key.empty(), n == 0);
        EXPECT_EQ(std::string_view(key), text);
        EXPECT_EQ(key.c_str()[n], '\0') << n;
        EXPECT_EQ(std::string(key.c_str()), text);

        JsonKey copy = key;
        EXPECT_EQ(copy, key) << n;
        if (key.InBlock()) EXPECT_EQ(copy.data(), key.data()) << "copies share the block";
        JsonKey moved = std::move(copy);
        EXPECT_TRUE(copy.empty()) << n;
        EXPECT_EQ(moved, text) << n;
        // Overwrite keys of the other form both ways; the source stays intact.
        JsonKey other(TextOf(n > JsonKey::kInlineText ? 3 : 40));
        other = key;
        EXPECT_EQ(other, text) << n;
        other = JsonKey(TextOf(n > JsonKey::kInlineText ? 3 : 40));
        key = JsonKey("x");
        EXPECT_EQ(moved, text) << n;

        // Names that differ in their last byte, or in length only, are different.
        if (n > 0) {
            std::string twin = text;
            twin.back() = '#';
            EXPECT_NE(moved, JsonKey(twin)) << n;
            EXPECT_NE(moved, twin) << n;
            EXPECT_LT(JsonKey(twin), moved) << n;
            EXPECT_NE(moved, JsonKey(text.substr(0, n - 1))) << n;
        }
        EXPECT_NE(moved, JsonKey(text + "a")) << n;
        EXPECT_EQ(moved, JsonKey(std::string(text))) << "equal texts in separate blocks";
    }
}

TEST(JsonKeyTest, ReadsAsTheTextItWas) {
    const JsonKey shortKey("mid");
    const JsonKey longKey(TextOf(30));
    const std::string sLong = TextOf(30);
    // Comparisons with every kind of text, both ways round.
    EXPECT_TRUE(shortKey == "mid");
    EXPECT_TRUE("mid" == shortKey);
    EXPECT_TRUE(shortKey == std::string("mid"));
    EXPECT_TRUE(std::string("mid") == shortKey);
    EXPECT_TRUE(shortKey == std::string_view("mid"));
    EXPECT_TRUE(std::string_view("mid") == shortKey);
    EXPECT_TRUE(shortKey != "mix");
    EXPECT_TRUE(longKey == sLong);
    EXPECT_TRUE(sLong == longKey);
    EXPECT_TRUE(longKey == sLong.c_str());
    EXPECT_TRUE(shortKey < "mie" && "mic" < shortKey && shortKey <= "mid" && shortKey >= "mid");
    EXPECT_TRUE(longKey < shortKey);
    const Value text("mid");
    EXPECT_TRUE(shortKey == text.AsString());
    EXPECT_TRUE(text.AsString() == shortKey);

    // Conversions and joins.
    const std::string copied = shortKey;
    const std::string_view viewed = longKey;
    EXPECT_EQ(copied, "mid");
    EXPECT_EQ(viewed, sLong);
    EXPECT_EQ(shortKey.str(), "mid");
    EXPECT_EQ("<" + shortKey + ">", "<mid>");
    EXPECT_EQ(shortKey + '!', "mid!");
    EXPECT_EQ('!' + shortKey, "!mid");
    EXPECT_EQ(std::string("a") + shortKey, "amid");
    EXPECT_EQ(shortKey + std::string("a"), "mida");
    EXPECT_EQ(shortKey + shortKey, "midmid");
    EXPECT_EQ(shortKey + text.AsString(), "midmid");
    EXPECT_EQ(shortKey + std::string_view("z"), "midz");
    std::string appended = "x";
    appended += shortKey;
    EXPECT_EQ(appended, "xmid");
    std::ostringstream out;
    out << shortKey << '/' << longKey;
    EXPECT_EQ(out.str(), "mid/" + sLong);

    // Hashing and ordered lookups agree with the text's.
    EXPECT_EQ(std::hash<JsonKey>()(longKey), std::hash<std::string_view>()(sLong));
    std::unordered_set<JsonKey> keys{shortKey, longKey, JsonKey("mid")};
    EXPECT_EQ(keys.size(), 2u);
    std::map<std::string, int, std::less<>> byName{{"mid", 1}};
    EXPECT_EQ(byName.find(shortKey)->second, 1);
    EXPECT_EQ(byName.count(longKey), 0u);

    // A value made from a name holds the same text; a long one shares the name's block.
    const Value fromLong(longKey);
    EXPECT_EQ(fromLong.AsString(), sLong);
    EXPECT_EQ(fromLong.AsString().data(), longKey.data());
    EXPECT_EQ(Value(shortKey), text);
}

TEST(JsonKeyTest, NamesKeepEmbeddedZeroBytes) {
    for (std::size_t n : {3u, 21u, 22u, 30u}) {
        std::string text = TextOf(n);
        text[1] = '\0';
        const JsonKey key(text);
        EXPECT_EQ(key.size(), n);
        EXPECT_EQ(std::string(key), text);
        EXPECT_NE(key, JsonKey(std::string_view(text.c_str())));
        EXPECT_NE(key, text.c_str()) << "a C string ends at its NUL";

        const std::string json = "{\"" + text.substr(0, 1) + "\\u0000" + text.substr(2) + "\":1}";
        const Value parsed = JsonLite::DeserializeObject(json);
        const JsonKey& name = parsed.ObjectPtr()->At(0).first;
        ASSERT_EQ(name.size(), n);
        EXPECT_EQ(name[1], '\0');
        EXPECT_EQ(*parsed.ObjectPtr()->Find(std::string_view(name)), Value(std::int64_t{1}));
        EXPECT_EQ(parsed.ObjectPtr()->Find(std::string_view(name.c_str())), nullptr);
        EXPECT_EQ(name, key);
        EXPECT_EQ(JsonLite::SerializeObject(parsed), "{\"" + text + "\":1}") << "written unchanged";
    }
}

// Parsed names of every length are found in small and in large (indexed) objects, written back
// unchanged, and read the same after the object is copied member by member.
TEST(JsonKeyTest, ParsedNamesOfEveryLengthAreFoundAndWritten) {
    for (std::size_t members : {3u, 40u}) {
        for (std::size_t n = 1; n <= 2 * JsonKey::kInlineText + 2; ++n) {
            std::vector<std::string> names;
            for (std::size_t i = 0; i < members; ++i) {
                std::string name = TextOf(n, static_cast<char>('a' + i % 26));
                if (i >= 26) name[n / 2] = static_cast<char>('0' + i % 10);
                names.push_back(name);
            }
            std::string text = "{";
            for (std::size_t i = 0; i < names.size(); ++i)
                text += (i ? ",\"" : "\"") + names[i] + "\":" + std::to_string(i);
            text += "}";
            std::set<std::string> distinct(names.begin(), names.end());
            if (distinct.size() != names.size()) continue;  // too short to tell 40 apart

            const Value v = JsonLite::DeserializeObject(text);
            const JsonObject& o = *v.ObjectPtr();
            ASSERT_EQ(o.Count(), names.size()) << n;
            EXPECT_EQ(JsonLite::SerializeObject(v), text) << n;
            auto copy = JsonObject::Create();
            for (const auto& [name, value] : o) copy->Set(name, value);
            for (std::size_t i = 0; i < names.size(); ++i) {
                EXPECT_EQ(o.At(i).first, names[i]);
                ASSERT_NE(o.Find(names[i]), nullptr) << names[i];
                EXPECT_EQ(*o.Find(names[i]), Value(std::int64_t(i))) << names[i];
                EXPECT_EQ(o.IndexOf(names[i]), static_cast<std::ptrdiff_t>(i));
                EXPECT_EQ(copy->Get(names[i]), Value(std::int64_t(i))) << names[i];
                EXPECT_EQ(copy->At(i).first.data() == o.At(i).first.data(), n > 21) << n;
            }
            EXPECT_EQ(o.Find(TextOf(n + 1)), nullptr);
            EXPECT_EQ(JsonLite::SerializeObject(Value(copy)), text) << n;
        }
    }
}

// A long name repeated over the members of a list of records is stored once per parse; its block
// lives on as long as any member or copy holds it, and changing one record leaves the others.
TEST(JsonKeyTest, ALongNameSharedByManyMembersOutlivesItsDocument) {
    const std::string name = "profile_background_image_url_https";
    std::string text = "[";
    for (int i = 0; i < 50; ++i) {
        if (i) text += ',';
        text += "{\"id\":" + std::to_string(i) + ",\"" + name + "\":" + std::to_string(i) + "}";
    }
    text += "]";
    JsonObjectPtr kept;
    JsonKey keptName;
    {
        const Value doc = JsonLite::DeserializeObject(text);
        const JsonArray& list = *doc.ArrayPtr();
        const char* shared = list[0].ObjectPtr()->At(1).first.data();
        for (std::size_t i = 0; i < list.Count(); ++i)
            EXPECT_EQ(list[i].ObjectPtr()->At(1).first.data(), shared) << i;
        kept = list[7].AsObject();
        keptName = list[31].ObjectPtr()->At(1).first;
        list[8].ObjectPtr()->Set(name, Value("changed"));
        EXPECT_TRUE(list[8].ObjectPtr()->Remove(name));
        EXPECT_EQ(list[9].ObjectPtr()->Get(name), Value(std::int64_t{9}));
        // A second parse makes a block of its own.
        const Value again = JsonLite::DeserializeObject(text);
        EXPECT_NE(again.ArrayPtr()->At(0).ObjectPtr()->At(1).first.data(), shared);
        EXPECT_EQ(again.ArrayPtr()->At(0).ObjectPtr()->At(1).first, keptName);
    }
    EXPECT_EQ(keptName, name);
    EXPECT_EQ(kept->At(1).first, name);
    EXPECT_EQ(kept->Get(name), Value(std::int64_t{7}));
    EXPECT_EQ(JsonLite::SerializeObject(Value(kept)), "{\"id\":7,\"" + name + "\":7}");
    kept.reset();
    EXPECT_EQ(std::string(keptName), name);
}

// Escaped names are decoded before they are stored or shared; a long escaped name and its plain
// spelling are one name, and a repeated one keeps its first place and last value.
TEST(JsonKeyTest, EscapedNamesAreDecodedAndFoldWithPlainOnes) {
    const std::string plain = "in_reply_to_status_id_str";  // 25 bytes
    const Value v = JsonLite::DeserializeObject(
        R"([{"in_reply_to_status_\u0069d_str":1,"a\"b":2,"in_reply_to_status_id_str":3},)"
        R"({"in_reply_to_status_id_str":4,"a\u0022b":5,"\u00e9\n_________________________":6}])");
    const JsonObject& first = *v.ArrayPtr()->At(0).ObjectPtr();
    const JsonObject& second = *v.ArrayPtr()->At(1).ObjectPtr();
    ASSERT_EQ(first.Count(), 2u);
    EXPECT_EQ(first.At(0).first, plain);
    EXPECT_EQ(first.At(0).second, Value(std::int64_t{3}));
    EXPECT_EQ(first.At(1).first, "a\"b");
    EXPECT_EQ(second.At(0).first, plain);
    EXPECT_EQ(second.At(0).first.data(), first.At(0).first.data());
    EXPECT_EQ(second.At(1).first, first.At(1).first);
    EXPECT_EQ(second.At(2).first, "\xC3\xA9\n_________________________");
    EXPECT_EQ(JsonLite::SerializeObject(v),
              R"([{"in_reply_to_status_id_str":3,"a\"b":2},)"
              "{\"in_reply_to_status_id_str\":4,\"a\\\"b\":5,\"\xC3\xA9\\n_________________________\":6}]");
}

// More long names than the parser's table has room for still read back right.
TEST(JsonKeyTest, ManyDistinctLongNamesInOneParse) {
    std::string text = "[";
    for (int i = 0; i < 500; ++i) {
        if (i) text += ',';
        text += "{\"a_long_member_name_number_" + std::to_string(i % 300) + "\":" +
                std::to_string(i) + "}";
    }
    text += "]";
    const Value v = JsonLite::DeserializeObject(text);
    EXPECT_EQ(JsonLite::SerializeObject(v), text);
    for (int i = 0; i < 500; ++i)
        EXPECT_EQ(v.ArrayPtr()->At(static_cast<std::size_t>(i)).ObjectPtr()->At(0).first,
                  "a_long_member_name_number_" + std::to_string(i % 300));
}

}  // namespace
}  // namespace dova
