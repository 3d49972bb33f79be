/*
 * Routes lobby requests to tables: a request finds or makes a table, seats the user and is
 * answered with a scene command, while in-table actions go to the table the user already sits at.
 * Public methods lock a non-recursive mutex and the private helpers rely on the caller holding it,
 * so a helper must not call a public method. One map owns the rooms by table id and another
 * remembers each uid's table id; a lookup trusts the second only after asking the table itself. A
 * single one-shot timer drives all table time: it fills waiting tables, advances them, reports
 * finished hands, drops deserted rooms and rearms itself while a room is left.
 */
#include "devserver/table/DevRooms.h"

#include <algorithm>

#include "core/JsonUtil.h"
#include "devserver/DevConnector.h"
#include "devserver/DevSession.h"
#include "json/JsonLite.h"

namespace dova {
namespace {

// The longest sleep between two ticks while a room exists; a table timer or fill time that comes
// sooner shortens it.
constexpr double kTickSeconds = 0.05;
// Gold and hunt tables follow the room configurations, pass the entry check and report occupancy;
// the other three types skip all of that.
constexpr int kGold = 2, kPrivate = 1, kPractice = 3, kHunt = 5, kCompetition = 4;

// "msg" is left out when no text is given, so a plain success carries its code alone.
JsonObjectPtr Reply(int code, const char* message = nullptr) {
    auto reply = JsonObject::Create();
    reply->Set("code", code);
    if (message) reply->Set("msg", message);
    return reply;
}

// A missing and an empty "game" both give the fallback. CreatePrivate passes the room's "config"
// object here instead of the whole message.
std::string GameOf(const JsonObjectPtr& message, const std::string& fallback) {
    auto game = JsonUtil::GetString(Value(message), "game");
    if (!game || game->empty()) return fallback;
    return *game;
}

/// A copy of a room's prizes where each first gain carries the item's name ("itemCfg").
JsonArrayPtr NamedPrizes(const JsonArrayPtr& prizes, const JsonObjectPtr& env) {
    JsonArrayPtr copy = JsonUtil::Copy(prizes);
    for (Value& prize : *copy) {
        JsonArrayPtr gains = JsonUtil::GetArray(prize, "gains");
        // Only the first gain of a prize is named; a prize without one, or one that already has a
        // "name", stays as it is.
        if (!gains || gains->Count() == 0 || !(*gains)[0].IsObject()) continue;
        JsonObjectPtr gain = (*gains)[0].AsObject();
        if (gain->Find("name")) continue;
        // The key is spliced into a lookup path, so a dot or bracket in it would change which node
        // is read: "a.b" would look for "b" inside "a". Such keys stay unnamed.
        const std::string key = JsonUtil::GetString(Value(gain), "key").value_or("");
        if (key.empty() || key.find_first_of(".[]") != std::string::npos) continue;
        // An item without a configured name shows its key instead.
        gain->Set("name", JsonUtil::GetString(Value(env), "itemCfg." + key + ".name").value_or(key));
    }
    return copy;
}

}  // namespace

/// Pushes to the session each user last spoke from.
class DevRooms::Pusher : public DevTablePusher {
public:
    explicit Pusher(DevConnector& connector) : connector_(connector) {}
    // A later session replaces the earlier one, so after a reconnect the pushes follow the new
    // connection.
    void Bind(int uid, const std::shared_ptr<DevSession>& session) { sessions_[uid] = session; }
    /// True while the user's last session is open.
    bool IsOnline(int uid) const {
        auto found = sessions_.find(uid);
        if (found == sessions_.end()) return false;
        auto session = found->second.lock();
        return session && session->IsOpen();
    }
    void Push(int uid, const std::string& route, const JsonObjectPtr& body) override {
        // Recorded before a session is looked up, so the hand record also holds what an absent
        // person missed.
        if (recording_ && route == "onGameRoomUpdated" && body) {
            auto& kept = recorded_[uid];
            // At the cap the newest messages are dropped and the oldest kept. The body is turned
            // into text at once, so later changes to the object don't reach the record.
            if (kept.size() < kRecordedMessages) kept.push_back(JsonLite::SerializeObject(Value(body)));
        }
        auto found = sessions_.find(uid);
        if (found == sessions_.end() || found->second.expired()) {
            // A player the server seated itself (a competition) has not spoken to the rooms
            // yet: his logged-in session takes the table.
            if (!BindLoggedIn(uid)) return;
            found = sessions_.find(uid);
        }
        if (auto session = found->second.lock()) session->Push(route, body);
    }
    // Scans the connector's working sessions for the lobby login and binds the first match; false
    // leaves the existing binding alone.
    bool BindLoggedIn(int uid) {
        for (const auto& session : connector_.Sessions()) {
            if (!session->IsWorking()) continue;
            if (JsonUtil::GetInt(Value(session->Data), "uid", 0) == uid) {
                sessions_[uid] = session;
                return true;
            }
        }
        return false;
    }

