#pragma once

#include "engine/scene/Component.h"
#include "ui/UIGridItem.h"

namespace dova {

class Text;
class UIItemList;
class UIImage;

/// One row of the mail list: title, time, envelope, unread dot, collected star, claimed mark
/// and the attachments, dimmed once finished. It redraws itself from its own record after every
/// mail event; a tap opens the reading window (and marks an unread mail read).
class MailItem : public UIGridItem {
public:
    ComponentRef<Text> Title;
    ComponentRef<Text> Time;
    ComponentRef<UIImage> Icon;
    NodeHandle Red;
    NodeHandle Star;
    NodeHandle GetBtn;
    NodeHandle GotMark;
    NodeHandle CGroup;
    /// The attached items.
    ComponentRef<UIItemList> AttachList;

    void UpdateData() override;
    void RefreshState();
    void OnItemClicked();
    void OnGetAwardClicked();

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace dova
