/*
 * Runs a dev server with the command routes registered and asks them through a real client. A link
 * or callback request is answered with a list of commands, taken from the command book when the
 * url is known there and made up on the spot otherwise.
 */
#include "devserver/DevCommandRoutes.h"

#include <gtest/gtest.h>

#include "json/JsonLite.h"
#include "core/JsonUtil.h"
#include "devserver/DevServer.h"
#include "net/PomeloClient.h"
#include "tests/support/PomeloRecorder.h"

namespace dova {
namespace {

TEST(DevCommandRoutesTest, LinkAndCallbackAnswerWithCommands) {
    DevServerOptions options;
    // Port 0 lets the system pick a free port, so the real one must be read from ConnectorPort()
    // after Start.
    options.GatePort = 0;
    options.ConnectorPort = 0;
    options.HeartbeatSeconds = 0;
    DevServer server(options);
    DevCommandBook book;
    RegisterCommandRoutes(server.Connector(), book);
    std::string error;
    ASSERT_TRUE(server.Start(&error)) << error;
    // Set after the routes were registered and the server started, so the book is consulted when a
    // request arrives.
    book.SetLinkCommands("app://shop",
                         JsonLite::DeserializeObject(
                             R"([{"type":"window","strData":[{"key":"name","values":["Shop"]}]}])")
                             .AsArray());

    auto recorder = std::make_shared<test::PomeloRecorder>();
    PomeloClient client(recorder);
    client.Connect("127.0.0.1", server.ConnectorPort(), JsonObject::Create());
    ASSERT_TRUE(recorder->WaitHandshake());

    auto link = JsonObject::Create();
    link->Set("url", "app://shop");
    auto reply = recorder->WaitResponse(client.Request("lobby.command.link", link));
    ASSERT_TRUE(reply);
    EXPECT_EQ(JsonUtil::GetInt(reply, "code"), 200);
    EXPECT_EQ(JsonUtil::GetString(reply, "cmds[0].type"), "window");

    auto unknown = JsonObject::Create();
    unknown->Set("url", "app://other");
    reply = recorder->WaitResponse(client.Request("lobby.command.link", unknown));
    // A url without an entry still gets a command, whose text names the url that was asked for.
    EXPECT_EQ(JsonUtil::GetString(reply, "cmds[0].strData[0].values[0]"), "link: app://other");

    auto callback = JsonObject::Create();
    callback->Set("session", "s9");
    callback->Set("serverId", "lobby-1");
    // A null serverType is accepted.
    callback->Set("serverType", nullptr);
    reply = recorder->WaitResponse(client.Request("lobby.command.callback", callback));
    EXPECT_EQ(JsonUtil::GetString(reply, "cmds[0].strData[0].values[0]"), "callback: s9");

    // Without a session the callback cannot be answered and comes back as code 500.
    reply = recorder->WaitResponse(client.Request("lobby.command.callback", JsonObject::Create()));
    EXPECT_EQ(JsonUtil::GetInt(reply, "code"), 500);
    client.Disconnect();
    server.Stop();
}

}  // namespace
}  // namespace dova
