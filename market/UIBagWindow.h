#pragma once

#include "engine/scene/Component.h"
#include "json/JsonValue.h"

namespace dova {

class UIGrid;

/// The bag ("BagWindow"): every shown batch of the player in one recycling grid of `BagCell`s.
/// On its first frame it asks for a refresh; it builds on every "item_changed" (the refresh
/// reply's "call", a give, an exchange or an apply), from copies of the store's batches, and
/// clears the bag's red dot when a listed batch is new. One bag session (this window's life)
/// shares one extra-data object with its cells, where expired batches note their one refresh.
class UIBagWindow : public Component {
public:
    ComponentRef<UIGrid> Grid;
    /// The button that opens the expired-items history.
    NodeHandle HistoryButton;
    NodeHandle CloseButton;

    void Init();
    void BagRefresh();
    void OnClicked();
    /// How many times the bag has been built.
    [[nodiscard]] int Builds() const { return builds_; }
    [[nodiscard]] const JsonObjectPtr& Session() const { return session_; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    JsonObjectPtr session_ = JsonObject::Create();
    int builds_ = 0;
};

}  // namespace dova
