#pragma once

#include "engine/scene/Component.h"
#include "json/JsonValue.h"
#include "ui/UIGridItem.h"

namespace dova {

class Text;
class UIGrid;

/// The expired-items history ("ItemExpireList"): asks the server once, on its first frame, and
/// lists the expired batches it answers; a failed answer leaves the grid empty.
class UIItemExpireWindow : public Component {
public:
    ComponentRef<UIGrid> Grid;
    NodeHandle CloseButton;

    void GotItemHistoryCallback(const Value& history);

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

/// One expired batch: when it expired ("yyyy/MM/dd HH:mm", local time), name, amount and
/// description.
class ItemExpireCell : public UIGridItem {
public:
    ComponentRef<Text> Time;
    ComponentRef<Text> Name;
    ComponentRef<Text> Num;
    ComponentRef<Text> Desc;

    void UpdateData() override;
    void VisitFields(FieldVisitor& visitor) override;
};

}  // namespace dova
