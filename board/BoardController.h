#pragma once

#include <cstdint>
#include <functional>

#include "core/SingletonStore.h"

namespace dova {

/// Room kinds of a table configuration.
enum class BoardType : std::int32_t { Private = 1, Gold = 2, Practive = 3, Match = 4, Hunt = 5 };

/// The board as server commands reach it: board update messages enter here. Until the board
/// is built, `Updated` receives them in order. Header-only stand-in.
class BoardController : public SingletonStore<BoardController> {
public:
    static inline std::function<void(const JsonObjectPtr& message)> Updated;

    /// Takes a board update message as the push "onGameRoomUpdated" delivers it: keeps the first
    /// player's "leftRewardCount" when present, then hands the message on as an update step.
    void OnBoardUpdated(const JsonObjectPtr& message) {
        if (!message) return;
        auto players = JsonUtil::GetArray(message, "players");
        if (players && !players->Empty()) {
            if (auto first = players->At(0).AsObject(); first && first->Contains("leftRewardCount"))
                leftRewardCount_ = JsonUtil::GetInt(first, "leftRewardCount");
        }
        ++receivedCount_;
        if (Updated) Updated(message);
    }

    std::int32_t LeftRewardCount() const { return leftRewardCount_; }
    std::int32_t ReceivedCount() const { return receivedCount_; }

private:
    friend class SingletonStore<BoardController>;
    BoardController() = default;

    std::int32_t leftRewardCount_ = 0;
    std::int32_t receivedCount_ = 0;
};

}  // namespace dova
