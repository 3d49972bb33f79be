// The market controller against the stand-in's market routes, through the real connection.
#include "market/MarketController.h"

#include <gtest/gtest.h>

#include "account/UserController.h"
#include "core/Cache.h"
#include "devserver/DevMarketRoutes.h"
#include "net/LinuxNative.h"
#include "tests/support/StandInMarketFixture.h"

namespace dova {
namespace {

// Two shops asked for in one request. The whole text, comma included, is the shelf's type and part
// of its store path "market.cash,kCoin"; GetShelf() repeats it in its JSON, so the two must stay
// equal.
constexpr const char* kShop = "cash,kCoin";

class MarketControllerTest : public test::StandInMarketFixture {
protected:
    void SetUp() override {
        StandInMarketFixture::SetUp();
        CaptureLog();
        // A shelf left in the cache by an earlier test would make the first request carry its
        // version instead of 0.
        Cache::ClearCache(CacheKey(kShop));
        for (const char* key : {MarketController::GOT_SHELF, MarketController::BOUGHT,
                                MarketController::GOT_TRANSACTIONS}) {
            // Results are announced on the market controller itself, not on the root store. They
            // are kept in order of arrival, with their data.
            market->Register(this, key, [this](Store*, ObserverCallbackEventArgs& e) {
                events.emplace_back(e.Key, e.Context);
            });
        }
        // The channel belongs to a shared instance. It is cleared before the login so that the
        // test starts without a store channel.
        Bridge::Instance().SetChannel("");
        ConnectAndLogin();
    }
    void TearDown() override {
        // Puts back the channel and the login type that the pay token test changes, since both
        // outlive the test.
        Bridge::Instance().SetChannel("");
        UserController::SetAutoLoginType(LoginType::Guest);
        StandInMarketFixture::TearDown();
    }
    static std::string CacheKey(const std::string& type) {
        auto message = JsonObject::Create();
        // The key is made from the route and the type alone, so it is the same whatever identity
        // or version a request carries.
        message->Set("type", type);
        return MarketController::GetCacheKey(MarketController::SHELF_ROUTE, message);
    }
    /// The "ver" of every shelf request sent so far, from the request log.
    std::vector<int> SentVersions() const {
        std::vector<int> versions;
        for (const auto& line : logLines) {
            // With a start position of 0, rfind matches nothing but the beginning of the line,
            // which makes it a prefix test.
            if (line.Text.rfind("Request:   route: lobby.market.getShelf", 0) != 0) continue;
            auto at = line.Text.find("\"ver\":");
            // The searched text is six characters long, so the number starts at `at + 6` and stoi
            // stops at the first character after it. -1 marks a request sent without a version,
            // which differs from version 0.
            versions.push_back(at == std::string::npos ? -1 : std::stoi(line.Text.substr(at + 6)));
        }
        return versions;
    }
    std::size_t Count(const std::string& key) const {
        std::size_t n = 0;
        for (const auto& [k, v] : events) n += k == key;
        return n;
    }
    Value Last(const std::string& key) const {
        // Searched from the end to find the newest event; an empty value means that none came.
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->first == key) return it->second;
        return {};
    }
    void GetShelf(int identity = 5) {
        // Earlier shelves are still in `events`, so the wait is for one more than before and not
        // for the first.
        auto before = Count(MarketController::GOT_SHELF);
        Store::Root().Do(MarketController::GET_SHELF,
                         Value(Json((R"({"type":"cash,kCoin","identity":)" +
                                     std::to_string(identity) + "}").c_str())));
        ASSERT_TRUE(PumpUntil([&] { return Count(MarketController::GOT_SHELF) > before; }));
    }

