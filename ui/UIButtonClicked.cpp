/*
 * Turns pointer events on a node into button behaviour. Awake fetches or adds the node's listener
 * and fills its callback slots; the listener forwards an event only while it is enabled. A click
 * arms the cool-down by disabling both the Selectable and the listener, then plays the sound, runs
 * the store action and raises OnClick; Update enables both again once the time is up.
 */
#include "ui/UIButtonClicked.h"

#include "core/Store.h"
#include "json/JsonLite.h"
#include "engine/audio/AudioManager.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Selectable.h"
#include "ui/SettingController.h"

namespace dova {

EventTriggerListener* EventTriggerListener::Get(Node& node) {
    return node.GetOrAddComponent<EventTriggerListener>();
}

void EventTriggerListener::OnPointerDown(PointerEventData&) {
    if (Enabled() && onDown) onDown(&GetNode());
}
void EventTriggerListener::OnPointerUp(PointerEventData&) {
    if (Enabled() && onUp) onUp(&GetNode());
}
void EventTriggerListener::OnPointerClick(PointerEventData&) {
    if (Enabled() && onClick) onClick(&GetNode());
}
void EventTriggerListener::OnEndDrag(PointerEventData&) {
    if (Enabled() && onEndDrag) onEndDrag(&GetNode());
}

void UIButtonClicked::Awake() {
    selectable = GetComponent<Selectable>();
    trigger = EventTriggerListener::Get(GetNode());
    // Each slot holds one callback, so these assignments replace whatever the listener held before
    // for click, down and up.
    trigger->onClick = [this](Node* n) { OnClicked(n); };
    trigger->onDown = [this](Node* n) { OnPointDown(n); };
    trigger->onUp = [this](Node* n) { OnPointUp(n); };
}

void UIButtonClicked::OnPointDown(Node* node) {
    if (PlayAnim && node) Tweens::Scale(*node, scaleAnim, 0.05f);
    if (PointDown) PointDown();
}

void UIButtonClicked::OnPointUp(Node* node) {
    if (PlayAnim && node) Tweens::Scale(*node, Vec3{1, 1, 1}, 0.05f);
    if (PointUp) PointUp();
}

void UIButtonClicked::OnClicked(Node*) {
    // Armed before the action and OnClick run, so their handlers already see CoolingDown() as
    // true. With CD at 0 or below nothing is disabled and the next click counts at once.
    if (CD > 0) {
        time = 0;
        if (selectable) selectable->interactable = false;
        if (trigger) trigger->SetEnabled(false);
        isClicked = true;
    }
    if (PlaySound && SettingController::SoundEnable()) AudioManager::Instance().PlayOnce(SoundName);
    if (Do) {
        Value argument;
        bool ok = true;
        if (!DoData.empty()) {
            try {
                argument = Value(JsonLite::DeserializeObject(DoData));
            } catch (const std::exception& e) {
                // A broken template argument must not raise the action as if it had none.
                Log::Error("UIButtonClicked " + GetNode().Name() + ": " + e.what());
                ok = false;
            }
        }
        if (ok) Store::Root().Do(DoRoute, argument);
    }
    // Raised even when DoData failed to parse; that failure skips just the store action.
    OnClick.Raise();
}

void UIButtonClicked::Update(const FrameTime& frame) {
    if (!isClicked) return;
    // A cool-down shortened to nothing while it ran ends at once rather than never.
    if (CD > 0) {
        // With CD at 1 and frames of 0.4 s the sum goes 0.4, 0.8, 1.2, and the third frame ends
        // the wait; a sum equal to CD still waits.
        time += frame.deltaTime;
        if (time <= CD) return;
    }
    if (selectable) selectable->interactable = true;
    if (trigger) trigger->SetEnabled(true);
    isClicked = false;
}

void UIButtonClicked::VisitFields(FieldVisitor& v) {
    v.Field("CD", CD);
    v.Field("PlaySound", PlaySound);
    v.Field("SoundName", SoundName);
    v.Field("PlayAnim", PlayAnim);
    v.Field("Do", Do);
    v.Field("DoRoute", DoRoute);
    v.Field("DoData", DoData);
    v.Field("scaleAnim", scaleAnim);
}

}  // namespace dova
