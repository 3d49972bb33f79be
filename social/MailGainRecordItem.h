#pragma once

#include "engine/scene/Component.h"
#include "ui/UIGridItem.h"

namespace dova {

class Text;
class UIItemList;

/// One row of the gain records (mails whose attachments were claimed): title, claim time and
/// the items; a tap opens the mail read-only.
class MailGainRecordItem : public UIGridItem {
public:
    ComponentRef<Text> Title;
    ComponentRef<Text> Time;
    ComponentRef<Text> Type;
    NodeHandle TypeBg;
    NodeHandle Layout;
    /// The claimed items.
    ComponentRef<UIItemList> ItemList;

    void UpdateData() override;
    void OnItemClicked();

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
};

}  // namespace dova
