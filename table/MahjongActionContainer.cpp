/*
 * Lays out the tiles of one meld and keeps their views for the next one. SetData is the entry: it
 * reuses, creates or hides tiles, then places them in one of two ways chosen by the game type.
 * Side by side, a tile is placed as soon as the loop reaches it, from running offsets held in
 * members; otherwise the whole row is placed after the loop, and a badge or arrow node is made on
 * first need. While enabled, it also follows the SelectCard events to mark and unmark its tiles.
 */
#include "table/MahjongActionContainer.h"

#include <algorithm>

#include "board/BoardInfo.h"
#include "engine/scene/Node.h"
#include "table/MahjongCreater.h"
#include "table/MahjongView.h"
#include "table/SelectCard.h"
#include "table/TableSprites.h"

namespace dova {

namespace {
// Which tile of a meld lies turned, by the giving seat (1 next, 2 opposite, 3 previous).
int TurnedIndex(MahjongActionType type, int backIndex) {
    // Without a giver among the other three seats the result is -1, which matches no tile index,
    // so nothing lies turned.
    if (backIndex < 1 || backIndex > 3) return -1;
    if (type == MahjongActionType::AnGang) return -1;
    // A Gang has four tiles in the row, so seats 1, 2, 3 turn tiles 0, 2, 3; the other kinds turn
    // 0, 1, 2.
    if (type == MahjongActionType::Gang) return backIndex == 1 ? 0 : backIndex == 2 ? 2 : 3;
    return backIndex - 1;
}
}  // namespace

void MahjongActionContainer::SetData(int id, ActionType type, const CardList& cards,
                                     int seatIndex, int backIndex) {
    lastCellWidth_ = 0;
    offsetX_ = 0;
    turnedX_ = 0;
    Mode_2 = BoardInfo::GameType().value_or("") == BoardInfo::SCMJ;
    Type = type;
    ID = id;
    width_ = 0;
    // Runs over the longer list: after a meld of four, a meld of three reuses tiles 0 to 2 and
    // hides tile 3.
    std::size_t n = std::max(cards.size(), mjList_.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (i < cards.size()) {
            MahjongView* tile = nullptr;
            if (i < mjList_.size()) {
                tile = mjList_[i];
                // Back to Front first, since the previous meld may have left this tile face down
                // or turned.
                tile->SetMahjongView(cards[i], MjState::Front);
            } else {
                tile = MahjongCreater::CreateMahjongView(cards[i], &GetNode(), MjState::Front);
                if (!tile) continue;
                mjList_.push_back(tile);
            }
            tile->GetNode().SetActive(true);
            if (Mode_2) PlaceSideBySide(type, backIndex, static_cast<int>(i), tile);
        } else {
            mjList_[i]->GetNode().SetActive(false);
        }
    }
    // The side-by-side layout is complete here; what follows is for the plain one.
    if (Mode_2) return;
    PlacePlain(cards.size());
    // A fourth tile lies on top of the row, so the width stays at three tiles.
    width_ = mjList_.empty() ? 0 : 3 * mjList_[0]->Width();
    bool bu = type == ActionType::BuGang || type == ActionType::BuGangDisable;
    if (Node* b = buIcon_.Get()) b->SetActive(bu);
    if (Node* a = arrow_.Get()) a->SetActive(type == ActionType::Peng || type == ActionType::Gang);
    float height = 0;
    switch (type) {
        case ActionType::Peng:
        case ActionType::QiangGang: height = 0.0104f; break;
        case ActionType::Gang: height = 0.0303f; break;
        case ActionType::BuGang:
        case ActionType::BuGangDisable: {
            // Made once; later calls only turn it and change its sprite.
            if (!buIcon_) {
                Node* icon = TableSprites::CreateImage(GetNode(), "TableAtlas", "bu1", "BuIcon",
                                                       {0.9f, 0.2f, 0.2f, 1});
                icon->SetLocalPosition({0.028f, 0.04f, 0});
                icon->SetLocalScale({0.0007f, 0.0007f, 0});
                buIcon_ = NodeHandle(icon);
            }
            buIcon_->SetLocalEulerAngles({36, 90.0f * seatIndex - 180, 0});
            TableSprites::SetSprite(*buIcon_, "TableAtlas",
                                    type == ActionType::BuGang ? "bu1" : "bu2");
            return;
        }
        default: return;
    }
    if (!arrow_) {
        Node* arrow = TableSprites::CreateImage(GetNode(), "TableAtlas", "arrow2", "Arrow");
        arrow->SetLocalScale({0.0005f, 0.0005f, 0});
        arrow_ = NodeHandle(arrow);
    }
    arrow_->SetLocalPosition({0.028f, height, 0.008f});
    // backIndex 1, 2 and 3 give 270, 180 and 90 degrees.
    arrow_->SetLocalEulerAngles({90, 360.0f - 90.0f * backIndex, 0});
}

// With the default CellSize the first three tiles stand at x 0, 0.028 and 0.056, and a fourth at
// (0.028, 0.02), on top of the middle one. For AnGang that top tile alone stays face up.
void MahjongActionContainer::PlacePlain(std::size_t count) {
    for (std::size_t i = 0; i < count && i < mjList_.size(); ++i) {
        Node& node = mjList_[i]->GetNode();
        if (i < 3)
            node.SetLocalPosition({CellSize.x * i, 0, 0});
        else
            node.SetLocalPosition({CellSize.x, CellSize.y, 0});
        if (Type == ActionType::AnGang && i != 3) mjList_[i]->SetMahjongState(MjState::Back);
    }
}

// Must be called with i rising from 0, because each call continues from the offsets that SetData
// cleared and the previous tile advanced.
void MahjongActionContainer::PlaceSideBySide(ActionType type, int backIndex, int i,
                                             MahjongView* tile) {
    Node& node = tile->GetNode();
    int turned = TurnedIndex(type, backIndex);
    if (type == ActionType::AnGang) {
        tile->SetMahjongState(i == 0 ? MjState::Front : MjState::Back);
    } else if (type == ActionType::BuGang && i == 3 && turned >= 0) {
        // The added tile lies turned beside the claimed one and takes no length.
        tile->SetMahjongState(MjState::HorizontalFront);
        // turnedX_ was stored when the turned tile, index 0 to 2, was placed earlier in the same
        // loop.
        node.SetLocalPosition({turnedX_, 0, Offset_Z2});
        return;
    } else if (i == turned) {
        tile->SetMahjongState(MjState::HorizontalFront);
    }
    float w = tile->Width();
    bool placed = i < 3 || type == ActionType::Gang || type == ActionType::AnGang ||
                  (type == ActionType::BuGang && turned < 0);
    // Centres lie half of both widths apart: with equal widths w they fall at 0.5w, 1.5w and 2.5w.
    offsetX_ += (lastCellWidth_ + w) * 0.5f;
    lastCellWidth_ = w;
    width_ += w;
    if (!placed) return;
    bool isTurned = i == turned;
    node.SetLocalPosition({offsetX_, 0, isTurned ? Offset_Z : 0});
    if (isTurned) turnedX_ = offsetX_;
}

void MahjongActionContainer::MarkCard(std::optional<int> id) {
    // Dividing by 10 drops the last digit, so ids 231 and 234 match; an empty id unmarks every
    // tile.
    for (MahjongView* t : mjList_) t->MarkMahjong(id && t->Id() / 10 == *id / 10);
}

void MahjongActionContainer::ResetCard() {
    for (MahjongView* t : mjList_) t->MarkMahjong(false);
}

void MahjongActionContainer::OnEnable() {
    SelectCard::OnSelectedCard.Subscribe(this, [this](std::optional<int> id) { MarkCard(id); });
    SelectCard::OnOutCard.Subscribe(this, [this](const CardPtr&) { ResetCard(); });
}

// The handlers capture this, so they must not outlast the enabled state.
void MahjongActionContainer::OnDisable() {
    SelectCard::OnSelectedCard.Unsubscribe(this);
    SelectCard::OnOutCard.Unsubscribe(this);
}

}  // namespace dova
