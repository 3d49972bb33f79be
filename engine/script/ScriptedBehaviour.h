#pragma once

#include <memory>
#include <string>

#include "json/JsonValue.h"
#include "engine/script/HotPatchRuntime.h"

namespace dova {

/// The stored record of a scripted component: which component type of the hot-patch code to
/// build and with which field values. Stored form: {"type": "GoldRankCell", "fields": {...}}.
struct ScriptCustomizeData {
    std::string typeName;
    Value fields;  ///< a JSON object, or null for none

    /// Reads the stored form; a missing or non-text "type" gives an empty type name.
    static ScriptCustomizeData FromJson(const Value& json);
    Value ToJson() const;
    /// A new object of the type for one host, or null when the code has no such type.
    std::unique_ptr<ScriptObject> Build(HotPatchRuntime& runtime) const;
};

/// Forwards a component's life events and data calls to the script object built from its
/// record, by method name (`HotPatchRuntime::kLifeEvents`, "SetWindowData", "UpdateData").
/// Each call happens only while the object exists; a type without that method is passed over.
/// The component classes (grid cells and the like) own one of these and call it from their own
/// life events.
class ScriptedBehaviour {
public:
    explicit ScriptedBehaviour(ScriptCustomizeData customizeData,
                               HotPatchRuntime& runtime = HotPatchRuntime::Instance());

    /// The record it was made with.
    const ScriptCustomizeData& customizeData() const noexcept { return customizeData_; }
    /// The script object, or null while it is not built or the type does not exist.
    ScriptObject* refType() const noexcept;

    /// Before the record is stored: nothing to do.
    void OnBeforeSerialize() {}
    /// After the record is loaded: builds the script object (once).
    void OnAfterDeserialize();

    /// Creation: builds the object if that has not happened yet, then calls "Awake".
    void Awake();
    void Start();
    void OnEnable();
    void OnDisable();
    void OnDestroy();
    void OnApplicationQuit();

    /// Calls "SetWindowData" with the data.
    void SetWindowData(const Value& data);
    /// Calls "UpdateData" with what the host shows of itself.
    void UpdateData(const Value& host);

private:
    void Forward(std::string_view method);
    void EnsureBuilt();

    ScriptCustomizeData customizeData_;
    HotPatchRuntime& runtime_;
    std::unique_ptr<ScriptObject> object_;
    bool built_ = false;
};

}  // namespace dova
