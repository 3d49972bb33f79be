/*
 * Keeps one shared list of enabled hand tiles and one shared selected id, and moves a tile's model
 * up or down with its selection. Enabling a tile lists it; disabling or destroying it takes it
 * off. A changed id goes out through `OnSelectedCard`, while `SubmitCards` hands the tile to
 * `OnOutCard` once its checks pass.
 */
#include "table/SelectCard.h"

#include <algorithm>

#include "board/BoardInfo.h"
#include "core/Store.h"
#include "engine/scene/Node.h"
#include "table/MahjongView.h"

namespace dova {

std::vector<SelectCard*> SelectCard::AllCards;
TableHook<std::optional<int>> SelectCard::OnSelectedCard;
TableHook<CardPtr> SelectCard::OnOutCard;
bool SelectCard::DontSubmit = false;

CardPtr SelectCard::GetCard() const {
    // `view_` is filled in `Start`, so a call before that looks the component up.
    auto* view = view_ ? view_ : GetComponent<MahjongView>();
    return view ? view->Data() : nullptr;
}

void SelectCard::SetIsSelect(bool select) {
    if (select == isSelect_) return;
    isSelect_ = select;
    int id = GetCard() ? GetCard()->Id() : 0;
    // Lowering clears the shared id only while it is still this tile's: if 5 was raised and then
    // 12, lowering 5 leaves 12 selected.
    if (select)
        SetSelectCode(id);
    else if (selectCode_ && *selectCode_ == id)
        SetSelectCode(std::nullopt);
    if (auto* view = GetComponent<MahjongView>())
        if (Node* model = view->MeshTrans()) {
            Vec3 p = model->LocalPosition();
            model->SetLocalPosition({p.x, select ? 0.02f : 0.01f, p.z});
        }
}

void SelectCard::SetSelectCode(std::optional<int> code) {
    if (code == selectCode_) return;
    selectCode_ = code;
    OnSelectedCard(code);
}

bool SelectCard::CanDiscard() {
    return Store::Root().GetBool(
        "board.players[" + std::to_string(BoardInfo::MySeatIndex()) + "].canDiscard", false);
}

bool SelectCard::SubmitCards() {
    if (!IsAlive() || !CanDiscard() || DontSubmit) return false;
    // Subscribers run before this returns, so the hand may already have changed when the caller
    // goes on.
    OnOutCard(GetCard());
    return true;
}

std::vector<SelectCard*> SelectCard::GetSelectCardsByType(CardType type) {
    std::vector<SelectCard*> out;
    for (SelectCard* c : AllCards)
        if (auto card = c->GetCard(); card && card->Type() == type) out.push_back(c);
    return out;
}

void SelectCard::Start() {
    view_ = GetComponent<MahjongView>();
}

void SelectCard::OnEnable() {
    // The search keeps a tile from being listed twice.
    if (std::find(AllCards.begin(), AllCards.end(), this) == AllCards.end()) AllCards.push_back(this);
}

// A hidden tile (put back in its pool after a meld) is no tile of the hand: it leaves the list,
// so it is never picked, selected or announced at its old place.
void SelectCard::OnDisable() {
    std::erase(AllCards, this);
}

void SelectCard::OnDestroy() {
    std::erase(AllCards, this);
}

void SelectCard::VisitFields(FieldVisitor& v) {
    v.Field("ViewLayer", ViewLayer);
}

}  // namespace dova
