#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Handle.h"
#include "json/JsonValue.h"

namespace dova {

class Button;
class Text;
class UIImage;

/// One emote button of the player information window: it shows an emote item (icon, price
/// badge unless free) aimed at one seat, and a tap throws it as a table action ("board.emoji"),
/// one request at a time; a player who has won and left gets no emote.
class UIExpressionButton : public Component {
public:
    std::string Key;
    int Index = 0;
    ComponentRef<UIImage> Icon;
    ComponentRef<UIImage> CostBG;
    ComponentRef<Text> Cost;

    void SetData(int index, const Value& data);
    void OnClick();
    [[nodiscard]] bool CoolingDown() const { return coolDowm_; }
    [[nodiscard]] const Value& Data() const { return data_; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Value data_;
    bool coolDowm_ = false;
    std::uint64_t click_ = 0;
};

}  // namespace dova
