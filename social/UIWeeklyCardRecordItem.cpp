#include "social/UIWeeklyCardRecordItem.h"

#include "core/JsonUtil.h"
#include "engine/ui/Text.h"
#include "social/SocialViewParts.h"

namespace dova {

void UIWeeklyCardRecordItem::UpdateData() {
    std::string text;
    if (itemData.IsString())
        text = itemData.AsString();
    else
        text = JsonUtil::GetString(itemData, "startDate").value_or("") + " - " +
               JsonUtil::GetString(itemData, "endDate").value_or("");
    social_view::SetText(Time, text);
}

void UIWeeklyCardRecordItem::VisitFields(FieldVisitor& v) {
    v.Field("Icon", Icon);
    v.Field("Time", Time);
}

}  // namespace dova
