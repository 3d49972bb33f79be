#include "match/KFileController.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/JsonUtil.h"
#include "json/JsonLite.h"
#include "net/CommandController.h"
#include "net/NetworkSeam.h"

namespace dova {
namespace {

struct Sent {
    std::string route;
    JsonObjectPtr message;
    NetworkSeam::Responded respond;
};

class KFileControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        NetworkSeam::RequestImpl = [this](const std::string& route, const JsonObjectPtr& message,
                                          NetworkSeam::Responded respond, bool logined, bool retry,
                                          bool connected) {
            EXPECT_TRUE(logined && retry && connected) << route;
            sent.push_back({route, message, std::move(respond)});
        };
        CommandController::Instance().Processor = [this](const Value&) { order.push_back("cmds"); };
    }
    void TearDown() override {
        NetworkSeam::RequestImpl = nullptr;
        CommandController::Instance().Processor = nullptr;
    }
    static JsonObjectPtr Json(const char* text) { return JsonLite::DeserializeObject(text).AsObject(); }
    KFileController& kfile() { return KFileController::Instance(); }

    std::vector<Sent> sent;
    std::vector<std::string> order;
};

TEST_F(KFileControllerTest, EachOperationSendsItsRouteWithoutAMessage) {
    using Op = void (KFileController::*)(KFileController::Callback);
    const std::vector<std::pair<Op, const char*>> cases = {
        {&KFileController::GetKFimeInfo, "lobby.item.kRecord"},
        {&KFileController::GetSpokesManInfo, "lobby.item.kSpokesMan"},
        {&KFileController::GetLuckCard, "lobby.item.kSpokesManGetReward"},
        {&KFileController::GetKFileSubPlayers, "lobby.item.kRecordSubPlayers"},
        {&KFileController::GetKFileExchangeShare, "lobby.item.kRecordExchangeShare"},
        {&KFileController::GetKFileMatchHistory, "lobby.item.kRecordMatchHis"},
        {&KFileController::Clear, "lobby.item.kRecordGoRed"},
    };
    for (const auto& [op, route] : cases) {
        sent.clear();
        (kfile().*op)(nullptr);
        ASSERT_EQ(sent.size(), 1u) << route;
        EXPECT_EQ(sent[0].route, route);
        EXPECT_FALSE(sent[0].message) << route;
    }
}

TEST_F(KFileControllerTest, TheCallbackSeesARefusalBeforeItsCommandsRun) {
    kfile().GetKFimeInfo([this](const JsonObjectPtr& reply) {
        order.push_back("callback " + std::to_string(JsonUtil::GetInt(Value(reply), "code")));
    });
    ASSERT_EQ(sent.size(), 1u);
    sent[0].respond(Json(R"({"code": 500, "cmds": [{"badge": {}}]})"));
    EXPECT_EQ(order, (std::vector<std::string>{"callback 500", "cmds"}));
}

TEST_F(KFileControllerTest, ClearWithoutACallbackStillRunsTheCommands) {
    kfile().Clear();
    sent[0].respond(Json(R"({"code": 200, "cmds": [{"badge": {}}]})"));
    EXPECT_EQ(order, (std::vector<std::string>{"cmds"}));
}

TEST_F(KFileControllerTest, AFailedRequestCallsNothing) {
    bool called = false;
    kfile().GetSpokesManInfo([&](const JsonObjectPtr&) { called = true; });
    sent[0].respond(nullptr);
    EXPECT_FALSE(called);
    EXPECT_TRUE(order.empty());
}

TEST_F(KFileControllerTest, JsonTextMembersReadAsEmptyWhenTheyDoNotRead) {
    auto data = Json(R"({"empty": "[]", "two": "[1,2]", "bad": "[1,", "object": "{\"a\":1}",
                         "number": 5, "blank": ""})");
    EXPECT_EQ(KFileController::ReadArray(data, "empty")->Count(), 0u);
    EXPECT_EQ(KFileController::ReadArray(data, "two")->Count(), 2u);
    for (const char* key : {"bad", "object", "number", "blank", "absent"}) {
        ASSERT_TRUE(KFileController::ReadArray(data, key)) << key;
        EXPECT_EQ(KFileController::ReadArray(data, key)->Count(), 0u) << key;
    }
    EXPECT_EQ(KFileController::ReadArray(nullptr, "two")->Count(), 0u);
    ASSERT_TRUE(KFileController::ReadObject(data, "object"));
    EXPECT_EQ(JsonUtil::GetInt(Value(KFileController::ReadObject(data, "object")), "a"), 1);
    for (const char* key : {"bad", "two", "number", "absent"})
        EXPECT_FALSE(KFileController::ReadObject(data, key)) << key;
}

}  // namespace
}  // namespace dova
