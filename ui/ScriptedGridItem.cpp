/*
 * Bridges a grid cell to a script object that does its drawing. The record in customizeData is
 * turned into a behaviour when the fields are read or at Awake, whichever comes first, and life
 * events, window data and cell data are then passed on to it. Handlers other than Awake do nothing
 * while no behaviour has been built.
 */
#include "ui/ScriptedGridItem.h"

#include "engine/scene/FieldVisitor.h"

namespace dova {

ScriptObject* ScriptedGridItem::refType() const {
    return behaviour_ ? behaviour_->refType() : nullptr;
}

void ScriptedGridItem::OnAfterDeserialize() {
    // VisitFields and Awake both come through here, so this check keeps Awake from replacing the
    // script object built while the fields were read.
    if (behaviour_) return;
    behaviour_ = std::make_unique<ScriptedBehaviour>(ScriptCustomizeData::FromJson(customizeData));
    behaviour_->OnAfterDeserialize();
}

void ScriptedGridItem::VisitFields(FieldVisitor& visitor) {
    visitor.Field("customizeData", customizeData);
    if (visitor.IsReading()) {
        behaviour_.reset();  // a new record builds a new object
        OnAfterDeserialize();
    }
}

void ScriptedGridItem::SetWindowData(const Value& data) {
    if (behaviour_) behaviour_->SetWindowData(data);
}

void ScriptedGridItem::UpdateData() {
    if (!behaviour_) return;
    auto cell = JsonObject::Create();
    cell->Set("CurData", CurData);
    cell->Set("itemData", itemData);
    cell->Set("index", index);
    cell->Set("gridData", Value(gridData));
    cell->Set("extraData", Value(extraData));
    behaviour_->UpdateData(Value(cell));
}

void ScriptedGridItem::Awake() {
    OnAfterDeserialize();
    behaviour_->Awake();
}
void ScriptedGridItem::Start() {
    if (behaviour_) behaviour_->Start();
}
void ScriptedGridItem::OnEnable() {
    if (behaviour_) behaviour_->OnEnable();
}
void ScriptedGridItem::OnDisable() {
    if (behaviour_) behaviour_->OnDisable();
}
void ScriptedGridItem::OnDestroy() {
    if (behaviour_) behaviour_->OnDestroy();
}
void ScriptedGridItem::OnApplicationQuit() {
    if (behaviour_) behaviour_->OnApplicationQuit();
}

}  // namespace dova
