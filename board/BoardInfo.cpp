/*
 * Answers questions about the current table by reading the root store on each call, so results
 * follow the store without a cache. The configuration getters go through Config() and fall back to
 * defaults when it gives nothing. The one value held here is the seat index, which IsTakeOver and
 * MyHuOrder put into their paths, so SetMySeatIndex has to run first or they read seat 0.
 */
#include "board/BoardInfo.h"

#include <fmt/format.h>

#include "core/DataUtil.h"
#include "core/Store.h"

namespace dova {

JsonObjectPtr BoardInfo::Config() {
    return Store::Root().GetJsonObject("board.config");
}

std::int32_t BoardInfo::ConfigId() {
    return JsonUtil::GetInt(Config(), "configId", 0);
}

BoardType BoardInfo::RoomType() {
    return DataUtil::ParseEnum<BoardType>(JsonUtil::GetInt(Config(), "roomType", 0));
}

std::string BoardInfo::RoomTypeName() {
    switch (RoomType()) {
        case BoardType::Hunt:
            return "hunt";
        case BoardType::Gold:
            return "gold";
        default:
            return {};
    }
}

std::optional<std::string> BoardInfo::GameType() {
    return JsonUtil::GetString(Config(), "game");
}

std::int32_t BoardInfo::MaxPlayerCount() {
    JsonObjectPtr config = Config();
    // A stored number counts even when it is 0; only a missing key or configuration gives 4.
    if (config && config->Contains("maxPlayers")) return JsonUtil::GetInt(config, "maxPlayers");
    return 4;
}

std::int32_t BoardInfo::PlayerCount() {
    JsonArrayPtr players = Store::Root().GetArray("board.players");
    if (!players) return 0;
    std::int32_t count = 0;
    for (const Value& seat : *players) {
        // Seats without a positive uid are skipped: uids 12, 0 and 7 count as 2 players.
        if (JsonUtil::GetLong(seat, "uid", 0) > 0) ++count;
    }
    return count;
}

std::int32_t BoardInfo::PlayingState() {
    return Store::Root().GetInt("board.state");
}
std::int32_t BoardInfo::RoomRound() {
    return Store::Root().GetInt("board.round");
}
std::int32_t BoardInfo::RoomMaxRound() {
    return Store::Root().GetInt("board.totalRound");
}
bool BoardInfo::IsReplay() {
    return Store::Root().GetBool("board.isReplay");
}
std::int32_t BoardInfo::BankerIndex() {
    return Store::Root().GetInt("board.bankerIndex");
}
std::int32_t BoardInfo::MySeatIndex() {
    return mySeatIndex_;
}
void BoardInfo::SetMySeatIndex(std::int32_t index) {
    mySeatIndex_ = index;
}

bool BoardInfo::IsTakeOver() {
    // With seat index 2 the path is "board.players[2].status.takenOver".
    return Store::Root().GetInt(fmt::format("board.players[{}].status.takenOver", MySeatIndex())) ==
           1;
}

std::int32_t BoardInfo::MyHuOrder() {
    return Store::Root().GetInt(fmt::format("board.players[{}].huOrder", MySeatIndex()));
}

}  // namespace dova
