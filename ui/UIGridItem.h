#pragma once

#include "engine/scene/Component.h"

namespace dova {

class UIGrid;

/// Base of the cells of grid lists: each cell class fills itself from one JSON item in
/// `UpdateData`. The grid hands every cell {"itemData", "index", "gridData", "extraData"};
/// owners of a single cell outside a grid call `UpdateItem` with {"itemData": item}.
class UIGridItem : public Component {
public:
    /// The last context received, unchanged.
    Value CurData;
    Value itemData;
    int index = 0;
    JsonArrayPtr gridData;
    JsonObjectPtr extraData;
    UIGrid* Grid = nullptr;

    /// Stores the grid and the context, reads its keys (missing ones give null or 0), then
    /// calls `UpdateData`.
    void UpdateItem(const Value& data, UIGrid* grid = nullptr);
    /// Shows `itemData`.
    virtual void UpdateData() = 0;
};

}  // namespace dova
