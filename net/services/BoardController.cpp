/*
 * Takes in board update messages: keeps the first player's reward count when that key is present,
 * counts the message, then calls the hook before returning.
 */
#include "net/services/BoardController.h"

namespace dova {

void BoardController::OnBoardUpdated(const JsonObjectPtr& message) {
    if (!message) return;
    auto players = JsonUtil::GetArray(message, "players");
    if (players && !players->Empty()) {
        if (auto first = players->At(0).AsObject(); first && first->Contains("leftRewardCount"))
            leftRewardCount_ = JsonUtil::GetInt(first, "leftRewardCount");
    }
    // Counted before the hook runs, so the hook already reads the new numbers.
    ++receivedCount_;
    if (Updated) Updated(message);
}

}  // namespace dova
