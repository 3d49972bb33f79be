/*
 * Lays out a seat's exposed melds as child nodes, one container per meld id. UpdateMahjongs feeds
 * stored melds through AddAction, which either redraws the container with the same id or appends a
 * new one. Offset holds the row's total width, so it must stay in step with containers_: appending
 * extends it, redrawing recomputes it and Clear resets it.
 */
#include "table/MahjongActionArea.h"

#include "board/BoardInfo.h"
#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "engine/scene/Node.h"
#include "table/TableCards.h"

namespace dova {

int MahjongActionArea::ComputerVic(int index, int originIndex) {
    // Raised by whole turns first, so a negative or far seat index cannot loop long.
    if (originIndex < index) originIndex += ((index - originIndex + 3) / 4) * 4;
    return (originIndex - index) % 4;
}

void MahjongActionArea::Start() {
    bool xzdd = BoardInfo::GameType().value_or("") == BoardInfo::SCMJ;
    // The x scale also stretches the spacing between melds, as they are children of this node.
    GetNode().SetLocalScale({xzdd ? 0.9f : 1.2f, 1, 1});
}

void MahjongActionArea::AddAction(int id, MahjongActionType type, const CardList& cards,
                                  int seateIndex, int sendIndex) {
    if (cards.empty()) return;
    int back = ComputerVic(seateIndex, sendIndex);
    for (MahjongActionContainer* c : containers_) {
        if (c->ID != id) continue;
        c->SetData(id, type, cards, seateIndex, back);
        // New data can change a meld's width, which shifts those after it, so the whole row is
        // measured again from zero.
        Offset = 0;
        for (MahjongActionContainer* each : containers_) {
            Offset += each->Width() + CellWidth;
            each->GetNode().SetLocalPosition({-Offset, 0, 0});
        }
        return;
    }
    Node* node = GetNode().CreateChild("Meld_" + std::to_string(id));
    node->SetLayer(GetNode().Layer());
    auto* c = node->AddComponent<MahjongActionContainer>();
    c->IsMe = seateIndex == 0;
    c->SetData(id, type, cards, seateIndex, back);
    // The width is added before placing: melds 0.1 wide with 0.01 gaps sit at x -0.11, then -0.22.
    Offset += c->Width() + CellWidth;
    node->SetLocalPosition({-Offset, 0, 0});
    containers_.push_back(c);
}

// Does not call Clear first, so melds already shown but absent from the list stay in the row.
void MahjongActionArea::UpdateMahjongs(const JsonArrayPtr& datas, int seatIndex) {
    if (!datas) return;
    for (const Value& meld : *datas) {
        if (!meld.IsObject()) continue;
        int code = JsonUtil::GetInt(meld, "type", 0);
        if (code >= 400 && code <= 499) continue;
        CardList cards = TableCards::FromArray(JsonUtil::GetArray(meld, "cards"));
        AddAction(JsonUtil::GetInt(meld, "id", 0), DataUtil::GetType(code), cards, seatIndex,
                  JsonUtil::GetInt(meld, "originIndex", 0));
    }
}

void MahjongActionArea::Clear() {
    for (MahjongActionContainer* c : containers_) Node::Destroy(&c->GetNode());
    // The raw pointers must be dropped along with their destroyed nodes, or later loops would use
    // them.
    containers_.clear();
    Offset = 0;
}

float MahjongActionArea::DeltaWidth() const {
    float sum = 0;
    for (MahjongActionContainer* c : containers_) sum += c->DeltaWidth();
    return sum;
}

}  // namespace dova
