/*
 * Turns pointer changes into picked, raised, dragged and discarded hand tiles. `Update` checks the
 * gate in `InputFlag`, then each press casts a ray and collects tiles in `picks_`; a release
 * either ends a drag or passes through `ApplyPicks` and `Decide`, which raise, lower or submit
 * tiles. Store observers made in `OnEnable` keep the gate's flags current. A discard can rebuild
 * the hand in the middle of a step, so the release and drag steps check tile pointers against
 * `SelectCard::AllCards` before using them again.
 */
#include "table/UITouchListener.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>

#include "board/BoardInfo.h"
#include "core/JsonUtil.h"
#include "core/Loom.h"
#include "core/Store.h"
#include "engine/audio/AudioManager.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/scene3d/BoxCollider.h"
#include "engine/scene3d/Camera.h"
#include "engine/tween/TweenManager.h"
#include "table/MahjongCreater.h"
#include "table/MahjongView.h"
#include "table/SelectCard.h"
#include "table/SelectObjectListener.h"
#include "table/TableLayers.h"
#include "ui/SettingController.h"
#include "ui/UIWindowController.h"

namespace dova {

namespace {

constexpr int kConnected = 2;

UITouchListener*& CurrentListener() {
    static UITouchListener* current = nullptr;
    return current;
}

// Compares addresses without touching the tile, so it can be asked about a pointer whose tile is
// already gone. A disabled tile fails too.
bool Registered(SelectCard* card) {
    return card && std::find(SelectCard::AllCards.begin(), SelectCard::AllCards.end(), card) !=
                       SelectCard::AllCards.end();
}

SelectCard* CardOf(Node* node) { return node ? node->GetComponent<SelectCard>() : nullptr; }

void SetLayerDeep(Node& node, int layer) {
    node.SetLayer(layer);
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
        if (Node* child = node.Child(i)) SetLayerDeep(*child, layer);
}

}  // namespace

UITouchListener* UITouchListener::Current() { return CurrentListener(); }

SelectObjectListener* UITouchListener::Listener() const {
    return GetComponent<SelectObjectListener>();
}

bool UITouchListener::InputFlag() const {
    SelectObjectListener* listener = Listener();
    // A node without a listener counts as on; with one, both its enabled flag and `CheckInput`
    // must hold.
    const bool handOn = !listener || (listener->Enabled() && listener->CheckInput);
    return UIWindowController::WindowCount() == 0 && !isReplay_ && !isTakenOver_ &&
           networkState_ == kConnected && handOn;
}

Camera* UITouchListener::PickCamera() {
    if (TargetCamera) return TargetCamera.Get();
    World* world = GetWorld();
    if (!world) return nullptr;
    Camera* found = nullptr;
    // The mask has one bit per layer: a node on layer 9 needs bit 512 set.
    for (Camera* camera : Camera::Running(*world))
        if (camera->cullingMask & (1 << GetNode().Layer())) found = camera;  // drawn last wins
    if (!found) found = Camera::Main(*world);
    // Remembered, so later casts skip the search.
    if (found) TargetCamera.node = NodeHandle(&found->GetNode());
    return found;
}

void UITouchListener::OnEnable() {
    CurrentListener() = this;
    Store& root = Store::Root();
    root.Updated(this, "board.isReplay", [this](Store*, ObserverCallbackEventArgs& e) {
        isReplay_ = JsonUtil::ConvertTo<bool>(e.Context, false);
    });
    // The seat index goes into the key once, so the observed seat stays fixed until the next
    // enable.
    root.Updated(this,
                 "board.players[" + std::to_string(BoardInfo::MySeatIndex()) +
                     "].status.takenOver",
                 [this](Store*, ObserverCallbackEventArgs& e) {
                     // Only the number 1 counts as taken over; null clears the flag.
                     isTakenOver_ = !e.Context.IsNull() && JsonUtil::ConvertTo<int>(e.Context, 0) == 1;
                 });
    root.Updated(this, "network.state", [this](Store*, ObserverCallbackEventArgs& e) {
        // Null keeps the last known state, where reading it as 0 would shut the gate.
        if (!e.Context.IsNull()) networkState_ = JsonUtil::ConvertTo<int>(e.Context, 0);
    });
    invokeId_ = Loom::Instance().InvokeRepeatedly(
        [this](float) {
            // Replay and takeover are read from `BoardInfo` here, while `InputFlag` uses the
            // cached members.
            Log::Information("WindowCount:" + std::to_string(UIWindowController::WindowCount()) +
                      "------IsReplay:" + (BoardInfo::IsReplay() ? "True" : "False") +
                      "------IsTakeOver:" + (BoardInfo::IsTakeOver() ? "True" : "False") +
                      "------NetworkState:" + std::to_string(networkState_) +
                      "------CheckInput:" +
                      (Listener() && Listener()->CheckInput ? "True" : "False"));
        },
        10, 0);
}

// Checks the hand node, each listed tile and each tile's model separately, since a tween may run
// on one of them alone.
bool UITouchListener::HandAtRest() const {
    World* world = GetWorld();
    if (!world) return false;
    const TweenManager& tweens = world->Tweens();
    if (tweens.IsTweening(&GetNode(), true)) return false;
    for (SelectCard* card : SelectCard::AllCards) {
        if (tweens.IsTweening(&card->GetNode(), true)) return false;
        if (auto* view = card->GetComponent<MahjongView>())
            if (Node* model = view->MeshTrans(); model && tweens.IsTweening(model, true)) return false;
    }
    return true;
}

void UITouchListener::Announce() {
    // For the desktop run: while the viewer may discard, the window pixels (from the top left)
    // of each hand tile, again every two seconds, so a driver outside can click them.
    const bool turn = BoardInfo::PlayingState() == 30 && SelectCard::CanDiscard() && !dragged_;
    if (!turn) {
        // Lets the next turn be announced without waiting out the two seconds.
        announcedAt_ = -1;
        return;
    }
    const double now = GetWorld()->Loop().UnscaledTime();
    // After an announcement at 10.0, a call at 11.9 returns and one at 12.0 goes on.
    if (announcedAt_ >= 0 && now - announcedAt_ < 2) return;
    // Only a hand at rest: a drawn tile still coming down (or a row still sliding or turning)
    // would be announced where it is not a moment later, and a click there finds nothing.
    if (!HandAtRest()) return;
    Camera* camera = PickCamera();
    if (!camera) return;
    std::string line = "dova: turn " + std::to_string(++announceCount_);
    for (SelectCard* card : SelectCard::AllCards) {
        const Vec3 p = camera->WorldToScreenPoint(
            card->GetNode().LocalToWorld().MultiplyPoint({0, 0.01f, 0}));
        // Screen points count y from the bottom, so it is flipped: height 750 and y 100 give 650.
        line += " " + std::to_string(static_cast<int>(p.x)) + "," +
                std::to_string(Screen::Height() - static_cast<int>(p.y));
    }
    // Stored only now, so a hand still moving or a lacking camera is tried again on the next
    // frame.
    announcedAt_ = now;
    std::cout << line << std::endl;
}

void UITouchListener::Start() {
    announce_ = std::getenv("DOVA_ANNOUNCE_HAND") != nullptr;
    // Replaces whatever `OutLine` held with 17 percent of the screen height: 127 for a height of
    // 750.
    OutLine = static_cast<int>(static_cast<float>(Screen::Height()) * 0.17f);
    SelectObjectListener::MaxSelectCount = 1;
}

void UITouchListener::OnDisable() {
    // Its store observers go with it: a hidden listener must not keep reading the board.
    Store::Root().Unregister(this);
    Loom::Instance().CancelInvoke(invokeId_);
    invokeId_ = 0;
    ResetPointer();
    // Another listener may have been enabled since, and its entry must stay.
    if (CurrentListener() == this) CurrentListener() = nullptr;
}

void UITouchListener::OnDestroy() {
    if (CurrentListener() == this) CurrentListener() = nullptr;
}

void UITouchListener::ResetPointer() {
    // Ends the drag without a discard, removing the copy and clearing the selected id.
    if (dragged_) EndDrag(false);
    down_ = false;
    firstHit_.Reset();
    lastHit_.Reset();
}

void UITouchListener::Update(const FrameTime&) {
    World* world = GetWorld();
    if (!world) return;
    if (!InputFlag()) {
        // A press that began before the gate shut ends here without raising or sending.
        if (down_) ResetPointer();
        return;
    }
    if (announce_) Announce();
    const Input& input = world->GetInput();
    const auto& changes = input.PointerChanges();
    // Taking the changes in order keeps a press and release within one frame as a full click.
    for (const PointerChange& change : changes) {
        switch (change.kind) {
            case PointerChange::Kind::Down:
                // A second press without a release between them closes the first one.
                if (down_) OnButtonUp();
                down_ = true;
                OnButtonDown(change.position);
                // Runs on the press itself too, so a tap that never moves still picks its tile.
                OnButtonPress(change.position);
                break;
            case PointerChange::Kind::Move:
                if (down_) OnButtonPress(change.position);
                break;
            case PointerChange::Kind::Up:
                if (down_) {
                    // Brings `lastPosition_` up to the release point, which `EndDrag` is decided
                    // by.
                    OnButtonPress(change.position);
                    OnButtonUp();
                }
                down_ = false;
                break;
        }
        if (!InputFlag()) {  // a discard may open a window or change the gate
            if (down_) ResetPointer();
            return;
        }
    }
    // A pointer held still is cast again, because tiles may move beneath it.
    if (changes.empty() && down_) OnButtonPress(input.PointerPosition());
}

// Has three outcomes: a pickable tile with `hitOther` false, some other node with `hitOther` true,
// or null with `hitOther` false when nothing is hit.
Node* UITouchListener::Cast(Vec2 position, bool* hitOther) {
    *hitOther = false;
    Camera* camera = PickCamera();
    World* world = GetWorld();
    if (!camera || !world) return nullptr;
    const Ray ray = camera->ScreenPointToRay(position);
    SelectObjectListener* listener = Listener();
    const std::string tag = listener ? listener->TargetTag : "Mahjong";
    RaycastHit hit;
    // Only colliders drawn by the pick camera count (the hand's layer).
    if (!Physics::Raycast(*world, ray, hit, Physics::kInfinity, camera->cullingMask)) return nullptr;
    if (hit.node && hit.node->Tag() == tag) return hit.node;
    *hitOther = true;
    return hit.node;
}

void UITouchListener::OnButtonDown(Vec2 position) {
    lastHit_.Reset();
    lastPosition_ = position;
    bool other = false;
    Node* hit = Cast(position, &other);
    if (hit && !other) {
        firstHit_ = NodeHandle(hit);
        return;
    }
    // With no first hit `BuildSelectList` does nothing, so a press that starts off the tiles
    // cannot pick one by sliding onto it.
    firstHit_.Reset();
    // When several tiles may be picked, a press on empty space keeps the picks, while a press on
    // another object drops them.
    if (other || SelectObjectListener::MaxSelectCount == 1) picks_.clear();
}

void UITouchListener::OnButtonPress(Vec2 position) {
    bool other = false;
    Node* hit = Cast(position, &other);
    if (hit) {
        // Runs only on entering a tile; otherwise a held press would add the same tile again each
        // frame when several may be picked.
        if (hit != lastHit_.Get() && !other) BuildSelectList(firstHit_.Get(), hit);
        lastHit_ = NodeHandle(hit);
    }
    std::erase_if(picks_, [](SelectCard* c) { return !Registered(c); });
    if (picks_.size() == 1 && SelectObjectListener::MaxSelectCount == 1) {
        // A drag needs a single picked tile and a pointer above the line: with `OutLine` 127, y
        // 127 does not start it and 128 does.
        if (!dragged_ && position.y > static_cast<float>(OutLine)) dragged_ = picks_.front();
        if (dragged_) Drag(position);
    }
    lastPosition_ = position;
}

void UITouchListener::OnButtonUp() {
    if (dragged_) {
        // Released at or below the line, the tile goes back without a discard.
        EndDrag(lastPosition_.y > static_cast<float>(OutLine));
        return;
    }
    ApplyPicks();
}

void UITouchListener::BuildSelectList(Node* firstHit, Node* currentHit) {
    if (!firstHit || !currentHit) return;
    SelectCard* tile = CardOf(currentHit);
    if (!tile) return;
    const int max = SelectObjectListener::MaxSelectCount;
    if (max <= 1) {
        // The newest tile replaces the last, so the pick follows a pointer sliding along the hand.
        picks_.assign(1, tile);
        return;
    }
    // Touching a raised tile takes it out of the picks, and the release then lowers it.
    if (tile->IsSelect()) {
        std::erase(picks_, tile);
        return;
    }
    CardPtr card = tile->GetCard();
    if (!card) return;
    std::vector<SelectCard*> suit = SelectCard::GetSelectCardsByType(card->Type());
    // With a limit of 3, a suit of exactly three tiles is picked whole, and a suit of two is
    // ignored because it cannot fill the exchange.
    if (static_cast<int>(suit.size()) <= max) {
        if (static_cast<int>(suit.size()) == max) picks_ = suit;
        return;
    }
    std::erase_if(picks_, [](SelectCard* c) { return !Registered(c); });
    // The picks share one suit: a Dots tile after two Bamboo tiles starts over with the Dots tile
    // alone.
    if (static_cast<int>(picks_.size()) < max && !picks_.empty()) {
        CardPtr first = picks_.front()->GetCard();
        if (!first || first->Type() != card->Type()) picks_.clear();
    }
    // A full set is dropped as well, so a fourth tile begins a new one.
    if (static_cast<int>(picks_.size()) >= max) picks_.clear();
    picks_.push_back(tile);
}

void UITouchListener::ApplyPicks() {
    std::erase_if(picks_, [](SelectCard* c) { return !Registered(c); });
    // Copies, because a discard made in `Decide` may change the live lists during the loop.
    const std::vector<SelectCard*> all = SelectCard::AllCards;
    const std::vector<SelectCard*> picks = picks_;
    for (SelectCard* tile : all) {
        if (!Registered(tile)) continue;  // a discard may have rebuilt the hand
        Decide(tile, std::find(picks.begin(), picks.end(), tile) != picks.end());
    }
}

// In state 30 with click-to-play on, one click submits the tile; otherwise the first click raises
// it and a second submits it.
void UITouchListener::Decide(SelectCard* tile, bool picked) {
    const bool clickToPlay = SettingController::ClickPlayCardEnable();
    if (!clickToPlay || BoardInfo::PlayingState() != 30) {
        bool result = picked;
        if (picked && tile->IsSelect()) {
            // A refused discard lowers the tile when one may be picked; with a higher limit it
            // stays raised.
            if (!tile->SubmitCards() && SelectObjectListener::MaxSelectCount == 1) result = false;
            if (!Registered(tile)) return;
        }
        tile->SetIsSelect(result);
        return;
    }
    if (!picked) {
        tile->SetIsSelect(false);
        return;
    }
    if (tile->SubmitCards()) return;
    // A refused click falls back to toggling the tile, provided it is still in the hand.
    if (Registered(tile)) tile->SetIsSelect(!tile->IsSelect());
}

void UITouchListener::Drag(Vec2 position) {
    if (!Registered(dragged_)) {
        dragged_ = nullptr;
        return;
    }
    Camera* camera = PickCamera();
    Node& tileNode = dragged_->GetNode();
    // The copy is made once per drag and then only moved; the tile itself stays in its place.
    if (!dragCopy_) {
        if (auto* view = dragged_->GetComponent<MahjongView>())
            if (Node* copy = MahjongCreater::CreateMahjongModel(view->Data(), &tileNode)) {
                copy->SetLocalEulerAngles({0, 0, 90});
                SetLayerDeep(*copy, dragged_->ViewLayer);
                dragCopy_ = NodeHandle(copy);
            }
        SelectCard::SetSelectCode(dragged_->GetCard() ? std::optional<int>(dragged_->GetCard()->Id())
                                                      : std::nullopt);
        // `SetSelectCode` is silent when the id is unchanged, so this call makes sure subscribers
        // hear of the drag even for a tile already selected.
        SelectCard::OnSelectedCard(SelectCard::SelectCode());
    }
    if (Node* copy = dragCopy_.Get(); copy && camera) {
        const Vec3 tileWorld = tileNode.Position();
        // Reusing the tile's depth places the copy under the pointer at the tile's distance from
        // the camera.
        const float depth = camera->WorldToScreenPoint(tileWorld).z;
        const Vec3 world = camera->ScreenToWorldPoint({position.x, position.y, depth});
        copy->SetPosition({world.x + OffsetX, world.y + OffsetY, tileWorld.z + OffsetZ});
    }
}

void UITouchListener::EndDrag(bool out) {
    SelectCard* tile = dragged_;
    // Cleared before the hooks and the discard run, so a `ResetPointer` they cause does not end
    // the same drag twice.
    dragged_ = nullptr;
    if (Node* copy = dragCopy_.Get()) Node::Destroy(copy);
    dragCopy_.Reset();
    SelectCard::SetSelectCode(std::nullopt);
    SelectCard::OnSelectedCard(SelectCard::SelectCode());
    if (out && Registered(tile)) (void)tile->SubmitCards();
}

void UITouchListener::SelectCards(const std::vector<SelectCard*>& selected) {
    picks_ = selected;
    // Loops over a copy, since selection subscribers run inside the loop and may change the list.
    for (SelectCard* tile : std::vector<SelectCard*>(SelectCard::AllCards))
        tile->SetIsSelect(std::find(picks_.begin(), picks_.end(), tile) != picks_.end());
}

void UITouchListener::UnselectCards() {
    picks_.clear();
    for (SelectCard* tile : std::vector<SelectCard*>(SelectCard::AllCards)) tile->SetIsSelect(false);
}

void UITouchListener::VisitFields(FieldVisitor& v) {
    v.Field("TargetCamera", TargetCamera);
    v.Field("OutLine", OutLine);
    v.Field("OffsetX", OffsetX);
    v.Field("OffsetY", OffsetY);
    v.Field("OffsetZ", OffsetZ);
}

}  // namespace dova
