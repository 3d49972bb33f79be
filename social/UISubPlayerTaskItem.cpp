/*
 * Fills one row of the player list from its JSON item: the player's details, then the tasks, shown
 * in a single cell or a grid depending on how many there are.
 */
#include "social/UISubPlayerTaskItem.h"

#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "social/SocialViewParts.h"
#include "ui/GameHelper.h"
#include "ui/UIGrid.h"

namespace dova {

void UISubPlayerTaskItem::UpdateData() {
    const Value& v = itemData;
    social_view::Show(NewIcon, JsonUtil::GetInt(v, "isNew", 0) == 1);
    GameHelper::SetTexture(Avatar.Get(), JsonUtil::GetString(v, "avatar").value_or(""), {}, false,
                           true);
    social_view::SetText(Nickname, DataUtil::SetOmissionString(
                                       JsonUtil::GetString(v, "nickname").value_or(""), 14));
    // Read as 64 bits, so an id above 2147483647 is not cut off.
    social_view::SetText(UID, "ID:" + std::to_string(JsonUtil::Get<std::int64_t>(v, "uid", 0)));
    social_view::SetText(LuckCardNum,
                         DataUtil::FormatNumber(JsonUtil::Get<std::int64_t>(v, "luckCard", 0)));
    JsonArrayPtr tasks = JsonUtil::GetArray(v, "tasks");
    const std::size_t n = tasks ? tasks->Count() : 0;
    // At most one container is visible: no tasks hide both, one task shows the single cell, two or
    // more show the grid. Setting both at each update clears what a reused row showed before.
    social_view::Show(SingleTaskContainer, n == 1);
    social_view::Show(TaskListContainer, n >= 2);
    if (n == 1) {
        if (UIGridItem* task = SingleTask.Get()) {
            // The single task is wrapped as {"itemData": task} because the cell is fed through
            // UpdateItem directly, without a grid.
            auto cell = JsonObject::Create();
            cell->Set("itemData", (*tasks)[0]);
            task->UpdateItem(Value(cell));
        }
    } else if (n >= 2) {
        if (UIGrid* list = TaskList.Get()) list->SetData(tasks, 0);
    }
}

void UISubPlayerTaskItem::VisitFields(FieldVisitor& v) {
    v.Field("Avatar", Avatar);
    v.Field("Nickname", Nickname);
    v.Field("UID", UID);
    v.Field("LuckCardNum", LuckCardNum);
    v.Field("SingleTaskContainer", SingleTaskContainer);
    v.Field("SingleTask", SingleTask);
    v.Field("TaskListContainer", TaskListContainer);
    v.Field("TaskList", TaskList);
    v.Field("NewIcon", NewIcon);
}

}  // namespace dova
