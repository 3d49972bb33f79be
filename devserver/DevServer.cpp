#include "devserver/DevServer.h"

#include <algorithm>

#include "devserver/DevMarketRoutes.h"

#include "core/JsonUtil.h"
#include "devserver/DevAccountRoutes.h"
#include "devserver/DevCoreRoutes.h"
#include "devserver/DevEmojiRoutes.h"
#include "devserver/DevLobbyRoutes.h"
#include "devserver/DevItemRoutes.h"
#include "devserver/DevLoginRoutes.h"
#include "devserver/DevMailRoutes.h"
#include "devserver/DevMatchRoutes.h"
#include "devserver/DevResultRoutes.h"
#include "devserver/DevProfileRoutes.h"
#include "devserver/DevRecordRoutes.h"
#include "devserver/DevSocialRoutes.h"
#include "devserver/DevShareRoutes.h"
#include "devserver/DevArchiveRoutes.h"
#include "devserver/DevSession.h"
#include "json/JsonLite.h"

namespace dova {
namespace {

// The push whose "cmds" the client runs as server commands.
constexpr const char* kCommandsRoute = "onCommands";

}  // namespace

// The store is opened from options_, not from the moved-from parameter, which relies on options_
// being declared before players_. With a hot-update folder the environment is copied first, so
// that Start adds its member without changing the caller's object.
DevServer::DevServer(DevServerOptions options)
    : options_(std::move(options)), players_(std::make_unique<DevPlayers>(options_.DataFile)) {
    // The gate hands out this object; the hot-update server adds its address at start.
    if (!options_.HotUpdateFolder.empty())
        options_.Env = options_.Env ? JsonUtil::Copy(options_.Env) : JsonObject::Create();
    DevGateOptions gate;
    // Passed as a function because the connector's port is known only after it has started: with
    // option 0 a free one is picked then.
    gate.ConnectorPort = [this] { return connector_.Port(); };
    gate.Tag = options_.Tag;
    gate.Env = options_.Env;
    gate.UserEnv = options_.UserEnv;
    gate.ClientToken = options_.ClientToken;
    gate.FilesFolder = options_.FilesFolder.string();
    gate_ = std::make_unique<DevGate>(std::move(gate));
    ConnectorScript script;
    script.HeartbeatSeconds = options_.HeartbeatSeconds;
    connector_.SetScript(script);
    RegisterCoreRoutes(connector_);
    RegisterLoginRoutes(connector_, *players_);
    RegisterAccountRoutes(*this);
    RegisterItemRoutes(*this);
    // After the item routes: the market's exchange of shop goods (stock, orders) takes over
    // "lobby.market.exchange" and exchanges plain recipes as they do.
    RegisterMarketRoutes(*this);
    // The accessors dereference these pointers unchecked. A registration that runs before its part
    // is built may keep the server reference for later, but must not call Rooms(), MatchTables()
    // or Matches() yet.
    rooms_ = std::make_unique<DevRooms>(connector_);
    rooms_->SetRoomConfigs(options_.Env);
    rooms_->Register();
    matchTables_ = std::make_unique<DevMatchTables>(*this);
    RegisterLobbyRoutes(*this);
    RegisterEmojiRoutes(*this);
    RegisterMailRoutes(*this);
    RegisterSocialRoutes(*this);
    RegisterShareRoutes(*this);
    RegisterArchiveRoutes(*this);
    matches_ = std::make_unique<DevMatches>(*this);
    matches_->Register();
    // Needs both matchTables_ and matches_, so it has to follow their creation.
    ConnectMatchTables();
    RegisterResultRoutes(*this);
    RegisterRecordRoutes(*this);
    RegisterProfileRoutes(*this);
}

void DevServer::ConnectMatchTables() {
    // A started competition seats its signed-up players in its waiting room; each run's end
    // writes the final rank, and once every player is ranked the competition finishes (the
    // prizes go out by mail there).
    matches_->OnStarted([this](const std::string& matchId, const std::vector<std::int64_t>& uids) {
        auto record = matches_->Record(matchId);
        // Without a record there is no plan to play by, so nobody is seated.
        if (!record) return;
        const DevMatchPlan plan = DevMatchPlan::FromRecord(record, kWaitingRoomSeconds);
        for (std::int64_t uid : uids) matchTables_->Enter(static_cast<int>(uid), plan);
    });
    matchTables_->OnRunEnded([this](const std::string& matchId, int uid, int rank, int score) {
        // False tells the tables that the competition has no record; the other paths return true,
        // whether or not it finished.
        if (!matches_->Record(matchId)) return false;
        // The entries are a local copy, so each change has to be written back with SetEntry.
        std::vector<DevMatchEntry> entries = matches_->Entries(matchId);
        for (DevMatchEntry& e : entries)
            if (e.Uid == uid) {
                e.Rank = rank;
                e.Score = score;
                e.PromoteState = 8;
                matches_->SetEntry(matchId, e);
            }
        entries = matches_->Entries(matchId);
        // Entries with a uid above 0 are players, the others robots. A player still at rank 0 has
        // not ended his run, so the competition goes on and the robots stay unranked for now.
        for (const DevMatchEntry& e : entries)
            if (e.Uid > 0 && e.Rank == 0) return true;
        // The robots take the places the players left free, by score.
        std::vector<int> taken;
        for (const DevMatchEntry& e : entries)
            if (e.Uid > 0) taken.push_back(e.Rank);
        std::vector<DevMatchEntry> robots;
        for (const DevMatchEntry& e : entries)
            if (e.Uid <= 0) robots.push_back(e);
        // The sort is stable, so robots with equal scores keep their order in the entry list.
        std::stable_sort(robots.begin(), robots.end(),
                         [](const DevMatchEntry& a, const DevMatchEntry& b) { return a.Score > b.Score; });
        // Hands out the free ranks from the top. If players hold 1 and 3, robots with scores 900,
        // 500 and 500 get 2, 4 and 5.
        int next = 1;
        for (DevMatchEntry& e : robots) {
            while (std::find(taken.begin(), taken.end(), next) != taken.end()) ++next;
            e.Rank = next++;
            matches_->SetEntry(matchId, e);
        }
        // Comes last, so that the ranks of players and robots are all written before the
        // competition is closed.
        matches_->Finish(matchId);
        return true;
    });
}

// Members are destroyed in reverse order, so rooms_ and matches_ go before connector_, whose
// handlers use them. Stopping first is what ends the serving before that.
DevServer::~DevServer() {
    Stop();
}

bool DevServer::Start(std::string* error) {
    if (!options_.HotUpdateFolder.empty()) {
        // The asset set is loaded once and kept for later starts. A failed load leaves hotUpdate_
        // null, so the next Start tries again.
        if (!hotUpdate_) {
            auto hot =
                std::make_unique<DevHotUpdateServer>(options_.HotUpdateFolder.filename().string());
            if (!hot->LoadFolder(options_.HotUpdateFolder.string())) {
                if (error) *error = "cannot read the asset set " + options_.HotUpdateFolder.string();
                return false;
            }
            hotUpdate_ = std::move(hot);
        }
        // Ends the run of an earlier Start before listening anew.
        hotUpdate_->Stop();
        if (!hotUpdate_->Start(0, error)) return false;
        // Set only now because the host is known once the file server runs on its free port, and
        // before the gate starts, so that its first answer already names the bundle. The
        // constructor made sure that Env is not null here.
        auto bundle = JsonObject::Create();
        bundle->Set("host", hotUpdate_->Host());
        bundle->Set("manifestBundleVersion", hotUpdate_->Version());
        options_.Env->Set("assetBundle", bundle);
    }
    // From here on a failure stops whatever was started before it, in reverse order.
    if (!connector_.Start(options_.ConnectorPort, error)) {
        if (hotUpdate_) hotUpdate_->Stop();
        return false;
    }
    if (!gate_->Start(options_.GatePort, error)) {
        connector_.Stop();
        if (hotUpdate_) hotUpdate_->Stop();
        return false;
    }
    return true;
}

// The gate goes first, so that it stops sending clients to a connector that is about to close.
void DevServer::Stop() {
    gate_->Stop();
    connector_.Stop();
    if (hotUpdate_) hotUpdate_->Stop();
}

// Returns before anything is sent, and a player without a working session is passed over silently.
// The body is held by pointer and shared by his sessions, so the caller must not change it
// afterwards. Pass a real uid: 0 is also what a session without a login reads as.
void DevServer::PushToPlayer(std::int64_t uid, const std::string& route, JsonObjectPtr body) {
    // Session state belongs to the connector's thread.
    connector_.Post([this, uid, route, body = std::move(body)] {
        for (const auto& session : connector_.Sessions()) {
            if (!session->IsWorking()) continue;
            if (JsonUtil::GetLong(Value(session->Data), "uid", 0) == uid) session->Push(route, body);
        }
    });
}

std::int64_t DevServer::UidOf(const DevRequest& request) {
    return request.Session ? JsonUtil::GetLong(Value(request.Session->Data), "uid", 0) : 0;
}

// Player 7 sending identity "a1" to "lobby.game.increaseChip" gets the key
// 7:lobby.game.increaseChip:"a1". The identity is kept in its JSON form, so the text "1" and the
// number 1 stay different keys.
std::string DevServer::MoveIdentity(const DevRequest& request) {
    const Value identity = request.Message ? request.Message->Get("identity") : Value();
    if (identity.IsNull()) return {};
    return std::to_string(UidOf(request)) + ":" + request.Route + ":" +
           JsonLite::SerializeObject(identity);
}

void DevServer::PushCommands(std::int64_t uid, JsonArrayPtr cmds) {
    auto body = JsonObject::Create();
    body->Set("cmds", std::move(cmds));
    PushToPlayer(uid, kCommandsRoute, body);
}

void DevServer::PushCommandsToAll(JsonArrayPtr cmds) {
    auto body = JsonObject::Create();
    body->Set("cmds", std::move(cmds));
    connector_.Broadcast(kCommandsRoute, body);
}

// The gate's script is replaced on every call, so a scenario without "gate" puts the gate back to
// its defaults. Rooms and competitions are touched only when "table" or "match" is present.
void DevServer::SetScenario(const DevScenario& scenario) {
    connector_.SetScenario(scenario);
    if (scenario.Table) rooms_->SetDefaults(DevTableOptions::FromJson(scenario.Table, rooms_->Defaults()));
    gate_->SetScript(scenario.Gate);
    if (scenario.Match) matches_->ApplyScenario(scenario.Match);
}

// The file is read and checked in full before anything is applied, so a bad one leaves the present
// scenario in force.
bool DevServer::LoadScenario(const std::filesystem::path& path, std::string* error) {
    auto scenario = DevScenario::FromFile(path);
    if (!scenario) {
        if (error) *error = scenario.Error();
        return false;
    }
    SetScenario(scenario.Value());
    return true;
}

// Uses the port the gate reports, not the option, so with option 0 the address is of use only
// after Start.
std::string DevServer::GateUrl() const {
    return "http://127.0.0.1:" + std::to_string(GatePort()) + "/gate/entry";
}

}  // namespace dova
