/*
 * Answers the account requests of the development server and keeps the text-message codes they
 * depend on. A handler takes the player's uid from the request where a login is needed, checks the
 * form of the fields, and then writes through the player store or applies a cash move; the reply
 * carries a code and, on refusal, often a message. The two code requests and the phone binding
 * share one code store, so a code sent by either request can be used up by the binding. Codes live
 * in a database table with one row per phone number. A separate function pushes notices to a
 * player without a request.
 */
#include "devserver/DevAccountRoutes.h"

#include <sqlite3.h>

#include <chrono>
#include <iostream>
#include <random>
#include <stdexcept>

#include "core/JsonUtil.h"
#include "devserver/DevPlayers.h"
#include "devserver/DevRequest.h"
#include "devserver/DevServer.h"
#include "json/JsonLite.h"

namespace dova {
namespace {

// Whole Unix seconds, the unit in which issuedAt is stored and RESEND_SECONDS is counted.
std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

JsonObjectPtr Reply(std::int64_t code, const char* message = nullptr) {
    auto reply = JsonObject::Create();
    reply->Set("code", code);
    if (message) reply->Set("msg", message);
    return reply;
}

// A missing message, a missing key and a value of another type all come back as an empty string,
// which the form checks below refuse. Handlers therefore need no separate test for absent fields.
std::string Text(const JsonObjectPtr& object, std::string_view key) {
    if (!object) return {};
    auto value = object->Get(key);
    return value.IsString() ? value.AsString() : std::string();
}

// One prepared statement on the store's database (inside `DevPlayers::Transaction`).
class Sql {
public:
    Sql(sqlite3* db, const char* text) {
        // When the constructor throws, the destructor does not run. Nothing leaks, because SQLite
        // leaves the statement pointer null after a failed prepare.
        if (sqlite3_prepare_v2(db, text, -1, &stmt_, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("verify codes: ") + sqlite3_errmsg(db));
    }
    ~Sql() { sqlite3_finalize(stmt_); }
    // A copy would hold the same statement pointer, and both destructors would finalize it.
    Sql(const Sql&) = delete;
    Sql& operator=(const Sql&) = delete;
    Sql& Bind(int i, const std::string& v) {
        // SQLITE_TRANSIENT makes SQLite take its own copy of the text, so the caller's string may
        // go away before Step. Parameters count from 1, while the columns read by Text and Int
        // count from 0.
        sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Sql& Bind(int i, std::int64_t v) {
        sqlite3_bind_int64(stmt_, i, v);
        return *this;
    }
    // True means a row is ready to read, false that the statement has finished. Any other result
    // throws, so a failed write cannot be mistaken for an empty result.
    bool Step() {
        int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw std::runtime_error("verify codes: a statement failed");
    }
    std::string Text(int column) {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        // SQLite returns a null pointer for a NULL column, and building a std::string from that
        // would be undefined.
        return text ? text : "";
    }
    std::int64_t Int(int column) { return sqlite3_column_int64(stmt_, column); }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

bool Digits(std::string_view text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    // The loop finds nothing wrong with an empty text, so emptiness is refused here.
    return !text.empty();
}

bool IsPhone(const std::string& phone) {
    // The length is compared first, so the first character exists when it is read.
    return phone.size() == 11 && phone[0] == '1' && Digits(phone);
}

bool IsCode(const std::string& code) {
    return code.size() == 4 && Digits(code);
}

// The name's characters are not looked at here: the client checks them; only its length.
bool IsName(const std::string& name) {
    // The size is in bytes, not characters: 60 bytes hold 20 Chinese characters at three UTF-8
    // bytes each.
    return !name.empty() && name.size() <= 60;
}

bool IsIdCard(const std::string& id) {
    // Seventeen digits, then a digit or an X in either case. The length test must stay in front,
    // since substr(17) throws on a shorter text.
    return id.size() == 18 && Digits(id.substr(0, 17)) &&
           (Digits(id.substr(17)) || id[17] == 'X' || id[17] == 'x');
}

std::string Masked(const std::string& phone) {
    // Shorter texts are starred completely, because the three leading and four trailing characters
    // would leave nothing hidden. An 11-digit number keeps those seven and shows four stars
    // between them.
    if (phone.size() < 8) return std::string(phone.size(), '*');
    return phone.substr(0, 3) + std::string(phone.size() - 7, '*') + phone.substr(phone.size() - 4);
}

// The phone number is the primary key, so INSERT OR REPLACE in Issue overwrites the earlier code
// and a number has one code at a time.
constexpr const char* kCodesTable =
    "CREATE TABLE IF NOT EXISTS verify_codes (phone TEXT PRIMARY KEY, code TEXT NOT NULL, "
    "issuedAt INTEGER NOT NULL, used INTEGER NOT NULL DEFAULT 0)";

std::string NewCode() {
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int> digit(0, 9);
    std::string code;
    // The code is built as text, digit by digit, so leading zeros survive: 0, 0, 4, 7 gives
    // "0047".
    for (int i = 0; i < 4; ++i) code.push_back(static_cast<char>('0' + digit(random)));
    return code;
}

}  // namespace

DevVerifyCodes::DevVerifyCodes(DevPlayers& players) : players_(players) {
    players_.Execute(kCodesTable);
}

std::optional<std::string> DevVerifyCodes::Issue(const std::string& phone, std::int64_t now) {
    if (now == 0) now = NowSeconds();
    std::optional<std::string> issued;
    players_.Transaction([&](sqlite3* db) {
        Sql last(db, "SELECT issuedAt FROM verify_codes WHERE phone = ?");
        last.Bind(1, phone);
        // With a code issued at second 1000, a request at 1119 is refused and one at 1120 gets a
        // new code. A time before 1000 also gets one, so a clock set back does not block the
        // number. The query ignores `used`: a code already used still counts for the wait.
        // Returning here leaves `issued` empty.
        if (last.Step() && now - last.Int(0) < RESEND_SECONDS && now >= last.Int(0)) return;
        auto code = NewCode();
        Sql put(db, "INSERT OR REPLACE INTO verify_codes (phone, code, issuedAt, used) "
                    "VALUES (?, ?, ?, 0)");
        put.Bind(1, phone).Bind(2, code).Bind(3, now);
        put.Step();
        issued = code;
    });
    return issued;
}

std::optional<std::string> DevVerifyCodes::Current(const std::string& phone) {
    std::optional<std::string> code;
    players_.Transaction([&](sqlite3* db) {
        Sql find(db, "SELECT code FROM verify_codes WHERE phone = ? AND used = 0");
        find.Bind(1, phone);
        if (find.Step()) code = find.Text(0);
    });
    return code;
}

bool DevVerifyCodes::Consume(const std::string& phone, const std::string& code) {
    if (!IsCode(code)) return false;
    bool ok = false;
    players_.Transaction([&](sqlite3* db) {
        // One UPDATE both compares the code and marks it used. The `used = 0` condition makes a
        // repeat match no row, so the change count is 1 the first time and 0 after that.
        Sql use(db, "UPDATE verify_codes SET used = 1 WHERE phone = ? AND code = ? AND used = 0");
        use.Bind(1, phone).Bind(2, code);
        use.Step();
        ok = sqlite3_changes(db) == 1;
    });
    return ok;
}

void RegisterAccountRoutes(DevServer& server) {
    auto& connector = server.Connector();
    auto& players = server.Players();
    // The handlers outlive this function, so those that need the codes share ownership of the
    // store. The player store is captured by reference and must live as long as the routes.
    auto codes = std::make_shared<DevVerifyCodes>(players);

    // Both code routes use this one handler, so asking through one also starts the waiting time
    // for the other.
    auto sendCode = [codes](DevRequest& request) {
        auto phone = Text(request.Message, "phone");
        if (!IsPhone(phone)) return Reply(400, "手机号格式错误！");
        auto code = codes->Issue(phone);
        if (!code) return Reply(429, "验证码发送过于频繁，请稍后再试");
        // What the text message would carry; the number is masked even here.
        std::cout << "dova-devserver: verify code " << *code << " for "
                  << Masked(phone) << std::endl;
        auto reply = Reply(200);
        reply->Set("tag", 0);
        return reply;
    };
    connector.Handle("lobby.handler.getLoginVerifyCode", sendCode);
    connector.Handle("lobby.handler.getVerifyCode", sendCode);

    connector.Handle("lobby.handler.updatePhoneInfo", [codes, &players](DevRequest& request) {
        auto uid = DevServer::UidOf(request);
        if (uid == 0) return Reply(401, "not logged in");
        auto phone = Text(request.Message, "phone");
        auto code = Text(request.Message, "verifyCode");
        if (!IsPhone(phone) || !IsCode(code))
            return Reply(400, "手机号或验证码格式错误！");
        // Consume comes after the form checks, so a malformed request uses up no code, and before
        // the write, so the number is bound just when its code was accepted.
        if (!codes->Consume(phone, code)) return Reply(403, "验证码错误");
        players.Transaction([&](sqlite3* db) {
            Sql bind(db, "UPDATE players SET phone = ? WHERE uid = ?");
            bind.Bind(1, phone).Bind(2, uid);
            bind.Step();
        });
        auto reply = Reply(200);
        reply->Set("tag", 0);
        return reply;
    });

    connector.Handle("lobby.handler.updateIdCardInfo", [&players](DevRequest& request) {
        auto uid = DevServer::UidOf(request);
        if (uid == 0) return Reply(401, "not logged in");
        auto name = Text(request.Message, "realName");
        auto id = Text(request.Message, "idCard");
        if (!IsName(name) || !IsIdCard(id))
            return Reply(400, "身份信息格式错误！");
        players.Transaction([&](sqlite3* db) {
            // Replacing the row lets a player send the details again without a key conflict.
            Sql put(db, "INSERT OR REPLACE INTO identities (uid, realName, idCard) VALUES (?, ?, ?)");
            put.Bind(1, uid).Bind(2, name).Bind(3, id);
            put.Step();
        });
        auto reply = Reply(200);
        // Read after the transaction, so the reply is built from the store with the new identity
        // already written.
        reply->Set("playerInfo", players.PlayerInfo(uid));
        return reply;
    });

    connector.Handle("lobby.captcha.generate", [](DevRequest& request) {
        if (DevServer::UidOf(request) == 0) return Reply(401, "not logged in");
        static std::mt19937 random{std::random_device{}()};
        std::uniform_int_distribution<int> number(1, 9);
        int a = number(random), b = number(random);
        auto reply = Reply(200);
        reply->Set("id", "captcha-" + std::to_string(a) + "-" + std::to_string(b));
        reply->Set("question", std::to_string(a) + " + " + std::to_string(b) + " = ?");
        return reply;
    });

    connector.Handle("lobby.feedback.sendFeedback", [](DevRequest& request) {
        if (DevServer::UidOf(request) == 0) return Reply(401, "not logged in");
        if (Text(request.Message, "content").empty()) return Reply(400, "反馈内容不能为空");
        return Reply(200);
    });

    connector.Handle("lobby.helpcash.give", [&players](DevRequest& request) {
        auto uid = DevServer::UidOf(request);
        if (uid == 0) return Reply(401, "not logged in");
        auto result = players.Apply(uid, {DevMove{"cash", 2000}}, DevServer::MoveIdentity(request));
        if (!result.Ok) return Reply(500, "救济金发放失败");
        return Reply(200);
    });

    connector.Handle("lobby.shareRewards.share", [&players](DevRequest& request) {
        auto uid = DevServer::UidOf(request);
        if (uid == 0) return Reply(401, "not logged in");
        auto result = players.Apply(uid, {DevMove{"cash", 500}}, DevServer::MoveIdentity(request));
        if (!result.Ok) return Reply(500, "分享奖励发放失败");
        auto reply = Reply(200);
        // This figure is only reported; the move above does the paying. The two amounts must be
        // changed together.
        reply->Set("amount", 500);
        return reply;
    });

    connector.Handle("lobby.handler.openBox", [&players](DevRequest& request) {
        auto uid = DevServer::UidOf(request);
        if (uid == 0) return Reply(401, "not logged in");
        auto rewards = JsonObject::Create();
        rewards->Set("level", 1);
        rewards->Set("double", false);
        auto reward = JsonArray::Create();
        auto cash = JsonObject::Create();
        cash->Set("key", "cash");
        cash->Set("amount", 1000);
        reward->Add(cash);
        rewards->Set("reward", reward);
        // The reward list above describes what this move pays, 1000 cash in both places. If the
        // move fails, the list is dropped and the client gets the error alone.
        auto result = players.Apply(uid, {DevMove{"cash", 1000}}, DevServer::MoveIdentity(request));
        if (!result.Ok) return Reply(500, "宝箱开启失败");
        auto reply = Reply(200);
        // The rewards travel as JSON text inside the reply, not as a nested object.
        reply->Set("rewards", JsonLite::SerializeObject(Value(rewards)));
        return reply;
    });
}

void PushAntiAddictionNotice(DevServer& server, std::int64_t uid, const JsonObjectPtr& notice) {
    auto command = JsonUtil::CreateDic("call");
    JsonUtil::AddDicValue(command, "key", Value("antiAddiction.trigger"));
    // The arguments are sent as JSON text. A null notice becomes an empty object, so the command
    // has its "args" in either case.
    JsonUtil::AddDicValue(command, "args",
                          Value(JsonLite::SerializeObject(Value(notice ? notice : JsonObject::Create()))));
    auto cmds = JsonArray::Create();
    cmds->Add(command);
    server.PushCommands(uid, cmds);
}

}  // namespace dova
