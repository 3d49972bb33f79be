#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "json/JsonValue.h"

struct sqlite3;

namespace dova {

/// One change of a player's holdings: an amount (cash, coins, cards...) or a batch of an item.
struct DevMove {
    std::string Key;
    /// Added when positive, taken when negative.
    std::int64_t Delta = 0;
    /// Items come in batches with an expiry; amounts have none.
    bool Item = false;
    /// Unix seconds after which an added batch no longer counts; 0: never.
    std::int64_t ExpiresAt = 0;
};

/// What applying a list of moves came to.
struct DevMoveResult {
    bool Ok = false;
    /// The moves of this identity were applied before; nothing changed now.
    bool Replayed = false;
    /// Why nothing was applied ("not enough {key}", "no such player").
    std::string Error;
    /// The holdings of every key the moves touched, after them.
    JsonObjectPtr Amounts;
};

/// One batch of an item.
struct DevItemBatch {
    std::int64_t Amount = 0;
    std::int64_t ExpiresAt = 0;
};

/// The stand-in's players, kept in one SQLite file (or in memory): accounts and their server
/// tokens, amounts, item batches with expiry, box and level progress, and whatever tables later
/// route families add. Every move of money or items is one transaction and is applied once per
/// request identity, also across restarts. Thread-safe: one lock around the database.
class DevPlayers {
public:
    /// The in-memory database tests use.
    static constexpr const char* kMemory = ":memory:";
    /// Amounts a new player starts with.
    static constexpr std::int64_t kStartCash = 20000;

    /// Opens (or creates) the database; throws std::runtime_error when it cannot.
    explicit DevPlayers(const std::filesystem::path& file = kMemory);
    ~DevPlayers();
    DevPlayers(const DevPlayers&) = delete;
    DevPlayers& operator=(const DevPlayers&) = delete;

    /// The uid of the player logging in with `account` ("guest:{deviceId}"), made on first use.
    std::int64_t PlayerOf(const std::string& account, const std::string& type,
                          const std::string& phone = {});
    /// The player holding a server token.
    [[nodiscard]] std::optional<std::int64_t> UidOfToken(const std::string& token);
    [[nodiscard]] std::string TokenOf(std::int64_t uid);
    [[nodiscard]] bool Exists(std::int64_t uid);
    /// The "playerInfo" of a login reply: uid, type, social, identity, items, levels, box.
    [[nodiscard]] JsonObjectPtr PlayerInfo(std::int64_t uid);
    /// Players kept.
    [[nodiscard]] std::int64_t Count();

    /// A plain amount (0 when the player holds none).
    [[nodiscard]] std::int64_t Amount(std::int64_t uid, const std::string& key);
    /// The unexpired amount of an item at `now` (Unix seconds; 0: the current time).
    [[nodiscard]] std::int64_t ItemAmount(std::int64_t uid, const std::string& key,
                                          std::int64_t now = 0);
    [[nodiscard]] std::vector<DevItemBatch> Batches(std::int64_t uid, const std::string& key);
    /// Applies every move or none, in one transaction. With a non-empty `identity` the outcome
    /// is kept: the same identity again returns it without applying anything.
    DevMoveResult Apply(std::int64_t uid, const std::vector<DevMove>& moves,
                        const std::string& identity = {});

    /// Box and level progress, by key ("box.daily", "level.xzdd").
    [[nodiscard]] std::int64_t Progress(std::int64_t uid, const std::string& key);
    void SetProgress(std::int64_t uid, const std::string& key, std::int64_t value);
    /// The player record's "levels" from the stars of "level.stars": {"level" (1 to 6),
    /// "subCurrent", "subTotal" (3 stars a level up to level 3, then 5), "levelName"}.
    [[nodiscard]] JsonObjectPtr LevelsOf(std::int64_t uid);
    /// The player record's "box" from "box.level" (1 to 8) and "box.exp": {"level",
    /// "currentExp", "score" (100 a level), "name"}.
    [[nodiscard]] JsonObjectPtr BoxOf(std::int64_t uid);

    /// Runs `work` on the database inside one transaction, under the lock: committed when it
    /// returns, rolled back when it throws. Inside another one (also `Apply` inside `work`) it
    /// is a savepoint of it, so a family's rows and its moves commit together.
    void Transaction(const std::function<void(sqlite3* db)>& work);
    /// Runs one or more statements without results (for tables of later families).
    void Execute(const std::string& sql);

private:
    void Exec(const char* sql);
    std::int64_t AmountLocked(std::int64_t uid, const std::string& key);
    std::int64_t ItemAmountLocked(std::int64_t uid, const std::string& key, std::int64_t now);
    bool ExistsLocked(std::int64_t uid);
    std::string NewToken();

    std::recursive_mutex mutex_;
    sqlite3* db_ = nullptr;
    int depth_ = 0;  // open transactions of this thread's work (under the lock)
};

}  // namespace dova
