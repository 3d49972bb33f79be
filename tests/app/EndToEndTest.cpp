// The client program against the stand-in server, end to end: `dova --headless` runs as its own
// process, logs in as a guest, is sent to a gold room by the server's commands, hands its seat
// to take-over, and writes the seats at "board.finished"; the scores must be the server's.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "json/JsonLite.h"
#include "core/JsonUtil.h"
#include "devserver/DevScenario.h"
#include "engine/platform/HomeLock.h"
#include "devserver/DevServer.h"
#include "devserver/table/DevRooms.h"
#include "devserver/table/DevTable.h"

extern char** environ;

namespace dova {
namespace {

namespace fs = std::filesystem;

// Bounds of one run: the client quits after kClientSeconds, the test kills it a little later.
// A round with the table's animations (the deal, claims, wins, the round end) takes up to
// about a minute and a half of real time.
constexpr int kClientSeconds = 150;
constexpr int kKillSeconds = kClientSeconds + 15;

struct Outcome {
    bool exited = false;
    int status = -1;
    std::string output;
};

/// Runs the client with its own data and configuration folders (a fresh device), its output in
/// a file. Once `done` says so (asked while it runs) it is asked to stop; killed when it outlives
/// the bound.
Outcome RunClient(const std::vector<std::string>& args, const fs::path& home,
                  const std::function<bool()>& done) {
    fs::create_directories(home);
    const fs::path log = home / "dova.log";
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        if (entry.rfind("XDG_", 0) == 0 || entry.rfind("DISPLAY=", 0) == 0 ||
            entry.rfind("WAYLAND_DISPLAY=", 0) == 0 || entry.rfind("DOVA_", 0) == 0)
            continue;
        env.push_back(entry);
    }
    env.push_back("XDG_DATA_HOME=" + (home / "data").string());
    env.push_back("XDG_CONFIG_HOME=" + (home / "config").string());
    env.push_back("XDG_CACHE_HOME=" + (home / "cache").string());

