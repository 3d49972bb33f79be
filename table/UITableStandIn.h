#pragma once

#include "engine/scene/Component.h"

namespace dova {

/// The least table view of the scene "GameTable": while active it observes every event the board
/// raises and lets each complete at once, so the board never pauses for a view that is not there.
/// It draws nothing; the table's own view replaces it.
class UITableStandIn : public Component {
public:
    /// The board events it completes (everything `BoardController` raises through its queue but
    /// the votes, which the board observes itself).
    static const char* const kBoardEvents[];

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace dova
