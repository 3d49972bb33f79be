/*
 * Draws one claimed mail as a row and opens it when tapped. UpdateData reads the texts and
 * attachments from itemData, and OnItemClicked hands that same value to the reading window. Awake
 * connects the tap, which can have an effect only while the row is alive and holds an object.
 */
#include "social/MailGainRecordItem.h"

#include "core/JsonUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "market/UIItemList.h"
#include "social/SocialViewParts.h"
#include "ui/UIButtonClicked.h"
#include "ui/UIWindowController.h"

namespace dova {

void MailGainRecordItem::UpdateData() {
    social_view::SetText(Title, JsonUtil::GetString(itemData, "title").value_or(""));
    social_view::SetText(Time, social_view::LocalTime(JsonUtil::GetObject(itemData, "readTime")));
    JsonArrayPtr attachments = JsonUtil::GetArray(itemData, "attachments");
    const bool any = attachments && !attachments->Empty();
    social_view::Show(ItemList.node, any);
    // Without attachments the list node is hidden and its earlier content is left alone.
    if (UIItemList* items = ItemList.Get(); items && any) items->SetData(attachments);
}

void MailGainRecordItem::OnItemClicked() {
    if (!itemData.IsObject()) return;
    auto data = JsonObject::Create();
    data->Set("isRecord", true);
    data->Set("mailData", itemData);
    UIWindowController::CreateWindow("MailReadWindow", UIWindowState::Show, Value(data));
}

void MailGainRecordItem::Awake() {
    // The callback holds the token by value and tests it first, because a click may arrive after
    // the row is gone, when using this would be invalid.
    auto alive = AliveToken();
    EventTriggerListener::Get(GetNode())->onClick = [this, alive](Node*) {
        if (*alive) OnItemClicked();
    };
}

void MailGainRecordItem::VisitFields(FieldVisitor& v) {
    v.Field("Title", Title);
    v.Field("Time", Time);
    v.Field("Type", Type);
    v.Field("TypeBg", TypeBg);
    v.Field("Layout", Layout);
    v.Field("ItemList", ItemList);
}

}  // namespace dova
