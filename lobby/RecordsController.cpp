/*
 * Answers store actions about game records, rounds and replays: the constructor ties action keys
 * to handlers, which send a server request or a cache download, reshape the JSON reply and publish
 * the result as an event. The rounds of a record take a detour, since that handler issues
 * GET_ROUNDS and waits for GOT_ROUNDS. A replay needs two steps in order, first the replay bytes,
 * then the schema that decodes them, before the messages reach the board. Handlers hold no shared
 * state, so what a later callback needs travels in its lambda captures.
 */
#include "lobby/RecordsController.h"

#include <memory>

#include "board/BoardController.h"
#include "core/Cache.h"
#include "core/JsonUtil.h"
#include "core/Operation.h"
#include "core/Store.h"
#include "core/WwwRequest.h"
#include "engine/runtime/Log.h"
#include "json/JsonLite.h"
#include "lobby/PomeloProtobuf.h"
#include "net/CommandController.h"
#include "net/NetworkSeam.h"
#include "ui/Navigation.h"

namespace dova {
namespace {

constexpr const char* kRecordsRoute = "lobby.records.getRecords";
constexpr const char* kProtosRoute = "lobby.handler.getProtos";

// Builds the event body: the caller's "identity" next to one payload, so Answer(args, "records",
// list) yields an object with the keys "identity" and "records".
JsonObjectPtr Answer(const Value& args, const char* key, Value value) {
    auto answer = JsonObject::Create();
    answer->Set("identity", JsonUtil::GetObject(args, "identity"));
    answer->Set(key, std::move(value));
    return answer;
}

/// The first object of `list` whose "uid" is `uid`.
JsonObjectPtr EntryOf(const JsonArrayPtr& list, std::int64_t uid) {
    if (!list) return nullptr;
    // Entries that are not objects are skipped. An entry without "uid" reads as 0, so it can match
    // only a search for 0.
    for (const Value& entry : *list)
        if (entry.IsObject() && JsonUtil::GetLong(entry, "uid", 0) == uid) return entry.AsObject();
    return nullptr;
}

// A "round" object takes precedence over "id". If the round has no "replayId" the result is empty,
// and "id" is not consulted.
std::optional<std::string> ReplayAddress(const Value& args) {
    if (auto round = JsonUtil::GetJsonObject(args, "round"))
        return JsonUtil::GetString(Value(round), "replayId");
    return JsonUtil::GetString(args, "id");
}

}  // namespace

RecordsController::RecordsController() {
    // Adapts a member function to the store's observer signature: the event's Context becomes the
    // handler's args, and `this` is the owner of the registration.
    auto on = [this](const char* key, void (RecordsController::*handler)(const Value&)) {
        Store::Root().Register(this, key, [this, handler](Store*, ObserverCallbackEventArgs& e) {
            (this->*handler)(e.Context);
        });
    };
    on(GET_RECORDS, &RecordsController::OnGetRecords);
    on(GET_RECORD_ROUNDS, &RecordsController::OnGetRecordRounds);
    on(GET_ROUNDS, &RecordsController::OnGetRounds);
    on(DOWNLOAD_REPLAY, &RecordsController::OnDownloadReplay);
    on(REPLAY, &RecordsController::OnReplay);
}

JsonArrayPtr RecordsController::GetGameIds(const std::optional<std::string>& sceneId) {
    Value config = sceneId ? Store::Root().GetObject("resource." + *sceneId + ".recordConfig") : Value();
    // Falls back to the shared configuration when there is no scene id or the scene has no entry
    // of its own. A scene value that is present but not an object does not fall back; it ends in
    // null two lines below.
    if (config.IsNull()) config = Store::Root().GetObject("resource.recordConfig");
    auto games = JsonUtil::GetArray(config, "games");
    if (!config.IsObject() || !games) return nullptr;
    auto ids = JsonArray::Create();
    for (const Value& game : *games) {
        auto id = game.IsObject() ? JsonUtil::GetString(game, "id") : std::nullopt;
        // A game without an id still takes a place, as null, so positions match "games": one game
        // with id "a" followed by one without gives "a", null.
        ids->Add(id ? Value(*id) : Value());
    }
    return ids;
}

std::string RecordsController::ParseProtosKey(const std::string& id) {
    const auto last = id.rfind('_');
    // With the underscore at position 0, `last - 1` below would wrap to the largest size and
    // search the whole string again, so that case returns here.
    if (last == std::string::npos || last == 0) return id;
    const auto before = id.rfind('_', last - 1);
    if (before == std::string::npos) return id;
    // For "a_b_c", last is 3 and before is 1, so the result starts at 2 and is "b_c". For "b_c"
    // the second search finds nothing and the id is returned whole.
    return id.substr(before + 1);
}

JsonArrayPtr RecordsController::ProcessRecords(const JsonObjectPtr& reply) {
    auto records = JsonUtil::GetArray(Value(reply), "records", JsonArray::Create());
    for (const Value& item : *records) {
        JsonObject* record = item.ObjectPtr();
        // Entries that are not objects stay in the returned list unchanged.
        if (!record) continue;
        const std::int64_t owner = JsonUtil::GetLong(item, "ownerUid", 0);
        auto finals = JsonUtil::GetArray(item, "finalRecordData");
        if (auto players = JsonUtil::GetArray(item, "players")) {
            for (const Value& p : *players) {
                JsonObject* player = p.ObjectPtr();
                if (!player) continue;
                const std::int64_t uid = JsonUtil::GetLong(p, "uid", 0);
                // Without an "avatar" nothing is touched, so a "portrait" already present
                // survives. The value is set under the new key before the old key is removed.
                if (player->Contains("avatar")) {
                    player->Set("portrait", player->Get("avatar"));
                    player->Remove("avatar");
                }
                player->Set("isOwner", uid == owner);
                // Final data is matched by uid, not by position, so the two lists may differ in
                // order or length. A player without an entry keeps what it has.
                if (auto final = EntryOf(finals, uid)) JsonUtil::Merge(p, Value(final));
            }
        }
        const Value config = record->Get("config");
        // A config that is already an object is left alone, so only text goes through the parser.
        if (config.IsString()) {
            try {
                record->Set("config", JsonLite::DeserializeObject(config.AsString()));
            } catch (const std::exception& e) {
                // The rest of the record still shows; the config stays as the server sent it.
                Log::Warning("records: config of " + JsonUtil::GetString(item, "_id").value_or("?") +
                             " is not JSON: " + e.what());
            }
        }
    }
    return records;
}

// Builds the round's own player list from the record's shared `players` and the round's
// "recordData". Null `players` gives an empty list, not a missing key.
void RecordsController::ProcessRoundPlayers(const JsonObjectPtr& round, const JsonArrayPtr& players) {
    if (!round) return;
    auto data = JsonUtil::GetArray(Value(round), "recordData");
    round->Remove("recordData");
    auto merged = JsonArray::Create();
    if (players)
        for (const Value& player : *players) {
            // The same `players` array serves all rounds of a record, so the merge goes into a
            // copy; merging into the original would carry one round's data into the next.
            Value copy = JsonUtil::Copy(player);
            if (auto entry = EntryOf(data, JsonUtil::GetLong(player, "uid", 0)); entry && copy.IsObject())
                JsonUtil::Merge(copy, Value(entry));
            merged->Add(std::move(copy));
        }
    round->Set("players", merged);
}

// Sets "replayState" to 1 when the file is in the cache, 0 when the round has a replay id but no
// cached file, and -1 when it has no id. It reads the cache at the moment of the call, so it has
// to run again after a download to turn 0 into 1.
void RecordsController::ProcessRoundReplay(const JsonObjectPtr& round) {
    if (!round) return;
    if (auto id = JsonUtil::GetString(Value(round), "replayId")) {
        const bool downloaded = Cache::Contains(*id);
        round->Set("downloaded", downloaded);
        round->Set("replayState", downloaded ? 1 : 0);
    } else {
        round->Set("downloaded", false);
        round->Set("replayState", -1);
    }
}

JsonArrayPtr RecordsController::ProcessRounds(const JsonObjectPtr& reply, const JsonArrayPtr& players) {
    auto rounds = JsonUtil::GetArray(Value(reply), "rounds", JsonArray::Create());
    for (const Value& round : *rounds) {
        ProcessRoundPlayers(round.AsObject(), players);
        ProcessRoundReplay(round.AsObject());
    }
    return rounds;
}

void RecordsController::OnGetRecords(const Value& args) {
    // Works on a copy because the reply callback still reads "identity" from the original args
    // after it has been removed from the message.
    JsonObjectPtr message = args.IsObject() ? JsonUtil::Copy(args.AsObject()) : JsonObject::Create();
    message->Remove("identity");
    // A "games" array given by the caller wins; otherwise the ids come from the current scene's
    // configuration.
    if (!message->Get("games").IsArray())
        message->Set("games", GetGameIds(Navigation::Instance().CurrentSceneContextSceneId()));
    NetworkSeam::Request(kRecordsRoute, message, [args](const JsonObjectPtr& reply) {
        if (JsonUtil::Ok(reply))
            Store::Root().Do(GOT_RECORDS, Value(Answer(args, "records", ProcessRecords(reply))));
        // Runs for failed replies too, and after the event on success, so observers of GOT_RECORDS
        // are told first.
        CommandController::ProcessMessage(reply);
    });
}

void RecordsController::OnGetRounds(const Value& args) {
    std::string type = JsonUtil::GetString(args, "type").value_or("");
    if (type.empty()) type = "private";
    auto message = JsonObject::Create();
    message->Set("type", type);
    message->Set("_id", JsonUtil::GetObject(args, "_id"));
    auto players = JsonUtil::GetArray(args, "players");
    // The reply's rounds are joined with the players given in the action, so these are captured
    // until the reply arrives.
    NetworkSeam::Request(kRecordsRoute, message, [args, players](const JsonObjectPtr& reply) {
        if (JsonUtil::Ok(reply))
            Store::Root().Do(GOT_ROUNDS, Value(Answer(args, "rounds", ProcessRounds(reply, players))));
        CommandController::ProcessMessage(reply);
    });
}

void RecordsController::OnGetRecordRounds(const Value& args) {
    auto record = JsonUtil::GetJsonObject(args, "record");
    if (!record) return;
    auto request = JsonObject::Create();
    request->Set("type", record->Get("type"));
    request->Set("_id", record->Get("_id"));
    request->Set("players", record->Get("players"));
    // Goes through the GET_ROUNDS action, so OnGetRounds applies its default type and round
    // processing here as well.
    Store::Root().Request(GET_ROUNDS, request, GOT_ROUNDS,
                          [args, record](Store*, ObserverCallbackEventArgs& e) {
                              auto rounds = JsonUtil::GetArray(e.Context, "rounds", JsonArray::Create());
                              // Writes into the caller's record object before the event goes out,
                              // so an observer holding that record finds the rounds in it.
                              record->Set("rounds", rounds);
                              Store::Root().Do(GOT_RECORD_ROUNDS, Value(Answer(args, "rounds", rounds)));
                          },
                          this);
}

void RecordsController::OnDownloadReplay(const Value& args) {
    auto round = JsonUtil::GetJsonObject(args, "round");
    auto id = round ? JsonUtil::GetString(Value(round), "replayId") : std::nullopt;
    // Both outcomes use this one path, so observers receive an Operation even when no download
    // could start. It is published through this controller's own Do, while the other answers use
    // Store::Root().
    auto tell = [this, args](const std::shared_ptr<Operation>& operation) {
        Do(DOWNLOADED_REPLAY, Value(Answer(args, "operation", Value(operation))));
    };
    if (!id || id->empty()) {
        auto operation = std::make_shared<Operation>();
        operation->SetState(OperationState::Erred);
        operation->Result = Value("replayId == null");
        tell(operation);
        return;
    }
    Cache::GetWww(*id, [round, tell](const std::shared_ptr<Operation>& operation) {
        if (operation->State() == OperationState::Successful) {
            // Runs once the download has succeeded, because the round's flags come from looking
            // the file up in the cache. The result then becomes the updated round in place of the
            // download object.
            ProcessRoundReplay(round);
            operation->Result = Value(round);
        }
        tell(operation);
    });
}

void RecordsController::OnReplay(const Value& args) {
    auto address = ReplayAddress(args);
    if (!address || address->empty()) return;
    auto round = JsonUtil::GetJsonObject(args, "round");
    const std::int64_t targetUid = JsonUtil::GetLong(args, "targetUid", 0);
    const std::string key = ParseProtosKey(*address);
    Cache::GetWww(*address, [round, targetUid, key](const std::shared_ptr<Operation>& operation) {
        if (operation->State() != OperationState::Successful) return;
        auto www = operation->Result.AsRecord<WwwRequest>();
        if (!www) return;
        // The bytes get their own shared storage because they are needed in the schema callback,
        // after this one has returned.
        auto bytes = std::make_shared<Bytes>(www->Data());
        // `round` is null when the action gave a bare "id"; the call then does nothing.
        ProcessRoundReplay(round);
        auto message = JsonObject::Create();
        message->Set("key", key);
        Cache::Request(kProtosRoute, message,
                       [bytes, targetUid, key](const NetworkRequestPtr&, const JsonObjectPtr& reply) {
                           if (JsonUtil::Ok(reply)) {
                               JsonArrayPtr records;
                               try {
                                   auto schema = JsonLite::DeserializeObject(
                                       JsonUtil::GetString(Value(reply), "protos").value_or(""));
                                   auto decoded = PomeloProtobufDecoder(schema.AsObject())
                                                      .Decode("recordData", *bytes);
                                   records = JsonUtil::GetArray(Value(decoded), "records");
                                   if (!records) throw PomeloProtobufError("no records");
                                   // Exactly 5000 messages still play; 5001 throw and end in the
                                   // log line below.
                                   if (records->Count() > MAX_REPLAY_MESSAGES)
                                       throw PomeloProtobufError(std::to_string(records->Count()) +
                                                                 " messages exceed the limit");
                               } catch (const std::exception& e) {
                                   Log::Warning("replay " + key + " not played: " + e.what());
                                   // The count check throws after `records` has been assigned, so
                                   // it is cleared here to keep an oversized list off the board.
                                   records = nullptr;
                               }
                               if (records) BoardController::Instance().Replay(records, targetUid);
                           }
                           CommandController::ProcessMessage(reply);
                       });
    });
}

}  // namespace dova