    /// Keeps what each person receives from now on, for the hand records.
    void Record() { recording_ = true; }
    /// What the person received since the last take.
    std::vector<std::string> Take(int uid) {
        // Taking also erases the entry, so the next hand's record starts empty.
        auto found = recorded_.find(uid);
        if (found == recorded_.end()) return {};
        std::vector<std::string> taken = std::move(found->second);
        recorded_.erase(found);
        return taken;
    }

private:
    DevConnector& connector_;
    // Weak, so that this map doesn't keep a session alive after the others have let go of it.
    std::map<int, std::weak_ptr<DevSession>> sessions_;
    bool recording_ = false;
    std::map<int, std::vector<std::string>> recorded_;
};

DevRooms::DevRooms(DevConnector& connector)
    : connector_(connector), pusher_(std::make_unique<Pusher>(connector)) {}

// A timer callback may still be queued on the connector; the flag makes it return before it
// touches this object.
DevRooms::~DevRooms() {
    *alive_ = false;
}

// Tables already made hold their own copy of the options and don't change.
void DevRooms::SetDefaults(DevTableOptions options) {
    std::lock_guard lock(mutex_);
    defaults_ = std::move(options);
}

DevTableOptions DevRooms::Defaults() const {
    std::lock_guard lock(mutex_);
    return defaults_;
}

void DevRooms::SetRoomConfigs(JsonObjectPtr env) {
    std::lock_guard lock(mutex_);
    env_ = std::move(env);
}

void DevRooms::SetActionCheck(ActionCheck check) {
    std::lock_guard lock(mutex_);
    actionCheck_ = std::move(check);
}

void DevRooms::SetEntryCheck(EntryCheck check) {
    std::lock_guard lock(mutex_);
    entryCheck_ = std::move(check);
}

void DevRooms::SetOccupancyChanged(OccupancyChanged changed) {
    std::lock_guard lock(mutex_);
    occupancyChanged_ = std::move(changed);
}

void DevRooms::SetHandFinished(HandFinished finished) {
    std::lock_guard lock(mutex_);
    handFinished_ = std::move(finished);
}

// Recording starts here and isn't switched off again. Messages pushed before this call are missing
// from the first record.
void DevRooms::SetHandRecorded(HandRecorded recorded) {
    std::lock_guard lock(mutex_);
    handRecorded_ = std::move(recorded);
    pusher_->Record();
}

// Null when there is no environment, the room type has no configurations, the game has no list, or
// no entry has the wanted id.
JsonObjectPtr DevRooms::RoomConfig(const std::string& game, int roomType, int configId) const {
    if (!env_ || (roomType != kGold && roomType != kHunt)) return nullptr;
    const std::string list = std::string(roomType == kGold ? "dova.goldRoomConfigs."
                                                           : "dova.huntRoomConfigs.") + game;
    auto configs = JsonUtil::GetArray(Value(env_), list);
    if (!configs) return nullptr;
    for (const Value& config : *configs) {
        // A configId of 0 matches the first entry. With ids 1, 2 and 3, a request for 0 gets 1, a
        // request for 2 gets 2, and a request for 9 gets null.
        if (configId != 0 && JsonUtil::GetInt(config, "id") != configId) continue;
        return config.AsObject();
    }
    return nullptr;
}

// Counts afresh over all rooms with the same game, type and configuration rather than keeping a
// running total, so it must be called after the room map or the seats have changed. Robots don't
// count.
void DevRooms::TellOccupancy(const DevTableOptions& options) {
    if (!occupancyChanged_ || (options.RoomType != kGold && options.RoomType != kHunt)) return;
    int people = 0;
    for (const auto& [id, room] : rooms_) {
        const auto& o = room.Table->Options();
        if (o.Game == options.Game && o.RoomType == options.RoomType &&
            o.ConfigId == options.ConfigId)
            people += static_cast<int>(room.Table->People().size());
    }
    occupancyChanged_(options.Game, options.RoomType, options.ConfigId, people);
}

// Tick calls this after each Advance; a changed hand count is the sign that a hand has ended since
// the last look.
void DevRooms::TellHands(Room& room) {
    auto& table = *room.Table;
    const auto& options = table.Options();
    if (table.HandsPlayed() == room.HandsSeen) return;
    room.HandsSeen = table.HandsPlayed();
    std::vector<std::pair<int, int>> changes;
    for (int uid : table.People()) {
        // A person without an entry counts from 0. Scores of 120 and then 90 after two hands are
        // reported as +120 and -30.
        const int before = room.ScoresBefore.count(uid) ? room.ScoresBefore[uid] : 0;
        changes.emplace_back(uid, table.ScoreOf(uid) - before);
    }
    // The new scores become the baseline of the next hand, whether or not a callback is set.
    for (int uid : table.People()) room.ScoresBefore[uid] = table.ScoreOf(uid);
    if (handFinished_ && (options.RoomType == kGold || options.RoomType == kHunt))
        handFinished_(options, changes);
    if (handRecorded_) {
        std::map<int, std::vector<std::string>> messages;
        // Take empties each person's record, which is what limits the messages to those since his
        // previous hand.
        for (int uid : table.People()) messages[uid] = pusher_->Take(uid);
        handRecorded_(table, changes, messages);
    }
}

// Rooms that already exist keep the fill time computed when they were made.
void DevRooms::SetFillSeconds(double seconds) {
    std::lock_guard lock(mutex_);
    fillSeconds_ = seconds;
}

// The lock is held during every call, so `look` must not call a locking method of the rooms.
void DevRooms::Inspect(const std::function<void(const DevTable&)>& look) const {
    std::lock_guard lock(mutex_);
    for (const auto& [id, room] : rooms_) look(*room.Table);
}

// Only the seat and the uid's entry go here; the room itself stays until Tick finds that no person
// is left in it.
bool DevRooms::Quit(int uid, int roomType) {
    std::lock_guard lock(mutex_);
    Room* room = RoomOf(uid);
    if (!room || room->Table->Options().RoomType != roomType) return false;
    room->Table->Leave(uid);
    tableOf_.erase(uid);
    return true;
}

JsonArrayPtr DevRooms::Details(int uid, const std::string& tableId) {
    std::lock_guard lock(mutex_);
    auto room = rooms_.find(tableId);
    // Checks the seat at the named table instead of going through tableOf_, so an unknown table
    // and a table the user isn't at both give null.
    if (room == rooms_.end() || !room->second.Table->IsSeated(uid)) return nullptr;
    return room->second.Table->DetailsOf(uid);
}

void DevRooms::Register() {
    // Builds one handler per room type. Each handler takes the lock itself, because the methods it
    // calls expect the lock to be held.
    auto match = [this](int roomType) {
        return [this, roomType](DevRequest& request) {
            std::lock_guard lock(mutex_);
            return Match(request.Session, request.Message, roomType);
        };
    };
    connector_.Handle("lobby.game.matchGoldRoom", match(kGold));
    connector_.Handle("lobby.game.matchHuntRoom", match(kHunt));
    connector_.Handle("lobby.game.matchPracticeRoom", match(kPractice));
    connector_.Handle("lobby.game.createPrivateRoom", [this](DevRequest& request) {
        std::lock_guard lock(mutex_);
        return CreatePrivate(request.Session, request.Message);
    });
    connector_.Handle("lobby.game.joinPrivateRoom", [this](DevRequest& request) {
        std::lock_guard lock(mutex_);
        return JoinPrivate(request.Session, request.Message);
    });
    connector_.Handle("game.handler.action", [this](DevRequest& request) {
        std::lock_guard lock(mutex_);
        return Action(request.Session, request.Message);
    });
}

// Seconds since these rooms were constructed, on a steady clock, so setting the system time
// neither fires nor delays table timers.
double DevRooms::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

// Tries the lobby uid, then a guest number given earlier, then a new one. The first guest gets
// 800001, and "tableUid" makes his next request find the same number. Each call also points the
// user's pushes at the session he is speaking from.
int DevRooms::UidOf(const std::shared_ptr<DevSession>& session) {
    const Value data(session->Data);
    int uid = JsonUtil::GetInt(data, "uid");
    if (uid == 0) uid = JsonUtil::GetInt(data, "tableUid");
    if (uid == 0) {
        // Not logged in through the lobby: a guest of the tables alone.
        uid = nextGuest_++;
        session->Data->Set("tableUid", uid);
    }
    pusher_->Bind(uid, session);
    return uid;
}

// The entry in tableOf_ can be out of date, so the room must still exist and the table must
// confirm the seat. The pointer is valid until that room is erased.
DevRooms::Room* DevRooms::RoomOf(int uid) {
    auto found = tableOf_.find(uid);
    if (found == tableOf_.end()) return nullptr;
    auto room = rooms_.find(found->second);
    if (room == rooms_.end() || !room->second.Table->IsSeated(uid)) return nullptr;
    return &room->second;
}

// Options are layered: the base or the defaults first, then the requested game and type, then the
// matching room configuration for gold and hunt. Fields absent from the configuration mostly keep
// the value of the layer below.
DevRooms::Room& DevRooms::NewRoom(const std::string& game, int roomType, int configId,
                                  const DevTableOptions* base) {
    auto options = base ? *base : defaults_;
    options.Game = game;
    options.RoomType = roomType;
    if (configId != 0) options.ConfigId = configId;
    if (env_ && (roomType == kGold || roomType == kHunt)) {
        const std::string list = std::string(roomType == kGold ? "dova.goldRoomConfigs."
                                                               : "dova.huntRoomConfigs.") + game;
        if (auto configs = JsonUtil::GetArray(Value(env_), list)) {
            for (const Value& config : *configs) {
                const int id = JsonUtil::GetInt(config, "id");
                if (configId != 0 && id != configId) continue;
                // Takes the id found, so a request that named none still gets a table with a
                // definite configuration id, which matching and occupancy compare.
                options.ConfigId = id;
                options.BaseScore = JsonUtil::GetInt(config, "baseScore", options.BaseScore);
                options.Name = JsonUtil::GetString(config, "name").value_or(options.Name);
                options.TableViewIndex = JsonUtil::GetInt(config, "tableViewIndex", options.TableViewIndex);
                if (JsonArrayPtr prizes = JsonUtil::GetArray(config, "gamePrizes"))
                    options.GamePrizes = NamedPrizes(prizes, env_);
                // This field doesn't fall back to the base options: a configuration without it
                // gives 600 seconds.
                options.PlayOnSeconds = JsonUtil::GetDouble(config, "playOnSeconds", 600);
                break;
            }
        }
    }
    // Table time 0 as Unix milliseconds, so the table's moments are wall-clock moments.
    options.EpochMs =
        std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch())
            .count() - Now() * 1000.0;
    // The id is a decimal string counted up from 100001; for a private room it is also the code
    // others join with.
    std::string id = std::to_string(nextTable_++);
    Room room;
    room.Table = std::make_unique<DevTable>(id, options, *pusher_, Now());
    // A private room waits at least 10 seconds so that invited players can get in: a setting of 1
    // becomes 10, a setting of 30 stays 30.
    room.FillAt = Now() + (roomType == kPrivate ? std::max(fillSeconds_, 10.0) : fillSeconds_);
    // The reference is taken to the element inside the map, since the local room is moved from.
    // Elements of std::map don't move, so it survives later insertions.
    auto& placed = rooms_[id] = std::move(room);
    // If a tick is already pending this does nothing, and the new room is picked up by that one.
    EnsureTicking(0.001);
    return placed;
}

