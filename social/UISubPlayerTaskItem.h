#pragma once

#include "engine/scene/Component.h"
#include "ui/UIGridItem.h"

namespace dova {

class Text;
class UIGrid;
class UIImage;

/// One referred player in the referral window's lists: avatar, shortened nickname, id,
/// luck-card count, the new-player mark and the player's tasks (one task in its own cell, two
/// or more in a list, none hides both). Draws only; sends nothing.
class UISubPlayerTaskItem : public UIGridItem {
public:
    ComponentRef<UIImage> Avatar;
    ComponentRef<Text> Nickname;
    ComponentRef<Text> UID;
    ComponentRef<Text> LuckCardNum;
    NodeHandle SingleTaskContainer;
    /// The archive's task cell.
    ComponentRef<UIGridItem> SingleTask;
    NodeHandle TaskListContainer;
    ComponentRef<UIGrid> TaskList;
    NodeHandle NewIcon;

    void UpdateData() override;

    void VisitFields(FieldVisitor& visitor) override;
};

}  // namespace dova
