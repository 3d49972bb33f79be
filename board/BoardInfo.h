#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "board/BoardType.h"
#include "json/JsonValue.h"

namespace dova {

/// Read-only accessors of the current table over the paths under "board", read from the root
/// store.
class BoardInfo {
public:
    static constexpr const char* HZMJ = "dztdh";
    static constexpr const char* XLMJ = "xlmj";
    static constexpr const char* SCMJ = "xzdd";

    /// "board.config".
    static JsonObjectPtr Config();
    /// "configId" of the configuration, 0 when absent.
    static std::int32_t ConfigId();
    /// "roomType" of the configuration; missing or unknown gives `Private`.
    static BoardType RoomType();
    /// "hunt", "gold" or the empty text.
    static std::string RoomTypeName();
    /// "game" of the configuration; nullopt when absent.
    static std::optional<std::string> GameType();
    /// "maxPlayers" of the configuration, 4 when absent.
    static std::int32_t MaxPlayerCount();
    /// Seats whose "uid" is above 0.
    static std::int32_t PlayerCount();
    static std::int32_t PlayingState();
    static std::int32_t RoomRound();
    static std::int32_t RoomMaxRound();
    static bool IsReplay();
    static std::int32_t BankerIndex();
    /// The viewing player's seat index: 0 unless set.
    static std::int32_t MySeatIndex();
    static void SetMySeatIndex(std::int32_t index);
    /// The viewing player is played by the server ("status.takenOver" 1).
    static bool IsTakeOver();
    static std::int32_t MyHuOrder();

private:
    static inline std::int32_t mySeatIndex_ = 0;
};

}  // namespace dova
