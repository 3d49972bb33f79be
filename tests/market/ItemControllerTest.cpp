/*
 * Checks the item controller's readers and helpers against hand-written data, without opening a
 * window or sending a request. The fixture puts the item configuration under "resource.itemCfg"
 * and a test adds holdings under "user.items", so both reach the controller through the shared
 * root store. Listings are then compared by item key, in order. Count parsing and the window name
 * check need no store data and run over tables of accepted and refused texts.
 */
#include "market/ItemController.h"

#include <gtest/gtest.h>

#include "core/Store.h"
#include "json/JsonLite.h"
#include "tests/support/MainLoopFixture.h"

namespace dova {
namespace {

class ItemControllerTest : public test::MainLoopFixture {
protected:
    void SetUp() override {
        MainLoopFixture::SetUp();
        // "a" and "c" share order 2, which makes an unstable sort visible. "hidden" and
        // "headFrame1" carry no "key" of their own, so a listing that names them has to take the
        // key from the member name.
        Store::Root().Set("resource.itemCfg", JsonLite::DeserializeObject(R"({
            "a": {"key": "a", "name": "甲", "unit": "张", "icon": "ia", "display": 1, "order": 2},
            "b": {"key": "b", "name": "乙", "unit": "个", "icon": "ib", "display": 1, "order": 1},
            "c": {"key": "c", "name": "丙", "display": 1, "order": 2},
            "hidden": {"name": "隐", "display": 0},
            "headFrame1": {"name": "框", "display": 0, "order": 3}})"));
    }
    static void SetItems(const char* json) {
        Store::Root().Set("user.items", JsonLite::DeserializeObject(json));
    }
    static std::vector<std::string> Keys(const JsonArrayPtr& list) {
        std::vector<std::string> keys;
        // An entry without a key stays in the result as "?", so it shows up in a comparison
        // instead of shortening the list.
        for (const Value& v : *list) keys.push_back(JsonUtil::GetString(v, "key").value_or("?"));
        return keys;
    }
};

TEST_F(ItemControllerTest, BagListsShownBatchesSortedStablyOnCopies) {
    // The entries left out of the bag differ in their reason: "hidden" has display 0, "half" and
    // "zero" hold less than one, "unknown" has no configuration. "headFrame1" has a total of 0 but
    // a batch of 1, and the head frame listing still has to find it.
    SetItems(R"({
        "a": {"amount": 3, "isNew": true, "list": [{"amount": 1, "expireTime": -1}, {"amount": 2}]},
        "c": {"amount": 1, "list": [{"amount": 1}]},
        "b": {"amount": 5, "list": [{"amount": 5}]},
        "hidden": {"amount": 4, "list": [{"amount": 4}]},
        "half": {"amount": 0.5, "list": [{"amount": 0.5}]},
        "zero": {"amount": 0, "list": [{"amount": 0}]},
        "unknown": {"amount": 9, "list": [{"amount": 9}]},
        "headFrame1": {"amount": 0, "list": [{"amount": 1, "expireTime": -1}]}})");
    // An extra field in a's second batch must not keep that batch out of the bag.
    Store::Root().Set("user.items.a.list[1].oops", Value(1));
    auto bag = ItemController::GetBagItems();
    // b (order 1) first; a's two batches and c (order 2) keep the store's order.
    EXPECT_EQ(Keys(bag), (std::vector<std::string>{"b", "a", "a", "c"}));
    // Both entries have the key "a", so their amounts 1 and 2 are what proves the order of the
    // batches.
    EXPECT_EQ(JsonUtil::GetInt(bag->At(1), "amount"), 1);
    EXPECT_EQ(JsonUtil::GetInt(bag->At(2), "amount"), 2);
    // "isNew" is stored on the item and not on its batches; the listing has to bring it to the
    // batch entry, as it does with the configuration.
    EXPECT_TRUE(JsonUtil::GetBool(bag->At(1), "isNew"));
    EXPECT_EQ(JsonUtil::GetString(bag->At(1), "config.name"), "甲");
    // The store's own batches are untouched, so a later flag is seen by the next listing.
    EXPECT_FALSE(Store::Root().GetJsonObject("user.items.a.list[0]")->Contains("config"));
    Store::Root().Set("user.items.a.isNew", Value(false));
    EXPECT_FALSE(JsonUtil::GetBool(ItemController::GetBagItems()->At(1), "isNew"));

