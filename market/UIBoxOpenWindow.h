#pragma once

#include <vector>

#include "engine/runtime/Event.h"
#include "engine/runtime/Task.h"
#include "engine/scene/Component.h"
#include "json/JsonValue.h"
#include "ui/NodeEntry.h"

namespace dova {

class BagItem;
class SkeletonAnimation;

/// The box opening window ("BoxOpenWindow"): plays the opening of the box's level (1 to 4 on
/// the first animation, 5 to 8 on the second), reveals the prizes one by one as item cells,
/// then the multiplier when "double" is above 1, then the collect button. Collecting works
/// once: it toasts, hides the window and raises "box.opened" {"reward"} with a copy of the
/// prizes whose first amount is multiplied; the window data itself is left as received.
class UIBoxOpenWindow : public Component {
public:
    /// Nodes carrying a `SkeletonAnimation`: levels 1 to 4, then 5 to 8.
    std::vector<NodeEntry> Anims;
    ComponentRef<BagItem> ItemTemplate;
    NodeHandle Parent;
    NodeHandle BoxText;
    NodeHandle LuckText;
    NodeHandle BtnGet;

    void SetData(const Value& data);
    Task CreatItems(JsonArrayPtr list, bool hasText);
    void OnClose();
    /// The animation playing; null before any data.
    [[nodiscard]] SkeletonAnimation* Playing() const { return playing_; }
    /// The prizes "box.opened" carries: a copy with the first amount times the multiplier.
    [[nodiscard]] static JsonArrayPtr Collected(const JsonArrayPtr& rewards, int multiplier);

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    JsonObjectPtr curData;
    int multiplier_ = 0;
    bool collected_ = false;
    SkeletonAnimation* playing_ = nullptr;
    Event<const Value&>::Id dataId_ = 0;
};

}  // namespace dova
