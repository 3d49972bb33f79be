/*
 * Checks the settings document that the dev server hands to clients, first the one shipped by
 * default and then one built from a folder of parts. Load reads a file or folder and reports
 * trouble through its error text; Resolve then puts the gate's address in place of the {host}
 * marker. The first test therefore still sees the marker, while the second looks at the resolved
 * text and at the pictures on disk. The last test writes its own small folder to pin down how
 * parts are merged.
 */
#include "devserver/DevEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "json/JsonLite.h"
#include "core/JsonUtil.h"

namespace dova {
namespace {

namespace fs = std::filesystem;

TEST(DevEnvironmentTest, TheDefaultEnvironmentHoldsWhatTheViewsRead) {
    std::string error;
    auto env = DevEnvironment::Load(DevEnvironment::DefaultFile(), &error);
    ASSERT_TRUE(env) << error;
    const Value v(env);
    // Keys are dotted paths into nested objects, and these switches must be true, not merely
    // present.
    for (const char* key :
         {"guestLogin", "wxLogin", "phoneLogin", "enables.guestLogin", "enables.phoneLogin",
          "enables.wxLogin", "enables.isShare", "dova.xzddEnable"})
        EXPECT_TRUE(JsonUtil::GetBool(v, key)) << key;
    for (const char* key : {"itemCfg.cash", "itemCfg.kCoin", "exchangeCfg", "share.lobby",
                            "recordConfig", "alms", "match", "onlinePlayersNumber",
                            "positionTask", "matchInfo"})
        EXPECT_TRUE(JsonUtil::Exists(v, key)) << key;
    // A missing key and an empty text fail alike, since value_or turns the first into the second.
    for (const char* key : {"DownloadUrl", "IconUrl", "joinRoomUrl", "Live800", "dova.qqGroup",
                            "dova.qqGroupUrl", "dova.match.banner.advance",
                            "dova.match.banner.result"})
        EXPECT_FALSE(JsonUtil::GetString(v, key).value_or("").empty()) << key;
    ASSERT_TRUE(JsonUtil::GetArray(v, "lobbyAds"));
    EXPECT_GE(JsonUtil::GetArray(v, "lobbyAds")->Count(), 1u);
    EXPECT_EQ(JsonUtil::GetArray(v, "dova.emojiItems")->Count(), 8u);
    // The player window's two rows: four items of the viewer's own seat, four aimed at others.
    int own = 0;
    // With eight items in all, four marked as own leave exactly four for the other row.
    for (const Value& item : *JsonUtil::GetArray(v, "dova.emojiItems")) own += JsonUtil::GetBool(item, "own") ? 1 : 0;
    EXPECT_EQ(own, 4);
    // rfind with position 0 matches only at the start, so this is a prefix test. The marker is
    // still there because Load alone does not resolve it.
    EXPECT_EQ(JsonUtil::GetString(v, "dova.speechHost").value_or("").rfind("{host}/files/", 0), 0u);
    for (const char* game : {"xzdd", "xlmj", "dztdh", "nnmj"}) {
        auto gold = JsonUtil::GetArray(v, std::string("dova.goldRoomConfigs.") + game);
        auto hunt = JsonUtil::GetArray(v, std::string("dova.huntRoomConfigs.") + game);
        // Both lists must exist before the first gold room is indexed and the hunt rooms are
        // walked below.
        ASSERT_TRUE(gold && hunt) << game;
        // The first gold room has id 1, which pairs with the player count looked up below under a
        // key such as xzdd_gold_1.
        EXPECT_EQ(JsonUtil::GetInt(Value((*gold)[0]), "id"), 1) << game;
        // Every hunt room has a fee with a cost: the lists rely on it.
        for (const Value& room : *hunt)
            EXPECT_TRUE(JsonUtil::Exists(room, "fees[0].costs[0].key")) << game;
        EXPECT_TRUE(JsonUtil::Exists(
            v, "onlinePlayersNumber." + std::string(game) + "_gold_1")) << game;
    }
    // The competition hall's types: a button each, with the type its list asks for.
    JsonArrayPtr types = JsonUtil::GetArray(v, "match.types");
    // An empty list would let the loop below pass without checking anything.
    ASSERT_TRUE(types && !types->Empty());
    for (const Value& type : *types) {
        EXPECT_GT(JsonUtil::GetInt(type, "type"), 0);
        EXPECT_FALSE(JsonUtil::GetString(type, "name").value_or("").empty());
    }
    EXPECT_GE(JsonUtil::GetInt(v, "match.refreshTime"), 1);
    // Banners are JSON texts holding arrays.
    Value banners;
    // The setting is a text that itself contains JSON, so it needs a second parse before its shape
    // can be checked.
    ASSERT_TRUE(JsonLite::TryDeserializeObject(
        JsonUtil::GetString(v, "dova.match.banner.advance").value_or(""), banners));
    EXPECT_TRUE(banners.IsArray());
}

TEST(DevEnvironmentTest, LinksPointAtTheGateAndNeverOutside) {
    auto env = DevEnvironment::Resolve(DevEnvironment::Load(DevEnvironment::DefaultFile()),
                                       "http://127.0.0.1:6088");
    ASSERT_TRUE(env);
    const std::string text = JsonLite::SerializeObject(Value(env));
    EXPECT_EQ(text.find("{host}"), std::string::npos);
    std::size_t links = 0;
    // Searching on from at + 1 finds each occurrence, even two in one text. The 22 is the length
    // of the gate address with its closing slash, so an https link or another port fails the
    // comparison.
    for (auto at = text.find("http"); at != std::string::npos; at = text.find("http", at + 1)) {
        ++links;
        EXPECT_EQ(text.compare(at, 22, "http://127.0.0.1:6088/"), 0) << text.substr(at, 60);
    }
    // Without a lower bound the loop would also pass on a document with no links at all.
    EXPECT_GT(links, 5u);
    // Every picture the environment names is in the served folder.
    for (const Value& ad : *JsonUtil::GetArray(Value(env), "lobbyAds")) {
        // Cuts the served prefix off, so that what follows /files/ is looked up as a path relative
        // to the files folder.
        const std::string path(
            ad.AsString().substr(std::string("http://127.0.0.1:6088/files/").size()));
        EXPECT_TRUE(fs::exists(DevEnvironment::DefaultFilesFolder() / path)) << path;
    }
}

TEST(DevEnvironmentTest, AFolderIsMergedInNameOrderAndABrokenFileIsNamed) {
    // A random suffix keeps runs that overlap from sharing a folder.
    const fs::path folder =
        fs::temp_directory_path() / ("dova-env-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder);
    // Each stream is a temporary that closes at the end of its statement, so the contents are on
    // disk before Load reads them.
    std::ofstream(folder / "10-login.json") << R"({"guestLogin": true, "dova": {"a": 1}})";
    std::ofstream(folder / "20-rooms.json") << R"({"guestLogin": false, "dova": {"b": 2}})";
    std::ofstream(folder / "notes.txt") << "not read";
    std::string error;
    auto env = DevEnvironment::Load(folder, &error);
    ASSERT_TRUE(env) << error;
    // The later file wins for guestLogin, yet dova is merged member by member and keeps a from the
    // first file. The text file adds nothing. The comparison is on exact text, so member order
    // counts too.
    EXPECT_EQ(JsonLite::SerializeObject(Value(env)),
              R"({"guestLogin":false,"dova":{"a":1,"b":2}})");
    // One unreadable part fails the whole load, even though the two earlier files are still good.
    std::ofstream(folder / "30-broken.json") << "[1, 2";
    EXPECT_FALSE(DevEnvironment::Load(folder, &error));
    EXPECT_NE(error.find("30-broken.json"), std::string::npos) << error;
    EXPECT_FALSE(DevEnvironment::Load(folder / "absent.json", &error));
    fs::remove_all(folder);
}

}  // namespace
}  // namespace dova