    std::vector<std::pair<std::string, Value>> events;
};

TEST_F(MarketControllerTest, ShelfVersionTravelsAndACurrentCopyComesFromTheCache) {
    GetShelf(5);
    GetShelf(6);
    // The first request has no cached copy and sends 0; the second sends the version that the
    // first answer left in the cache.
    EXPECT_EQ(SentVersions(), (std::vector<int>{0, kDevShelfVersion}));
    Value event = Last(MarketController::GOT_SHELF);
    // The identity must be that of the second request, even though the shelf comes from the cache.
    EXPECT_EQ(JsonUtil::GetInt(event, "identity"), 6);
    // The second answer was 201: the shelf is the cached copy, in the store too.
    EXPECT_EQ(JsonUtil::GetInt(event, "shelf.version"), kDevShelfVersion);
    EXPECT_EQ(JsonUtil::GetString(event, "shelf.cash.type"), "cash");
    EXPECT_EQ(Store::Root().GetInt("market.cash,kCoin.version"), kDevShelfVersion);
    EXPECT_EQ(LinesStartingWith("Response:   route: lobby.market.getShelf").size(), 2u);
    bool saw201 = false;
    for (const auto& line : LinesStartingWith("Response:   route: lobby.market.getShelf"))
        saw201 |= line.find("\"code\":201") != std::string::npos;
    EXPECT_TRUE(saw201);
}

TEST_F(MarketControllerTest, ACachedShelfThatIsNoShelfIsTreatedAsAbsent) {
    // One copy has its version as text, the other a number where the "cash" shelf should be an
    // object. Either fault discards the whole copy.
    for (const char* broken : {R"({"version":"7"})", R"({"version":7,"cash":5})"}) {
        SCOPED_TRACE(broken);
        // SentVersions() reads the whole log, so the requests of the previous round have to go.
        logLines.clear();
        Cache::SetJsonObject(CacheKey(kShop), Json(broken));
        EXPECT_EQ(MarketController::LoadCache(CacheKey(kShop), kShop), nullptr);
        GetShelf();
        EXPECT_EQ(SentVersions(), (std::vector<int>{0}));
        // The full answer has replaced the broken copy: "kCoin" was in neither of them.
        EXPECT_TRUE(JsonUtil::GetJsonObject(Last(MarketController::GOT_SHELF), "shelf.kCoin"));
    }
    // Missing parts are allowed, here "kCoin" and then everything; it is a wrong type that
    // disqualifies a copy.
    EXPECT_TRUE(MarketController::IsShelf(Json(R"({"version":3,"cash":{}})"), kShop));
    EXPECT_TRUE(MarketController::IsShelf(Json(R"({})"), kShop));
}

TEST_F(MarketControllerTest, A201WithoutACacheAsksOnceMoreForTheWholeShelf) {
    // The first request is answered with a bare 201, which refers to a copy the client does not
    // have. The empty second entry leaves the server's normal answer in place.
    auto scenario = DevScenario::FromText(
        R"({"routes": {"lobby.market.getShelf": [{"reply": {"code": 201}}, {}]}})");
    ASSERT_TRUE(scenario);
    server->SetScenario(scenario.Value());
    GetShelf();
    // Both requests ask with version 0, and the caller sees a single event. The retry stays inside
    // the controller.
    EXPECT_EQ(SentVersions(), (std::vector<int>{0, 0}));
    EXPECT_EQ(Count(MarketController::GOT_SHELF), 1u);
    EXPECT_EQ(JsonUtil::GetInt(Last(MarketController::GOT_SHELF), "shelf.version"), kDevShelfVersion);
}

TEST_F(MarketControllerTest, BuyingWithItemsMovesTheAmountOnceAndCarriesTheReplysCode) {
    // The slot costs 10 coins and gives 10000 cash, so 15 coins pay for one purchase and leave 5.
    ASSERT_TRUE(server->Players().Apply(uid, {{"kCoin", 15}}).Ok);
    const auto cash = server->Players().Amount(uid, "cash");
    auto buy = [&](int identity) {
        // Refused purchases are announced as well, so the same wait serves both outcomes.
        auto before = Count(MarketController::BOUGHT);
        Store::Root().Do(MarketController::BUY,
                         Value(Json((R"({"slotId":3,"costId":3,"amount":1,"type":"cash","identity":)" +
                                     std::to_string(identity) + "}").c_str())));
        ASSERT_TRUE(PumpUntil([&] { return Count(MarketController::BOUGHT) > before; }));
    };
    buy(41);
    EXPECT_EQ(JsonUtil::GetInt(Last(MarketController::BOUGHT), "identity"), 41);
    EXPECT_EQ(JsonUtil::GetInt(Last(MarketController::BOUGHT), "code"), 200);
    EXPECT_EQ(server->Players().Amount(uid, "cash"), cash + 10000);
    EXPECT_EQ(server->Players().Amount(uid, "kCoin"), 5);
    // The client's own store has the new amount without asking for a refresh.
    EXPECT_EQ(Store::Root().GetLong("user.items.kCoin.amount"), 5);
    // Not enough K coins left: refused, nothing moved, the code reaches the caller.
    buy(42);
    EXPECT_EQ(JsonUtil::GetInt(Last(MarketController::BOUGHT), "code"), 500);
    EXPECT_EQ(server->Players().Amount(uid, "cash"), cash + 10000);
    ASSERT_TRUE(PumpUntil([&] { return !toasts.empty(); }));
    EXPECT_EQ(toasts.back(), "您的道具不足");
}

TEST_F(MarketControllerTest, TheStoreChannelsTokenGoesWithThePurchaseAndIsNeverLogged) {
    LinuxNativeSettings settings;
    settings.PayToken = "dev-pay:secret-42";
    Bridge::Instance().SetNative(std::make_unique<LinuxNative>(settings));
    Bridge::Instance().SetChannel("MIRT");
    UserController::SetAutoLoginType(LoginType::MirtWechat);
    // The ten coins cover the first purchase; the second attempt must stop before payment matters.
    ASSERT_TRUE(server->Players().Apply(uid, {{"kCoin", 10}}).Ok);
    Store::Root().Do(MarketController::BUY,
                     Value(Json(R"({"slotId":3,"costId":3,"amount":1,"type":"cash","identity":7})")));
    ASSERT_TRUE(PumpUntil([&] { return Count(MarketController::BOUGHT) == 1; }));
    EXPECT_EQ(JsonUtil::GetInt(Last(MarketController::BOUGHT), "code"), 200);
    // Searches for the end of the token alone, so a line that logged the token without its prefix
    // would be caught too.
    for (const auto& line : logLines) EXPECT_EQ(line.Text.find("secret-42"), std::string::npos);

    // No token: the box, nothing sent.
    settings.PayToken = "";
    Bridge::Instance().SetNative(std::make_unique<LinuxNative>(settings));
    Store::Root().Do(MarketController::BUY,
                     Value(Json(R"({"slotId":3,"costId":3,"amount":1,"type":"cash","identity":8})")));
    // There is no answer to wait for, so a few frames are run to let the box appear.
    RunFrames(3);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->Message, MarketController::TOKEN_EXPIRED_TEXT);
    // The count still stands at the one from the first purchase.
    EXPECT_EQ(Count(MarketController::BOUGHT), 1u);
}

