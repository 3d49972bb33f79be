/*
 * Builds one script object from a stored type name and field values, then passes life events and
 * data calls on to it by method name. The object is built at the first of OnAfterDeserialize and
 * Awake; a call that comes before that is dropped without a trace, as is one after the object
 * stops being alive.
 */
#include "engine/script/ScriptedBehaviour.h"

namespace dova {

ScriptCustomizeData ScriptCustomizeData::FromJson(const Value& json) {
    ScriptCustomizeData data;
    if (auto object = json.AsObject()) {
        if (const Value* type = object->Find("type")) {
            if (const auto text = type->TryGetString()) data.typeName = *text;
        }
        if (const Value* fields = object->Find("fields"); fields && fields->IsObject()) {
            data.fields = *fields;
        }
    }
    return data;
}

Value ScriptCustomizeData::ToJson() const {
    auto object = JsonObject::Create();
    object->Set("type", typeName);
    // Null fields are written as an empty object, so the stored form has the same shape for every
    // record.
    object->Set("fields", fields.IsObject() ? fields : Value(JsonObject::Create()));
    return object;
}

std::unique_ptr<ScriptObject> ScriptCustomizeData::Build(HotPatchRuntime& runtime) const {
    if (typeName.empty()) return nullptr;
    return runtime.CreateObject(typeName, fields);
}

ScriptedBehaviour::ScriptedBehaviour(ScriptCustomizeData customizeData, HotPatchRuntime& runtime)
    : customizeData_(std::move(customizeData)), runtime_(runtime) {}

ScriptObject* ScriptedBehaviour::refType() const noexcept {
    return object_ && object_->Alive() ? object_.get() : nullptr;
}

void ScriptedBehaviour::EnsureBuilt() {
    if (built_) return;
    // Set before Build, so a type that yields no object is not tried again at the next call.
    built_ = true;
    object_ = customizeData_.Build(runtime_);
}

void ScriptedBehaviour::OnAfterDeserialize() {
    EnsureBuilt();
}

void ScriptedBehaviour::Forward(std::string_view method) {
    if (ScriptObject* object = refType()) (void)object->TryCall(method);
}

void ScriptedBehaviour::Awake() {
    EnsureBuilt();
    // The index picks the method name by position, so the order of kLifeEvents must match the
    // numbers used in these methods.
    Forward(HotPatchRuntime::kLifeEvents[0]);
}
void ScriptedBehaviour::Start() {
    Forward(HotPatchRuntime::kLifeEvents[1]);
}
void ScriptedBehaviour::OnEnable() {
    Forward(HotPatchRuntime::kLifeEvents[2]);
}
void ScriptedBehaviour::OnDisable() {
    Forward(HotPatchRuntime::kLifeEvents[3]);
}
void ScriptedBehaviour::OnDestroy() {
    Forward(HotPatchRuntime::kLifeEvents[4]);
}
void ScriptedBehaviour::OnApplicationQuit() {
    Forward(HotPatchRuntime::kLifeEvents[5]);
}

void ScriptedBehaviour::SetWindowData(const Value& data) {
    if (ScriptObject* object = refType()) (void)object->TryCall("SetWindowData", data);
}

void ScriptedBehaviour::UpdateData(const Value& host) {
    if (ScriptObject* object = refType()) (void)object->TryCall("UpdateData", host);
}

}  // namespace dova
