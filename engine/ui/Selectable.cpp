/*
 * Decides whether widgets take a press and keeps toggle groups to one toggle on. A toggle and its
 * group point at each other through registered_ and toggles_; Register, Unregister and both
 * destructors keep the two sides in step, so neither is left pointing at a destroyed partner.
 * Turning a toggle on goes from SetIsOn to the group's NotifyToggleOn, which calls SetIsOn(false)
 * on the others.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"

namespace dova {

bool Selectable::IsInteractable() const {
    if (!interactable || !IsAlive()) return false;
    for (Node* n = &GetNode(); n; n = n->Parent()) {
        auto* group = n->GetComponent<CanvasGroup>();
        if (!group || !group->IsActiveAndEnabled()) continue;
        if (!group->interactable) return false;
        // A group with ignoreParentGroups still counts itself; just those above it are skipped.
        if (group->ignoreParentGroups) break;
    }
    return true;
}

void Selectable::VisitFields(FieldVisitor& v) { v.Field("interactable", interactable); }

void Button::Press() {
    if (IsActiveAndEnabled() && IsInteractable()) onClick.Raise();
}

Toggle::~Toggle() {
    if (registered_) registered_->Unregister(*this);
}

void Toggle::ShowGraphic() {
    if (Node* g = graphic.Get()) g->SetActive(isOn_);
}

void Toggle::SetIsOn(bool on, bool notify) {
    if (on == isOn_) {
        ShowGraphic();
        return;
    }
    // Set before the group is told: with `notify`, the others raise their false first, then this
    // toggle raises its true. SetIsOn(false) skips the group, so the calls do not recurse.
    isOn_ = on;
    ShowGraphic();
    if (ToggleGroup* g = group.Get(); g && on) {
        if (registered_ != g && IsActiveAndEnabled()) g->Register(*this);
        g->NotifyToggleOn(*this, notify);
    }
    if (notify) onValueChanged.Raise(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    ToggleGroup* g = group.Get();
    // This holds back clicks alone; SetIsOn(false) from code can still leave the group with none
    // on.
    if (isOn_ && g && !g->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    if (ToggleGroup* g = group.Get()) {
        g->Register(*this);
        // Of two toggles that start on, the one enabled later turns the earlier one off.
        if (isOn_) g->NotifyToggleOn(*this, true);
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (registered_) registered_->Unregister(*this);
}

void Toggle::VisitFields(FieldVisitor& v) {
    Selectable::VisitFields(v);
    v.Field("isOn", isOn_);
    v.Field("graphic", graphic);
    v.Field("group", group);
}

ToggleGroup::~ToggleGroup() {
    for (Toggle* t : toggles_)
        if (t->registered_ == this) t->registered_ = nullptr;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // Works on a copy, since a handler raised by SetIsOn may register or unregister toggles and
    // change the list.
    auto list = toggles_;
    for (Toggle* t : list)
        if (t != &toggle && t->IsOn()) t->SetIsOn(false, notify);
}

void ToggleGroup::Register(Toggle& toggle) {
    if (toggle.registered_ && toggle.registered_ != this) toggle.registered_->Unregister(toggle);
    toggle.registered_ = this;
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end())
        toggles_.push_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase(toggles_, &toggle);
    if (toggle.registered_ == this) toggle.registered_ = nullptr;
}

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* t : toggles_)
        if (t->IsOn()) return t;
    return nullptr;
}

void ToggleGroup::VisitFields(FieldVisitor& v) { v.Field("allowSwitchOff", allowSwitchOff); }

}  // namespace dova
