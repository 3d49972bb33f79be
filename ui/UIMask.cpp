/*
 * Covers the interface while at least one key has a wait open. While enabled, the component
 * listens on the root store: a show adds to its key's count, a hide drops the key's whole entry,
 * and the mask goes once the map is empty.
 */
#include "ui/UIMask.h"

#include "core/Store.h"
#include "core/JsonUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/UIImage.h"

namespace dova {

namespace {

std::string KeyOf(const Value& context) {
    if (!context.IsObject()) return {};
    return JsonUtil::GetString(context, "key").value_or("");
}

}  // namespace

void UIMask::ShowMask(const Value& context) {
    std::string key = KeyOf(context);
    // A new key starts at 0, so its first wait counts 1. The entry's presence, not its count,
    // keeps the mask up.
    ++waits_[key];
    SetJoinRoomActive(key == QUICK_GOLD_ROOM_KEY);
    SetMaskActive(true);
}

void UIMask::HideMask(const Value& context) {
    std::string key = KeyOf(context);
    auto it = waits_.find(key);
    // A key's waits end together: the connection writes its state (and shows its mask) more
    // often than it ends it.
    if (it != waits_.end()) waits_.erase(it);
    // With "" opened first and the quick-room key second, ending the second hides the picture but
    // leaves the mask up.
    if (!waits_.count(QUICK_GOLD_ROOM_KEY)) SetJoinRoomActive(false);
    if (waits_.empty()) {
        SetJoinRoomActive(false);
        SetMaskActive(false);
    }
}

int UIMask::WaitCount(const std::string& key) const {
    auto it = waits_.find(key);
    return it == waits_.end() ? 0 : it->second;
}

void UIMask::SetMaskActive(bool active) {
    if (UIImage* mask = Mask.Get()) mask->GetNode().SetActive(active);
}

void UIMask::SetJoinRoomActive(bool active) {
    if (Node* picture = GetNode().Find("img/joinRoom")) picture->SetActive(active);
}

void UIMask::OnEnable() {
    // A hide sent while the component was disabled went unheard, so old waits are dropped here;
    // otherwise they could hold the mask up.
    waits_.clear();
    SetMaskActive(false);
    Store::Root().Register(this, "ShowMask",
                           [this](Store*, ObserverCallbackEventArgs& e) { ShowMask(e.Context); });
    Store::Root().Register(this, "HideMask",
                           [this](Store*, ObserverCallbackEventArgs& e) { HideMask(e.Context); });
}

void UIMask::OnDisable() {
    Store::Root().Unregister(this);
}

void UIMask::VisitFields(FieldVisitor& v) {
    v.Field("Mask", Mask);
}

}  // namespace dova
