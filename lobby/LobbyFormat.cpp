/*
 * Turns room and item data into short display texts, store keys and numbers for the lobby. The
 * functions are static and independent apart from RoomKey, which builds on BoardName; item names
 * and units come from ItemController's configuration. Missing or empty lists lead to an empty
 * string, a null pointer or an empty optional, so callers test the result instead of the input.
 */
#include "lobby/LobbyFormat.h"

#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "market/ItemController.h"

namespace dova {

// Unlike JoinGameName, an unknown type gives an empty text here, so a caller can tell it apart.
std::string LobbyFormat::GameLabel(std::string_view gameType) {
    if (gameType == "dztdh") return "红中麻将";
    if (gameType == "xlmj") return "血流换三张";
    if (gameType == "xzdd") return "川麻·血战到底";
    return {};
}

std::string LobbyFormat::JoinGameName(std::string_view gameType) {
    if (gameType == "dztdh") return "红中麻将";
    if (gameType == "xzdd") return "川麻·血战到底";
    return "血流换三张";
}

std::string LobbyFormat::BaseScore(std::int64_t score) {
    if (score < 100000) return std::to_string(score);
    return DataUtil::FormatNumber(score, 0);
}

std::string LobbyFormat::BoardName(int boardType) {
    if (boardType == kGold) return "gold";
    if (boardType == kHunt) return "hunt";
    return {};
}

// For "xzdd", 2 and 7 the key is "xzdd_gold_7"; an unknown board type leaves the middle empty, as
// in "xzdd__7".
std::string LobbyFormat::RoomKey(std::string_view gameType, int boardType, int id) {
    return std::string(gameType) + "_" + BoardName(boardType) + "_" + std::to_string(id);
}

std::optional<std::int64_t> LobbyFormat::EntryPrice(const Value& room) {
    auto fees = JsonUtil::GetArray(room, "fees");
    if (!fees || fees->Empty()) return std::nullopt;
    auto costs = JsonUtil::GetArray(fees->At(0), "costs");
    if (!costs || costs->Empty()) return std::nullopt;
    // Keeps a missing amount apart from a real price of 0.
    if (!JsonUtil::Exists(costs->At(0), "amount")) return std::nullopt;
    return JsonUtil::GetLong(costs->At(0), "amount");
}

JsonObjectPtr LobbyFormat::HuntAward(const Value& room) {
    auto awards = JsonUtil::GetArray(room, "awards");
    if (!awards) return nullptr;
    for (const Value& award : *awards)
        if (JsonUtil::GetInt(award, "type") == 70) return award.AsObject();
    return nullptr;
}

std::string LobbyFormat::PrizeLine(const Value& room) {
    std::string line;
    auto prizes = JsonUtil::GetArray(room, "gamePrizes");
    if (!prizes) return line;
    for (const Value& prize : *prizes) {
        auto gains = JsonUtil::GetArray(prize, "gains");
        if (!gains || gains->Empty()) continue;
        const Value& gain = gains->At(0);
        if (JsonUtil::GetString(gain, "key").value_or("") != "luckCard") continue;
        std::string name;
        if (auto config = ItemController::GetItemConfig("luckCard"))
            name = JsonUtil::GetString(Value(config), "name").value_or("");
        // Assigned, not appended, while the loop goes on, which is how the last match wins. A
        // count of 10 and an amount of 2 give "10局赠送2" and then the configured name, if there is
        // one.
        line = std::to_string(JsonUtil::GetInt(prize, "count")) + "局赠送" +
               std::to_string(JsonUtil::GetLong(gain, "amount")) + name;
    }
    return line;
}

std::string LobbyFormat::FirstItemText(const JsonArrayPtr& items) {
    if (!items || items->Empty()) return {};
    const Value& first = items->At(0);
    const std::string key = JsonUtil::GetString(first, "key").value_or("");
    std::string unit, name;
    if (auto config = ItemController::GetItemConfig(key)) {
        unit = JsonUtil::GetString(Value(config), "unit").value_or("");
        name = JsonUtil::GetString(Value(config), "name").value_or("");
    }
    std::string text = DataUtil::FormatNumber(JsonUtil::GetLong(first, "amount")) + unit + name;
    if (items->Count() >= 2) text += "等";
    return text;
}

// The first guard also keeps the division from a zero whole. 1 of 3 gives 100 / 3 = 33 and 199 of
// 200 gives 99, so 100 appears only once the part reaches the whole.
int LobbyFormat::Percent(std::int64_t part, std::int64_t whole) {
    if (whole <= 0) return 0;
    if (part <= 0) return 0;
    if (part >= whole) return 100;
    return static_cast<int>(part * 100 / whole);
}

}  // namespace dova
