// The stand-in's position-task pools: shares for the players of a finished hand while the pool
// lasts, the doubling once its time has come, and each change pushed as "env" and "call".
#include "devserver/DevPositionTasks.h"

#include <gtest/gtest.h>

#include "core/JsonUtil.h"
#include "devserver/DevEnvironment.h"
#include "devserver/DevServer.h"
#include "json/JsonLite.h"
#include "net/PomeloClient.h"
#include "tests/support/PomeloRecorder.h"

namespace dova {
namespace {

using test::PomeloEvent;

// The pool's doubleTime is set to this value and the fake clock starts 60,000 ms before it, so a
// test crosses the threshold by assigning now_ instead of waiting.
constexpr std::int64_t kDoubleAt = 1'800'000'000'000;

// Runs the pools beside a real server with one client connected. Tests call the pool methods
// directly, then check the outcome twice over: in the stored record, and in the pushes that reach
// the client.
class DevPositionTasksTest : public ::testing::Test {
protected:
    void SetUp() override {
        DevServerOptions options;
        // Port 0 lets the system pick a free port, so runs don't collide; the port actually bound
        // is read back through ConnectorPort() after Start.
        options.GatePort = 0;
        options.ConnectorPort = 0;
        options.HeartbeatSeconds = 0;
        options.Env = DevEnvironment::Load(DevEnvironment::DefaultFile());
        ASSERT_TRUE(options.Env);
        // A small pool whose doubling is still to come.
        auto small = JsonLite::DeserializeObject(R"({"isOpen": 2, "double": 0, "count": 0, "value": 2,
            "task": {"name": "中级场定位赛", "explain": "打满一局瓜分奖池", "gains": [{"key": "cash", "amount": 3000}]}})")
                         .AsObject();
        // The time is set from the constant after parsing, so the pool and the test clock cannot
        // drift apart.
        small->Set("doubleTime", kDoubleAt);
        (void)JsonUtil::Set(Value(options.Env), "positionTask.xzdd_gold_2", Value(small));
        server_ = std::make_unique<DevServer>(options);
        std::string error;
        ASSERT_TRUE(server_->Start(&error)) << error;
        tasks_ = std::make_unique<DevPositionTasks>(*server_);
        // The lambda reads now_ anew on each call, so a later assignment in a test takes effect at
        // once.
        tasks_->NowMs = [this] { return now_; };
        client_ = std::make_unique<PomeloClient>(recorder_);
        client_->Connect("127.0.0.1", server_->ConnectorPort(), JsonObject::Create());
        ASSERT_TRUE(recorder_->WaitHandshake());
        // Only this player is logged in over the connection, so the pushes the recorder sees are
        // those sent to him.
        auto login = recorder_->WaitResponse(client_->Request(
            "lobby.handler.login", JsonLite::DeserializeObject(R"({"token": "guest:task-a"})").AsObject()));
        ASSERT_TRUE(login);
        a_ = JsonUtil::GetInt(Value(login), "playerInfo.uid");
        // The second player is obtained straight from the server's player store and has no client;
        // his id is all that a share of the pool needs.
        b_ = static_cast<int>(server_->Players().PlayerOf("guest:task-b", "guest"));
    }
    void TearDown() override {
        // Released in the reverse of the order they were built: the pools were constructed on the
        // server, so they go before it.
        client_.reset();
        tasks_.reset();
        server_.reset();
    }
    // Falls back to "{}" so that the result can still be parsed as JSON; a command lacking the
    // entry then simply fails the comparisons in Pushed.
    static std::string Dic(const Value& command, const char* key) {
        Value v = JsonUtil::GetDicValue(command.AsObject(), key, "string");
        return v.IsString() ? v.AsString() : std::string("{}");
    }
    // The last record of the key that reached the client, pushed with its "call".
    JsonObjectPtr Pushed(const std::string& key, std::size_t seen) {
        JsonObjectPtr record;
        // The callback gets the whole list of events each time, so it counts from zero again on
        // every call. With seen = 2 the first matching push fills the record, but the wait goes on
        // until a second one replaces it.
        recorder_->WaitUntil([&](const std::vector<PomeloEvent>& events) {
            std::size_t found = 0;
            for (const auto& e : events) {
                if (e.EventKind != PomeloEvent::Kind::Push || e.Route != "onCommands") continue;
                auto cmds = JsonUtil::GetArray(Value(e.Body), "cmds");
                // A change travels as exactly two commands, the data first and the call second;
                // pushes of another shape are passed over.
                if (!cmds || cmds->Count() != 2) continue;
                auto data = JsonLite::DeserializeObject(Dic(cmds->At(0), "data"));
                auto args = JsonLite::DeserializeObject(Dic(cmds->At(1), "args"));
                if (Dic(cmds->At(1), "key") != "positionTask_changed" ||
                    JsonUtil::GetString(args, "key") != "positionTask." + key)
                    continue;
                // The key itself contains a dot, so it is fetched with Get as one member name. A
                // JsonUtil path would take the dot as a step into a nested object.
                record = data.AsObject() ? data.AsObject()->Get("positionTask." + key).AsObject() : nullptr;
                ++found;
            }
            return found >= seen;
        });
        // Null when no matching push came in time, which is why callers assert on it before
        // reading fields.
        return record;
    }

