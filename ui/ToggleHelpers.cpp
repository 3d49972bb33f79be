/*
 * Keeps the active state of scene nodes in line with a toggle. ToggleUtil drives two opposite
 * lists, listens only while enabled and applies the toggle's state once at Start.
 * UISetActiveToggle drives one node or one list, and subscribes at Start without unsubscribing on
 * disable.
 */
#include "ui/ToggleHelpers.h"

#include "engine/audio/AudioManager.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "ui/SettingController.h"

namespace dova {

void ToggleUtil::Awake() {
    curToggle = GetComponent<Toggle>();
}

void ToggleUtil::OnToggleValueChanged(bool isOn) {
    if (PlaySound && SettingController::SoundEnable())
        AudioManager::Instance().PlayOnce("ButtonClick");
    for (auto& e : CheckList)
        if (Node* n = e.node.Get()) n->SetActive(isOn);
    for (auto& e : UncheckList)
        if (Node* n = e.node.Get()) n->SetActive(!isOn);
}

void ToggleUtil::OnEnable() {
    // The toggle found in Awake is needed here, and the id is kept so that OnDisable can remove
    // exactly this callback.
    if (curToggle)
        subscription_ =
            curToggle->onValueChanged.Subscribe([this](bool on) { OnToggleValueChanged(on); });
}

void ToggleUtil::OnDisable() {
    if (curToggle) curToggle->onValueChanged.Unsubscribe(subscription_);
}

void ToggleUtil::Start() {
    if (curToggle) OnToggleValueChanged(curToggle->IsOn());
}

void ToggleUtil::VisitFields(FieldVisitor& v) {
    v.List("CheckList", CheckList);
    v.List("UncheckList", UncheckList);
    v.Field("PlaySound", PlaySound);
}

void UISetActiveToggle::SetTargetActive() {
    Log::Information("SetTargetActive!!!!!!!!!!!");
    // Looked up here as well as in Start, so that a direct call made before Start works. Without a
    // toggle the state counts as off and the targets are hidden.
    if (!_toggle) _toggle = GetComponent<Toggle>();
    bool on = _toggle && _toggle->IsOn();
    if (!IsArray) {
        if (Node* n = Target.Get()) n->SetActive(on);
        return;
    }
    for (auto& e : Targets)
        if (Node* n = e.node.Get()) n->SetActive(on);
}

void UISetActiveToggle::Start() {
    if (!_toggle) _toggle = GetComponent<Toggle>();
    // The event's value is ignored because SetTargetActive reads the toggle itself. The token
    // stops the call once this component is gone.
    if (_toggle)
        _toggle->onValueChanged.Subscribe([this, alive = AliveToken()](bool) {
            if (*alive) SetTargetActive();
        });
}

void UISetActiveToggle::VisitFields(FieldVisitor& v) {
    v.Field("IsArray", IsArray);
    v.Field("Target", Target);
    v.List("Targets", Targets);
}

}  // namespace dova
