#pragma once

#include <array>
#include <string>

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "json/JsonValue.h"

namespace dova {

class UIGrid;
class UIMatchResultInfoItem;

/// "SetCupWindow": the three pinned competition results on top and the history below. A pin
/// moves that record to the first place of a copy of the lists (a fourth pinned record falls
/// back to the history), sends the new pinned ids and redraws only from the server's answer of
/// code 200, which the archive window's slots follow through "Kfile.updateCupInfo".
class UISetCupWindow : public Component {
public:
    std::array<ComponentRef<UIMatchResultInfoItem>, 3> Cups;
    ComponentRef<UIGrid> MatchList;
    NodeHandle CloseButton;

    void OnSetWindowData(const Value& windowData);
    void SetCups();
    void SetHis();
    void OnSetTop(const Value& id);
    /// The pinned ids after pinning `id` on the lists (unchanged when it is in neither).
    [[nodiscard]] static JsonArrayPtr PinnedIds(const JsonArrayPtr& awardCfg,
                                                const JsonArrayPtr& awardHis, const std::string& id);
    [[nodiscard]] const JsonArrayPtr& AwardCfg() const noexcept { return awardCfg; }
    [[nodiscard]] const JsonArrayPtr& AwardHis() const noexcept { return awardHis; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    JsonArrayPtr awardCfg = JsonArray::Create();
    JsonArrayPtr awardHis = JsonArray::Create();
    Event<const Value&>::Id dataId_ = 0;
};

}  // namespace dova
