/*
 * Keeps the players of the development server in one SQLite database: accounts with their tokens,
 * plain balances, batches of items that may expire, progress counters and submitted identities.
 * Public methods take one mutex and run prepared statements on the shared connection; several of
 * them call each other while holding it, so the mutex has to be recursive. `Transaction` is the
 * frame for writes that belong together, and it nests through a depth counter. `PlayerOf` creates
 * accounts in it, and `Apply` moves balances and items in it, storing the outcome under a request
 * identity so that a repeat gets the stored answer. `PlayerInfo` gathers the tables into the JSON
 * record of one player.
 */
#include "devserver/DevPlayers.h"

#include <algorithm>

#include <sqlite3.h>

#include "devserver/DevStatement.h"

#include <chrono>
#include <map>
#include <random>
#include <stdexcept>

#include "json/JsonLite.h"

namespace dova {
namespace {

// Stored in the file as SQLite's `user_version`, which is 0 in a new database.
constexpr int kSchemaVersion = 1;
constexpr std::int64_t kFirstUid = 100001;

// Runs at every open, so each statement has to be harmless when its table is already there. IF NOT
// EXISTS leaves an existing table as it is: a column added here does not reach older files without
// a separate migration. In `items` one row is one batch, and `expiresAt` is in Unix seconds with 0
// for a batch that lasts.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS players (
    uid INTEGER PRIMARY KEY,
    account TEXT NOT NULL UNIQUE,
    type TEXT NOT NULL,
    token TEXT NOT NULL UNIQUE,
    phone TEXT NOT NULL DEFAULT '',
    nickname TEXT NOT NULL,
    createdAt INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS amounts (
    uid INTEGER NOT NULL,
    key TEXT NOT NULL,
    amount INTEGER NOT NULL,
    PRIMARY KEY (uid, key));
CREATE TABLE IF NOT EXISTS items (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    uid INTEGER NOT NULL,
    key TEXT NOT NULL,
    amount INTEGER NOT NULL,
    expiresAt INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS items_of ON items (uid, key);
CREATE TABLE IF NOT EXISTS progress (
    uid INTEGER NOT NULL,
    key TEXT NOT NULL,
    value INTEGER NOT NULL,
    PRIMARY KEY (uid, key));
CREATE TABLE IF NOT EXISTS identities (
    uid INTEGER PRIMARY KEY,
    realName TEXT NOT NULL,
    idCard TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS profiles (
    uid INTEGER PRIMARY KEY,
    avatar TEXT NOT NULL DEFAULT '',
    headFrame TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS moves (
    identity TEXT PRIMARY KEY,
    uid INTEGER NOT NULL,
    result TEXT NOT NULL);
)sql";

// Wall clock in Unix seconds, because the values are stored and compared again after a restart.
std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

using Statement = DevStatement;

}  // namespace

// Either leaves an open store with its tables in place or throws with the handle closed. The
// destructor does not run for an object whose constructor threw, so each failure path closes the
// handle itself.
DevPlayers::DevPlayers(const std::filesystem::path& file) {
    const std::string name = file.string();
    if (name != kMemory && file.has_parent_path()) {
        // The error code keeps this call from throwing; a directory that could not be made shows
        // up as the failed open below.
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    if (sqlite3_open_v2(name.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and the message belongs to
        // it, so the text is copied before the close. The handle is null only when there was no
        // memory for it, and closing null does nothing.
        std::string error = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("player store " + name + ": " + error);
    }
    // In milliseconds: a lock held by another connection is waited for up to two seconds before a
    // statement fails as busy.
    sqlite3_busy_timeout(db_, 2000);
    try {
        // A commit is on disk before its answer goes out.
        Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
        Exec(kSchema);
        // Declared inside the try block so that it is destroyed before the handler below closes
        // the connection.
        Statement version(db_, "PRAGMA user_version");
        int stored = version.Step() ? static_cast<int>(version.Int(0)) : 0;
        // A file written with a higher schema number is refused, since this code cannot know what
        // its tables mean.
        if (stored > kSchemaVersion)
            throw std::runtime_error("player store " + name + " is of a newer version");
        if (stored < kSchemaVersion)
            Exec(("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str());
    } catch (...) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

DevPlayers::~DevPlayers() {
    if (db_) sqlite3_close(db_);
}

// Takes no lock itself: apart from the constructor, callers hold the mutex. The SQL may hold
// several statements separated by semicolons; the first failing one ends the run, and those before
// it stay done unless a transaction undoes them.
void DevPlayers::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string error = message ? message : "unknown error";
        // The message was allocated by SQLite and has to go back through its own free function,
        // after the copy above.
        sqlite3_free(message);
        throw std::runtime_error("player store: " + error);
    }
}

// Does not open a transaction of its own. Called from the work of a `Transaction`, the SQL becomes
// part of it and is rolled back with it.
void DevPlayers::Execute(const std::string& sql) {
    std::lock_guard lock(mutex_);
    Exec(sql.c_str());
}

// Runs `work` so that its writes are kept or undone together, and passes on whatever it throws
// after undoing them. The mutex is held throughout, so `depth_` counts nesting on the calling
// thread and other threads wait until the outermost level is done.
void DevPlayers::Transaction(const std::function<void(sqlite3* db)>& work) {
    std::lock_guard lock(mutex_);
    // Inside another transaction (a family's work calling `Apply`) it is a savepoint of it.
    const bool outer = depth_ == 0;
    // IMMEDIATE takes the write lock at the start. A plain BEGIN would take it at the first write,
    // which can fail as busy after the work has already read and decided. Savepoints may share a
    // name because SQLite picks the most recent one.
    Exec(outer ? "BEGIN IMMEDIATE" : "SAVEPOINT inner");
    ++depth_;
    try {
        work(db_);
    } catch (...) {
        --depth_;
        // ROLLBACK TO undoes the writes but leaves the savepoint open, so it needs the RELEASE as
        // well. `sqlite3_exec` is called directly because a throw from `Exec` would replace the
        // exception being passed on.
        sqlite3_exec(db_, outer ? "ROLLBACK" : "ROLLBACK TO inner; RELEASE inner", nullptr,
                     nullptr, nullptr);
        throw;
    }
    --depth_;
    try {
        Exec(outer ? "COMMIT" : "RELEASE inner");
    } catch (...) {
        // A failed COMMIT can leave the transaction open, and the next BEGIN would then fail. For
        // a failed inner release the exception travels to the outer level, which rolls everything
        // back.
        if (outer) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// Gives 32 hex digits. Each thread has its own generator, seeded at its first use, so drawing
// digits needs no lock.
std::string DevPlayers::NewToken() {
    static constexpr char kHex[] = "0123456789abcdef";
    thread_local std::mt19937_64 random{std::random_device{}()};
    std::uniform_int_distribution<int> digit(0, 15);
    std::string token;
    for (int i = 0; i < 32; ++i) token += kHex[digit(random)];
    return token;
}

// Finds the uid of an account, or creates the player with a token, a nickname and the starting
// cash. For a known account `type` and `phone` are ignored and nothing is written. The mutex is
// held from the lookup to the insert, so two logins through this object cannot both create the
// account.
std::int64_t DevPlayers::PlayerOf(const std::string& account, const std::string& type,
                                  const std::string& phone) {
    std::lock_guard lock(mutex_);
    {
        Statement find(db_, "SELECT uid FROM players WHERE account = ?");
        find.Bind(1, account);
        if (find.Step()) return find.Int(0);
    }
    std::int64_t uid = kFirstUid;
    Transaction([&](sqlite3*) {
        Statement last(db_, "SELECT MAX(uid) FROM players");
        // With no players yet, or only uids below the first one, the new uid stays 100001; a
        // highest uid of 100007 gives 100008.
        if (last.Step() && last.Int(0) >= kFirstUid) uid = last.Int(0) + 1;
        const std::string nickname = (type == "guest" ? "游客" : "玩家") + std::to_string(uid);
        Statement add(db_,
                      "INSERT INTO players (uid, account, type, token, phone, nickname, createdAt)"
                      " VALUES (?, ?, ?, ?, ?, ?, ?)");
        add.Bind(1, uid).Bind(2, account).Bind(3, type).Bind(4, NewToken()).Bind(5, phone);
        add.Bind(6, nickname).Bind(7, NowSeconds());
        add.Step();
        // In the same transaction as the player's row, so no player exists without the starting
        // balance.
        Statement cash(db_, "INSERT INTO amounts (uid, key, amount) VALUES (?, 'cash', ?)");
        cash.Bind(1, uid).Bind(2, kStartCash);
        cash.Step();
    });
    return uid;
}

std::optional<std::int64_t> DevPlayers::UidOfToken(const std::string& token) {
    std::lock_guard lock(mutex_);
    Statement find(db_, "SELECT uid FROM players WHERE token = ?");
    find.Bind(1, token);
    if (!find.Step()) return std::nullopt;
    return find.Int(0);
}

std::string DevPlayers::TokenOf(std::int64_t uid) {
    std::lock_guard lock(mutex_);
    Statement find(db_, "SELECT token FROM players WHERE uid = ?");
    find.Bind(1, uid);
    return find.Step() ? find.Text(0) : std::string();
}

// For callers that already hold the mutex, as `Apply` does inside its transaction.
bool DevPlayers::ExistsLocked(std::int64_t uid) {
    Statement find(db_, "SELECT 1 FROM players WHERE uid = ?");
    find.Bind(1, uid);
    return find.Step();
}

bool DevPlayers::Exists(std::int64_t uid) {
    std::lock_guard lock(mutex_);
    return ExistsLocked(uid);
}

std::int64_t DevPlayers::Count() {
    std::lock_guard lock(mutex_);
    Statement count(db_, "SELECT COUNT(*) FROM players");
    return count.Step() ? count.Int(0) : 0;
}

// Builds the record under one lock, so that its parts describe the same moment; null for an
// unknown uid.
JsonObjectPtr DevPlayers::PlayerInfo(std::int64_t uid) {
    std::lock_guard lock(mutex_);
    Statement find(db_, "SELECT type, phone, nickname FROM players WHERE uid = ?");
    find.Bind(1, uid);
    if (!find.Step()) return nullptr;
    auto info = JsonObject::Create();
    info->Set("uid", static_cast<std::int32_t>(uid));
    info->Set("type", find.Text(0));
    auto social = JsonObject::Create();
    social->Set("nickname", find.Text(2));
    social->Set("sex", static_cast<std::int32_t>(uid % 2));
    // Default picked from the uid, so it stays the same between calls: 100001 % 6 is 5, which
    // gives "avatar_6".
    social->Set("avatar", "avatar_" + std::to_string(uid % 6 + 1));
    social->Set("headFrame", "");
    {
        // What the player chose in the profile windows.
        Statement chosen(db_, "SELECT avatar, headFrame FROM profiles WHERE uid = ?");
        chosen.Bind(1, uid);
        if (chosen.Step()) {
            // An empty stored avatar keeps the default, while an empty head frame is taken over as
            // having none.
            if (!chosen.Text(0).empty()) social->Set("avatar", chosen.Text(0));
            social->Set("headFrame", chosen.Text(1));
        }
    }
    info->Set("social", social);
    auto identity = JsonObject::Create();
    identity->Set("phone", find.Text(1));
    identity->Set("idCard", "");
    identity->Set("realName", "");
    // Tells a player without an identity row apart, since the empty strings above are sent in that
    // case.
    bool submitted = false;
    {
        Statement card(db_, "SELECT realName, idCard FROM identities WHERE uid = ?");
        card.Bind(1, uid);
        if (card.Step()) {
            identity->Set("realName", card.Text(0));
            identity->Set("idCard", card.Text(1));
            submitted = true;
        }
    }
    info->Set("identity", identity);
    info->Set("identitySubmitted", submitted);
    info->Set("authority", JsonObject::Create());
    // These three keys are sent even when the player has no row for them.
    std::map<std::string, std::int64_t> held{{"cash", 0}, {"kCoin", 0}, {"luckCard", 0}};
    {
        Statement amounts(db_, "SELECT key, amount FROM amounts WHERE uid = ?");
        amounts.Bind(1, uid);
        while (amounts.Step()) held[amounts.Text(0)] = amounts.Int(1);
    }
    {
        Statement items(db_,
                        "SELECT key, SUM(amount) FROM items WHERE uid = ? AND"
                        " (expiresAt = 0 OR expiresAt > ?) GROUP BY key");
        // Added to what the amounts gave: a key present in both tables shows the sum, such as 500
        // held plus batches of 3 and 4 giving 507. Expired batches are still in the table but are
        // not counted.
        items.Bind(1, uid).Bind(2, NowSeconds());
        while (items.Step()) held[items.Text(0)] += items.Int(1);
    }
    auto items = JsonObject::Create();
    for (const auto& [key, amount] : held) {
        auto item = JsonObject::Create();
        item->Set("amount", amount);
        items->Set(key, item);
    }
    info->Set("items", items);
    info->Set("levels", LevelsOf(uid));
    info->Set("box", BoxOf(uid));
    return info;
}

std::int64_t DevPlayers::AmountLocked(std::int64_t uid, const std::string& key) {
    Statement find(db_, "SELECT amount FROM amounts WHERE uid = ? AND key = ?");
    find.Bind(1, uid).Bind(2, key);
    return find.Step() ? find.Int(0) : 0;
}

// A batch whose `expiresAt` equals `now` has already expired. COALESCE turns the NULL sum of no
// matching rows into 0.
std::int64_t DevPlayers::ItemAmountLocked(std::int64_t uid, const std::string& key,
                                          std::int64_t now) {
    Statement sum(db_,
                  "SELECT COALESCE(SUM(amount), 0) FROM items WHERE uid = ? AND key = ? AND"
                  " (expiresAt = 0 OR expiresAt > ?)");
    sum.Bind(1, uid).Bind(2, key).Bind(3, now);
    return sum.Step() ? sum.Int(0) : 0;
}

std::int64_t DevPlayers::Amount(std::int64_t uid, const std::string& key) {
    std::lock_guard lock(mutex_);
    return AmountLocked(uid, key);
}

std::int64_t DevPlayers::ItemAmount(std::int64_t uid, const std::string& key, std::int64_t now) {
    std::lock_guard lock(mutex_);
    // A `now` of 0 stands for the current time; another value asks what would be valid at that
    // moment.
    return ItemAmountLocked(uid, key, now ? now : NowSeconds());
}

// Lists batches in the order they were added, expired ones included, so their total can exceed
// `ItemAmount`.
std::vector<DevItemBatch> DevPlayers::Batches(std::int64_t uid, const std::string& key) {
    std::lock_guard lock(mutex_);
    Statement list(db_,
                   "SELECT amount, expiresAt FROM items WHERE uid = ? AND key = ? ORDER BY id");
    list.Bind(1, uid).Bind(2, key);
    std::vector<DevItemBatch> batches;
    while (list.Step()) batches.push_back({list.Int(0), list.Int(1)});
    return batches;
}

// Carries out all the moves or none. A later move sees the effect of earlier ones on the same key,
// so their order can decide whether a list is accepted. A refusal comes back in `Error`, while
// database errors are thrown. Called inside another `Transaction`, a refusal undoes only these
// moves, so the caller has to check `Ok` and throw if its own writes should go too.
DevMoveResult DevPlayers::Apply(std::int64_t uid, const std::vector<DevMove>& moves,
                                const std::string& identity) {
    std::lock_guard lock(mutex_);
    DevMoveResult result;
    // Thrown to leave the work, so that `Transaction` rolls back the moves already made. A
    // separate type lets the handler below catch refusals and nothing else.
    struct Refused {
        std::string why;
    };
    try {
        Transaction([&](sqlite3*) {
            if (!identity.empty()) {
                // Looked up before any other check, so a repeat gets its first answer even if the
                // balance would no longer allow the moves. Identities are unique across players,
                // not per player.
                Statement seen(db_, "SELECT uid, result FROM moves WHERE identity = ?");
                seen.Bind(1, identity);
                if (seen.Step()) {
                    Value stored;
                    (void)JsonLite::TryDeserializeObject(seen.Text(1), stored);
                    result.Ok = seen.Int(0) == uid;
                    result.Replayed = true;
                    // The amounts as they were after the first run, not the present ones.
                    result.Amounts = stored.AsObject();
                    if (!result.Ok) result.Error = "identity used by another player";
                    // Ends the work normally: the transaction commits without having written
                    // anything.
                    return;
                }
            }
            if (!ExistsLocked(uid)) throw Refused{"no such player"};
            // One time for the whole list. Were the clock read again between the sum and the batch
            // list, a batch could expire in between and the debt would not be covered.
            const std::int64_t now = NowSeconds();
            auto amounts = JsonObject::Create();
            for (const DevMove& move : moves) {
                if (move.Key.empty()) throw Refused{"empty key"};
                if (!move.Item) {
                    const std::int64_t before = AmountLocked(uid, move.Key);
                    std::int64_t after = 0;
                    // Both a sum beyond 64 bits and a negative balance are refused: 500 with a
                    // delta of -600 would give -100. A result of exactly 0 is allowed.
                    if (__builtin_add_overflow(before, move.Delta, &after) || after < 0)
                        throw Refused{"not enough " + move.Key};
                    Statement set(db_,
                                  "INSERT INTO amounts (uid, key, amount) VALUES (?, ?, ?)"
                                  " ON CONFLICT (uid, key) DO UPDATE SET amount = excluded.amount");
                    set.Bind(1, uid).Bind(2, move.Key).Bind(3, after);
                    set.Step();
                    amounts->Set(move.Key, after);
                    continue;
                }
                // A gain becomes a new batch instead of raising an existing one, so each keeps its
                // own expiry. A delta of 0 changes nothing and just reports the total.
                if (move.Delta > 0) {
                    Statement add(db_,
                                  "INSERT INTO items (uid, key, amount, expiresAt) VALUES (?, ?, ?, ?)");
                    add.Bind(1, uid).Bind(2, move.Key).Bind(3, move.Delta).Bind(4, move.ExpiresAt);
                    add.Step();
                } else if (move.Delta < 0) {
                    std::int64_t owed = -move.Delta;
                    if (ItemAmountLocked(uid, move.Key, now) < owed)
                        throw Refused{"not enough " + move.Key};
                    // The batches that expire first are used first; lasting ones last.
                    std::vector<std::pair<std::int64_t, std::int64_t>> batches;
                    {
                        // `expiresAt = 0` sorts as 0 for expiring batches and 1 for lasting ones,
                        // which puts the lasting ones at the end. The rows are read into a vector
                        // first, so the table is not changed under an open query.
                        Statement list(db_,
                                       "SELECT id, amount FROM items WHERE uid = ? AND key = ? AND"
                                       " (expiresAt = 0 OR expiresAt > ?)"
                                       " ORDER BY expiresAt = 0, expiresAt, id");
                        list.Bind(1, uid).Bind(2, move.Key).Bind(3, now);
                        while (list.Step()) batches.emplace_back(list.Int(0), list.Int(1));
                    }
                    // Example with 6 owed: a batch of 4 that expires first is deleted, the next
                    // one of 3 is cut to 1, and a lasting batch stays untouched. The check above
                    // made sure that the batches cover the debt.
                    for (auto [id, amount] : batches) {
                        if (owed == 0) break;
                        const std::int64_t taken = std::min(owed, amount);
                        owed -= taken;
                        if (taken == amount) {
                            Statement drop(db_, "DELETE FROM items WHERE id = ?");
                            drop.Bind(1, id);
                            drop.Step();
                        } else {
                            Statement cut(db_, "UPDATE items SET amount = ? WHERE id = ?");
                            cut.Bind(1, amount - taken).Bind(2, id);
                            cut.Step();
                        }
                    }
                }
                amounts->Set(move.Key, ItemAmountLocked(uid, move.Key, now));
            }
            // Written in the same transaction as the moves, so they cannot be kept without their
            // record. A refusal stores nothing, which means the same identity can be tried again
            // later.
            if (!identity.empty()) {
                Statement keep(db_, "INSERT INTO moves (identity, uid, result) VALUES (?, ?, ?)");
                keep.Bind(1, identity).Bind(2, uid).Bind(3, JsonLite::SerializeObject(Value(amounts)));
                keep.Step();
            }
            result.Ok = true;
            result.Amounts = amounts;
        });
    } catch (const Refused& refused) {
        result = DevMoveResult{};
        result.Error = refused.why;
    }
    return result;
}

// A counter that was never set reads as 0, also for an unknown uid.
std::int64_t DevPlayers::Progress(std::int64_t uid, const std::string& key) {
    std::lock_guard lock(mutex_);
    Statement find(db_, "SELECT value FROM progress WHERE uid = ? AND key = ?");
    find.Bind(1, uid).Bind(2, key);
    return find.Step() ? find.Int(0) : 0;
}

// Stores `value` as the new total; it is not added to the old one.
void DevPlayers::SetProgress(std::int64_t uid, const std::string& key, std::int64_t value) {
    std::lock_guard lock(mutex_);
    Statement set(db_,
                  "INSERT INTO progress (uid, key, value) VALUES (?, ?, ?)"
                  " ON CONFLICT (uid, key) DO UPDATE SET value = excluded.value");
    set.Bind(1, uid).Bind(2, key).Bind(3, value);
    set.Step();
}

// Derives the level from the single counter "level.stars", with a negative count taken as 0. With
// 11 stars, 3 + 3 + 3 are used up for levels 1 to 3, leaving level 4 with 2 of 5. The top level is
// reached at 19 stars.
JsonObjectPtr DevPlayers::LevelsOf(std::int64_t uid) {
    static const char* kNames[] = {"青铜", "白银", "黄金", "铂金", "钻石", "王者"};
    std::int64_t stars = std::max<std::int64_t>(0, Progress(uid, "level.stars"));
    int level = 1;
    // Levels 1 to 3 take 3 stars each, the higher ones 5; the top level keeps counting to 5.
    while (level < 6 && stars >= (level <= 3 ? 3 : 5)) {
        stars -= level <= 3 ? 3 : 5;
        ++level;
    }
    const int total = level <= 3 ? 3 : 5;
    auto levels = JsonObject::Create();
    levels->Set("level", level);
    // The cap matters at the top level, where surplus stars are no longer used up: 30 stars leave
    // 11, shown as 5 of 5.
    levels->Set("subCurrent", static_cast<std::int32_t>(std::min<std::int64_t>(stars, total)));
    levels->Set("subTotal", total);
    levels->Set("levelName", kNames[level - 1]);
    return levels;
}

JsonObjectPtr DevPlayers::BoxOf(std::int64_t uid) {
    static const char* kNames[] = {"木宝箱", "铜宝箱", "银宝箱", "金宝箱",
                                   "白金宝箱", "钻石宝箱", "星耀宝箱", "王者宝箱"};
    // The clamp keeps the index into the eight names valid and makes an unset counter level 1; a
    // stored 12 counts as 8, with a score of 800.
    const int level =
        static_cast<int>(std::clamp<std::int64_t>(Progress(uid, "box.level"), 1, 8));
    auto box = JsonObject::Create();
    box->Set("level", level);
    box->Set("currentExp", Progress(uid, "box.exp"));
    box->Set("score", static_cast<std::int64_t>(100 * level));
    box->Set("name", kNames[level - 1]);
    return box;
}

}  // namespace dova
