#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "json/JsonValue.h"

namespace dova {

class Text;
class UIImage;

/// The chip top-up window ("RescueWindow", opened by the server's "window" command with the
/// offer): the table chips, the total gold and one button per offer, grey when the gold does
/// not cover it or it would take the chips past the room's cap. One request at a time, each
/// with its own identity; a success writes the viewer's chips and raises "UpdateCashChip" and
/// "chip.increased" (the latter also once the window is gone). A missing room configuration
/// greys every button.
class UIRescueWindow : public Component {
public:
    static constexpr std::size_t kButtons = 3;
    ~UIRescueWindow() override;

    std::array<ComponentRef<Text>, kButtons> ButtonText;
    std::array<ComponentRef<UIImage>, kButtons> ButtonBG;
    ComponentRef<Text> Gold;
    ComponentRef<Text> TotalGold;
    NodeHandle CloseButton;

    void SetWindowData(const Value& data);
    /// The button at that position was tapped. False when nothing was sent.
    bool OnClick(int buttonId);

    [[nodiscard]] std::int64_t MaxChip() const { return maxChip_; }
    [[nodiscard]] std::int64_t CashChip() const { return cashChip_; }
    [[nodiscard]] std::int64_t Cash() const { return cash_; }
    [[nodiscard]] bool Pending() const { return pending_; }
    /// Whether button i is usable now (shown and not grey).
    [[nodiscard]] bool Usable(std::size_t i) const;
    /// The cap: factor × minimum score in single precision, rounded half to even.
    [[nodiscard]] static std::int64_t Cap(double maxSupplement, std::int64_t minScore);

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();
    [[nodiscard]] std::int64_t Amount(std::size_t i) const;

    int configId_ = 0;
    std::string game_;
    JsonArrayPtr items_;
    std::int64_t maxChip_ = 0;
    std::int64_t cashChip_ = 0;
    std::int64_t cash_ = 0;
    bool configured_ = false;
    bool pending_ = false;
    Event<const Value&>::Id dataId_ = 0;
};

}  // namespace dova
