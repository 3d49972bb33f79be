#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "json/JsonValue.h"

namespace dova {

/// The texts and keys the lobby's room views share: game names, base scores and prices, the
/// per-room store keys and the prize line. Pure functions of their arguments and of the item
/// configuration; main thread only where they read the store.
class LobbyFormat {
public:
    /// Board types of the room lists' grids.
    static constexpr int kGold = 2;
    static constexpr int kHunt = 5;

    /// "红中麻将", "血流换三张" or "川麻·血战到底"; empty for any other game type.
    [[nodiscard]] static std::string GameLabel(std::string_view gameType);
    /// The join panels' game name: "dztdh" and "xzdd" by name, any other game "血流换三张".
    [[nodiscard]] static std::string JoinGameName(std::string_view gameType);
    /// A base score: the plain number below 100000, else in 万 or 亿 without decimals.
    [[nodiscard]] static std::string BaseScore(std::int64_t score);
    /// "gold" for board type 2, "hunt" for 5, else empty.
    [[nodiscard]] static std::string BoardName(int boardType);
    /// "{game}_{gold|hunt}_{id}", the last part of every per-room store key.
    [[nodiscard]] static std::string RoomKey(std::string_view gameType, int boardType, int id);
    /// The hunt room's entry price: the first cost of the first fee; empty when it has none.
    [[nodiscard]] static std::optional<std::int64_t> EntryPrice(const Value& room);
    /// The first award whose "type" is 70 (one hunted player); null without one.
    [[nodiscard]] static JsonObjectPtr HuntAward(const Value& room);
    /// "{count}局赠送{amount}{name}" of the last "gamePrizes" entry whose first gain is
    /// "luckCard"; empty without one.
    [[nodiscard]] static std::string PrizeLine(const Value& room);
    /// "{amount}{unit}{name}" of the first item, with "等" when there are more; empty for none.
    [[nodiscard]] static std::string FirstItemText(const JsonArrayPtr& items);
    /// The percentage of a part, in whole numbers cut toward zero and clamped to 0..100.
    [[nodiscard]] static int Percent(std::int64_t part, std::int64_t whole);
};

}  // namespace dova
