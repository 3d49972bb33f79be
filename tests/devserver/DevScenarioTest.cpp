/*
 * Feeds scenario JSON to DevScenario, from a string or from a file, and checks what comes out. A
 * parse gives either a value or an error text, so each test first checks which one it holds before
 * reading it. The good texts prove that members land in the connector, gate and route parts, and
 * the bad ones prove that the error points at the member at fault.
 */
#include "devserver/DevScenario.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/TestData.h"

namespace dova {
namespace {

TEST(DevScenarioTest, ReadsEveryPart) {
    auto parsed = DevScenario::FromText(R"({
        "connector": {"heartbeat": 0.5, "dict": {"a.b": 1}, "handshake": "silent",
                      "handshakeCode": 501, "refuseConnections": true, "answerHeartbeats": false},
        "gate": {"fault": "noAddress", "reply": {"cmds": "x"}},
        "routes": {
            "one": {"reply": {"code": 200}, "delay": 0.25, "fault": "kick", "kickReason": "r",
                    "pushes": [{"route": "onCommands", "body": {"cmds": []}, "delay": 0.1},
                               {"route": "onX"}],
                    "pushesFirst": true},
            "two": [{"fault": "drop"}, {"fault": "garbage"}, {}]
        }
    })");
    // Stops here on a failed parse, because everything below reads the value, and prints the
    // parser's own error.
    ASSERT_TRUE(parsed) << parsed.Error();
    const auto& s = parsed.Value();
    EXPECT_TRUE(s.HasConnector);
    EXPECT_DOUBLE_EQ(s.Connector.HeartbeatSeconds, 0.5);
    EXPECT_EQ(s.Connector.Dict.CodeOf("a.b"), 1);
    EXPECT_EQ(s.Connector.Handshake, HandshakeMode::Silent);
    EXPECT_EQ(s.Connector.HandshakeCode, 501);
    EXPECT_TRUE(s.Connector.RefuseConnections);
    EXPECT_FALSE(s.Connector.AnswerHeartbeats);
    EXPECT_EQ(s.Gate.Fault, GateFault::NoAddress);
    EXPECT_EQ(s.Gate.Reply->Get("cmds"), Value("x"));
    // Route "one" is written as a single object, yet it is read as a list with one step; "two" is
    // written as an array and keeps its order.
    const auto& one = s.Routes.at("one").at(0);
    EXPECT_EQ(one.Fault, ReplyFault::Kick);
    EXPECT_EQ(one.KickReason, "r");
    EXPECT_DOUBLE_EQ(one.DelaySeconds, 0.25);
    ASSERT_EQ(one.Pushes.size(), 2u);
    EXPECT_EQ(one.Pushes[0].Route, "onCommands");
    // The second push has no body in the text. It must still carry an empty object, since a null
    // one would be dereferenced here.
    EXPECT_TRUE(one.Pushes[1].Body->Empty());
    EXPECT_TRUE(one.PushesFirst);
    const auto& two = s.Routes.at("two");
    ASSERT_EQ(two.size(), 3u);
    EXPECT_EQ(two[0].Fault, ReplyFault::Drop);
    EXPECT_EQ(two[1].Fault, ReplyFault::Garbage);
    EXPECT_EQ(two[2].Fault, ReplyFault::None);
    // A step written as {} has neither a fault nor a reply of its own.
    EXPECT_FALSE(two[2].Reply);
}

TEST(DevScenarioTest, EmptyScenarioKeepsTheConnector) {
    auto parsed = DevScenario::FromText("{}");
    ASSERT_TRUE(parsed);
    EXPECT_FALSE(parsed.Value().HasConnector);
    EXPECT_TRUE(parsed.Value().Routes.empty());
}

TEST(DevScenarioTest, BadMembersAreNamed) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each error needs to contain the path of the bad member, with list positions counted from 0:
    // in "r": [{}, {"fault": 3}] the second step is wrong, so the text names routes.r[1].fault.
    for (const auto& c : {
             Case{"[]", "not a JSON object"},
             Case{R"({"connector": {"heartbeat": -1}})", "connector.heartbeat"},
             Case{R"({"connector": {"handshake": "maybe"}})", "connector.handshake"},
             Case{R"({"connector": {"dict": {"a": 1, "b": 1}}})", "connector.dict"},
             Case{R"({"gate": {"fault": "loud"}})", "gate.fault"},
             Case{R"({"routes": []})", "routes must be"},
             Case{R"({"routes": {"r": {"delay": "soon"}}})", "routes.r.delay"},
             Case{R"({"routes": {"r": [{}, {"fault": 3}]}})", "routes.r[1].fault"},
             Case{R"({"routes": {"r": {"pushes": [{"body": {}}]}}})", "routes.r.pushes[0].route"},
             Case{R"({"routes": {"r": {"reply": 200}}})", "routes.r.reply"},
         }) {
        auto parsed = DevScenario::FromText(c.text);
        ASSERT_FALSE(parsed) << c.text;
        // Looks for a part of the message only, so the wording around the path may change.
        EXPECT_NE(parsed.Error().find(c.error), std::string::npos) << parsed.Error();
    }
}

TEST(DevScenarioTest, ReadsFiles) {
    const auto dir = test::MakeTempDir("scenario");
    {
        // The stream is a temporary, destroyed at the end of the statement, so the file is flushed
        // and closed before FromFile opens it.
        std::ofstream(dir / "ok.json") << R"({"routes": {"r": {"fault": "silent"}}})";
        std::ofstream(dir / "bad.json") << R"({"routes": 1})";
    }
    auto ok = DevScenario::FromFile(dir / "ok.json");
    ASSERT_TRUE(ok) << ok.Error();
    EXPECT_EQ(ok.Value().Routes.at("r")[0].Fault, ReplyFault::Silent);
    auto bad = DevScenario::FromFile(dir / "bad.json");
    ASSERT_FALSE(bad);
    // For a file, the error also has to say which file it was.
    EXPECT_NE(bad.Error().find("bad.json"), std::string::npos);
    EXPECT_FALSE(DevScenario::FromFile(dir / "missing.json"));
}

}  // namespace
}  // namespace dova
