/*
 * Runs a timed box opening and passes the prizes on through the store once the player collects
 * them. SetData resets the window, starts the animation that fits the level, removes old cells and
 * starts CreatItems. That task reveals the prizes on a delay and shows the collect button last,
 * whose click runs OnClose. The data, multiplier and collected flag set at the start are what
 * OnClose works from.
 */
#include "market/UIBoxOpenWindow.h"

#include <algorithm>
#include <cmath>

#include "core/GameToastData.h"
#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "market/BagItem.h"
#include "market/ItemWidgets.h"
#include "ui/GameHelper.h"
#include "ui/UIGameToastController.h"

namespace dova {
namespace {

void SetTextBelow(Node* node, const std::string& value) {
    if (!node) return;
    if (auto* text = node->GetComponentInChildren<Text>(true)) text->SetText(value);
}

// A rotation about z that swings around the rest angle and dies away.
void PunchRotation(Node& node, float degrees, float duration, int vibrato) {
    // The tween may outlive the node, so each step goes through a handle and does nothing once the
    // node is gone.
    NodeHandle handle(&node);
    // The factor 1 - t brings the swing back to 0 at the end. With 20 degrees and vibrato 10, t =
    // 0.05 gives 20 * 0.95 * sin(pi / 2) = 19 degrees, and the sine makes five full swings in all.
    Tweens::Value(0, 1, duration, [handle, degrees, vibrato](float t) {
        if (Node* n = handle.Get())
            n->SetLocalEulerAngles(
                {0, 0,
                 degrees * (1 - t) * std::sin(t * static_cast<float>(vibrato) * 3.14159265f)});
    });
}

}  // namespace

// Amounts 5 and 3 with multiplier 2 become 10 and 3. A multiplier of 0 or 1 changes nothing, an
// empty list stays empty, and null stays null.
JsonArrayPtr UIBoxOpenWindow::Collected(const JsonArrayPtr& rewards, int multiplier) {
    if (!rewards) return nullptr;
    auto copy = JsonUtil::Copy(rewards);
    if (!copy->Empty() && multiplier > 1)
        if (auto first = copy->At(0).AsObject())
            first->Set("amount", JsonUtil::GetLong(Value(first), "amount", 0) * multiplier);
    return copy;
}

void UIBoxOpenWindow::SetData(const Value& data) {
    if (Node* get = BtnGet.Get()) get->SetActive(false);
    curData = data.AsObject();
    collected_ = false;
    Value d(curData);
    // Keeps the clip names built below between bx1 and bx8: a missing level becomes 1, and 12
    // becomes 8.
    int level = std::clamp(JsonUtil::GetInt(d, "level", 0), 1, 8);
    auto list = JsonUtil::GetArray(d, "reward");
    multiplier_ = JsonUtil::GetInt(d, "double", 0);
    if (multiplier_ > 1) {
        std::string times = "x" + std::to_string(multiplier_);
        SetTextBelow(BoxText.Get(), times);
        SetTextBelow(LuckText.Get(), times);
    }
    // Shrunk to nothing instead of deactivated, because CreatItems later grows them back with a
    // scale tween.
    for (NodeHandle* h : {&BoxText, &LuckText})
        if (Node* n = h->Get()) n->SetLocalScale({0, 0, 0});

    SkeletonAnimation* playing = nullptr;
    // Level 4 still uses entry 0, level 5 is the first to use entry 1; every other entry is
    // switched off.
    std::size_t use = level >= 5 ? 1 : 0;
    for (std::size_t i = 0; i < Anims.size(); ++i)
        if (Node* node = Anims[i].node.Get()) {
            node->SetActive(i == use);
            if (i == use) playing = node->GetComponent<SkeletonAnimation>();
        }
    playing_ = playing;
    if (playing) {
        // Clears the pose and tracks left by an earlier opening before the new clip starts.
        playing->SetToSetupPose();
        playing->ClearTracks();
        // At level 3, bx3DX3 plays once and bx3DX4 then repeats.
        std::string loop = "bx" + std::to_string(level) + "DX4";
        playing->Play("bx" + std::to_string(level) + "DX3", false);
        auto alive = AliveToken();
        // The name check keeps the looping clip from restarting itself each time it completes.
        playing->complete.Subscribe([playing, loop, alive](const std::string& clip) {
            if (*alive && clip != loop) playing->Play(loop, true);
        });
    }
    // A reveal still running for earlier data would otherwise go on adding its prizes among the
    // new ones.
    StopAllTasks();
    // Children are visited from last to first, so a removal cannot shift those still to come. The
    // template is spared if it sits under this parent, since new cells are cloned from it.
    if (Node* parent = Parent.Get())
        for (std::size_t i = parent->ChildCount(); i-- > 0;)
            if (Node* child = parent->Child(i);
                !ItemTemplate.Get() || child != &ItemTemplate.Get()->GetNode())
                Node::Destroy(child);
    StartTask(CreatItems(list, multiplier_ > 1));
}

// The list is taken by value because the coroutine keeps using it after its waits, when the
// caller's variable is gone. With three prizes the cells appear at about 2.3, 2.6 and 2.9 seconds
// and the button at 3.0.
Task UIBoxOpenWindow::CreatItems(JsonArrayPtr list, bool hasText) {
    co_await WaitForSeconds(2);
    if (hasText)
        if (Node* box = BoxText.Get()) Tweens::Scale(*box, 1.0f, 0.2f);
    if (list)
        for (const Value& prize : *list) {
            co_await WaitForSeconds(0.3);
            // Looked up again after each wait, as either may have been destroyed meanwhile; that
            // prize is then skipped, but the button still comes.
            BagItem* source = ItemTemplate.Get();
            Node* parent = Parent.Get();
            if (!source || !parent) continue;
            if (auto* cell = GameHelper::CreateChild<BagItem>(*parent, *source)) {
                cell->GetNode().SetActive(true);
                cell->SetData(prize);
            }
        }
    co_await WaitForSeconds(0.1);
    if (hasText) {
        if (Node* box = BoxText.Get()) PunchRotation(*box, 20, 1, 10);
        if (Node* luck = LuckText.Get()) Tweens::Scale(*luck, 1.0f, 0.2f);
    }
    if (Node* get = BtnGet.Get()) get->SetActive(true);
}

void UIBoxOpenWindow::OnClose() {
    if (collected_) return;  // a second press would announce the prizes again
    collected_ = true;
    UIGameToastController::AddToast(
        std::make_shared<GameToastData>("", "", "领取成功，已放入道具背包中"));
    ItemWidgets::HideWindow(*this);
    auto context = JsonObject::Create();
    context->Set("reward",
                 Value(Collected(JsonUtil::GetArray(Value(curData), "reward"), multiplier_)));
    Store::Root().Do("box.opened", Value(context));
}

void UIBoxOpenWindow::Awake() {
    ItemWidgets::OnClick(*this, BtnGet, [this] { OnClose(); });
}

void UIBoxOpenWindow::OnEnable() {
    // The id is kept so that OnDisable can remove this very subscription.
    dataId_ = ItemWidgets::SubscribeData(*this, [this](const Value& v) { SetData(v); });
}

void UIBoxOpenWindow::OnDisable() {
    ItemWidgets::UnsubscribeData(*this, dataId_);
}

void UIBoxOpenWindow::VisitFields(FieldVisitor& v) {
    v.List("Anims", Anims);
    v.Field("ItemTemplate", ItemTemplate);
    v.Field("Parent", Parent);
    v.Field("BoxText", BoxText);
    v.Field("LuckText", LuckText);
    v.Field("BtnGet", BtnGet);
}

}  // namespace dova