    std::unique_ptr<DevServer> server_;
    std::unique_ptr<DevPositionTasks> tasks_;
    std::shared_ptr<test::PomeloRecorder> recorder_ = std::make_shared<test::PomeloRecorder>();
    std::unique_ptr<PomeloClient> client_;
    std::int64_t now_ = kDoubleAt - 60'000;
    int a_ = 0, b_ = 0;
};

TEST_F(DevPositionTasksTest, AFinishedHandSharesThePoolOutUntilItIsFull) {
    // The pool holds two shares and three ids are passed. Had the robot used one up, b_ would be
    // missing from the winners checked below. Room type 2 with config 2 is what leads to the key
    // xzdd_gold_2.
    tasks_->HandFinished("xzdd", 2, 2, {800001, a_, b_});  // a robot first: no share
    auto record = Pushed("xzdd_gold_2", 1);
    ASSERT_TRUE(record);
    EXPECT_EQ(JsonUtil::GetInt(Value(record), "count"), 2);
    auto winners = JsonUtil::GetArray(Value(record), "playerRewardValue");
    ASSERT_TRUE(winners && winners->Count() == 2);
    EXPECT_EQ(JsonUtil::GetInt(winners->At(0), "uid"), a_);
    EXPECT_EQ(JsonUtil::GetInt(winners->At(1), "uid"), b_);
    EXPECT_EQ(JsonUtil::GetLong(winners->At(0), "time"), now_);
    EXPECT_EQ(JsonUtil::GetInt(winners->At(0), "double"), 0);
    EXPECT_FALSE(JsonUtil::GetString(winners->At(0), "nickname").value_or("").empty());

    // Full: another hand changes nothing and pushes nothing.
    tasks_->HandFinished("xzdd", 2, 2, {a_});
    // No push is expected here, so the stored record is read directly instead of waiting for one.
    EXPECT_EQ(JsonUtil::GetInt(Value(tasks_->Record("xzdd_gold_2")), "count"), 2);
    // Rooms without a running task, and other room types, have no pool.
    tasks_->HandFinished("xzdd", 2, 3, {a_});
    // Same game and config but room type 1, for which KeyOf yields an empty key.
    tasks_->HandFinished("xzdd", 1, 2, {a_});
    EXPECT_FALSE(tasks_->Record("xzdd_gold_3"));
    EXPECT_EQ(DevPositionTasks::KeyOf("xzdd", 1, 2), "");
    EXPECT_EQ(DevPositionTasks::KeyOf("xlmj", 5, 101), "xlmj_hunt_101");
}

TEST_F(DevPositionTasksTest, TheDoublingStartsAsTablesFillOnceItsTimeHasCome) {
    tasks_->TablesChanged("xzdd", 2, 2);
    EXPECT_EQ(JsonUtil::GetInt(Value(tasks_->Record("xzdd_gold_2")), "double"), 0);
    // Exactly the due time, not past it: the doubling must begin at equality.
    now_ = kDoubleAt;
    tasks_->TablesChanged("xzdd", 2, 2);
    auto record = Pushed("xzdd_gold_2", 1);
    ASSERT_TRUE(record);
    EXPECT_EQ(JsonUtil::GetInt(Value(record), "double"), 1);
    // Shares won from now on are doubled ones.
    tasks_->HandFinished("xzdd", 2, 2, {a_});
    // Waits for two pushes because the first was the doubling itself; the share that was just won
    // comes in the second.
    record = Pushed("xzdd_gold_2", 2);
    ASSERT_TRUE(record);
    EXPECT_EQ(JsonUtil::GetInt(Value(record), "playerRewardValue[0].double"), 1);
}

}  // namespace
}  // namespace dova
