/*
 * Runs a whole DevServer inside the test process and talks to it as clients do, with PomeloClient
 * on the connector port and plain HTTP on the gate port. The fixture gives each test its own
 * temporary folder and destroys the server before removing it. A test fills in Options, calls
 * Start, and only then uses Connect or GateReply, because both ask the running server for its
 * ports. Results are checked from both sides: in the replies and pushes the clients recorded, and
 * in the server's own players and tables.
 */
#include "devserver/DevServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "json/JsonLite.h"
#include "core/JsonUtil.h"
#include "devserver/DevEnvironment.h"
#include "net/PomeloClient.h"
#include "tests/support/PomeloRecorder.h"

namespace dova {
namespace {

namespace fs = std::filesystem;
using test::PomeloRecorder;

class DevServerTest : public ::testing::Test {
protected:
    // A random number in the folder name keeps runs on the same machine from sharing files.
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("dova-devserver-" + std::to_string(std::random_device{}()));
        fs::create_directories(folder_);
    }
    // The server goes first, so that it no longer exists when its folder is deleted. The
    // error_code overload keeps a failed delete from throwing out of the teardown.
    void TearDown() override {
        server_.reset();
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    // Port 0 lets the system pick a free port, so tests can run side by side. The real numbers are
    // read back through GatePort() and ConnectorPort() after the start.
    DevServerOptions Options() const {
        DevServerOptions options;
        options.GatePort = 0;
        options.ConnectorPort = 0;
        options.HeartbeatSeconds = 0;
        return options;
    }
    // Takes the options by value, so a test can keep its copy and start a second server with the
    // same settings.
    void Start(DevServerOptions options) {
        server_ = std::make_unique<DevServer>(std::move(options));
        std::string error;
        ASSERT_TRUE(server_->Start(&error)) << error;
    }

    // The client is declared after the recorder it reports to, so it is destroyed first.
    struct Connection {
        std::shared_ptr<PomeloRecorder> recorder = std::make_shared<PomeloRecorder>();
        std::unique_ptr<PomeloClient> client;
    };
    Connection Connect() {
        Connection c;
        c.client = std::make_unique<PomeloClient>(c.recorder);
        c.client->Connect("127.0.0.1", server_->ConnectorPort(), JsonObject::Create());
        // EXPECT rather than ASSERT, because an ASSERT needs a function that returns void. The
        // handshake is awaited here so that callers can send requests at once.
        EXPECT_TRUE(c.recorder->WaitHandshake());
        return c;
    }
    static JsonObjectPtr Login(Connection& c, const std::string& token) {
        auto message = JsonObject::Create();
        message->Set("token", token);
        auto reply = c.recorder->WaitResponse(c.client->Request("lobby.handler.login", message));
        EXPECT_TRUE(reply);
        // Without a reply the failure is already noted. The empty object lets callers go on
        // reading members and get defaults instead of meeting a null pointer.
        return reply ? reply : JsonObject::Create();
    }
    JsonObjectPtr GateReply() const {
        httplib::Client gate("127.0.0.1", server_->GatePort());
        auto res = gate.Post("/gate/entry", "token=dovagate", "application/x-www-form-urlencoded");
        // No HTTP answer at all gives null, which is different from an answer with an error in it.
        if (!res) return nullptr;
        return JsonLite::DeserializeObject(res->body).AsObject();
    }

    fs::path folder_;
    std::unique_ptr<DevServer> server_;
};

TEST_F(DevServerTest, APlayerLoggedInBeforeARestartLogsInAgainWithTheStoredToken) {
    auto options = Options();
    options.DataFile = folder_ / "players.sqlite";
    Start(options);
    std::string token;
    std::int64_t uid = 0;
    {
        // The connection lives in this inner block only, so the client is gone before the server
        // is stopped.
        auto c = Connect();
        auto reply = Login(c, "guest:device-9");
        token = JsonUtil::GetString(Value(reply), "token").value_or("");
        uid = JsonUtil::GetLong(Value(reply), "playerInfo.uid");
        // "gift-1" identifies this change. Applying it again with the same name after the restart
        // has to be reported as replayed, which shows that the name was stored along with the
        // amount.
        ASSERT_TRUE(server_->Players().Apply(uid, {{"luckCard", 2, true}}, "gift-1").Ok);
    }
    // Destroyed explicitly, because the assignment in Start would construct the new server while
    // the old one still exists, with both pointing at the same data file.
    server_.reset();
    Start(options);
    auto c = Connect();
    auto reply = Login(c, "token:" + token);
    EXPECT_EQ(JsonUtil::GetInt(Value(reply), "code"), 200);
    EXPECT_EQ(JsonUtil::GetLong(Value(reply), "playerInfo.uid"), uid);
    // Read from the login reply, before the repeated Apply below, so the 2 can only come from the
    // stored first gift.
    EXPECT_EQ(JsonUtil::GetLong(Value(reply), "playerInfo.items.luckCard.amount"), 2);
    EXPECT_TRUE(server_->Players().Apply(uid, {{"luckCard", 2, true}}, "gift-1").Replayed);
}

TEST_F(DevServerTest, CommandsPushedToOneUidReachThatPlayerOnly) {
    Start(Options());
    auto a = Connect();
    auto b = Connect();
    // Connected but never logged in, so it has no player a push to one uid could match.
    auto anonymous = Connect();
    const auto uidA = JsonUtil::GetLong(Value(Login(a, "guest:A")), "playerInfo.uid");
    (void)Login(b, "guest:B");
    auto toast = JsonUtil::CreateDic("toast");
    JsonUtil::AddDicValue(toast, "content", Value("for A"));
    server_->PushCommands(uidA, JsonArray::Create({Value(toast)}));
    ASSERT_TRUE(a.recorder->WaitUntil([](const auto& events) {
        for (const auto& e : events)
            if (e.EventKind == test::PomeloEvent::Kind::Push && e.Route == "onCommands") return true;
        return false;
    }));
    // The absence of a push cannot be waited for. Once A has its push, the others get another 100
    // ms in which a stray one would show up.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(b.recorder->Pushes().empty());
    EXPECT_TRUE(anonymous.recorder->Pushes().empty());
    auto pushed = a.recorder->Pushes().at(0).Body;
    EXPECT_EQ(JsonUtil::GetString(Value(pushed), "cmds[0].type"), "toast");

    // A push to all also reaches the connection without a login.
    server_->PushCommandsToAll(JsonArray::Create({Value(toast)}));
    for (auto* c : {&a, &b, &anonymous}) {
        EXPECT_TRUE(c->recorder->WaitUntil([](const auto& events) {
            int n = 0;
            for (const auto& e : events) n += e.EventKind == test::PomeloEvent::Kind::Push;
            return n >= 1;
        }));
    }
    // A ends with two pushes, the one for its uid and the one for all; the comparison yields 0 or
    // 1, so the sum counts them.
    EXPECT_TRUE(a.recorder->WaitUntil([](const auto& events) {
        int n = 0;
        for (const auto& e : events) n += e.EventKind == test::PomeloEvent::Kind::Push;
        return n == 2;
    }));
}

TEST_F(DevServerTest, GoldAndHuntTablesFollowTheRoomConfigurationsOfTheEnvironment) {
    auto options = Options();
    std::string error;
    // The expected base scores below depend on the room configurations in this default environment
    // file and change with them.
    options.Env = DevEnvironment::Load(DevEnvironment::DefaultFile(), &error);
    ASSERT_TRUE(options.Env) << error;
    Start(options);
    struct Case {
        const char* route;
        const char* message;
        int configId;
        int baseScore;
    };
    // The second message names no configId and must end up with configuration 1.
    const Case cases[] = {
        {"lobby.game.matchGoldRoom", R"({"game":"xzdd","configId":2})", 2, 5},
        {"lobby.game.matchGoldRoom", R"({"game":"nnmj"})", 1, 1},
        {"lobby.game.matchHuntRoom", R"({"game":"xlmj","configId":102})", 102, 10},
    };
    for (const Case& c : cases) {
        auto client = Connect();
        auto reply = client.recorder->WaitResponse(client.client->Request(
            c.route, JsonLite::DeserializeObject(c.message).AsObject()));
        ASSERT_TRUE(reply) << c.message;
        const std::string tableId = JsonUtil::GetString(Value(reply), "tableId").value_or("");
        // The checks sit inside a callback that skips other tables. Without this flag a table that
        // is missing would pass unnoticed.
        bool found = false;
        server_->Rooms().Inspect([&](const DevTable& table) {
            if (table.Id() != tableId) return;
            found = true;
            EXPECT_EQ(table.Options().ConfigId, c.configId) << c.message;
            EXPECT_EQ(table.Options().BaseScore, c.baseScore) << c.message;
        });
        EXPECT_TRUE(found) << c.message;
    }
}

TEST_F(DevServerTest, TheGateServesItsFolderAndNothingOutsideIt) {
    fs::create_directories(folder_ / "files" / "ads");
    std::ofstream(folder_ / "files" / "ads" / "a.png") << "picture";
    // Lies next to the served folder, one level up, exactly where "/files/../secret.txt" would
    // lead.
    std::ofstream(folder_ / "secret.txt") << "secret";
    auto options = Options();
    options.FilesFolder = folder_ / "files";
    options.Env = JsonObject::Create();
    // The {host} part has to be replaced by the gate's own address, including the port chosen at
    // start.
    options.Env->Set("lobbyAds", JsonArray::Create({Value("{host}/files/ads/a.png")}));
    Start(options);
    auto env = JsonUtil::GetJsonObject(Value(GateReply()), "env");
    const std::string link = JsonUtil::GetString(Value(env), "lobbyAds[0]").value_or("");
    EXPECT_EQ(link, "http://127.0.0.1:" + std::to_string(server_->GatePort()) + "/files/ads/a.png");
    httplib::Client http("127.0.0.1", server_->GatePort());
    auto picture = http.Get("/files/ads/a.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->status, 200);
    EXPECT_EQ(picture->body, "picture");
    // The same step upwards written plainly and percent-encoded, and then a path without the
    // /files prefix.
    for (const char* path : {"/files/../secret.txt", "/files/%2e%2e/secret.txt", "/secret.txt"}) {
        auto res = http.Get(path);
        EXPECT_TRUE(!res || res->status == 404 || res->status == 400) << path;
        // This covers error pages too: one that repeated the requested path would contain "secret"
        // and fail.
        if (res) EXPECT_EQ(res->body.find("secret"), std::string::npos) << path;
    }
}

TEST_F(DevServerTest, TheHotUpdateSetIsNamedInTheEnvironmentAndAChangedFileMakesANewVersion) {
    const fs::path set = folder_ / "Android";
    fs::create_directories(set / "atlas");
    std::ofstream(set / "atlas" / "common") << "atlas";
    // The list names another digest than the file has now.
    std::ofstream(set / "version.txt")
        << R"({"version": 10606, "files": {"f0ba2f3e0b8f1e0b4ec7c1d5e4ac1dc6": {"path": "atlas/common", "size": 5}}})";
    auto options = Options();
    options.HotUpdateFolder = set;
    Start(options);
    // The hot update set is announced in the gate's reply, but the files themselves come from a
    // separate port, used further down.
    auto bundle = JsonUtil::GetJsonObject(Value(GateReply()), "env.assetBundle");
    ASSERT_TRUE(bundle);
    EXPECT_EQ(JsonUtil::GetString(Value(bundle), "host"), server_->HotUpdate()->Host());
    const std::string digest = server_->HotUpdate()->DigestOf("atlas/common");
    const int listed = JsonUtil::GetInt(Value(bundle), "manifestBundleVersion");
    // The file differs from the list: a newer set, which clients download and verify.
    EXPECT_EQ(digest, "5c59736b84cbdb1eb0e43a8d0f124a12");
    // Packed version 10606 plus one, because the size in the list matches the file but the digest
    // does not.
    EXPECT_EQ(listed, 10607);
    httplib::Client http("127.0.0.1", server_->HotUpdate()->Port());
    auto file = http.Get("/Android/atlas/common");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->body, "atlas");

    // The same set with its list matching: the packed version stays.
    server_.reset();
    // Writes the list anew with the digest the first server computed, so that list and file agree
    // this time.
    std::ofstream(set / "version.txt", std::ios::trunc)
        << R"({"version": 10606, "files": {")" << digest << R"(": {"path": "atlas/common", "size": 5}}})";
    Start(options);
    EXPECT_EQ(JsonUtil::GetInt(Value(GateReply()), "env.assetBundle.manifestBundleVersion"), 10606);
}

}  // namespace
}  // namespace dova