    EXPECT_EQ(Keys(ItemController::GetHeadFrames()), (std::vector<std::string>{"headFrame1"}));
}

TEST_F(ItemControllerTest, ReadersOfMissingDataGiveNothing) {
    EXPECT_TRUE(ItemController::GetBagItems()->Empty());
    EXPECT_TRUE(ItemController::GetHeadFrames()->Empty());
    EXPECT_EQ(ItemController::GetItemAmount("a"), 0);
    EXPECT_EQ(ItemController::GetItemConfig("nope"), nullptr);
    EXPECT_EQ(ItemController::GetItemIcon("nope"), "");
    EXPECT_EQ(ItemController::GetExchangeConfig("r"), nullptr);
    // The 5 inside the list and the 7 in place of an item are no objects and are skipped, which
    // leaves one batch.
    SetItems(R"({"a": {"amount": 2, "list": [5, {"amount": 2}]}, "b": 7})");
    EXPECT_EQ(ItemController::GetBagItems()->Count(), 1u);
    // Without the configuration nothing can be shown, although "user.items" still holds "a".
    Store::Root().Unset("resource.itemCfg");
    EXPECT_TRUE(ItemController::GetBagItems()->Empty());
}

TEST_F(ItemControllerTest, ItemsToStringJoinsAmountUnitAndName) {
    // Traced: 5 + 张 + 甲, then 20000 shortened to 2万 + 个 + 乙, then the bare 2 because "none" has no
    // configuration.
    auto items =
        JsonLite::DeserializeObject(R"([{"key": "a", "amount": 5}, {"key": "b", "amount": 20000},
                                     {"key": "none", "amount": 2}])")
            .AsArray();
    EXPECT_EQ(ItemController::ItemsToString(items), "5张甲+2万个乙+2");
    EXPECT_EQ(ItemController::ItemsToString(nullptr), "");
    // The name now ends in the separator itself, and the finished text must not end in "+".
    Store::Root().Set("resource.itemCfg.b.name", Value("乙+"));
    EXPECT_EQ(ItemController::ItemsToString(
                  JsonLite::DeserializeObject(R"([{"key": "b", "amount": 1}])").AsArray()),
              "1个乙");
}

TEST_F(ItemControllerTest, TypedCountsParseFromOneToTheMaximum) {
    struct Case {
        const char* text;
        std::int64_t max;
        std::optional<std::int64_t> count;
    };
    // The maximum itself is accepted and one more is refused. A text must be digits from end to
    // end: blanks, signs, fractions and exponents are refused, not cut short. "1e2" gets a maximum
    // of 500, so neither 1 nor 100 would be out of range and the format alone decides. The
    // twenty-digit text does not fit in 64 bits.
    for (const Case& c :
         {Case{"3", 5, 3}, Case{"5", 5, 5}, Case{"6", 5, {}}, Case{"0", 5, {}}, Case{"-1", 5, {}},
          Case{"", 5, {}}, Case{" 2", 5, {}}, Case{"2.5", 5, {}}, Case{"+2", 5, {}},
          Case{"99999999999999999999", 5, {}}, Case{"1e2", 500, {}}})
        EXPECT_EQ(ItemController::ParseCount(c.text, c.max), c.count) << c.text;
}

TEST_F(ItemControllerTest, ServerGivenWindowNamesMustBePlainAndNoPayment) {
    EXPECT_TRUE(ItemController::IsOpenableItemWindow("AddPhoneWindow"));
    // The names with payment or store in them are plain words and are refused all the same; the
    // others fail on being empty or on dots, slashes or a space.
    for (const char* name :
         {"", "PaymentWindow", "StoreWindow", "WxPayWindow", "../x", "a/b", "Window name"})
        EXPECT_FALSE(ItemController::IsOpenableItemWindow(name)) << name;
}

}  // namespace
}  // namespace dova
