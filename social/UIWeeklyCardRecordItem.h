#pragma once

#include "engine/scene/Component.h"
#include "ui/UIGridItem.h"

namespace dova {

class Text;
class UIImage;

/// One purchase period of the weekly card: its text, or "{startDate} - {endDate}".
class UIWeeklyCardRecordItem : public UIGridItem {
public:
    ComponentRef<UIImage> Icon;
    ComponentRef<Text> Time;

    void UpdateData() override;
    void OnClickWeeklyCardRecordItem() {}

    void VisitFields(FieldVisitor& visitor) override;
};

}  // namespace dova
