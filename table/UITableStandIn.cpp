#include "table/UITableStandIn.h"

#include "board/BoardController.h"
#include "core/Store.h"
#include "core/JsonUtil.h"

namespace dova {

const char* const UITableStandIn::kBoardEvents[] = {
    BoardController::INITED,
    BoardController::DEALT,
    BoardController::DRAWN,
    BoardController::DISCARDED,
    BoardController::SHOW_EXCLUDING,
    BoardController::SELECTED_EXCLUDING,
    BoardController::DECLARED,
    BoardController::LOST,
    BoardController::DECIDING,
    BoardController::SCORE_CHANGED,
    BoardController::PARTIAL_FINISHED,
    BoardController::FINISHED,
    BoardController::BUHUA,
    BoardController::CHANGING,
    BoardController::STATE_CHANGED,
    BoardController::CARD_META_DATA,
    nullptr,
};

void UITableStandIn::OnEnable() {
    // A plain observer: the event is done when the callback returns.
    for (const char* const* key = kBoardEvents; *key; ++key)
        Store::Root().Register(this, *key, [](Store*, ObserverCallbackEventArgs&) {});
    // A table message that came before the scene paused the board; the view announces itself so
    // the board raises what waited and shows the table.
    Store::Root().Do(BoardController::REFRESH, Value(JsonUtil::CreateIdentity()));
}

void UITableStandIn::OnDisable() {
    Store::Root().Unregister(this);
}

}  // namespace dova
