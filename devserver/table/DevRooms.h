#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "json/JsonValue.h"
#include "devserver/table/DevTable.h"

namespace dova {

class DevConnector;
class DevSession;

/// The rooms of the stand-in server: the five room routes seat the player at a table (with
/// other players waiting for the same game, then robots) and answer with the "goto" command of
/// the table scene; "game.handler.action" goes to the player's table. Tables run on the
/// connector's thread, advanced by a timer of the connector.
class DevRooms {
public:
    /// Scene the "goto" command opens.
    static constexpr const char* kTableScene = "GameTable";
    /// Scene of a competition table (room type 4).
    static constexpr const char* kCompetitionScene = "GameTableCompetition";

    explicit DevRooms(DevConnector& connector);
    ~DevRooms();
    DevRooms(const DevRooms&) = delete;
    DevRooms& operator=(const DevRooms&) = delete;

    /// Registers the room routes and "game.handler.action" on the connector.
    void Register();
    /// Settings of tables made from now on (the game type of a request overrides "Game").
    /// Thread-safe.
    void SetDefaults(DevTableOptions options);
    DevTableOptions Defaults() const;
    /// The server environment whose room configurations ("dova.goldRoomConfigs.{game}",
    /// "dova.huntRoomConfigs.{game}") gold and hunt tables follow: the configuration whose "id"
    /// the request names (the first when it names none) gives the table its id and
    /// "baseScore". Without one, tables keep the defaults. Thread-safe.
    void SetRoomConfigs(JsonObjectPtr env);
    /// Asked before a player is seated at a new gold or hunt table (not when going back to the
    /// table he plays at): {uid, room type, game, the room's configuration (null without one),
    /// the request message}; a non-null answer is sent instead of seating him. Runs under the
    /// rooms' lock on the connector's thread: it must not call back into the rooms.
    using EntryCheck = std::function<JsonObjectPtr(int uid, int roomType, const std::string& game,
                                                   const JsonObjectPtr& config,
                                                   const JsonObjectPtr& message)>;
    void SetEntryCheck(EntryCheck check);
    /// Asked before a table action of a seated player is applied: {uid, the table, the action's
    /// type, the request message}; a non-null answer is sent instead. Same thread and lock
    /// rules as `EntryCheck`.
    using ActionCheck = std::function<JsonObjectPtr(int uid, const DevTable& table, const std::string& type,
                                                    const JsonObjectPtr& message)>;
    void SetActionCheck(ActionCheck check);
    /// Told after a person was seated or a table went, with the people now seated at tables of
    /// that game, room type and configuration id. Same thread and lock rules as `EntryCheck`.
    using OccupancyChanged =
        std::function<void(const std::string& game, int roomType, int configId, int people)>;
    void SetOccupancyChanged(OccupancyChanged changed);
    /// Told when a gold or hunt table has finished a hand, with each person's uid and score
    /// change of that hand. Same thread and lock rules as `EntryCheck`.
    using HandFinished = std::function<void(const DevTableOptions& options,
                                            const std::vector<std::pair<int, int>>& changes)>;
    void SetHandFinished(HandFinished finished);
    /// Told when any table has finished a hand: the table, each person's uid and score change,
    /// and the "onGameRoomUpdated" bodies each person received since his previous hand (as JSON
    /// texts, at most `kRecordedMessages`). Set before tables are made; same thread and lock
    /// rules as `EntryCheck`.
    static constexpr std::size_t kRecordedMessages = 4000;
    using HandRecorded = std::function<void(
        const DevTable& table, const std::vector<std::pair<int, int>>& changes,
        const std::map<int, std::vector<std::string>>& messages)>;
    void SetHandRecorded(HandRecorded recorded);
    /// Seconds a new table waits for other players before robots fill it.
    void SetFillSeconds(double seconds);
    /// Seats a player at a new competition table (room type 4) made from `options`, robots in
    /// the other seats, and returns the "goto" command of the competition scene; the player's
    /// previous table is left. The player's seat carries `profile`. Pushes reach the player's
    /// logged-in session even before he sent a table request. Thread-safe; call it on the
    /// connector's thread.
    JsonObjectPtr SeatCompetition(int uid, DevTableOptions options, const JsonObjectPtr& profile);
    /// Lets a held competition table begin. Thread-safe.
    void ReleaseTable(const std::string& tableId);
    /// Takes the person off his table of that room type (a robot plays his seat on); false
    /// when he sits at none. Thread-safe.
    bool Quit(int uid, int roomType);
    /// The scoring events of the person's current or last hand at table `tableId`; null when he
    /// does not sit there. Thread-safe.
    JsonArrayPtr Details(int uid, const std::string& tableId);
    /// Runs `look` on every table, under the rooms' lock (for tests). Thread-safe.
    void Inspect(const std::function<void(const DevTable&)>& look) const;

private:
    class Pusher;
    struct Room {
        std::unique_ptr<DevTable> Table;
        double FillAt = 0;
        int HandsSeen = 0;
        std::map<int, int> ScoresBefore;
    };

    JsonObjectPtr Match(const std::shared_ptr<DevSession>& session, const JsonObjectPtr& message,
                        int roomType);
    JsonObjectPtr CreatePrivate(const std::shared_ptr<DevSession>& session,
                                const JsonObjectPtr& message);
    JsonObjectPtr JoinPrivate(const std::shared_ptr<DevSession>& session,
                              const JsonObjectPtr& message);
    JsonObjectPtr Action(const std::shared_ptr<DevSession>& session, const JsonObjectPtr& message);
    int UidOf(const std::shared_ptr<DevSession>& session);
    Room* RoomOf(int uid);
    /// A new room whose table starts from `base` (the defaults when null).
    Room& NewRoom(const std::string& game, int roomType, int configId,
                  const DevTableOptions* base = nullptr);
    bool SeatPerson(Room& room, int uid);
    /// The room configuration of a gold or hunt request (the first when it names none).
    JsonObjectPtr RoomConfig(const std::string& game, int roomType, int configId) const;
    void TellOccupancy(const DevTableOptions& options);
    void TellHands(Room& room);
    JsonObjectPtr Goto(const Room& room) const;
    static JsonObjectPtr GotoCommand(const Room& room);
    double Now() const;
    void Tick();
    void EnsureTicking(double seconds);

    DevConnector& connector_;
    std::unique_ptr<Pusher> pusher_;
    mutable std::mutex mutex_;
    DevTableOptions defaults_;
    JsonObjectPtr env_;
    EntryCheck entryCheck_;
    ActionCheck actionCheck_;
    OccupancyChanged occupancyChanged_;
    HandFinished handFinished_;
    HandRecorded handRecorded_;
    double fillSeconds_ = 1;
    std::map<std::string, Room> rooms_;
    std::map<int, std::string> tableOf_;
    int nextTable_ = 100001;
    int nextGuest_ = 800001;
    bool ticking_ = false;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace dova
