#pragma once

#include <cstdint>
#include <functional>

#include "core/SingletonStore.h"

namespace dova {

/// Room kinds of a table configuration.
enum class BoardType : std::int32_t { Private = 1, Gold = 2, Practive = 3, Match = 4, Hunt = 5 };

/// The board as the command interpreter reaches it: board update messages enter here. The table
/// subsystem takes them through `Updated`; until it does they are only counted.
class BoardController : public SingletonStore<BoardController> {
public:
    /// Receives each board update message in order.
    static inline std::function<void(const JsonObjectPtr& message)> Updated;

    /// Takes a board update message as the push "onGameRoomUpdated" delivers it: keeps the first
    /// player's "leftRewardCount" when present, then queues the message as an update step.
    void OnBoardUpdated(const JsonObjectPtr& message);

    std::int32_t LeftRewardCount() const { return leftRewardCount_; }
    std::int32_t ReceivedCount() const { return receivedCount_; }

private:
    friend class SingletonStore<BoardController>;
    BoardController() = default;

    std::int32_t leftRewardCount_ = 0;
    std::int32_t receivedCount_ = 0;
};

}  // namespace dova
