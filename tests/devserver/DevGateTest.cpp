/*
 * Drives the gate over real loopback HTTP: a form posted to the entry address is answered with the
 * connector's address and the environment. Scenarios set on the running server change that answer
 * or make it fail in chosen ways. Besides the replies, the tests read back what the server
 * recorded, namely the entry forms and the uploaded log lines. A test must call Start before it
 * sets a scenario or posts, since the server is created there.
 */
#include "devserver/DevGate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <httplib.h>

#include "json/JsonLite.h"
#include "devserver/DevServer.h"

namespace dova {
namespace {

using namespace std::chrono_literals;

class DevGateTest : public ::testing::Test {
protected:
    void Start(DevServerOptions options = {}) {
        // Port 0 lets the system pick a free port, so tests do not collide; the chosen one is read
        // back through GatePort and ConnectorPort.
        options.GatePort = 0;
        options.ConnectorPort = 0;
        server_ = std::make_unique<DevServer>(options);
        std::string error;
        ASSERT_TRUE(server_->Start(&error)) << error;
    }

    // Replaces the scenario of the running server, so one test can go through several faults in
    // turn without a restart.
    void Fault(const char* scenario) {
        auto parsed = DevScenario::FromText(scenario);
        ASSERT_TRUE(parsed) << parsed.Error();
        server_->SetScenario(parsed.Value());
    }

    // Opens a new client for each post, so one request's timeout or broken answer cannot affect
    // the next. Tests that expect silence pass a short timeout.
    httplib::Result PostEntry(const std::string& form, int readTimeoutMs = 5000) {
        httplib::Client http("127.0.0.1", server_->GatePort());
        http.set_read_timeout(std::chrono::milliseconds(readTimeoutMs));
        return http.Post("/gate/entry", form, "application/x-www-form-urlencoded");
    }

    static JsonObjectPtr Json(const std::string& text) {
        Value v;
        EXPECT_TRUE(JsonLite::TryDeserializeObject(text, v)) << text;
        return v.AsObject();
    }

    std::unique_ptr<DevServer> server_;
};

TEST_F(DevGateTest, AnswersWithTheConnectorAndTheEnvironment) {
    DevServerOptions options;
    options.Tag = "t7";
    options.Env = JsonObject::Create();
    options.Env->Set("requestTimeout", 3.5);
    Start(options);
    auto res = PostEntry("app=dova&device=Linux&deviceId=abc&scene=Init&token=12345678");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    auto reply = Json(res->body);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->Get("ip"), Value("127.0.0.1"));
    // The reply must carry the port actually bound, not the 0 that was asked for.
    EXPECT_EQ(reply->Get("port"), Value(std::int64_t{server_->ConnectorPort()}));
    EXPECT_EQ(reply->Get("tag"), Value("t7"));
    EXPECT_EQ(reply->Get("env").ObjectPtr()->Get("requestTimeout"), Value(3.5));
    EXPECT_TRUE(reply->Get("userEnv").IsObject());
    // These members appear only when a scenario adds them, as the next test does.
    EXPECT_FALSE(reply->Contains("cmds"));
    EXPECT_FALSE(reply->Contains("postcmds"));

