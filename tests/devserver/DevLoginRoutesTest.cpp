/*
 * Checks how a client logs in to the server: which tokens are accepted, how a phone code is
 * obtained and spent, and what a connection may do before login and after logout. Each test starts
 * its own server, opens connections that have a recorder each, sends requests and waits on the
 * same recorder for the matching response. Login belongs to a connection while players belong to
 * the server, so two connections can reach the same player.
 */
#include "devserver/DevLoginRoutes.h"

#include <gtest/gtest.h>

#include "json/JsonLite.h"
#include "core/JsonUtil.h"
#include "devserver/DevAccountRoutes.h"
#include "devserver/DevServer.h"
#include "net/PomeloClient.h"
#include "tests/support/PomeloRecorder.h"

namespace dova {
namespace {

using test::PomeloRecorder;

class DevLoginRoutesTest : public ::testing::Test {
protected:
    void SetUp() override {
        DevServerOptions options;
        // Port 0 lets the system choose a free port, so runs side by side do not collide. The real
        // number is known only after Start, which is why Connect asks the server for it.
        options.GatePort = 0;
        options.ConnectorPort = 0;
        options.HeartbeatSeconds = 0;
        server_ = std::make_unique<DevServer>(options);
        std::string error;
        ASSERT_TRUE(server_->Start(&error)) << error;
    }

    // Members are destroyed in reverse order, so the client goes before this reference to its
    // recorder is given up.
    struct Connection {
        std::shared_ptr<PomeloRecorder> recorder = std::make_shared<PomeloRecorder>();
        std::unique_ptr<PomeloClient> client;
    };
    Connection Connect() {
        Connection c;
        c.client = std::make_unique<PomeloClient>(c.recorder);
        c.client->Connect("127.0.0.1", server_->ConnectorPort(), JsonObject::Create());
        // EXPECT and not ASSERT, here and in the helpers below: gtest's ASSERT macros return
        // without a value and do not compile in a function that returns one.
        EXPECT_TRUE(c.recorder->WaitHandshake());
        return c;
    }
    static JsonObjectPtr Ask(Connection& c, const std::string& route, const char* message) {
        auto reply = c.recorder->WaitResponse(
            c.client->Request(route, JsonLite::DeserializeObject(message).AsObject()));
        EXPECT_TRUE(reply) << route;
        // A missing reply has been reported by now; the empty object gives Code and Uid something
        // to read in place of a null pointer.
        return reply ? reply : JsonObject::Create();
    }
    // The client argument is JSON text and becomes an object in the message; a phone login puts
    // its number and code there.
    static JsonObjectPtr Login(Connection& c, const std::string& token, const char* client = "{}") {
        auto message = JsonObject::Create();
        message->Set("token", token);
        message->Set("client", JsonLite::DeserializeObject(client));
        auto reply = c.recorder->WaitResponse(c.client->Request("lobby.handler.login", message));
        EXPECT_TRUE(reply);
        return reply ? reply : JsonObject::Create();
    }
    static int Code(const JsonObjectPtr& reply) { return JsonUtil::GetInt(Value(reply), "code"); }
    static int Uid(const JsonObjectPtr& reply) {
        return JsonUtil::GetInt(Value(reply), "playerInfo.uid");
    }

