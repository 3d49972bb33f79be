/*
 * Checks the player store and the SQLite file behind it: what survives closing and opening, how
 * moves of cash and items are applied, and how other tables share its transactions. Moves given to
 * one Apply take effect together or not at all, and an identity makes a repeated request harmless.
 * Each fixture test has a folder and store of its own, and Restart opens the same file anew to
 * show what was really written.
 */
#include "devserver/DevPlayers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>

#include "core/JsonUtil.h"

namespace dova {
namespace {

namespace fs = std::filesystem;

class DevPlayersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random number keeps runs at the same time from sharing one file.
        folder_ = fs::temp_directory_path() /
                  ("dova-players-" + std::to_string(std::random_device{}()));
        fs::create_directories(folder_);
        file_ = folder_ / "players.sqlite";
        players_ = std::make_unique<DevPlayers>(file_);
    }
    void TearDown() override {
        // The store is closed before its folder is deleted. The error code overload reports a
        // failed removal without throwing out of the teardown.
        players_.reset();
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    // Closes the store and opens it again from its file, as a restarted stand-in does.
    void Restart() {
        // The old store has to be closed first; assigning alone would open the file a second time
        // while the old one still held it.
        players_.reset();
        players_ = std::make_unique<DevPlayers>(file_);
    }

    fs::path folder_;
    fs::path file_;
    std::unique_ptr<DevPlayers> players_;
};

TEST_F(DevPlayersTest, PlayerTokenAmountsAndItemsSurviveARestart) {
    const auto uid = players_->PlayerOf("guest:device-1", "guest");
    const std::string token = players_->TokenOf(uid);
    ASSERT_EQ(token.size(), 32u);
    // Five billion does not fit in 32 bits, so this also proves that amounts stay 64 bits wide in
    // the file and in the player info.
    ASSERT_TRUE(players_->Apply(uid, {{"cash", 5'000'000'000}, {"ticket", 3, true}}).Ok);
    players_->SetProgress(uid, "box.daily", 4);

    Restart();

    EXPECT_EQ(players_->PlayerOf("guest:device-1", "guest"), uid);
    EXPECT_EQ(players_->UidOfToken(token), uid);
    EXPECT_EQ(players_->Amount(uid, "cash"), DevPlayers::kStartCash + 5'000'000'000);
    EXPECT_EQ(players_->ItemAmount(uid, "ticket"), 3);
    EXPECT_EQ(players_->Progress(uid, "box.daily"), 4);
    auto info = players_->PlayerInfo(uid);
    EXPECT_EQ(JsonUtil::GetLong(Value(info), "items.cash.amount"),
              DevPlayers::kStartCash + 5'000'000'000);
    // A new player after the restart does not take an old uid.
    EXPECT_EQ(players_->PlayerOf("guest:device-2", "guest"), uid + 1);
}

TEST_F(DevPlayersTest, AMoveResentWithItsIdentityIsAppliedOnceAlsoAfterARestart) {
    const auto uid = players_->PlayerOf("guest:d", "guest");
    auto first = players_->Apply(uid, {{"cash", -300}}, "req-7");
    ASSERT_TRUE(first.Ok);
    EXPECT_FALSE(first.Replayed);
    auto again = players_->Apply(uid, {{"cash", -300}}, "req-7");
    EXPECT_TRUE(again.Ok);
    EXPECT_TRUE(again.Replayed);
    // A replay succeeds and reports the balance after the single move, start - 300 and not start -
    // 600.
    EXPECT_EQ(JsonUtil::GetLong(Value(again.Amounts), "cash"), DevPlayers::kStartCash - 300);
    Restart();
    EXPECT_TRUE(players_->Apply(uid, {{"cash", -300}}, "req-7").Replayed);
    EXPECT_EQ(players_->Amount(uid, "cash"), DevPlayers::kStartCash - 300);
    // Another player cannot replay someone else's identity.
    const auto other = players_->PlayerOf("guest:e", "guest");
    // The identity belongs to the first player, so the other one's request is refused: it is
    // neither applied nor answered as a replay.
    EXPECT_FALSE(players_->Apply(other, {{"cash", 1}}, "req-7").Ok);
    EXPECT_EQ(players_->Amount(other, "cash"), DevPlayers::kStartCash);
}

TEST_F(DevPlayersTest, ARefusedMoveChangesNothingAtAll) {
    const auto uid = players_->PlayerOf("guest:d", "guest");
    struct Case {
        const char* name;
        std::vector<DevMove> moves;
        const char* error;
    };
    // Each case begins with a kCoin move that would succeed alone, so a kCoin balance of 0
    // afterwards proves that the whole list was undone. INT64_MAX on top of the starting cash
    // passes the 64-bit range and is refused instead of wrapping round.
    const Case cases[] = {
        {"cash below zero", {{"kCoin", 10}, {"cash", -DevPlayers::kStartCash - 1}}, "not enough cash"},
        {"missing item", {{"kCoin", 10}, {"ticket", -1, true}}, "not enough ticket"},
        {"overflow", {{"kCoin", 10}, {"cash", INT64_MAX}}, "not enough cash"},
    };
    for (const auto& c : cases) {
        auto result = players_->Apply(uid, c.moves, std::string("id-") + c.name);
        EXPECT_FALSE(result.Ok) << c.name;
        EXPECT_EQ(result.Error, c.error) << c.name;
        EXPECT_EQ(players_->Amount(uid, "kCoin"), 0) << c.name;
        EXPECT_EQ(players_->Amount(uid, "cash"), DevPlayers::kStartCash) << c.name;
    }
    // A refused identity is not kept: the corrected request may use it.
    EXPECT_TRUE(players_->Apply(uid, {{"kCoin", 10}}, "id-missing item").Ok);
    // No player has uid 999 here, and a move for an unknown player is refused.
    EXPECT_FALSE(players_->Apply(999, {{"cash", 1}}).Ok);
}

TEST_F(DevPlayersTest, ItemsAreTakenFromTheBatchesThatExpireFirstAndExpiredOnesDoNotCount) {
    const auto uid = players_->PlayerOf("guest:d", "guest");
    const std::int64_t now = std::time(nullptr);
    // The last value is the expiry time, with 0 for a batch that lasts. Only 5 + 2 = 7 count; the
    // 4 that ran out ten seconds ago do not.
    ASSERT_TRUE(players_->Apply(uid, {{"ticket", 5, true, 0},
                                      {"ticket", 2, true, now + 3600},
                                      {"ticket", 4, true, now - 10}})
                    .Ok);
    EXPECT_EQ(players_->ItemAmount(uid, "ticket"), 7);
    // 8 is more than the 7 that count, though 11 are held with the expired ones.
    EXPECT_FALSE(players_->Apply(uid, {{"ticket", -8, true}}).Ok);
    // The 3 are made up of the 2 that expire in an hour and 1 of the lasting 5, which leaves 4.
    auto taken = players_->Apply(uid, {{"ticket", -3, true}});
    ASSERT_TRUE(taken.Ok);
    EXPECT_EQ(JsonUtil::GetLong(Value(taken.Amounts), "ticket"), 4);
    // The expiring batch went first; the lasting one keeps the rest.
    auto batches = players_->Batches(uid, "ticket");
    // The emptied batch is gone from the list, while the expired one is still listed although it
    // no longer counts.
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].Amount, 4);
    EXPECT_EQ(batches[0].ExpiresAt, 0);
    EXPECT_EQ(batches[1].Amount, 4);  // the expired batch, untouched
    EXPECT_EQ(batches[1].ExpiresAt, now - 10);
}

TEST_F(DevPlayersTest, FamiliesAddTablesInsideTransactions) {
    players_->Execute("CREATE TABLE IF NOT EXISTS mail (id INTEGER PRIMARY KEY, uid INTEGER)");
    // Transaction passes the exception on to its caller, so a family learns that its work was not
    // done.
    EXPECT_THROW(players_->Transaction([](sqlite3* db) {
        ASSERT_NE(db, nullptr);
        throw std::runtime_error("half done");
    }),
                 std::runtime_error);
    Restart();
    EXPECT_NO_THROW(players_->Execute("INSERT INTO mail (uid) VALUES (1)"));
    // A family's row and its player's move commit together, or not at all.
    const auto uid = players_->PlayerOf("guest:d", "guest");
    // Apply inside a transaction becomes final only with the outer commit: it reports Ok here, yet
    // the exception takes back its 50 along with the mail row.
    EXPECT_THROW(players_->Transaction([&](sqlite3*) {
        players_->Execute("INSERT INTO mail (uid) VALUES (2)");
        ASSERT_TRUE(players_->Apply(uid, {{"cash", 50}}, "mail-2").Ok);
        throw std::runtime_error("mail not sent");
    }),
                 std::runtime_error);
    EXPECT_EQ(players_->Amount(uid, "cash"), DevPlayers::kStartCash);
    // The identity was rolled back with the move, so the same request is applied now as a new one
    // and adds its 50.
    EXPECT_FALSE(players_->Apply(uid, {{"cash", 50}}, "mail-2").Replayed);
    players_->Transaction([&](sqlite3*) {
        // A refused move returns Ok false without throwing, so the outer transaction goes on and
        // can still insert its row.
        EXPECT_FALSE(players_->Apply(uid, {{"cash", -1'000'000}}, "too much").Ok);
        players_->Execute("INSERT INTO mail (uid) VALUES (3)");
    });
    EXPECT_EQ(players_->Amount(uid, "cash"), DevPlayers::kStartCash + 50);
}

TEST(DevPlayersOpenTest, AnUnopenableFileThrowsWithItsName) {
    try {
        // The folder does not exist and cannot be made under /proc, so the constructor has to
        // throw; its message must name the file.
        DevPlayers players("/proc/no/such/players.sqlite");
        FAIL() << "opened";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("players.sqlite"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace dova
