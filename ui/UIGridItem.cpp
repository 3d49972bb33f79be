/*
 * Unpacks the context given to a cell into its fields, then lets the cell class draw itself.
 */
#include "ui/UIGridItem.h"

#include "core/JsonUtil.h"

namespace dova {

void UIGridItem::UpdateItem(const Value& data, UIGrid* grid) {
    Grid = grid;
    CurData = data;
    if (data.IsObject()) {
        const JsonObject& o = *data.ObjectPtr();
        itemData = o.Contains("itemData") ? JsonUtil::GetObject(data, "itemData") : Value();
        index = JsonUtil::GetInt(data, "index");
        gridData = JsonUtil::GetArray(data, "gridData");
        extraData = JsonUtil::GetJsonObject(data, "extraData");
    } else {
        itemData = Value();
        index = 0;
        gridData = nullptr;
        extraData = nullptr;
    }
    // Runs last, after both branches have set the four fields, so an override sees nothing left
    // from the cell's previous item.
    UpdateData();
}

}  // namespace dova