// The profile is derived from the uid alone, so a user looks the same at every table: 800001 gets
// avatar_4 and sex 2. The uid is linked to the table only once the seat is granted; a full,
// started or already joined table gives false.
bool DevRooms::SeatPerson(Room& room, int uid) {
    auto profile = JsonObject::Create();
    profile->Set("nickname", "玩家" + std::to_string(uid));
    profile->Set("avatar", "avatar_" + std::to_string(uid % 6 + 1));
    profile->Set("headFrame", "");
    profile->Set("sex", uid % 2 + 1);
    if (!room.Table->Seat(uid, profile, false)) return false;
    tableOf_[uid] = room.Table->Id();
    return true;
}

// Shared by the lobby replies and by competition seating, which sends the command without a reply
// around it.
JsonObjectPtr DevRooms::GotoCommand(const Room& room) {
    // Server commands are typed dictionaries: {"type", "strData": ...}.
    auto command = JsonUtil::CreateDic("goto");
    JsonUtil::AddDicValue(command, "scene",
                          Value(room.Table->Options().RoomType == kCompetition ? kCompetitionScene
                                                                               : kTableScene));
    JsonUtil::AddDicValue(command, "sceneId", Value(room.Table->Id()));
    JsonUtil::AddDicValue(command, "cmd", Value(""));
    return command;
}

