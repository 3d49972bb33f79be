/*
 * Shows an arm gesture for each discard and switches arm models by a setting. Observing
 * "board.discarded", HandsOnOutCard takes the first card of the event, starts ShowHand as a
 * separate task and holds the event briefly. ShowHand moves the seat's hand to the next free slot,
 * has ClipFor name the clip, and keeps the arm visible for the gesture's length. HandController
 * and HandsModelSetter work independently of that path.
 */
#include "table/HandsOnOutCard.h"

#include "board/BoardInfo.h"
#include "core/Store.h"
#include "core/JsonUtil.h"
#include "engine/scene/Node.h"
#include "table/MahjongHandContainer.h"
#include "table/MahjongOutArea.h"
#include "table/MahjongTableView.h"
#include "table/TableCards.h"
#include "ui/SettingController.h"

namespace dova {

std::string HandController::StateName(HandState state) {
    switch (state) {
        case HandState::PlayDice: return "PlayDice";
        case HandState::PlayCard_1: return "Play_1";
        case HandState::PlayCard_2: return "Play_2";
        case HandState::Peng: return "Peng";
        case HandState::Hu: return "Hu";
        case HandState::SortCard: return "Sort";
        default: return {};
    }
}

// Records the state name only; Idle has an empty name, so it leaves the previous gesture in
// lastPlayed_.
void HandController::PlayAnimation(HandState state) {
    std::string name = StateName(state);
    if (!name.empty()) lastPlayed_ = name;
}

void HandsModelSetter::SetVoiceType(bool isEnable) {
    Node* model = Model.Get();
    if (!model) return;
    // The setter may sit on the model itself: then only the arms below it are switched.
    if (model == &GetNode()) {
        // Switching the setter's own node would deactivate this component too, and OnEnable is
        // where the setting gets applied.
        for (std::size_t i = 0; i < model->ChildCount(); ++i) model->Child(i)->SetActive(isEnable);
        return;
    }
    model->SetActive(isEnable);
}

void HandsModelSetter::OnEnable() {
    SetVoiceType(SettingController::HandsModelEnable());
}

void HandsModelSetter::VisitFields(FieldVisitor& v) {
    v.Field("Model", Model);
}

std::string HandsOnOutCard::ClipFor(int seatIndex, const CardPtr& card, float* speed) const {
    int sex = Store::Root().GetInt("board.players[" + std::to_string(seatIndex) + "].sex", 0);
    std::string prefix = sex == 1 ? "M_ChuPai0" : "F_ChuPai0";
    MahjongTableView* table = Table.Get();
    MahjongHandContainer* seat =
        table && seatIndex >= 0 && seatIndex <= 3 ? table->Players[seatIndex].Get() : nullptr;
    // Without a known seat or discard area the first floor is assumed, so the tile's parity still
    // decides.
    bool firstFloor = !seat || !seat->OutArea || seat->OutArea->IsFirstFloor();
    // On the first floor id 7 gives 7 % 2 + 1 = 2, so a seat with sex 1 plays "M_ChuPai02" at
    // speed 2; id 8 gives variant 1 at Speed. Higher floors and a null card use variant 1.
    int variant = firstFloor && card ? card->Id() % 2 + 1 : 1;
    if (speed) *speed = variant == 2 ? 2.0f : Speed;
    return prefix + std::to_string(variant);
}

Task HandsOnOutCard::ShowHand(int index, CardPtr card) {
    if (index < 0 || index > 3) co_return;
    MahjongTableView* table = Table.Get();
    MahjongHandContainer* seat = table ? table->Players[index].Get() : nullptr;
    if (index < static_cast<int>(Hands.size()))
        if (Node* hand = Hands[index].Get(); hand && seat && seat->OutArea) {
            // The arm reaches the next slot of the seat's discard area, in that area's frame.
            Node& area = seat->OutArea->GetNode();
            // The offsets are local to the discard area, z being negated, so the area's matrix
            // must turn them into the world position the hand is given.
            Vec3 slot = area.LocalToWorld().MultiplyPoint(seat->OutArea->OffsetNext() +
                                                          Vec3{seat->OutArea->OffsetXValue(), 0,
                                                               -seat->OutArea->OffsetZValue()});
            hand->SetPosition(slot);
        }
    float speed = Speed;
    lastClip_ = ClipFor(index, card, &speed);
    Node* arm = index < static_cast<int>(Arms.size()) ? Arms[index].Get() : nullptr;
    if (arm) arm->SetActive(true);
    // With the defaults this waits 0.6 / 1.5 = 0.4 s.
    co_await WaitForSeconds(ClipLength / Speed);
    // The arm is looked up again because its node may have gone during the wait.
    if (index < static_cast<int>(Arms.size()))
        if (Node* a = Arms[index].Get()) a->SetActive(false);
}

void HandsOnOutCard::Start() {
    if (BoardInfo::MaxPlayerCount() == 2 && Containers.size() >= 3) {
        if (Node* c = Containers[0].Get()) c->SetLocalPosition({0.15f, 0, 0});
        if (Node* c = Containers[2].Get()) c->SetLocalPosition({-0.15f, 0, 0});
    }
    // Replaces whatever Speed was set before Start.
    Speed = 1.5f;
}

void HandsOnOutCard::OnEnable() {
    Store::Root().RegisterCoroutineCallback(
        this, "board.discarded",
        [this](Store*, ObserverCallbackEventArgs& e) -> Task {
            Value context = e.Context;  // the arguments do not outlive the first wait
            auto alive = AliveToken();
            if (!*alive) co_return;
            int index = JsonUtil::GetInt(context, "index", 0);
            CardList cards = TableCards::FromArray(JsonUtil::GetArray(context, "cards"));
            // Started as its own task, the gesture outlasts the 0.15 s for which this callback
            // holds the event.
            if (!cards.empty()) StartTask(ShowHand(index, cards.front()));
            co_await WaitForSeconds(0.15);
        },
        1);
}

void HandsOnOutCard::OnDisable() {
    // The callback captures this, so its registration must end when the component is disabled.
    Store::Root().Unregister(this);
    StopAllTasks();
}

void HandsOnOutCard::VisitFields(FieldVisitor& v) {
    v.Field("Table", Table);
    v.Field("ClipLength", ClipLength);
}

}  // namespace dova
