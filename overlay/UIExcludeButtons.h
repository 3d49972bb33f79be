#pragma once

#include <array>
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Handle.h"
#include "json/JsonValue.h"

namespace dova {

class Button;

/// The three buttons that pick the excluded suit (slots: characters, bamboo, dots). Showing
/// them marks the suit the hand gives up most easily, or the suits it already lacks; a press
/// raises "board.exclude.type" {"typeCode": the suit digit}.
class UIExcludeButtons : public Component {
public:
    NodeHandle Container;
    std::array<NodeHandle, 3> Effects;
    std::array<NodeHandle, 3> OptimalIcon;
    std::array<NodeHandle, 3> TianQueIcon;
    std::array<ComponentRef<Button>, 3> Buttons;

    /// The suit digit each slot sends.
    static constexpr std::array<int, 3> SlotSuits{1, 3, 2};

    void SetState(bool state);
    static void OnClickExcludeType(int type);
    [[nodiscard]] static int GetCountByTypeCode(const JsonArrayPtr& handCards, int typeCode);

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();
    std::array<std::uint64_t, 3> clicks_{};
};

}  // namespace dova
