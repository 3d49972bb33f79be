/*
 * Stores played hands for each player and serves them back as a history with replays. The rooms'
 * hand callback leads to KeepHand, which keeps one records row per player and table and adds a
 * record_rounds row per hand. A client lists its records, then the rounds of one record, each with
 * a replay address built from the round's row id. From that id the gate serves the replay bytes
 * and "lobby.handler.getProtos" the schema. Both come from the same row and must stay paired, as
 * the schema is inferred anew for each hand.
 */
#include "devserver/DevRecordRoutes.h"

#include <chrono>
#include <iostream>
#include <string>

#include "core/JsonUtil.h"
#include "devserver/DevGate.h"
#include "devserver/DevProtobuf.h"
#include "devserver/DevServer.h"
#include "devserver/DevStatement.h"
#include "json/JsonLite.h"

namespace dova {
namespace {

// The most records one listing returns, counted after the filter by game.
constexpr int kListLimit = 50;
constexpr const char* kReplayFolder = "replays";

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The text stored in a record's type column; room types without a case of their own count as
// "gold".
const char* KindName(int roomType) {
    switch (roomType) {
        case 1: return "private";
        case 3: return "practice";
        case 5: return "hunt";
        default: return "gold";
    }
}

// The replay column is TEXT, so the bytes are kept as two lower-case digits each: 0xAC becomes
// "ac".
std::string Hex(const Bytes& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

// Undoes Hex and relies on its lower-case digits: "ac" gives 10 * 16 + 12 = 172. An odd last
// character is dropped.
std::string Unhex(const std::string& text) {
    std::string out;
    out.reserve(text.size() / 2);
    auto value = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
        out.push_back(static_cast<char>(value(text[i]) << 4 | value(text[i + 1])));
    return out;
}

// Turns malformed text into a null Value, so one bad column shows up as null in a listing instead
// of failing the whole request.
Value Parsed(const std::string& text) {
    try {
        return JsonLite::DeserializeObject(text);
    } catch (const std::exception&) {
        return Value();
    }
}

/// "{round}_{game}" of a name "r_{round}_{game}" or a schema key "{round}_{game}": the round's row.
std::int64_t RoundOfKey(const std::string& key) {
    // Both forms lead to the same row: "r_12_x" and "12_x" give 12. Zero means no usable key, as
    // in "12" without an underscore or "r__x" without digits.
    std::string rest = key.rfind("r_", 0) == 0 ? key.substr(2) : key;
    const auto cut = rest.find('_');
    if (cut == std::string::npos || cut == 0) return 0;
    for (std::size_t i = 0; i < cut; ++i)
        if (rest[i] < '0' || rest[i] > '9') return 0;
    // The digit check above lets through numbers too long for 64 bits, for which stoll throws;
    // they count as no row.
    try {
        return std::stoll(rest.substr(0, cut));
    } catch (const std::exception&) {
        return 0;
    }
}

// Saves one hand for each player who has messages. The texts about the table are built once and
// shared, while the replay and its schema are made per player from that player's own messages.
void KeepHand(DevPlayers& players, const DevTable& table,
            const std::vector<std::pair<int, int>>& changes,
            const std::map<int, std::vector<std::string>>& messages) {
    const auto& options = table.Options();
    auto seated = JsonArray::Create();
    auto finals = JsonArray::Create();
    for (int uid : table.Uids()) {
        auto player = JsonObject::Create();
        player->Set("uid", uid);
        auto info = players.PlayerInfo(uid);
        // A seat without player info, shown as a computer player, gets a name made from its uid
        // and an empty avatar.
        player->Set("nickname", info ? JsonUtil::GetString(Value(info), "social.nickname").value_or("")
                                     : "电脑" + std::to_string(uid));
        player->Set("avatar", info ? JsonUtil::GetString(Value(info), "social.avatar").value_or("") : "");
        seated->Add(Value(player));
        auto final = JsonObject::Create();
        final->Set("uid", uid);
        // The player's score on the table at this moment, whereas recordData below holds only this
        // hand's changes.
        final->Set("score", table.ScoreOf(uid));
        finals->Add(Value(final));
    }
    auto recordData = JsonArray::Create();
    for (auto [uid, delta] : changes) {
        auto entry = JsonObject::Create();
        entry->Set("uid", uid);
        entry->Set("score", delta);
        recordData->Add(Value(entry));
    }
    auto config = JsonObject::Create();
    config->Set("game", options.Game);
    config->Set("roomType", options.RoomType);
    config->Set("configId", options.ConfigId);
    config->Set("baseScore", options.BaseScore);
    config->Set("maxRound", options.MaxRound);
    const std::string configText = JsonLite::SerializeObject(Value(config));
    const std::string seatedText = JsonLite::SerializeObject(Value(seated));
    const std::string finalsText = JsonLite::SerializeObject(Value(finals));
    const std::string dataText = JsonLite::SerializeObject(Value(recordData));
    const std::int64_t now = NowMs();
    for (const auto& [uid, texts] : messages) {
        // Seats that are not in the player store get no history of their own, though they still
        // appear in the others' lists of players.
        if (texts.empty() || !players.Exists(uid)) continue;
        std::vector<JsonObjectPtr> bodies;
        std::int64_t owner = 0;
        for (const std::string& text : texts)
            if (auto body = Parsed(text).AsObject()) {
                // Takes the first ownerUid other than zero among the messages; it is stored only
                // for a private room.
                if (!owner) owner = JsonUtil::GetLong(Value(body), "ownerUid", 0);
                bodies.push_back(body);
            }
        // Inferred from the very bodies encoded below, so the fields match this hand. The names
        // "recordData" and "records" must be the same here, in the replay object and in the Encode
        // call.
        auto schema = DevProtobuf::InferSchema("recordData", "records", bodies);
        auto replay = JsonObject::Create();
        replay->Set("records", JsonArray::Create());
        for (const auto& body : bodies) replay->Get("records").AsArray()->Add(Value(body));
        Bytes bytes;
        try {
            bytes = DevProtobuf::Encode(schema, "recordData", replay);
        } catch (const std::exception& e) {
            std::cerr << "dova-devserver: records: replay not encoded: " << e.what() << "\n";
            // Gives up this player's replay only; the loop goes on with the next player. Nothing
            // has been written for this one yet.
            continue;
        }
        // Finding or adding the record and adding its round happen in one transaction, as the
        // round needs the record's id. Three hands at one table give one records row and rounds 1,
        // 2 and 3.
        players.Transaction([&](sqlite3* db) {
            std::int64_t record = 0;
            {
                // Player and table together identify a record. The inner scope ends this statement
                // before the writes below begin.
                DevStatement find(db, "SELECT id FROM records WHERE uid = ? AND tableId = ?", "records");
                find.Bind(1, static_cast<std::int64_t>(uid)).Bind(2, table.Id());
                if (find.Step()) record = find.Int(0);
            }
            if (!record) {
                DevStatement add(db,
                                 "INSERT INTO records (uid, tableId, type, game, ownerUid, config, players,"
                                 " finalData, createdAt, updatedAt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                 "records");
                add.Bind(1, static_cast<std::int64_t>(uid)).Bind(2, table.Id())
                    .Bind(3, std::string(KindName(options.RoomType))).Bind(4, options.Game)
                    .Bind(5, options.RoomType == 1 ? owner : 0).Bind(6, configText).Bind(7, seatedText)
                    .Bind(8, finalsText).Bind(9, now).Bind(10, now);
                add.Step();
                // Must be read before the round is inserted, because that insert changes the
                // connection's last row id.
                record = sqlite3_last_insert_rowid(db);
            } else {
                // Later hands refresh only the seats, the scores and the time. Type, owner, config
                // and createdAt stay as the first hand set them.
                DevStatement update(db, "UPDATE records SET players = ?, finalData = ?, updatedAt = ? WHERE id = ?",
                                    "records");
                update.Bind(1, seatedText).Bind(2, finalsText).Bind(3, now).Bind(4, record);
                update.Step();
            }
            // The subquery numbers the round within its record: with two rows present the new one
            // is 3. This counts on rounds not being deleted, since a removed row would make a
            // number come up twice. The record id is bound twice, once for the row and once for
            // the count.
            DevStatement add(db,
                             "INSERT INTO record_rounds (record, round, recordData, game, schema, replay, createdAt)"
                             " VALUES (?, (SELECT COUNT(*) + 1 FROM record_rounds WHERE record = ?), ?, ?, ?, ?, ?)",
                             "records");
            add.Bind(1, record).Bind(2, record).Bind(3, dataText).Bind(4, options.Game)
                .Bind(5, JsonLite::SerializeObject(Value(schema))).Bind(6, Hex(bytes)).Bind(7, now);
            add.Step();
        });
    }
}

// Lists the player's records, the latest played first. If games is an array, only records of the
// games it names are kept, so an empty array matches nothing; any other value means no filter.
JsonObjectPtr ListRecords(DevPlayers& players, std::int64_t uid, const Value& games) {
    auto records = JsonArray::Create();
    players.Transaction([&](sqlite3* db) {
        DevStatement list(db,
                          "SELECT id, type, game, ownerUid, config, players, finalData, createdAt, updatedAt"
                          " FROM records WHERE uid = ? ORDER BY updatedAt DESC, id DESC",
                          "records");
        list.Bind(1, uid);
        // Counts the records kept, not the rows read, so rows of other games do not use up the
        // limit.
        while (list.Step() && static_cast<int>(records->Count()) < kListLimit) {
            const std::string game = list.Text(2);
            if (const JsonArray* wanted = games.ArrayPtr()) {
                bool found = false;
                for (const Value& g : *wanted) found = found || (g.IsString() && g.AsString() == game);
                if (!found) continue;
            }
            auto record = JsonObject::Create();
            // Sent as text; the client returns it as "_id" to ask for the rounds, and ListRounds
            // turns it back into a number.
            record->Set("_id", std::to_string(list.Int(0)));
            record->Set("type", list.Text(1));
            record->Set("game", game);
            record->Set("ownerUid", list.Int(3));
            // Goes out as the stored JSON text, unlike players and finalRecordData, which are
            // parsed back into JSON values.
            record->Set("config", list.Text(4));
            record->Set("players", Parsed(list.Text(5)));
            record->Set("finalRecordData", Parsed(list.Text(6)));
            record->Set("createdAt", list.Int(7));
            record->Set("updatedAt", list.Int(8));
            records->Add(Value(record));
        }
    });
    auto reply = JsonUtil::CreateCode(200);
    reply->Set("records", records);
    return reply;
}

// Gives the rounds of one record, provided it belongs to uid. An unknown id and another player's
// record both answer 404, so the reply does not tell them apart.
JsonObjectPtr ListRounds(DevPlayers& players, const std::string& host, std::int64_t uid,
                         const std::string& id) {
    auto rounds = JsonArray::Create();
    bool mine = false;
    players.Transaction([&](sqlite3* db) {
        DevStatement owner(db, "SELECT uid FROM records WHERE id = ?", "records");
        // Text that does not start with a number becomes 0, which matches no record since SQLite
        // numbers these rows from 1.
        owner.Bind(1, static_cast<std::int64_t>(std::atoll(id.c_str())));
        mine = owner.Step() && owner.Int(0) == uid;
        // Leaves only the lambda; the 404 is given after the transaction, which is why mine is
        // declared outside it.
        if (!mine) return;
        DevStatement list(db,
                          "SELECT id, round, recordData, game, createdAt FROM record_rounds"
                          " WHERE record = ? ORDER BY round",
                          "records");
        list.Bind(1, static_cast<std::int64_t>(std::atoll(id.c_str())));
        while (list.Step()) {
            auto round = JsonObject::Create();
            round->Set("round", list.Int(1));
            round->Set("recordData", Parsed(list.Text(2)));
            // Built from the row id, not the round number, because the id is unique across all
            // records. Row 57 of game "x" ends in "/replays/r_57_x", the form RoundOfKey takes
            // apart.
            round->Set("replayId", host + "/" + kReplayFolder + "/r_" + std::to_string(list.Int(0)) +
                                       "_" + list.Text(3));
            round->Set("createdAt", list.Int(4));
            rounds->Add(Value(round));
        }
    });
    if (!mine) return JsonUtil::CreateCode(404);
    auto reply = JsonUtil::CreateCode(200);
    reply->Set("rounds", rounds);
    return reply;
}

}  // namespace

// Creates the tables first, since the callback and handlers set up below query them. The lambdas
// hold references to the server and its players, so both must outlive them.
void RegisterRecordRoutes(DevServer& server) {
    DevPlayers& players = server.Players();
    players.Execute(
        "CREATE TABLE IF NOT EXISTS records (id INTEGER PRIMARY KEY, uid INTEGER NOT NULL,"
        " tableId TEXT NOT NULL, type TEXT NOT NULL, game TEXT NOT NULL, ownerUid INTEGER NOT NULL,"
        " config TEXT NOT NULL, players TEXT NOT NULL, finalData TEXT NOT NULL,"
        " createdAt INTEGER NOT NULL, updatedAt INTEGER NOT NULL);"
        "CREATE TABLE IF NOT EXISTS record_rounds (id INTEGER PRIMARY KEY, record INTEGER NOT NULL,"
        " round INTEGER NOT NULL, recordData TEXT NOT NULL, game TEXT NOT NULL, schema TEXT NOT NULL,"
        " replay TEXT NOT NULL, createdAt INTEGER NOT NULL)");

    server.Rooms().SetHandRecorded(
        [&players](const DevTable& table, const std::vector<std::pair<int, int>>& changes,
                   const std::map<int, std::vector<std::string>>& messages) {
            // Keeps a storage error from reaching the room code that reports the hand: it is
            // logged and play goes on. Players saved earlier in the same call keep their rows.
            try {
                KeepHand(players, table, changes, messages);
            } catch (const std::exception& e) {
                std::cerr << "dova-devserver: records: hand not kept: " << e.what() << "\n";
            }
        });

    server.Connector().Handle("lobby.records.getRecords", [&server, &players](DevRequest& request) {
        const std::int64_t uid = DevServer::UidOf(request);
        if (uid == 0) return JsonUtil::CreateCode(401);
        const Value message(request.Message);
        // One route serves both levels: with "_id" it returns the rounds of that record, without
        // it the list of records.
        if (auto id = JsonUtil::GetString(message, "_id"))
            return ListRounds(players, server.Gate().Host(), uid, *id);
        return ListRecords(players, uid, JsonUtil::GetObject(message, "games"));
    });

    server.Connector().Handle("lobby.handler.getProtos", [&players](DevRequest& request) {
        if (DevServer::UidOf(request) == 0) return JsonUtil::CreateCode(401);
        // Accepts the key with or without "r_". A missing or malformed key gives 0, which finds no
        // row and ends in the 404 below.
        const std::int64_t round = RoundOfKey(JsonUtil::GetString(Value(request.Message), "key").value_or(""));
        std::string schema;
        players.Transaction([&](sqlite3* db) {
            DevStatement find(db, "SELECT schema FROM record_rounds WHERE id = ?", "records");
            find.Bind(1, round);
            if (find.Step()) schema = find.Text(0);
        });
        if (schema.empty()) return JsonUtil::CreateCode(404);
        auto reply = JsonUtil::CreateCode(200);
        // Sent as the stored JSON text, not as a nested object, so the receiver has to parse it
        // itself.
        reply->Set("protos", schema);
        return reply;
    });

    server.Gate().HandleGet(kReplayFolder, [&players](const std::string& name) {
        DevGate::GetAnswer answer;
        const std::int64_t round = RoundOfKey(name);
        // Unlike getProtos, this demands the "r_" prefix that ListRounds puts into the address. A
        // name that fails, or a row that is not found, returns the answer with its default values.
        if (!round || name.rfind("r_", 0) != 0) return answer;
        players.Transaction([&](sqlite3* db) {
            DevStatement find(db, "SELECT replay FROM record_rounds WHERE id = ?", "records");
            find.Bind(1, round);
            if (find.Step()) {
                answer.Status = 200;
                // The column holds hex text, so it is turned back into the raw bytes that Encode
                // produced.
                answer.Body = Unhex(find.Text(0));
            }
        });
        return answer;
    });
}

}  // namespace dova