    std::unique_ptr<DevServer> server_;
};

TEST_F(DevLoginRoutesTest, GuestsAreKeptAndLogInAgainByServerToken) {
    auto first = Connect();
    auto guest = Login(first, "guest:device-a");
    ASSERT_EQ(Code(guest), 200);
    // The reply holds the bare token; to log in with it the client puts "token:" in front.
    auto token = JsonUtil::GetString(Value(guest), "token").value_or("");
    EXPECT_FALSE(token.empty());
    EXPECT_EQ(JsonUtil::GetString(Value(guest), "playerInfo.type"), "guest");
    EXPECT_GT(Uid(guest), 0);

    // Another connection: the same device is the same guest, the token logs the player in, and
    // another device is another player.
    auto second = Connect();
    EXPECT_EQ(Uid(Login(second, "guest:device-a")), Uid(guest));
    auto again = Login(second, "token:" + token);
    EXPECT_EQ(Code(again), 200);
    EXPECT_EQ(Uid(again), Uid(guest));
    EXPECT_NE(Uid(Login(second, "guest:device-b")), Uid(guest));
}

TEST_F(DevLoginRoutesTest, WhichTokensAreAccepted) {
    struct Case {
        const char* token;
        const char* client;
        int code;
    };
    // The phone cases fail with the same 401 whether the code has the right form but was never
    // sent, is too short, or the number is malformed. A known prefix with nothing after it is
    // refused like an unknown prefix.
    const Case cases[] = {
        {"guest:x", "{}", 200},
        // Only a code the stand-in sent logs in (PhoneLogsInWithTheCodeItWasSent).
        {"phone:x", R"({"phone": "13800000000", "verifyCode": "123456"})", 401},
        {"phone:x", R"({"phone": "13800000000", "verifyCode": "6543"})", 401},
        {"phone:x", R"({"phone": "13800x", "verifyCode": "123456"})", 401},
        {"zpFw:code", "{}", 200},
        {"vivo:a", "{}", 200},
        {"oppo:a", "{}", 200},
        {"mirt:a", "{}", 200},
        {"huawei:a", "{}", 200},
        {"token:unknown", "{}", 401},
        {"guest:", "{}", 401},
        {"other:a", "{}", 401},
        {"", "{}", 401},
    };
    // One connection serves all the cases, so neither a refusal nor an earlier login may keep it
    // from trying the next token.
    auto c = Connect();
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(each.token) + " " + each.client);
        EXPECT_EQ(Code(Login(c, each.token, each.client)), each.code);
    }
}

TEST_F(DevLoginRoutesTest, PhoneLogsInWithTheCodeItWasSent) {
    auto c = Connect();
    // Seven digits are not accepted as a phone number, and the request is refused with 400.
    EXPECT_EQ(Code(Ask(c, "lobby.handler.getLoginVerifyCode", R"({"phone": "1380000"})")), 400);
    EXPECT_EQ(Code(Ask(c, "lobby.handler.getLoginVerifyCode", R"({"phone": "13800000000"})")), 200);
    // Asked again within two minutes: refused, the first code stays.
    EXPECT_EQ(Code(Ask(c, "lobby.handler.getLoginVerifyCode", R"({"phone": "13800000000"})")), 429);
    // The route keeps its codes in the player store, so a DevVerifyCodes made here over the same
    // store can read the one that was sent.
    auto code = DevVerifyCodes(server_->Players()).Current("13800000000");
    ASSERT_TRUE(code);
    // The raw string is cut in two around the code, which lands between the quotes of
    // "verifyCode".
    std::string client = R"({"phone": "13800000000", "verifyCode": ")" + *code + R"("})";
    auto player = Login(c, "phone:x", client.c_str());
    EXPECT_EQ(Code(player), 200);
    EXPECT_EQ(JsonUtil::GetString(Value(player), "playerInfo.identity.phone"), "13800000000");
    // A code logs in once.
    EXPECT_EQ(Code(Login(c, "phone:x", client.c_str())), 401);
}

TEST_F(DevLoginRoutesTest, EntryNeedsALoginAndMovesToTheLobby) {
    auto c = Connect();
    EXPECT_EQ(Code(Ask(c, "lobby.handler.entry", R"({"sceneId": ""})")), 401);
    ASSERT_EQ(Code(Login(c, "guest:device-a")), 200);
    auto entry = Ask(c, "lobby.handler.entry", R"({"sceneId": ""})");
    EXPECT_EQ(Code(entry), 200);
    // Entry answers with a command for the client to carry out: go to the scene CardLobby with the
    // id "dova".
    auto command = JsonUtil::GetJsonObject(Value(entry), "cmds[0]");
    EXPECT_EQ(JsonUtil::GetDicType(command), "goto");
    EXPECT_EQ(JsonUtil::GetDicValue<std::string>(command, "scene"), "CardLobby");
    EXPECT_EQ(JsonUtil::GetDicValue<std::string>(command, "sceneId"), "dova");

    // Logout ends the login but not the connection: the next request is still answered, with the
    // 401 it got before the login.
    EXPECT_EQ(Code(Ask(c, "lobby.handler.logout", "{}")), 200);
    EXPECT_EQ(Code(Ask(c, "lobby.handler.entry", R"({"sceneId": "dova"})")), 401);
}

}  // namespace
}  // namespace dova