    // The form is kept as an object with its fields in the order sent and every value as text, so
    // the token stays a string although it is all digits.
    auto forms = server_->Gate().Requests();
    ASSERT_EQ(forms.size(), 1u);
    EXPECT_EQ(JsonLite::SerializeObject(forms[0]),
              R"({"app":"dova","device":"Linux","deviceId":"abc","scene":"Init",)"
              R"("token":"12345678"})");
}

TEST_F(DevGateTest, ScenarioAddsAndRemovesReplyMembers) {
    Start();
    // Members under reply are laid over the normal answer: a value adds or replaces one and null
    // removes it. Members not named, such as ip, stay.
    Fault(
        R"({"gate": {"reply": {"cmds": "dova://toast?text=hi", "postcmds": "dova://gate", "tag": null}}})");
    auto res = PostEntry("app=dova");
    ASSERT_TRUE(res);
    auto reply = Json(res->body);
    EXPECT_EQ(reply->Get("cmds"), Value("dova://toast?text=hi"));
    EXPECT_EQ(reply->Get("postcmds"), Value("dova://gate"));
    EXPECT_FALSE(reply->Contains("tag"));
    EXPECT_TRUE(reply->Contains("ip"));
}

TEST_F(DevGateTest, FaultsAnswerAsScripted) {
    Start();
    Fault(R"({"gate": {"fault": "http500"}})");
    auto res = PostEntry("app=dova");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 500);
    EXPECT_EQ(Json(res->body)->Get("code"), Value(std::int64_t{500}));

    Fault(R"({"gate": {"fault": "nonJson"}})");
    res = PostEntry("app=dova");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    Value ignored;
    // The status is a plain 200 here, so a client can notice this fault only by parsing the body.
    EXPECT_FALSE(JsonLite::TryDeserializeObject(res->body, ignored));

    // Only the address is left out; the environment is still delivered.
    Fault(R"({"gate": {"fault": "noAddress"}})");
    res = PostEntry("app=dova");
    ASSERT_TRUE(res);
    auto reply = Json(res->body);
    EXPECT_FALSE(reply->Contains("ip"));
    EXPECT_FALSE(reply->Contains("port"));
    EXPECT_TRUE(reply->Contains("env"));
}

TEST_F(DevGateTest, SilentGateNeverAnswersAndStillStops) {
    Start();
    Fault(R"({"gate": {"fault": "silent"}})");
    // The gate holds the request open, so the post fails after 200 ms on the client's own timeout.
    auto res = PostEntry("app=dova", 200);
    EXPECT_FALSE(res);
    // Stopping must let go of the request that is still being held; a handler that waited on
    // regardless would keep Stop from returning in time.
    const auto start = std::chrono::steady_clock::now();
    server_->Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

TEST_F(DevGateTest, WrongClientTokenIsRefused) {
    DevServerOptions options;
    // Once a client token is set, an entry form must carry the same one to get past 403.
    options.ClientToken = "abcdefgh";
    Start(options);
    auto res = PostEntry("app=dova&token=wrong");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 403);
    res = PostEntry("app=dova&token=abcdefgh");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
}

TEST_F(DevGateTest, LogUploadsKeepTheirFieldsInOrder) {
    Start();
    httplib::Client http("127.0.0.1", server_->GatePort());
    http.set_url_encode(false);  // the query is already escaped, as the client sends it
    auto res = http.Get(
        "/logstores/client-log/track?APIVersion=0.6.0&app=dova&condition=a+b%26c%3Dd"
        "&stackTrace=&type=Warning&version=1.2&deviceModel=PC&uid=0&deviceId=x%E9%BA%BB");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    auto uploads = server_->Logs().Uploads();
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].Store, "client-log");
    // Fields are split before they are unescaped, so %26 and %3D become & and = inside condition
    // instead of starting a new field, and + becomes a space. The empty stackTrace is kept, and
    // the escaped bytes in deviceId come back as UTF-8.
    EXPECT_EQ(JsonLite::SerializeObject(uploads[0].Fields),
              R"({"APIVersion":"0.6.0","app":"dova","condition":"a b&c=d","stackTrace":"",)"
              R"("type":"Warning","version":"1.2","deviceModel":"PC","uid":"0",)"
              R"("deviceId":"x麻"})");
}

// Only a bounded window of the newest uploads and gate forms is kept.
TEST_F(DevGateTest, KeepsOnlyTheNewestUploadsAndForms) {
    Start();
    // Adds 20 more than fit, numbered from 0, so entries 0 to 19 drop out: the oldest left is 20
    // and the newest is kCapacity + 19.
    for (std::size_t i = 0; i < DevLogSink::kCapacity + 20; ++i)
        server_->Logs().Add({"client", DevGate::ParseForm("n=" + std::to_string(i))});
    auto uploads = server_->Logs().Uploads();
    ASSERT_EQ(uploads.size(), DevLogSink::kCapacity);
    EXPECT_EQ(uploads.back().Fields->Get("n"), Value(std::to_string(DevLogSink::kCapacity + 19)));
    EXPECT_EQ(uploads.front().Fields->Get("n"), Value(std::string("20")));

    httplib::Client http("127.0.0.1", server_->GatePort());
    // Goes through HTTP because the gate records forms as it serves them. Posting one after
    // another keeps the order fixed, so the last form kept is number kKeptRequests + 4.
    for (std::size_t i = 0; i < DevGate::kKeptRequests + 5; ++i)
        ASSERT_TRUE(http.Post("/gate/entry", "n=" + std::to_string(i),
                              "application/x-www-form-urlencoded"));
    auto forms = server_->Gate().Requests();
    ASSERT_EQ(forms.size(), DevGate::kKeptRequests);
    EXPECT_EQ(forms.back()->Get("n"), Value(std::to_string(DevGate::kKeptRequests + 4)));
}

TEST(DevGateFormTest, StrayPercentSignsStay) {
    // A percent sign without two hex digits after it stays as written, while %41 becomes A. The
    // empty piece between the two ampersands is skipped, =e gives an empty name, and f alone gives
    // an empty value.
    EXPECT_EQ(JsonLite::SerializeObject(DevGate::ParseForm("a=%&b=%4&c=%41&&=e&f")),
              R"({"a":"%","b":"%4","c":"A","":"e","f":""})");
}

}  // namespace
}  // namespace dova
