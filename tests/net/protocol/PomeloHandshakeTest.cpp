/*
 * Checks the Pomelo handshake as exact JSON text: what the client sends, what the server answers
 * and how that answer is parsed. The parser returns either a reply or an error; a refusing status
 * code is still a good parse, while malformed JSON, wrong types and values out of range fail.
 * RouteDictionary, the two-way table between routes and codes, travels inside the reply and is
 * also tested on its own.
 */
#include "net/protocol/PomeloHandshake.h"

#include <gtest/gtest.h>

#include "json/JsonLite.h"

namespace dova {
namespace {

TEST(PomeloHandshakeTest, ClientTextCarriesSysAndUser) {
    auto user = JsonObject::Create();
    user->Set("tag", "t1");
    EXPECT_EQ(PomeloHandshake::ClientText("dova-cpp", "0.1.0", user),
              R"({"sys":{"type":"dova-cpp","version":"0.1.0"},"user":{"tag":"t1"}})");
    // Without user data the "user" key stays, with an empty object.
    EXPECT_EQ(PomeloHandshake::ClientText("c", "1", nullptr),
              R"({"sys":{"type":"c","version":"1"},"user":{}})");
}

TEST(PomeloHandshakeTest, ServerReplyRoundTrip) {
    RouteDictionary dict;
    ASSERT_TRUE(dict.Add("connector.handler.entry", 1));
    ASSERT_TRUE(dict.Add("onCommands", 2));
    const auto text = PomeloHandshake::ServerText(200, 10, &dict);
    EXPECT_EQ(text, R"({"code":200,"sys":{"heartbeat":10,"dict":{"connector.handler.entry":1,)"
                    R"("onCommands":2}}})");
    auto reply = PomeloHandshake::ParseServerReply(text);
    ASSERT_TRUE(reply) << reply.Error();
    EXPECT_EQ(reply.Value().Code, 200);
    EXPECT_EQ(reply.Value().HeartbeatSeconds, 10);
    EXPECT_EQ(reply.Value().Dict.CodeOf("onCommands"), 2);
    ASSERT_NE(reply.Value().Dict.RouteOf(1), nullptr);
    EXPECT_EQ(*reply.Value().Dict.RouteOf(1), "connector.handler.entry");

    auto fractional =
        PomeloHandshake::ParseServerReply(PomeloHandshake::ServerText(200, 0.25, nullptr));
    ASSERT_TRUE(fractional);
    EXPECT_DOUBLE_EQ(fractional.Value().HeartbeatSeconds, 0.25);
}

TEST(PomeloHandshakeTest, RefusingCodeIsAValidReply) {
    auto reply = PomeloHandshake::ParseServerReply(R"({"code":501})");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply.Value().Code, 501);
    // With no "sys" part the heartbeat falls back to 0.
    EXPECT_EQ(reply.Value().HeartbeatSeconds, 0);
}

TEST(PomeloHandshakeTest, MalformedRepliesAreRefused) {
    // Among these, 70000 does not fit the two bytes a route code has on the wire, and "a" and "b"
    // may not share code 1.
    for (const char* text :
         {"", "not json", "[200]", R"({"sys":{}})", R"({"code":"200"})", R"({"code":200.5})",
          R"({"code":200,"sys":{"heartbeat":-1}})", R"({"code":200,"sys":{"heartbeat":"10"}})",
          R"({"code":200,"sys":{"dict":{"a":70000}}})", R"({"code":200,"sys":{"dict":{"a":"1"}}})",
          R"({"code":200,"sys":{"dict":{"a":1,"b":1}}})", R"({"code":99999999999})"}) {
        EXPECT_FALSE(PomeloHandshake::ParseServerReply(text)) << text;
    }
}

TEST(RouteDictionaryTest, CodesAreUniqueAndReplaceable) {
    RouteDictionary dict;
    EXPECT_TRUE(dict.Add("a", 1));
    // Code 1 already belongs to "a", so a second route cannot take it.
    EXPECT_FALSE(dict.Add("b", 1));
    EXPECT_TRUE(dict.Add("a", 2));  // moving a route frees its old code
    EXPECT_TRUE(dict.Add("b", 1));
    EXPECT_EQ(dict.Count(), 2u);
    // The order follows the codes: "b" with 1 comes before "a" with 2, though "a" was added first.
    EXPECT_EQ(JsonLite::SerializeObject(dict.ToJson()), R"({"b":1,"a":2})");
    EXPECT_FALSE(dict.CodeOf("c"));
    EXPECT_EQ(dict.RouteOf(3), nullptr);
}

}  // namespace
}  // namespace dova
