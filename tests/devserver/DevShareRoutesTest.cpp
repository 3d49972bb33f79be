#include "devserver/DevShareRoutes.h"

#include <gtest/gtest.h>

#include "core/JsonUtil.h"
#include "devserver/DevServer.h"
#include "json/JsonLite.h"
#include "net/PomeloClient.h"
#include "tests/support/PomeloRecorder.h"

namespace dova {
namespace {

using test::PomeloRecorder;

class DevShareRoutesTest : public ::testing::Test {
protected:
    void SetUp() override {
        DevServerOptions options;
        options.GatePort = 0;
        options.ConnectorPort = 0;
        options.HeartbeatSeconds = 0;
        server_ = std::make_unique<DevServer>(options);
        std::string error;
        ASSERT_TRUE(server_->Start(&error)) << error;
        client_ = std::make_unique<PomeloClient>(recorder_);
        client_->Connect("127.0.0.1", server_->ConnectorPort(), JsonObject::Create());
        ASSERT_TRUE(recorder_->WaitHandshake());
    }
    JsonObjectPtr Ask(const std::string& route, const std::string& message) {
        auto reply = recorder_->WaitResponse(
            client_->Request(route, JsonLite::DeserializeObject(message).AsObject()));
        EXPECT_TRUE(reply) << route;
        return reply ? reply : JsonObject::Create();
    }
    std::int64_t Login() {
        auto login = Ask("lobby.handler.login", R"({"token": "guest:share-a", "client": {}})");
        return JsonUtil::GetInt(Value(login), "playerInfo.uid");
    }
    static int Code(const JsonObjectPtr& reply) { return JsonUtil::GetInt(Value(reply), "code"); }

    std::unique_ptr<DevServer> server_;
    std::shared_ptr<PomeloRecorder> recorder_ = std::make_shared<PomeloRecorder>();
    std::unique_ptr<PomeloClient> client_;
};

TEST_F(DevShareRoutesTest, WindowOpeningsAreCountedByCheckedKey) {
    EXPECT_EQ(Code(Ask("lobby.records.openWindowsRecords", R"({"key":"LobbyShare"})")), 401);
    const std::int64_t uid = Login();
    ASSERT_GT(uid, 0);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Code(Ask("lobby.records.openWindowsRecords", R"({"key":"LobbyShare"})")), 200);
    for (const char* bad : {R"({"key":"../x"})", R"({"key":""})", R"({})"})
        EXPECT_EQ(Code(Ask("lobby.records.openWindowsRecords", bad)), 400) << bad;
    EXPECT_EQ(DevWindowRecordCount(*server_, uid, "LobbyShare"), 2);
}

TEST_F(DevShareRoutesTest, TheShareCardsAreTheDefaultCardThenThePlayersOwn) {
    EXPECT_EQ(Code(Ask("lobby.item.kRecordExchangeShare", "{}")), 401);
    const std::int64_t uid = Login();
    auto plain = Ask("lobby.item.kRecordExchangeShare", "{}");
    EXPECT_EQ(Code(plain), 200);
    EXPECT_EQ(JsonUtil::GetString(Value(plain), "shareInfo").value_or(""), R"([{"isDefault":1}])");
    AddDevShareCard(*server_, uid,
                    JsonLite::DeserializeObject(R"({"matchRank":2,"title":"周赛"})").AsObject());
    auto reply = Ask("lobby.item.kRecordExchangeShare", "{}");
    auto cards = JsonLite::DeserializeObject(
        JsonUtil::GetString(Value(reply), "shareInfo").value_or(""));
    ASSERT_TRUE(cards.IsArray());
    ASSERT_EQ(cards.AsArray()->Count(), 2u);
    EXPECT_EQ(JsonUtil::GetInt((*cards.AsArray())[1], "matchRank"), 2);
}

}  // namespace
}  // namespace dova
