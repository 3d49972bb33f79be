#pragma once

#include <memory>

#include "engine/script/ScriptedBehaviour.h"
#include "ui/UIGridItem.h"

namespace dova {

/// A grid cell whose drawing is hot-patch code: it holds the record naming the script type and
/// its field values, lets the runtime build one script object for the cell, and forwards its life
/// events, "SetWindowData" and "UpdateData" to that object by name. A cell whose record names no
/// known type still takes part in the grid and draws nothing.
class ScriptedGridItem : public UIGridItem {
public:
    /// Stored form {"type": script type, "fields": {...}}; set from the cell's template.
    Value customizeData;

    /// The script object, or null while it is not built or the type does not exist.
    ScriptObject* refType() const;

    /// Before the cell's settings are stored: nothing to do.
    void OnBeforeSerialize() {}
    /// After they are loaded: builds the script object for this cell (once).
    void OnAfterDeserialize();

    void SetWindowData(const Value& data);
    /// Hands the script the cell: "itemData", "index", "gridData", "extraData", "CurData".
    void UpdateData() override;

    void VisitFields(FieldVisitor& visitor) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationQuit();

private:
    std::unique_ptr<ScriptedBehaviour> behaviour_;
};

}  // namespace dova