JsonObjectPtr DevRooms::SeatCompetition(int uid, DevTableOptions options,
                                        const JsonObjectPtr& profile) {
    std::lock_guard lock(mutex_);
    // One person sits at one table at most, so the old seat is given up before the new one is
    // taken.
    if (Room* previous = RoomOf(uid)) {
        previous->Table->Leave(uid);
        tableOf_.erase(uid);
    }
    options.RoomType = kCompetition;
    // The caller's options serve as the base, so the server defaults play no part in a competition
    // table.
    auto& room = NewRoom(options.Game, kCompetition, options.ConfigId, &options);
    // Bound before seating, because taking a seat already sends the person a snapshot.
    pusher_->BindLoggedIn(uid);
    if (room.Table->Seat(uid, profile, false)) tableOf_[uid] = room.Table->Id();
    // Robots come at once instead of at the fill time. With the start held, the full table then
    // waits for ReleaseTable.
    room.Table->FillWithRobots();
    return GotoCommand(room);
}

// An unknown id is ignored. Advance runs at once whatever is due after the release, and the tick
// takes over from there.
void DevRooms::ReleaseTable(const std::string& tableId) {
    std::lock_guard lock(mutex_);
    auto found = rooms_.find(tableId);
    if (found == rooms_.end()) return;
    found->second.Table->Release();
    found->second.Table->Advance(Now());
    EnsureTicking(0.001);
}

