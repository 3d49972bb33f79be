#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "core/SingletonStore.h"
#include "json/JsonValue.h"

namespace dova {

/// Game records and replays: the records the player has played, the rounds of one, the
/// download of a round's replay file into the device cache (with progress), and the replay of a
/// downloaded round on the board, decoded with the schema the server supplies under the replay's
/// key. Owns no screen and keeps no state: answers are events carrying the action's "identity";
/// replay files and schemas stay in the device caches, so a second replay sends nothing.
/// A replay that does not decode, or holds more than `MAX_REPLAY_MESSAGES` table messages, ends
/// with a log line. Main thread only.
class RecordsController : public SingletonStore<RecordsController> {
public:
    static constexpr const char* GET_RECORDS = "record.get.records";
    static constexpr const char* GET_RECORD_ROUNDS = "record.get.recordRounds";
    static constexpr const char* GET_ROUNDS = "record.get.rounds";
    static constexpr const char* DOWNLOAD_REPLAY = "record.download.replay";
    static constexpr const char* REPLAY = "record.replay";
    static constexpr const char* GOT_RECORDS = "record.got.records";
    static constexpr const char* GOT_RECORD_ROUNDS = "record.got.recordRounds";
    static constexpr const char* GOT_ROUNDS = "record.got.rounds";
    static constexpr const char* DOWNLOADED_REPLAY = "record.downloaded.replay";
    static constexpr const char* SHOW_RECORDS = "record.show.records";
    static constexpr std::size_t MAX_REPLAY_MESSAGES = 5000;

    /// The game ids of "resource.{sceneId}.recordConfig" (else "resource.recordConfig") "games",
    /// or null without such a configuration.
    [[nodiscard]] static JsonArrayPtr GetGameIds(const std::optional<std::string>& sceneId);
    /// The schema key of a replay id: its last two "_"-separated parts; an id with one "_" or
    /// none is its own key.
    [[nodiscard]] static std::string ParseProtosKey(const std::string& id);
    /// The list reply's "records" (empty when absent), each changed in place: players' "avatar"
    /// moved to "portrait", "isOwner" set, their "finalRecordData" entry merged in, "config"
    /// parsed (a config that is not JSON keeps its text).
    static JsonArrayPtr ProcessRecords(const JsonObjectPtr& reply);
    /// The rounds reply's "rounds" (empty when absent) with `ProcessRoundPlayers` and
    /// `ProcessRoundReplay` applied to each.
    static JsonArrayPtr ProcessRounds(const JsonObjectPtr& reply, const JsonArrayPtr& players);
    static void ProcessRoundPlayers(const JsonObjectPtr& round, const JsonArrayPtr& players);
    static void ProcessRoundReplay(const JsonObjectPtr& round);

private:
    friend class SingletonStore<RecordsController>;
    RecordsController();
    void OnGetRecords(const Value& args);
    void OnGetRecordRounds(const Value& args);
    void OnGetRounds(const Value& args);
    void OnDownloadReplay(const Value& args);
    void OnReplay(const Value& args);
};

}  // namespace dova