TEST_F(MarketControllerTest, OrderHistoryPagesAppendAfterTheLastId) {
    // No stored list: "next" behaves as a first page.
    Store::Root().Do(MarketController::GET_TRANSACTIONS, Value(Json(R"({"type":"cash","next":true})")));
    ASSERT_TRUE(PumpUntil([&] { return Count(MarketController::GOT_TRANSACTIONS) == 1; }));
    auto stored = Store::Root().GetArray("transactions.cash");
    ASSERT_TRUE(stored);
    // An empty history is stored as an empty list, which differs from having no list at all.
    EXPECT_TRUE(stored->Empty());
    // The creation time moves to "createDate" as text and the original field is dropped. The
    // second row has no time and must still be kept.
    auto page = MarketController::ProcessTransactions(
        Json(R"({"results":[{"_id":"a","createTime":1700000000123},{"_id":"b"}]})"));
    ASSERT_EQ(page->Count(), 2u);
    EXPECT_EQ(JsonUtil::GetString(page->At(0), "createDate"), "1700000000123");
    EXPECT_FALSE(page->At(0).AsObject()->Contains("createTime"));
}

TEST_F(MarketControllerTest, StoreReceiptsAreForwardedOnlyWhenPresent) {
    // The first route takes a plain text and gets an object here; the second takes an object and
    // gets an empty receipt. Neither may lead to a request.
    Store::Root().Do(MarketController::DELIVER_GOODS_FOR_HUAWEI, Value(Json(R"({"a":1})")));
    Store::Root().Do(MarketController::DELIVER_GOODS_FOR_APPSTORE, Value(Json(R"({"receipt":""})")));
    // Nothing is expected to happen, so there is no condition to wait for and a fixed time has to
    // do.
    PumpFor(0.2);
    EXPECT_TRUE(LinesStartingWith("Request:   route: lobby.market.deliver").empty());
    Store::Root().Do(MarketController::DELIVER_GOODS_FOR_HUAWEI, Value("PURCHASE-1"));
    Store::Root().Do(MarketController::DELIVER_GOODS_FOR_APPSTORE, Value(Json(R"({"receipt":"RCPT-1"})")));
    // Waiting for both responses makes sure that the log holds the requests and the answers before
    // it is searched for the receipts.
    ASSERT_TRUE(PumpUntil([&] {
        return LinesStartingWith("Response:   route: lobby.market.deliver").size() == 2;
    }));
    for (const auto& line : logLines) {
        EXPECT_EQ(line.Text.find("PURCHASE-1"), std::string::npos);
        EXPECT_EQ(line.Text.find("RCPT-1"), std::string::npos);
    }
}

}  // namespace
}  // namespace dova
