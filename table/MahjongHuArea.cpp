/*
 * Lays won tiles face up on a small stacked grid. The length of huList_ is the number of the next
 * free slot, so both ways of adding a tile read their position from it before they append.
 * AddMahjong handles a live win and also moves an effect node onto the slot and plays a sound,
 * while UpdateMahjongs places saved wins silently. UpdateMahjongs appends to what is already
 * listed, so Clear has to run before a rebuild.
 */
#include "table/MahjongHuArea.h"

#include "board/BoardInfo.h"
#include "core/JsonUtil.h"
#include "engine/audio/AudioManager.h"
#include "engine/scene/Node.h"
#include "table/MahjongActionArea.h"
#include "table/MahjongCreater.h"
#include "table/MahjongView.h"
#include "table/TableCards.h"
#include "table/TableSprites.h"

namespace dova {

Vec3 MahjongHuArea::SlotOf(int n) const {
    // With 4 columns and 2 lines, slot 5 gives c=1, l=1, f=0, and slot 8 gives c=0, l=0, f=1, the
    // first tile of the second floor. Both limits must be above zero because they are divisors
    // here.
    int c = n % ColumnLimit, l = (n / ColumnLimit) % LineLimit, f = n / (ColumnLimit * LineLimit);
    return {-CellSize.x * c, CellSize.y * f, CellSize.z * l};
}

Node* MahjongHuArea::SetInfo(MahjongView* huMj, int index, int originIndex) {
    if (!huMj) return nullptr;
    bool self = index == originIndex;
    Node* marker = TableSprites::CreateImage(huMj->GetNode(), "TableAtlas", self ? "hand" : "arrow2",
                                             "HuMarker");
    float s = self ? 0.0008f : 0.0005f;
    marker->SetLocalPosition({0, 0.0104f, 0.008f});
    marker->SetLocalScale({s, s, 0});
    float a = self ? 180.0f : 360.0f - 90.0f * MahjongActionArea::ComputerVic(index, originIndex);
    marker->SetLocalEulerAngles({90, a, 0});
    return marker;
}

Node* MahjongHuArea::EffectFor(int rawScore, bool selfDrawn) const {
    // In this game type the score picks the effect and selfDrawn is ignored: 7 gives
    // EffectDianpao, 8 to 15 EffectMid, 16 and up EffectZimo.
    if (BoardInfo::GameType().value_or("") == BoardInfo::SCMJ)
        return rawScore < 8 ? EffectDianpao.Get() : rawScore < 16 ? EffectMid.Get() : EffectZimo.Get();
    return selfDrawn ? EffectZimo.Get() : EffectDianpao.Get();
}

void MahjongHuArea::AddMahjong(const CardPtr& card, int index, int originIndex, int rawScore) {
    MahjongView* tile = MahjongCreater::CreateMahjongView(card, &GetNode(), MjState::Front);
    if (!tile) return;
    Vec3 slot = SlotOf(static_cast<int>(huList_.size()));
    tile->GetNode().SetLocalPosition(slot);
    bool self = index == originIndex;
    if (Node* effect = EffectFor(rawScore, self)) {
        NodeHandle handle(effect);
        // The lambda captures nothing and takes its values as parameters, which the coroutine
        // keeps in its own frame after the lambda object is gone. The handle is asked again after
        // the wait because the node may have been destroyed meanwhile.
        StartTask([](NodeHandle fx, Vec3 at, bool selfDrawn) -> Task {
            Node* e = fx.Get();
            if (!e) co_return;
            // Switching off first makes the next activation a fresh one when the node is still on
            // from an earlier win.
            e->SetActive(false);
            e->SetLocalPosition(at);
            e->SetActive(true);
            AudioManager::Instance().PlayOnce(selfDrawn ? "DaHu" : "XiaoHu");
            co_await WaitForSeconds(1.1);
            if (Node* again = fx.Get()) again->SetActive(false);
        }(handle, slot, self));
    }
    huList_.push_back(tile);
    SetInfo(tile, index, originIndex);
}

void MahjongHuArea::UpdateMahjongs(const JsonArrayPtr& melds) {
    if (!melds) return;
    for (const Value& m : *melds) {
        if (!m.IsObject()) continue;
        CardPtr card = TableCards::FromValue(JsonUtil::GetObject(m, "card", Value(0)));
        MahjongView* tile = MahjongCreater::CreateMahjongView(card, &GetNode(), MjState::Front);
        if (!tile) continue;
        tile->GetNode().SetLocalPosition(SlotOf(static_cast<int>(huList_.size())));
        huList_.push_back(tile);
        SetInfo(tile, JsonUtil::GetInt(m, "index", 0), JsonUtil::GetInt(m, "originIndex", 0));
    }
}

void MahjongHuArea::Clear() {
    for (MahjongView* t : huList_) Node::Destroy(&t->GetNode());
    huList_.clear();
    if (Node* e = EffectZimo.Get()) e->SetActive(false);
    if (Node* e = EffectDianpao.Get()) e->SetActive(false);
}

void MahjongHuArea::VisitFields(FieldVisitor& v) {
    v.Field("CellSize", CellSize);
    v.Field("LineLimit", LineLimit);
    v.Field("ColumnLimit", ColumnLimit);
    v.Field("EffectZimo", EffectZimo);
    v.Field("EffectDianpao", EffectDianpao);
    v.Field("EffectMid", EffectMid);
}

}  // namespace dova