    std::vector<std::string> argv = {DOVA_CLIENT_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> argvPtrs;
    for (auto& a : argv) argvPtrs.push_back(a.data());
    argvPtrs.push_back(nullptr);
    std::vector<char*> envPtrs;
    for (auto& e : env) envPtrs.push_back(e.data());
    envPtrs.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    Outcome outcome;
    int spawned =
        posix_spawn(&pid, argvPtrs[0], &actions, nullptr, argvPtrs.data(), envPtrs.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        outcome.output = "cannot start " + argv[0] + ": " + std::strerror(spawned);
        return outcome;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kKillSeconds);
    bool stopping = false;
    while (true) {
        int status = 0;
        pid_t exited = waitpid(pid, &status, WNOHANG);
        if (exited == pid) {
            outcome.exited = WIFEXITED(status);
            outcome.status = outcome.exited ? WEXITSTATUS(status) : -1;
            break;
        }
        if (!stopping && done()) {
            stopping = true;
            kill(pid, SIGTERM);  // ends the run after the frame, as a bound would
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::ifstream in(log, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    outcome.output = text.str();
    return outcome;
}

/// A server command "call" that raises `key` with `args` in the client.
Value Call(const std::string& key, const JsonObjectPtr& args) {
    auto command = JsonUtil::CreateDic("call");
    JsonUtil::AddDicValue(command, "key", Value(key));
    JsonUtil::AddDicValue(command, "args", Value(JsonLite::SerializeObject(Value(args))));
    return Value(command);
}

Value CommandsPush(const Value& command, double delay) {
    auto body = JsonObject::Create();
    body->Set("cmds", JsonArray::Create({command}));
    auto push = JsonObject::Create();
    push->Set("route", "onCommands");
    push->Set("body", body);
    push->Set("delay", delay);
    return Value(push);
}

struct Case {
    std::string game;
    bool dropPushes = false;
};

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.game + (info.param.dropPushes ? "_dropped" : "");
}

class EndToEndTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        DevServerOptions options;
        options.GatePort = 0;
        options.ConnectorPort = 0;
        server = std::make_unique<DevServer>(options);
        std::string error;
        ASSERT_TRUE(server->Start(&error)) << error;
        server->Rooms().SetFillSeconds(0.2);
        home = fs::temp_directory_path() /
               ("dova-e2e-" + std::to_string(getpid()) + "-" + CaseName({GetParam(), 0}));
        fs::remove_all(home);
    }

    void TearDown() override {
        if (server) server->Stop();
        if (!HasFailure()) fs::remove_all(home);
    }

    /// The lobby entry sends the client to a gold room and turns take-over on; every table
    /// action afterwards asks for take-over again a second later for a while, so it lands once
    /// the hand is dealt however long the client takes to get to the table.
    DevScenario Scenario(const Case& c) const {
        auto join = JsonObject::Create();
        join->Set("game", c.game);
        join->Set("type", 2);  // gold
        auto enable = JsonObject::Create();
        enable->Set("enable", true);
        const Value takeOver = Call("board.takeOver", enable);

        auto table = JsonObject::Create();
        table->Set("game", c.game);
        table->Set("seed", 11);
        table->Set("think", 0.02);
        table->Set("start", 0.1);
        // A seat left alone still moves, so a run whose take-over failed ends and says so.
        table->Set("turn", 4);
        table->Set("claim", 3);
        table->Set("choose", 4);
        if (c.dropPushes) {
            auto faults = JsonObject::Create();
            faults->Set("drop", JsonArray::Create({Value(6), Value(14), Value(30)}));
            table->Set("faults", faults);
        }

        auto entryRule = JsonObject::Create();
        entryRule->Set("pushes",
                       JsonArray::Create({CommandsPush(Call("board.join.room", join), 0.3),
                                          CommandsPush(takeOver, 1.5)}));
        auto actionRules = JsonArray::Create();
        for (int i = 0; i < 20; ++i) {
            auto rule = JsonObject::Create();
            rule->Set("pushes", JsonArray::Create({CommandsPush(takeOver, 1.0)}));
            actionRules->Add(Value(rule));
        }
        actionRules->Add(Value(JsonObject::Create()));
        auto routes = JsonObject::Create();
        routes->Set("lobby.handler.entry", entryRule);
        routes->Set("game.handler.action", actionRules);
        auto scenario = JsonObject::Create();
        scenario->Set("table", table);
        scenario->Set("routes", routes);
        auto parsed = DevScenario::FromJson(*scenario);
        EXPECT_TRUE(parsed) << parsed.Error();
        return parsed.Value();
    }

    std::unique_ptr<DevServer> server;
    fs::path home;
};

TEST_P(EndToEndTest, AGuestPlaysAGoldRoundToItsResults) {
    const Case c = GetParam();
    server->SetScenario(Scenario(c));
    const fs::path report = home / "players.json";
    fs::create_directories(home);
    // The server's side is read as soon as the client reports, while the table still stands.
    std::map<int, int> serverScores;
    std::vector<int> people;
    int tables = 0;
    int handsPlayed = 0;
    std::string game;
    auto finished = [&] {
        if (!fs::exists(report)) return false;
        server->Rooms().Inspect([&](const DevTable& table) {
            ++tables;
            game = table.Options().Game;
            handsPlayed = table.HandsPlayed();
            for (int uid : table.Uids()) serverScores[uid] = table.ScoreOf(uid);
            people = table.People();
        });
        return true;
    };
    Outcome run =
        RunClient({"--headless", "--gate", server->GateUrl(), "--seconds",
                   std::to_string(kClientSeconds), "--guest", "--report", report.string()},
                  home, finished);
    ASSERT_TRUE(run.exited) << "the client was killed or crashed\n" << run.output;
    EXPECT_EQ(run.status, 0) << run.output;
    ASSERT_TRUE(fs::exists(report)) << "no board.finished\n" << run.output;

    std::ifstream in(report);
    std::stringstream text;
    text << in.rdbuf();
    Value players = JsonLite::DeserializeObject(text.str());
    ASSERT_TRUE(players.IsArray()) << text.str();
    ASSERT_EQ(players.ArrayPtr()->Count(), 4u) << text.str();
    ASSERT_EQ(tables, 1);
    EXPECT_EQ(game, c.game);
    EXPECT_EQ(handsPlayed, 1);
    ASSERT_EQ(people.size(), 1u);

    int total = 0;
    int index = 0;
    for (const Value& seat : *players.ArrayPtr()) {
        const int uid = JsonUtil::GetInt(seat, "uid");
        ASSERT_TRUE(serverScores.count(uid)) << uid << " is no seat of the server's table";
        EXPECT_EQ(JsonUtil::GetInt(seat, "score"), serverScores[uid]) << uid;
        total += JsonUtil::GetInt(seat, "score");
        if (index++ == 0) {
            EXPECT_EQ(uid, people.front()) << "the viewer comes first";
            EXPECT_EQ(JsonUtil::GetInt(seat, "status.takenOver"), 1) << "take-over was not on";
        }
    }
    EXPECT_EQ(total, 0);

    const bool synced = run.output.find("\"type\":\"sync\"") != std::string::npos;
    if (c.dropPushes) EXPECT_TRUE(synced) << "dropped pushes were not asked for again";
}

// `--shot-on` in the same headless round: a picture of the deal and one of the finish.
class EventShotsTest : public EndToEndTest {};

TEST_P(EventShotsTest, ShotsOnTheDealAndTheFinishLeaveTheirPictures) {
    server->SetScenario(Scenario(GetParam()));
    const fs::path shots = home / "shots";
    auto pictures = [&] {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(shots, ec))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    auto finished = [&] {
        auto names = pictures();
        return std::any_of(names.begin(), names.end(), [](const std::string& n) {
            return n.find("board.finished") != std::string::npos;
        });
    };
    Outcome run = RunClient({"--headless", "--gate", server->GateUrl(), "--seconds",
                             std::to_string(kClientSeconds), "--guest", "--shot-on",
                             "board.dealt,board.finished", "--screenshot", shots.string()},
                            home, finished);
    ASSERT_TRUE(run.exited) << "the client was killed or crashed\n" << run.output;
    EXPECT_EQ(run.status, 0) << run.output;
    const auto names = pictures();
    // One deal, one finish, numbered in their order; the scene pictures lie beside them.
    std::vector<std::string> events;
    for (const auto& n : names)
        if (n.rfind("event-", 0) == 0) events.push_back(n);
    ASSERT_EQ(events, (std::vector<std::string>{"event-01-board.dealt.png",
                                                "event-02-board.finished.png"}))
        << run.output;
    for (const auto& n : events) EXPECT_GT(fs::file_size(shots / n), 1000u) << n;
    EXPECT_NE(run.output.find("dova: event board.dealt, screenshot"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Round, EventShotsTest, ::testing::Values(Case{"xzdd"}), CaseName);

// The table's own animations in the pictures: after the deal, after each claim, at the end.
TEST_P(EventShotsTest, ShotsOnTheDealTheClaimsAndTheFinish) {
    server->SetScenario(Scenario(GetParam()));
    const fs::path shots = home / "shots-declared";
    auto events = [&] {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(shots, ec))
            if (entry.path().filename().string().rfind("event-", 0) == 0)
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    auto finished = [&] {
        auto names = events();
        return !names.empty() && names.back().find("board.finished") != std::string::npos;
    };
    Outcome run = RunClient({"--headless", "--gate", server->GateUrl(), "--seconds",
                             std::to_string(kClientSeconds), "--guest", "--shot-on",
                             "board.dealt,board.declared,board.finished", "--screenshot",
                             shots.string()},
                            home, finished);
    ASSERT_TRUE(run.exited) << "the client was killed or crashed\n" << run.output;
    const auto names = events();
    ASSERT_GE(names.size(), 3u) << run.output;
    EXPECT_EQ(names.front(), "event-01-board.dealt.png");
    EXPECT_NE(names.back().find("board.finished"), std::string::npos);
    EXPECT_NE(names[1].find("board.declared"), std::string::npos) << "no claim was pictured";
    for (const auto& n : names) EXPECT_GT(fs::file_size(shots / n), 1000u) << n;
    // Kept for a look: the test's home goes when it passes.
    const fs::path kept = fs::temp_directory_path() / "dova-e2e-table-shots";
    fs::remove_all(kept);
    fs::copy(shots, kept);
}

TEST(EventShotsArguments, EventNamesThatCouldSteerAPathAreRefused) {
    for (const char* list : {"../x", "board.dealt,", "a/b", ".hidden", "board dealt"}) {
        Outcome run = RunClient({"--headless", "--frames", "1", "--shot-on", list},
                                fs::temp_directory_path() / "dova-e2e-args", [] { return false; });
        ASSERT_TRUE(run.exited) << list;
        EXPECT_EQ(run.status, 2) << list << "\n" << run.output;
        EXPECT_NE(run.output.find("--shot-on needs event names"), std::string::npos) << run.output;
    }
}

INSTANTIATE_TEST_SUITE_P(RuleSets, EndToEndTest,
                         ::testing::Values(Case{"xzdd"}, Case{"xzdd", true}, Case{"xlmj"},
                                           Case{"dztdh"}, Case{"nnmj"}, Case{"nnmj", true}),
                         CaseName);

// One client per home: a second start on a home in use says so and exits at once.
TEST(ClientProgramTest, ASecondClientOnOneHomeSaysSoAndExits) {
    const fs::path home =
        fs::temp_directory_path() / ("dova-home-" + std::to_string(::getpid()));
    fs::remove_all(home);
    std::string error;
    auto held = HomeLock::Acquire(home / "data" / "dova", &error);
    ASSERT_TRUE(held) << error;
    const auto run = RunClient({"--headless", "--frames", "2"}, home, [] { return false; });
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.output.find("another client runs on this home"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("dova: scene"), std::string::npos) << run.output;
    held.reset();
    fs::remove_all(home);
}

}  // namespace
}  // namespace dova