JsonObjectPtr DevRooms::Goto(const Room& room) const {
    auto command = GotoCommand(room);
    auto reply = Reply(200);
    reply->Set("cmds", JsonArray::Create({command}));
    reply->Set("tableId", room.Table->Id());
    return reply;
}

// Works in order: return to the current table, continue there after a finished hand, or leave it;
// then ask the entry check; then join a waiting table; and only then make a new one.
JsonObjectPtr DevRooms::Match(const std::shared_ptr<DevSession>& session,
                              const JsonObjectPtr& message, int roomType) {
    const int uid = UidOf(session);
    const std::string game = GameOf(message, defaults_.Game);
    const Value args(message);
    const bool continuing = JsonUtil::GetInt(args, "isContinueGame") != 0;
    const int configId = JsonUtil::GetInt(args, "configId");
    if (Room* room = RoomOf(uid)) {
        auto& table = *room->Table;
        const bool same = table.Options().Game == game && table.Options().RoomType == roomType;
        // A hand in progress takes the player back whatever he asked for, while a table still
        // waiting does so only for the same game and type. Someone waiting at a gold table who
        // asks for hunt falls through and leaves.
        if (table.State() < DevTable::kOver && (same || table.State() != DevTable::kWaiting)) {
            // Back to the table the player is playing at; the client asks "sync" for the rest.
            return Goto(*room);
        }
        // Here the hand is over; continuing keeps the same table and companions as long as the
        // game has hands left to play.
        if (continuing && same && !table.Ended()) {
            table.ContinueGame(uid);
            return Goto(*room);
        }
        table.Leave(uid);
    }
    if (entryCheck_ && (roomType == kGold || roomType == kHunt)) {
        if (auto refusal = entryCheck_(uid, roomType, game, RoomConfig(game, roomType, configId),
                                       message))
            return refusal;
    }
    for (auto& [id, room] : rooms_) {
        auto& table = *room.Table;
        // Round 0 means no hand has been played yet, so newcomers aren't put among players who are
        // between two hands.
        if (table.State() != DevTable::kWaiting || table.Round() != 0 || table.SeatCount() >= 4)
            continue;
        const auto& options = table.Options();
        if (options.Game != game || options.RoomType != roomType) continue;
        // A request without a configuration id joins a waiting table of any configuration.
        if (configId != 0 && options.ConfigId != configId) continue;
        if (SeatPerson(room, uid)) {
            TellOccupancy(options);
            return Goto(room);
        }
    }
    auto& room = NewRoom(game, roomType, configId);
    SeatPerson(room, uid);
    // Occupancy is told after seating, so the count includes the new person.
    TellOccupancy(room.Table->Options());
    return Goto(room);
}

