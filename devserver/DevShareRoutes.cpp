/*
 * Keeps a counter for each window a player opens and a list of his share cards, both in the player
 * store. RegisterShareRoutes creates the card table before it adds the routes, so it has to run
 * before AddDevShareCard can rely on that table. Cards are stored as JSON text, one row each, and
 * parsed again when the share route gathers them. Both routes answer 401 when the request has no
 * uid.
 */
#include "devserver/DevShareRoutes.h"

#include <string>

#include "core/JsonUtil.h"
#include "core/SafeName.h"
#include "devserver/DevConnector.h"
#include "devserver/DevPlayers.h"
#include "devserver/DevRequest.h"
#include "devserver/DevServer.h"
#include "devserver/DevStatement.h"
#include "json/JsonLite.h"

namespace dova {

namespace {

JsonObjectPtr Reply(std::int64_t code) {
    auto reply = JsonObject::Create();
    reply->Set("code", code);
    return reply;
}

// The prefix keeps these counters apart from the player's other progress; reader and writer must
// both build the key here.
std::string RecordKey(const std::string& key) { return "windowRecords." + key; }

}  // namespace

void AddDevShareCard(DevServer& server, std::int64_t uid, const JsonObjectPtr& card) {
    const std::string text = JsonLite::SerializeObject(Value(card));
    server.Players().Transaction([&](sqlite3* db) {
        DevStatement(db, "INSERT INTO share_cards (uid, card) VALUES (?, ?)", "share cards")
            .Bind(1, uid)
            .Bind(2, text)
            .Step();
    });
}

std::int64_t DevWindowRecordCount(DevServer& server, std::int64_t uid, const std::string& key) {
    return server.Players().Progress(uid, RecordKey(key));
}

void RegisterShareRoutes(DevServer& server) {
    server.Players().Execute(
        "CREATE TABLE IF NOT EXISTS share_cards (id INTEGER PRIMARY KEY, uid INTEGER NOT NULL, "
        "card TEXT NOT NULL)");
    DevConnector& c = server.Connector();

    c.Handle("lobby.records.openWindowsRecords", [&server](DevRequest& r) {
        const std::int64_t uid = DevServer::UidOf(r);
        if (!uid) return Reply(401);
        const std::string key = JsonUtil::GetString(Value(r.Message), "key").value_or("");
        // The key comes from the client and becomes part of a stored name, so it is checked before
        // anything is written.
        if (!IsSafeName(key)) return Reply(400);
        // Reads the counter, adds one and stores it: a window opened twice before goes from 2 to
        // 3.
        server.Players().SetProgress(uid, RecordKey(key),
                                     server.Players().Progress(uid, RecordKey(key)) + 1);
        return Reply(200);
    });

    c.Handle("lobby.item.kRecordExchangeShare", [&server](DevRequest& r) {
        const std::int64_t uid = DevServer::UidOf(r);
        if (!uid) return Reply(401);
        auto cards = JsonArray::Create();
        auto plain = JsonObject::Create();
        plain->Set("isDefault", 1);
        cards->Add(Value(plain));
        server.Players().Transaction([&](sqlite3* db) {
            // SQLite gives a new row an id above the largest one present, so ordering by id
            // returns the cards in the order they were added.
            DevStatement rows(db, "SELECT card FROM share_cards WHERE uid = ? ORDER BY id",
                              "share cards");
            rows.Bind(1, uid);
            while (rows.Step()) {
                Value card;
                // A row whose text is not a JSON object is skipped, so one bad card does not spoil
                // the whole answer.
                if (JsonLite::TryDeserializeObject(rows.Text(0), card) && card.IsObject())
                    cards->Add(card);
            }
        });
        auto reply = Reply(200);
        // The list travels as a string inside the reply, so the client parses it a second time.
        // Without stored cards it is [{"isDefault":1}].
        reply->Set("shareInfo", JsonLite::SerializeObject(Value(cards)));
        return reply;
    });
}

}  // namespace dova
