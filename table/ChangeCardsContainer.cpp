/*
 * Lays a set of tiles in a centred row under its node and destroys the old tiles before each new
 * set, so nothing stays behind.
 */
#include "table/ChangeCardsContainer.h"

#include "engine/scene/Node.h"
#include "table/MahjongCreater.h"
#include "table/MahjongView.h"

namespace dova {

void ChangeCardsContainer::Clear() {
    for (MahjongView* t : tiles_) Node::Destroy(&t->GetNode());
    tiles_.clear();
}

void ChangeCardsContainer::SetCards(bool show, const CardList& cards, bool faceUp) {
    Clear();
    GetNode().SetActive(show);
    if (!show) return;
    // Centres the row: three tiles at 0.028 start at -0.028 and lie at -0.028, 0 and 0.028.
    const float start = -CellWidth * (static_cast<float>(cards.size()) - 1) * 0.5f;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        MahjongView* t = MahjongCreater::CreateMahjongView(cards[i], &GetNode(),
                                                           faceUp ? MjState::Front : MjState::Back);
        // A tile that could not be made leaves its place empty.
        if (!t) continue;
        t->GetNode().SetLocalPosition({start + CellWidth * i, 0, 0});
        tiles_.push_back(t);
    }
}

void ChangeCardsContainer::Hide() {
    Clear();
    GetNode().SetActive(false);
}

void ChangeCardsContainer::SwitchCardsState(MjState state) {
    for (MahjongView* t : tiles_) t->SwitchState(state, 0.15f);
}

}  // namespace dova
