/*
 * Checks which JSON members the network log drops and the exact text of the lines it writes. The
 * key tests ask the predicates directly, the tables run parsed messages through ToSafeJson, and
 * the fixture test compares whole captured lines. The tests that format times set the process-wide
 * TZ variable and call tzset, then undo both, so that tests running later do not inherit their
 * zone.
 */
#include "net/NetworkLog.h"

#include <gtest/gtest.h>

#include "json/JsonLite.h"
#include "tests/support/MainLoopFixture.h"

namespace dova {
namespace {

// The text must hold an object at its top level, since the result is taken with AsObject.
JsonObjectPtr Json(const char* text) {
    return JsonLite::DeserializeObject(text).AsObject();
}

TEST(NetworkLogTest, CredentialKeys) {
    for (const char* key : {"token", "verifyCode", "authorization", "password", "accessToken",
                            "refreshToken", "Token", "deviceId"})
        EXPECT_TRUE(NetworkLog::IsCredentialKey(key)) << key;
    // Near misses: "tokens" and "tokenType" only begin with the word, so the check is no prefix or
    // substring search. Case counts too: "Password" is no credential key although "password" is.
    // The empty key is simply not one.
    for (const char* key : {"tokens", "tokenType", "uid", "Password", "verify", "code", "device", ""})
        EXPECT_FALSE(NetworkLog::IsCredentialKey(key)) << key;
}

TEST(NetworkLogTest, CredentialsAreLeftOutAtAnyDepth) {
    struct Case {
        const char* json;
        const char* logged;
    };
    // A dropped member goes with its key, but the container around it stays: {"authorization":"x"}
    // is logged as {}. Only keys are judged, so the array element "token" in the fourth case is
    // kept.
    for (const Case& c : std::vector<Case>{
             {R"({"a":1,"token":"t"})", R"({"a":1})"},
             {R"({"user":{"uid":3,"sessionToken":"s","verifyCode":"1234"}})",
              R"({"user":{"uid":3}})"},
             {R"({"list":[{"password":"p","n":1},[{"authorization":"x"}]]})",
              R"({"list":[{"n":1},[{}]]})"},
             {R"({"plain":[1,2,"token"]})", R"({"plain":[1,2,"token"]})"},
             // A purchase's store token and a "pay" command's texts (the order's payment token).
             {R"({"slotId":1,"mirtAccessToken":"m","payToken":"p"})", R"({"slotId":1})"},
             {R"({"code":200,"cmds":[{"type":"pay","strData":[{"key":"data","values":["{\"payToken\":\"p\"}"]}]},
                 {"type":"toast","strData":[{"key":"content","values":["ok"]}]}]})",
              R"({"code":200,"cmds":[{"type":"pay"},{"type":"toast","strData":[{"key":"content","values":["ok"]}]}]})"},
         }) {
        EXPECT_EQ(NetworkLog::ToSafeJson(Json(c.json)), c.logged) << c.json;
    }
    // A default-constructed Value gives empty text, not the word null.
    EXPECT_EQ(NetworkLog::ToSafeJson(Value()), "");
}

TEST(NetworkLogTest, PersonalDataIsLeftOutAtAnyDepth) {
    for (const char* key : {"phone", "idCard", "realName", "address", "applyDesc",
                            "encodedReceipt", "inAppPurchaseString", "transaction_ids", "receipt",
                            "redemptionCode", "captchaAnswer"})
        EXPECT_TRUE(NetworkLog::IsPersonalKey(key)) << key;
    // "name" alone is not personal, and "captchaId" is kept although "captchaAnswer" is dropped.
    for (const char* key : {"name", "phones", "captchaId", "uid", "Phone"})
        EXPECT_FALSE(NetworkLog::IsPersonalKey(key)) << key;
    struct Case {
        const char* json;
        const char* logged;
    };
    // Whether "name" is dropped depends on the object it stands in, not on the key alone: beside
    // "phone" and "applyDesc" it goes, in an item or a room it stays.
    for (const Case& c : std::vector<Case>{
             {R"({"playerInfo":{"uid":3,"identity":{"phone":"139","idCard":"4501","realName":"李"}}})",
              R"({"playerInfo":{"uid":3,"identity":{}}})"},
             // A delivery's "name" is a person's; an item's or a room's is not.
             {R"({"key":"phoneCard","name":"王五","phone":"139","applyDesc":"南宁市"})",
              R"({"key":"phoneCard"})"},
             {R"({"items":[{"name":"金币"}],"room":{"name":"新手场"}})",
              R"({"items":[{"name":"金币"}],"room":{"name":"新手场"}})"},
             {R"({"pay":{"receipt":"r","encodedReceipt":"e","inAppPurchaseString":"s",
                 "transaction_ids":["t1"]},"redemptionCode":"C","captchaId":"7","captchaAnswer":"42"})",
              R"({"pay":{},"captchaId":"7"})"},
         }) {
        EXPECT_EQ(NetworkLog::ToSafeJson(Json(c.json)), c.logged) << c.json;
    }
}