JsonObjectPtr DevRooms::CreatePrivate(const std::shared_ptr<DevSession>& session,
                                      const JsonObjectPtr& message) {
    const int uid = UidOf(session);
    // Unlike Match, this refuses instead of sending the user back, and a table that is merely
    // waiting also counts.
    if (Room* room = RoomOf(uid); room && room->Table->State() < DevTable::kOver)
        return Reply(403, "already at a table");
    auto config = JsonUtil::GetJsonObject(Value(message), "config");
    const std::string game = GameOf(config, defaults_.Game);
    // The room's own rules come from its configuration: hands, base score, thirteen orphans
    // (a plain number or a typed-dictionary value).
    const Value settings(config);
    auto options = defaults_;
    // Negative hand counts become 0 and base scores below 1 become 1. Without "maxRound" the room
    // gets 8 hands, whatever the defaults say.
    options.MaxRound = std::max(0, JsonUtil::GetInt(settings, "maxRound", 8));
    options.BaseScore = std::max(1, JsonUtil::GetInt(settings, "baseScore", options.BaseScore));
    // The plain form wins if present; with neither form the default rule setting stays.
    if (JsonUtil::Exists(settings, "ssy"))
        options.ThirteenOrphans = JsonUtil::GetInt(settings, "ssy") != 0;
    else if (config && JsonUtil::DicContainKey<std::int32_t>(config, "ssy"))
        options.ThirteenOrphans = JsonUtil::GetDicValue<std::int32_t>(config, "ssy") != 0;
    auto& room = NewRoom(game, kPrivate, 0, &options);
    SeatPerson(room, uid);
    return Goto(room);
}

// The code is looked up directly as a table id. Ids of other room types answer the same 404 as
// unknown ones, and a person already seated just gets the command again.
JsonObjectPtr DevRooms::JoinPrivate(const std::shared_ptr<DevSession>& session,
                                    const JsonObjectPtr& message) {
    const int uid = UidOf(session);
    auto code = JsonUtil::GetString(Value(message), "code").value_or("");
    auto found = rooms_.find(code);
    if (found == rooms_.end() || found->second.Table->Options().RoomType != kPrivate)
        return Reply(404, "房间不存在");
    auto& room = found->second;
    if (room.Table->IsSeated(uid)) return Goto(room);
    if (room.Table->State() != DevTable::kWaiting || !SeatPerson(room, uid))
        return Reply(403, "房间已满");
    return Goto(room);
}

