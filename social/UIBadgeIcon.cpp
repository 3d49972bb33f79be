#include "social/UIBadgeIcon.h"

#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "social/BadgeController.h"

namespace dova {

void UIBadgeIcon::Show(const Value& value) {
    Node* red = RedIcon.Get();
    if (!red) return;
    if (value.IsNull()) {
        red->SetActive(false);
        return;
    }
    red->SetActive(JsonUtil::ConvertTo<std::int64_t>(value, 0) > 0);
}

void UIBadgeIcon::OnClicked() { BadgeController::Trigger(Key); }

void UIBadgeIcon::Awake() {
    if (auto* button = GetComponent<Button>()) {
        auto alive = AliveToken();
        button->onClick.Subscribe([this, alive] {
            if (*alive) OnClicked();
        });
    }
}

void UIBadgeIcon::OnEnable() {
    const std::string path = BadgeController::PathOf(Key);
    if (path.empty()) {
        Show(Value());
        return;
    }
    Store::Root().Updated(this, path + ".value",
                          [this](Store*, ObserverCallbackEventArgs& e) { Show(e.Context); });
}

void UIBadgeIcon::OnDisable() { Store::Root().Unregister(this); }

void UIBadgeIcon::VisitFields(FieldVisitor& v) {
    v.Field("RedIcon", RedIcon);
    v.Field("Key", Key);
}

}  // namespace dova
