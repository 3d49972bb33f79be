/*
 * Plays the bonus tiles of one player after another as a timed task. Window data arrives through
 * the subscription held while the component is enabled; `SetWindowData` keeps the seated players,
 * stops a running show and starts a new one. `Show` reuses the same eight tile and effect slots
 * for each player, so every pass must set up or hide all of them. `Done` turns true only after the
 * last player and the badge request.
 */
#include "results/UIBonudsWindow.h"

#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UIImage.h"
#include "market/ItemWidgets.h"
#include "overlay/UIMahjong.h"
#include "results/ResultWidgets.h"
#include "ui/GameHelper.h"

namespace dova {

using W = ResultWidgets;

// Starts from a blank window: the count is hidden and the tiles are face down and off until `Show`
// fills them.
void UIBonudsWindow::Awake() {
    W::SetActive(Count, false);
    W::SetActive(CountName, false);
    for (std::size_t i = 0; i < kSlots; ++i) {
        if (UIMahjong* tile = Mahjongs[i].Get()) {
            tile->SetState(false);
            tile->GetNode().SetActive(false);
        }
        W::SetActive(Effects[i], false);
    }
}

void UIBonudsWindow::OnEnable() {
    dataId_ = ItemWidgets::SubscribeData(*this, [this](const Value& v) { SetWindowData(v); });
}

void UIBonudsWindow::OnDisable() {
    ItemWidgets::UnsubscribeData(*this, dataId_);
    dataId_ = 0;
}

void UIBonudsWindow::SetWindowData(const Value& data) {
    auto seats = JsonArray::Create();
    // Data that is not an array leaves `seats` empty; the show then goes straight to the badge
    // request and finishes.
    if (auto players = data.AsArray())
        for (const Value& seat : *players)
            if (JsonUtil::GetDouble(seat, "uid", 0) > 0) seats->Add(seat);
    done_ = false;
    // The old show must stop before the new one starts, or two tasks would write the same slots in
    // turn.
    StopAllTasks();
    StartTask(Show(seats));
}

// The list is taken by value so that the task keeps its own reference to it across the waits.
Task UIBonudsWindow::Show(JsonArrayPtr seats) {
    for (const Value& seat : *seats) {
        auto bonuses = JsonUtil::GetArray(JsonUtil::GetObject(seat, "result"), "bonuses");
        // Only a missing array skips the player; an empty one still runs through the steps with a
        // count of 0.
        if (!bonuses) continue;
        const std::size_t n = bonuses->Count();
        const int hits = W::Hits(bonuses);
        // Five hits or more play "GZM", four or fewer "DZM".
        if (SkeletonAnimation* title = Title.Get()) title->Play(hits > 4 ? "GZM" : "DZM", false);
        if (GridLayoutGroup* grid = Container.Get()) {
            grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
            // Six tiles make two rows of three; seven or eight make two rows of up to four.
            grid->constraintCount = n < 7 ? 3 : 4;
        }
        co_await WaitForSeconds(0.3);
        for (std::size_t i = 0; i < kSlots; ++i) {
            UIMahjong* tile = Mahjongs[i].Get();
            SkeletonAnimation* effect = Effects[i].Get();
            // Slots past this player's tiles are switched off because the previous player may have
            // used them: after six tiles, a player with three needs slots 3 to 5 hidden. The
            // `continue` also keeps `At(i)` within the array.
            if (i >= n) {
                if (tile) tile->GetNode().SetActive(false);
                if (effect) effect->GetNode().SetActive(false);
                continue;
            }
            if (tile) {
                tile->SetData(JsonUtil::GetInt(bonuses->At(i), "card", 0));
                tile->GetNode().SetActive(true);
            }
            if (effect) {
                effect->GetNode().SetActive(true);
                effect->Play(JsonUtil::GetInt(bonuses->At(i), "type", 0) == 1 ? "zmfp" : "wzfp", false);
            }
        }
        co_await WaitForSeconds(0.3);
        for (auto& tile : Mahjongs)
            if (UIMahjong* t = tile.Get()) t->SetState(true);
        co_await WaitForSeconds(1);
        W::SetActive(Count, true);
        if (SkeletonAnimation* count = Count.Get()) count->Play("txsg", false);
        // The number itself is the sprite name, so 3 hits ask for "3". It is stored before the
        // lookup, so `CountSprite` reports it even when the atlas has no such art.
        countSprite_ = std::to_string(hits);
        W::ShowSprite(CountName, Atlas, countSprite_);
    }
    auto args = JsonObject::Create();
    args->Set("key", "challenge");
    Store::Root().Do("badge.get.count", Value(args));
    done_ = true;
}

void UIBonudsWindow::VisitFields(FieldVisitor& v) {
    v.Field("Title", Title);
    v.Field("Count", Count);
    v.Field("CountName", CountName);
    for (std::size_t i = 0; i < kSlots; ++i) {
        v.Field("Mahjongs" + std::to_string(i), Mahjongs[i]);
        v.Field("Effects" + std::to_string(i), Effects[i]);
    }
    v.Field("Container", Container);
    v.Field("Atlas", Atlas);
}

}  // namespace dova
