/*
 * Connects the replay buttons to the table controller and shows the panel while "board.isReplay"
 * is true. `OnEnable` makes the click subscriptions and the store observer, and `OnDisable` takes
 * both back, so the pair can run repeatedly without doubling a click. The controller is looked up
 * at the click, not when wiring.
 */
#include "table/UIReplayControls.h"

#include <functional>

#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "table/GameTableController.h"

namespace dova {

GameTableController* UIReplayControls::Target() {
    // A controller set in the scene goes before the current one.
    if (Controller) return Controller.Get();
    return GameTableController::Current();
}

void UIReplayControls::OnEnable() {
    auto wire = [this](ComponentRef<Button>& ref, std::function<void(GameTableController&)> act) {
        Button* button = ref.Get();
        // Unassigned buttons are skipped, so a scene may leave some out.
        if (!button) return;
        // `act` is captured by value because the callback outlives this call; the id is kept for
        // `OnDisable`.
        clicks_.emplace_back(button, button->onClick.Subscribe([this, act] {
            if (GameTableController* c = Target()) act(*c);
        }));
    };
    wire(PauseButton, [](GameTableController& c) { c.Pause(); });
    wire(PlayButton, [](GameTableController& c) { c.Play(); });
    wire(NextButton, [](GameTableController& c) { c.ToNext(); });
    wire(SpeedX1, [](GameTableController& c) { c.SetReplaySpeed(ReplaySpeed::x1); });
    wire(SpeedX2, [](GameTableController& c) { c.SetReplaySpeed(ReplaySpeed::x2); });
    wire(SpeedX4, [](GameTableController& c) { c.SetReplaySpeed(ReplaySpeed::x4); });
    wire(SpeedHalf, [](GameTableController& c) { c.SetReplaySpeed(ReplaySpeed::half); });
    wire(JumpButton, [this](GameTableController& c) {
        // The step is read at the click: at step 12 with `JumpSteps` 10 the target is 22.
        c.Jump(Store::Root().GetInt("board.stepIndex") + JumpSteps);
    });
    Store::Root().Updated(this, "board.isReplay", [this](Store*, ObserverCallbackEventArgs& e) {
        if (Node* panel = Panel.Get()) panel->SetActive(JsonUtil::ConvertTo<bool>(e.Context, false));
    });
}

void UIReplayControls::OnDisable() {
    for (auto& [button, id] : clicks_)
        if (button && button->IsAlive()) button->onClick.Unsubscribe(id);
    // Emptied so that the next disable does not work through old ids again.
    clicks_.clear();
    Store::Root().Unregister(this);
}

void UIReplayControls::VisitFields(FieldVisitor& v) {
    v.Field("Controller", Controller);
    v.Field("Panel", Panel);
    v.Field("PauseButton", PauseButton);
    v.Field("PlayButton", PlayButton);
    v.Field("NextButton", NextButton);
    v.Field("SpeedX1", SpeedX1);
    v.Field("SpeedX2", SpeedX2);
    v.Field("SpeedX4", SpeedX4);
    v.Field("SpeedHalf", SpeedHalf);
    v.Field("JumpButton", JumpButton);
    v.Field("JumpSteps", JumpSteps);
}

}  // namespace dova
