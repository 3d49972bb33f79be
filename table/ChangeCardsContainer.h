#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "rules/Card.h"
#include "table/MjState.h"

namespace dova {

class MahjongView;

/// One seat's pile of the exchange of three: the given tiles lying in a row.
class ChangeCardsContainer : public Component {
public:
    float CellWidth = 0.028f;

    /// Shows the pile with these tiles (face up for the viewing player, else face down), or
    /// hides it.
    void SetCards(bool show, const CardList& cards, bool faceUp);
    void Hide();
    void SwitchCardsState(MjState state);
    [[nodiscard]] const std::vector<MahjongView*>& Tiles() const { return tiles_; }

private:
    void Clear();
    std::vector<MahjongView*> tiles_;
};

}  // namespace dova