TEST(NetworkLogTest, RedactionLeavesTheMessageAlone) {
    auto message = Json(R"({"token":"t","inner":{"accessToken":"a"}})");
    (void)NetworkLog::ToSafeJson(message);
    // ToSafeJson works on the caller's own message object, so it must not strip members in place;
    // both the outer and the nested token have to survive.
    EXPECT_EQ(JsonLite::SerializeObject(message), R"({"token":"t","inner":{"accessToken":"a"}})");
}

// Gives the fixture its own suite name, because GoogleTest does not let TEST and TEST_F share one.
class NetworkLogLinesTest : public test::MainLoopFixture {};

TEST_F(NetworkLogLinesTest, TheSixFormats) {
    CaptureLog();
    // A fixed local time of day: the test clock's wall time in the UTC zone.
    setenv("TZ", "UTC", 1);
    tzset();
    auto sent = clock->WallNow();
    // Sets the send time and the time of logging 1.25 s apart, so a line that mixed up sendDate
    // and date would not match.
    clock->Advance(1.25);
    auto message = Json(R"({"identity":7,"token":"secret"})");
    auto reply = Json(R"({"code":200,"user":{"token":"secret2"}})");
    NetworkLog::Request("lobby.handler.login", sent, message);
    NetworkLog::Response("lobby.handler.login", sent, reply, message);
    NetworkLog::Timeout("lobby.handler.login", sent, message);
    NetworkLog::Erred("Connection", "http://h/gate", sent, message);
    NetworkLog::ServerEvent("onCommands", Json(R"({"cmds":[]})"));
    NetworkLog::State(PomeloState::Disconnected);
    unsetenv("TZ");
    tzset();
    // Both expected times come from FormatTime itself, so this test checks the layout of the
    // lines; the digits are checked in TimeOfDayFormat. Twelve characters is the length of
    // "13:04:05.067".
    std::string s = NetworkLog::FormatTime(sent);
    std::string n = NetworkLog::FormatTime(clock->WallNow());
    ASSERT_EQ(s.size(), 12u);
    ASSERT_EQ(logLines.size(), 6u);
    EXPECT_EQ(logLines[0].Text,
              "Request:   route: lobby.handler.login   date: " + s + "\r\n{\"identity\":7}\r\n");
    EXPECT_EQ(logLines[0].Kind, LogKind::Information);
    EXPECT_EQ(logLines[1].Text, "Response:   route: lobby.handler.login   sendDate: " + s +
                                    "   date: " + n +
                                    "\r\n{\"code\":200,\"user\":{}}\r\n\r\nrequest:\r\n"
                                    "{\"identity\":7}\r\n");
    EXPECT_EQ(logLines[2].Text, "Request Timeout:   route: lobby.handler.login   sendDate: " + s +
                                    "   date: " + n + "\r\n{\"identity\":7}\r\n");
    EXPECT_EQ(logLines[2].Kind, LogKind::Warning);
    EXPECT_EQ(logLines[3].Text, "Request erred: Connection\r\nroute: http://h/gate   sendDate: " +
                                    s + "   date: " + n + "\r\n{\"identity\":7}\r\n");
    EXPECT_EQ(logLines[3].Kind, LogKind::Warning);
    EXPECT_EQ(logLines[4].Text,
              "Server Event:   name: onCommands   date: " + n + "\r\n{\"cmds\":[]}\r\n");
    EXPECT_EQ(logLines[5].Text, "Pomelo state: DISCONNECTED   " + n);
    // A search for "secret" also finds "secret2", so it covers the tokens of the request and of
    // the reply.
    for (const auto& line : logLines) EXPECT_EQ(line.Text.find("secret"), std::string::npos);
}

TEST(NetworkLogTest, TimeOfDayFormat) {
    setenv("TZ", "UTC", 1);
    tzset();
    using namespace std::chrono;
    // 24 * 365 * 30 hours is a whole number of days, so only the added 13:04:05.067 shows in the
    // UTC time of day.
    Clock::WallTime t{hours(24 * 365 * 30) + hours(13) + minutes(4) + seconds(5) +
                      milliseconds(67)};
    // 30 * 365 days after the epoch is midnight, UTC.
    EXPECT_EQ(NetworkLog::FormatTime(t), "13:04:05.067");
    // The zone is read again after tzset, also for a second formatted just before.
    setenv("TZ", "UTC-8", 1);
    // In POSIX TZ strings the sign is reversed: "UTC-8" lies eight hours east of UTC, which turns
    // 13:04 into 21:04.
    tzset();
    EXPECT_EQ(NetworkLog::FormatTime(t), "21:04:05.067");
    // Carries through every field: 13:04:05.067 plus twelve hours is 01:04:05.067 on the next day,
    // plus 999 ms is 01:04:06.066, and the zone adds eight hours.
    EXPECT_EQ(NetworkLog::FormatTime(t + hours(12) + milliseconds(999)), "09:04:06.066");
    // Dates before the fast range take the calendar's way, with the same result.
    EXPECT_EQ(NetworkLog::FormatTime(Clock::WallTime{hours(1) + milliseconds(5)}), "09:00:00.005");
    unsetenv("TZ");
    tzset();
}

}  // namespace
}  // namespace dova