JsonObjectPtr DevRooms::Action(const std::shared_ptr<DevSession>& session,
                               const JsonObjectPtr& message) {
    const int uid = UidOf(session);
    Room* room = RoomOf(uid);
    auto type = JsonUtil::GetString(Value(message), "type").value_or("");
    if (!room) return Reply(404, "not at a table");
    // The check runs after the seat is confirmed and before the table sees the action, so a
    // refusal leaves the table unchanged.
    if (actionCheck_)
        if (auto refusal = actionCheck_(uid, *room->Table, type, message)) return refusal;
    auto action = JsonUtil::GetJsonObject(Value(message), "action");
    auto reply = room->Table->Act(uid, type, action);
    // Only a granted leave unlinks the user; one refused in mid-hand must still lead him back to
    // this table.
    if (type == "leave" && JsonUtil::Ok(reply)) tableOf_.erase(uid);
    return reply;
}

// Keeps at most one timer pending; without the flag, every new room would start a tick chain of
// its own.
void DevRooms::EnsureTicking(double seconds) {
    if (ticking_) return;
    ticking_ = true;
    std::weak_ptr<bool> alive = alive_;
    connector_.After(seconds, [this, alive] {
        // Nothing of this object may be used before this test, as it may be gone by the time the
        // timer fires.
        if (alive.expired() || !*alive.lock()) return;
        Tick();
    });
}

void DevRooms::Tick() {
    std::lock_guard lock(mutex_);
    // Cleared first, because the timer that led here is spent and the call at the end must be able
    // to arm the next one.
    ticking_ = false;
    const double now = Now();
    for (auto it = rooms_.begin(); it != rooms_.end();) {
        auto& room = it->second;
        auto& table = *room.Table;
        // Only tables before their first hand are filled here.
        if (table.State() == DevTable::kWaiting && table.Round() == 0 && table.SeatCount() < 4 &&
            now >= room.FillAt)
            table.FillWithRobots();
        table.Advance(now);
        // Must come before the room can be erased below, or the last hand of a dropped table would
        // not be reported.
        TellHands(room);
        // A table nobody can come back to mid-hand is dropped once its hand is over (or
        // before it began); during a hand the seats wait for their people to reconnect.
        const auto people = table.People();
        const bool someoneOnline = std::any_of(people.begin(), people.end(),
                                               [this](int uid) { return pusher_->IsOnline(uid); });
        const bool between =
            table.State() == DevTable::kWaiting || table.State() >= DevTable::kOver;
        // A competition table plays its round out for an absent player (take-over) and goes
        // when the round is over for it.
        const bool competition = table.Options().RoomType == kCompetition;
        // For a competition FillAt serves as a second clock: the line below moves it to now until
        // the table has ended, so it then holds about the moment of the end. A table that ended at
        // 300 goes at about 360.
        const bool gone = competition ? table.Ended() && table.State() >= DevTable::kOver &&
                                            now >= room.FillAt + 60
                                      : between && !someoneOnline;
        if (competition && !table.Ended()) room.FillAt = now;
        if (people.empty() || gone) {
            // Unlinks every uid of this room while its id can still be read; erasing the room
            // first would invalidate it->first.
            for (auto seat = tableOf_.begin(); seat != tableOf_.end();)
                seat = seat->second == it->first ? tableOf_.erase(seat) : std::next(seat);
            // Copied because erasing the room destroys the table that owns the options. Occupancy
            // is told afterwards, so the dropped room isn't counted.
            const DevTableOptions options = table.Options();
            it = rooms_.erase(it);
            TellOccupancy(options);
        } else {
            ++it;
        }
    }
    // Ticking stops with the last room; NewRoom starts it again.
    if (rooms_.empty()) return;
    // Wake for the next timed event (robots may think for no time at all), at least each tick.
    double wait = kTickSeconds;
    for (const auto& [id, room] : rooms_) {
        // Table times and Now() share one clock. A timer due in 0.02 s shortens the sleep to 0.02,
        // and an overdue one gives a negative value that is raised to 0.001 below.
        if (auto due = room.Table->NextDue()) wait = std::min(wait, *due - now);
        if (room.Table->State() == DevTable::kWaiting && room.Table->Round() == 0)
            wait = std::min(wait, room.FillAt - now);
    }
    EnsureTicking(std::max(0.001, wait));
}

}  // namespace dova
