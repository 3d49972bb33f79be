/*
 * Keeps each player's mails as rows of one SQLite table and serves the mailbox routes from them. A
 * handler takes the uid from the request, answers 401 without one, and runs its SQL inside the
 * player store's Transaction. IdsOf turns the request into a list of ids or into "the whole box",
 * and UpdateMails and Claim both follow that distinction. Claim also hands the attachments to the
 * store's Apply and marks the mails afterwards. Listing first seeds two welcome mails through
 * SendDevMail. Registration creates the tables, so it must come before a mail is sent.
 */
#include "devserver/DevMailRoutes.h"

#include <sqlite3.h>

#include <chrono>
#include <map>
#include <set>
#include <stdexcept>
#include <vector>

#include "core/JsonUtil.h"
#include "devserver/DevConnector.h"
#include "devserver/DevPlayers.h"
#include "devserver/DevRequest.h"
#include "devserver/DevServer.h"
#include "json/JsonLite.h"

namespace dova {

namespace {

constexpr int kPageSize = 10;

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

JsonObjectPtr Reply(std::int64_t code) {
    auto reply = JsonObject::Create();
    reply->Set("code", code);
    return reply;
}

// One prepared statement, finalised when it goes.
class Sql {
public:
    // On failure the constructor throws and the destructor does not run; SQLite leaves the
    // statement null in that case, so nothing is left to finalise.
    Sql(sqlite3* db, const char* text) {
        if (sqlite3_prepare_v2(db, text, -1, &_stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
    ~Sql() { sqlite3_finalize(_stmt); }
    Sql& Bind(int i, std::int64_t v) { sqlite3_bind_int64(_stmt, i, v); return *this; }
    Sql& Bind(int i, const std::string& v) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so a temporary such as a serialised
        // attachment list may be bound. The length of -1 means the text ends at its first null
        // character.
        sqlite3_bind_text(_stmt, i, v.c_str(), -1, SQLITE_TRANSIENT);
        return *this;
    }
    // True means a row is ready to read, false that the statement has finished. The writes here
    // are run by one call and end with false; other results, such as a broken constraint or a
    // locked database, throw.
    bool Step() {
        const int rc = sqlite3_step(_stmt);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) throw std::runtime_error("mail statement failed");
        return false;
    }
    std::int64_t Int(int c) { return sqlite3_column_int64(_stmt, c); }
    std::string Text(int c) {
        const unsigned char* t = sqlite3_column_text(_stmt, c);
        return t ? reinterpret_cast<const char*>(t) : "";
    }

private:
    sqlite3_stmt* _stmt = nullptr;
};

// RowOf reads these columns by position, from id at 0 to disableTime at 10, so a change of order
// here has to be made there too.
constexpr const char* kColumns =
    "id, title, content, sender, createTime, readTime, state, attachments, attachmentsState, "
    "lock, disableTime";

JsonObjectPtr RowOf(Sql& row) {
    auto mail = JsonObject::Create();
    // The id goes out as text, the one form IdsOf accepts when it comes back.
    mail->Set("_id", std::to_string(row.Int(0)));
    mail->Set("title", row.Text(1));
    mail->Set("content", row.Text(2));
    mail->Set("sender", row.Text(3));
    mail->Set("createTime", row.Int(4));
    mail->Set("readTime", row.Int(5));
    mail->Set("state", static_cast<std::int32_t>(row.Int(6)));
    Value attachments = JsonLite::DeserializeObject(row.Text(7));
    mail->Set("attachments", attachments.IsArray() ? attachments : Value(JsonArray::Create()));
    mail->Set("attachmentsState", static_cast<std::int32_t>(row.Int(8)));
    mail->Set("lock", static_cast<std::int32_t>(row.Int(9)));
    // A disableTime of 0, the value SendDevMail stores, leaves the field out of the reply.
    if (row.Int(10) > 0) mail->Set("disableTime", row.Int(10));
    return mail;
}

// The ids a message names; none when it names no "mailIds" (the whole box).
std::optional<std::vector<std::int64_t>> IdsOf(const JsonObjectPtr& message) {
    // Nullopt and an empty list differ: a request with no array means the whole box, while an
    // array of unusable ids such as ["x1", 7] gives an empty list and touches no mail.
    JsonArrayPtr ids = JsonUtil::GetArray(Value(message), "mailIds");
    if (!ids) return std::nullopt;
    std::vector<std::int64_t> out;
    for (const Value& id : *ids) {
        const std::string text = id.IsString() ? id.AsString() : std::string();
        // Eighteen digits fit in a 64-bit integer, so std::stoll below cannot overflow. Bad
        // entries are skipped and do not fail the request: ["12", 7, "x1"] gives just 12.
        if (text.empty() || text.size() > 18) continue;
        bool digits = true;
        for (char c : text) digits = digits && c >= '0' && c <= '9';
        if (digits) out.push_back(std::stoll(text));
    }
    return out;
}

// Gives a player the two starting mails once, recorded by a row in mail_seeded. The mark is kept
// apart from the mails, so deleting them later does not bring them back at the next listing.
void SeedWelcome(DevServer& server, std::int64_t uid) {
    bool seeded = false;
    server.Players().Transaction([&](sqlite3* db) {
        Sql find(db, "SELECT uid FROM mail_seeded WHERE uid = ?");
        find.Bind(1, uid);
        seeded = find.Step();
        if (!seeded) {
            Sql mark(db, "INSERT INTO mail_seeded (uid) VALUES (?)");
            mark.Bind(1, uid).Step();
        }
    });
    if (seeded) return;
    auto gold = JsonArray::Create();
    auto item = JsonObject::Create();
    item->Set("key", "cash");
    item->Set("amount", 5000);
    gold->Add(Value(item));
    SendDevMail(server, uid, "欢迎来到斗蛙麻将", "送您5000金币，祝您牌运亨通！", gold);
    SendDevMail(server, uid, "系统维护公告", "本周四凌晨2:00至4:00停服维护，请合理安排时间。",
                JsonArray::Create(), "   ");
}

// Updates every named (or every) mail of the player with one statement.
void UpdateMails(DevServer& server, std::int64_t uid, const char* set,
                 const std::optional<std::vector<std::int64_t>>& ids, std::int64_t a = 0) {
    // The set text is joined into the SQL, so it must be a fixed string that takes its value as
    // ?1. The uid condition leaves ids of other players' mails without effect, and an empty list
    // runs no statement.
    server.Players().Transaction([&](sqlite3* db) {
        if (!ids) {
            Sql all(db, (std::string("UPDATE mail SET ") + set + " WHERE uid = ?2").c_str());
            all.Bind(1, a).Bind(2, uid).Step();
            return;
        }
        for (std::int64_t id : *ids) {
            Sql one(db, (std::string("UPDATE mail SET ") + set + " WHERE uid = ?2 AND id = ?3").c_str());
            one.Bind(1, a).Bind(2, uid).Bind(3, id).Step();
        }
    });
}

// Gathers the unclaimed mails that carry items, credits them through one Apply and then marks
// them. Two mails with 5000 cash each make two moves but one gain of 10000, so the rewards window
// gets a single line for cash. Mails with an empty attachment list are passed over and stay
// unmarked.
JsonObjectPtr Claim(DevServer& server, std::int64_t uid, const std::optional<std::vector<std::int64_t>>& ids,
                    const std::string& identity) {
    std::vector<std::int64_t> claimed;
    std::map<std::string, std::int64_t> gains;
    DevMoveResult moved;
    // With nothing to claim Apply is not called, and this start value makes the answer a 200 with
    // an empty mailIds list instead of a 500.
    moved.Ok = true;
    server.Players().Transaction([&](sqlite3* db) {
        std::set<std::int64_t> wanted;
        if (ids) wanted.insert(ids->begin(), ids->end());
        Sql rows(db, "SELECT id, attachments FROM mail WHERE uid = ? AND attachmentsState = 0 ORDER BY id");
        rows.Bind(1, uid);
        std::vector<DevMove> moves;
        while (rows.Step()) {
            const std::int64_t id = rows.Int(0);
            if (ids && !wanted.count(id)) continue;
            JsonArrayPtr items = JsonLite::DeserializeObject(rows.Text(1)).AsArray();
            if (!items || items->Empty()) continue;
            claimed.push_back(id);
            for (const Value& item : *items) {
                const std::string key = JsonUtil::GetString(item, "key").value_or("");
                const std::int64_t amount = JsonUtil::GetLong(item, "amount", 0);
                if (key.empty() || amount <= 0) continue;
                gains[key] += amount;
                moves.push_back({key, amount, key != "cash" && key != "kCoin" && key != "luckCard", 0});
            }
        }
        if (claimed.empty()) return;
        moved = server.Players().Apply(uid, moves, identity);
        // The mails are marked only after a fresh, successful move; a failed one leaves
        // attachmentsState at 0, so the claim can be tried again.
        if (!moved.Ok || moved.Replayed) return;
        for (std::int64_t id : claimed) {
            // Claiming counts as reading: state 1 lets deleteHasGot remove the mail, and the
            // readTime written here sorts getGainRecords.
            Sql mark(db, "UPDATE mail SET attachmentsState = 1, state = 1, readTime = ? WHERE id = ?");
            mark.Bind(1, NowMs()).Bind(2, id).Step();
        }
    });
    if (!moved.Ok) {
        auto reply = Reply(500);
        reply->Set("msg", moved.Error);
        return reply;
    }
    auto reply = Reply(200);
    auto idList = JsonArray::Create();
    for (std::int64_t id : claimed) idList->Add(std::to_string(id));
    reply->Set("mailIds", idList);
    if (claimed.empty() || moved.Replayed) return reply;
    // The new holdings reach the client's "user.items" and the rewards window shows the gains.
    auto items = JsonObject::Create();
    for (const auto& [key, _] : gains) {
        auto entry = JsonObject::Create();
        // The entry is the new total from Apply and not the gain: 2000 cash plus a claimed 5000
        // gives 7000 here and 5000 in the rewards.
        entry->Set("amount", JsonUtil::GetLong(Value(moved.Amounts), key, 0));
        items->Set(key, entry);
    }
    auto data = JsonObject::Create();
    data->Set("items", items);
    auto user = JsonUtil::CreateDic("user");
    JsonUtil::AddDicValue(user, "data", Value(JsonLite::SerializeObject(Value(data))));
    JsonUtil::AddDicValue(user, "updateType", Value(std::int32_t{1}));
    auto rewards = JsonUtil::CreateDic("rewards");
    JsonUtil::AddDicValue(rewards, "content", Value(std::string("恭喜获得")));
    for (const auto& [key, amount] : gains) {
        JsonUtil::AddDicValue(rewards, "reward.key", Value(key));
        JsonUtil::AddDicValue(rewards, "reward.amount", Value(static_cast<std::int32_t>(amount)));
    }
    auto cmds = JsonArray::Create();
    cmds->Add(Value(user));
    cmds->Add(Value(rewards));
    reply->Set("cmds", cmds);
    return reply;
}

}  // namespace

std::int64_t SendDevMail(DevServer& server, std::int64_t uid, const std::string& title,
                         const std::string& content, const JsonArrayPtr& attachments,
                         const std::string& sender) {
    std::int64_t id = 0;
    server.Players().Transaction([&](sqlite3* db) {
        Sql add(db,
                "INSERT INTO mail (uid, title, content, sender, createTime, readTime, state,"
                " attachments, attachmentsState, lock, disableTime)"
                " VALUES (?, ?, ?, ?, ?, 0, 0, ?, 0, 0, 0)");
        add.Bind(1, uid).Bind(2, title).Bind(3, content).Bind(4, sender).Bind(5, NowMs());
        // Null attachments are stored as "[]", the text deleteHasGot compares with to find mails
        // without items.
        add.Bind(6, JsonLite::SerializeObject(Value(attachments ? attachments : JsonArray::Create())));
        add.Step();
        id = sqlite3_last_insert_rowid(db);
    });
    return id;
}

void RegisterMailRoutes(DevServer& server) {
    server.Players().Execute(
        "CREATE TABLE IF NOT EXISTS mail (id INTEGER PRIMARY KEY, uid INTEGER NOT NULL,"
        " title TEXT, content TEXT, sender TEXT, createTime INTEGER, readTime INTEGER,"
        " state INTEGER, attachments TEXT, attachmentsState INTEGER, lock INTEGER,"
        " disableTime INTEGER);"
        "CREATE INDEX IF NOT EXISTS mail_of ON mail (uid, id);"
        "CREATE TABLE IF NOT EXISTS mail_seeded (uid INTEGER PRIMARY KEY);");
    DevConnector& connector = server.Connector();
    auto player = [](DevRequest& r) { return DevServer::UidOf(r); };

    connector.Handle("lobby.mail.getList", [&server, player](DevRequest& r) {
        const std::int64_t uid = player(r);
        if (!uid) return Reply(401);
        SeedWelcome(server, uid);
        // Ids stand in for age: a page is the ten highest ids below the last one shown. Without a
        // usable lastMailId the bound stays at the largest integer and the first page comes back.
        std::int64_t before = INT64_MAX;
        const Value last = JsonUtil::GetObject(Value(r.Message), "lastMailId");
        if (last.IsString() && !last.AsString().empty()) {
            // The text is wrapped in a small mailIds message so that IdsOf applies its checks to
            // it; "25" becomes {"mailIds":["25"]}, and the page starts below 25.
            auto id = IdsOf(JsonLite::DeserializeObject("{\"mailIds\":[" +
                                                        JsonLite::SerializeObject(last) + "]}")
                                .AsObject());
            if (id && !id->empty()) before = id->front();
        }
        auto page = JsonArray::Create();
        server.Players().Transaction([&](sqlite3* db) {
            Sql rows(db, (std::string("SELECT ") + kColumns +
                          " FROM mail WHERE uid = ? AND id < ? ORDER BY id DESC LIMIT ?").c_str());
            rows.Bind(1, uid).Bind(2, before).Bind(3, kPageSize);
            while (rows.Step()) page->Add(Value(RowOf(rows)));
        });
        auto reply = Reply(200);
        reply->Set("mails", page);
        return reply;
    });
    connector.Handle("lobby.mail.read", [&server, player](DevRequest& r) {
        const std::int64_t uid = player(r);
        if (!uid) return Reply(401);
        UpdateMails(server, uid, "state = 1, readTime = ?1", IdsOf(r.Message), NowMs());
        return Reply(200);
    });
    for (const char* route : {"lobby.mail.collect", "lobby.mail.uncollect"}) {
        // Worked out at registration and captured by value, so one handler body serves both
        // routes.
        const std::int64_t lock = std::string(route) == "lobby.mail.collect" ? 1 : 0;
        connector.Handle(route, [&server, player, lock](DevRequest& r) {
            const std::int64_t uid = player(r);
            if (!uid) return Reply(401);
            auto ids = IdsOf(r.Message);
            // Unlike read, a missing list is refused here, since UpdateMails would take it as the
            // whole box.
            if (!ids || ids->empty()) return Reply(400);
            UpdateMails(server, uid, "lock = ?1", ids, lock);
            return Reply(200);
        });
    }
    connector.Handle("lobby.mail.delete", [&server, player](DevRequest& r) {
        const std::int64_t uid = player(r);
        if (!uid) return Reply(401);
        auto ids = IdsOf(r.Message);
        if (!ids || ids->empty()) return Reply(400);
        server.Players().Transaction([&](sqlite3* db) {
            for (std::int64_t id : *ids) {
                Sql drop(db, "DELETE FROM mail WHERE uid = ? AND id = ?");
                drop.Bind(1, uid).Bind(2, id).Step();
            }
        });
        return Reply(200);
    });
    connector.Handle("lobby.mail.deleteHasGot", [&server, player](DevRequest& r) {
        const std::int64_t uid = player(r);
        if (!uid) return Reply(401);
        server.Players().Transaction([&](sqlite3* db) {
            // A mail must be read, unlocked and free of unclaimed items to go; a read mail with
            // its attachments still waiting stays.
            Sql drop(db,
                     "DELETE FROM mail WHERE uid = ? AND state = 1 AND lock = 0 AND"
                     " (attachmentsState = 1 OR attachments = '[]')");
            drop.Bind(1, uid).Step();
        });
        return Reply(200);
    });
    connector.Handle("lobby.mail.getAttachments", [&server, player](DevRequest& r) {
        const std::int64_t uid = player(r);
        if (!uid) return Reply(401);
        return Claim(server, uid, IdsOf(r.Message), DevServer::MoveIdentity(r));
    });
    connector.Handle("lobby.mail.getGainRecords", [&server, player](DevRequest& r) {
        const std::int64_t uid = player(r);
        if (!uid) return Reply(401);
        auto list = JsonArray::Create();
        server.Players().Transaction([&](sqlite3* db) {
            Sql rows(db, (std::string("SELECT ") + kColumns +
                          " FROM mail WHERE uid = ? AND attachmentsState = 1 ORDER BY readTime DESC LIMIT 50").c_str());
            rows.Bind(1, uid);
            while (rows.Step()) list->Add(Value(RowOf(rows)));
        });
        auto reply = Reply(200);
        reply->Set("mails", list);
        return reply;
    });
}

}  // namespace dova
