#pragma once

#include <array>

#include "engine/runtime/Task.h"
#include "json/JsonValue.h"
#include "results/UIGoldResultWindowBase.h"

namespace dova {

class UIImage;

/// The XueLiu gold result window ("GoldResultWindow_xlmj"): the four seats' scores with their
/// hand types, then the waiting panel with the viewer's chips, streak and award. Next game is
/// locked from a tap until the match answer or a time-out; the count-down to the room's time
/// limit leaves the room by itself.
class UIXLGoldResultWindow : public UIGoldResultWindowBase {
public:
    UIXLGoldResultWindow();
    ~UIXLGoldResultWindow() override;

    std::array<ComponentRef<UIImage>, 4> HuType;

    void VisitFields(FieldVisitor& visitor) override;

protected:
    Task Stages(Value context) override;
};

}  // namespace dova
