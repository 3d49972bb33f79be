/*
 * Connects values in the root store to widgets. Enabling a binding registers a callback under its
 * own address, and each value then arrives in the UpdateCallback of the concrete class, which
 * converts or formats it and writes it to its target. A missing target ends the update quietly,
 * and formatting errors are logged rather than thrown back into the store. The VisitFields methods
 * tie the settings to named fields, and the component binding uses the same mechanism in reverse
 * to write one member of another component.
 */
#include "ui/DataBinding.h"

#include <cmath>
#include <optional>
#include <stdexcept>

#include "core/DataUtil.h"
#include "core/Store.h"
#include "engine/runtime/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldIO.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "ui/GameHelper.h"
#include "ui/ValueText.h"

namespace dova {

void DataBinding::OnEnable() {
    // The lambda holds a bare this pointer, so the registration must not outlive the binding;
    // passing this as the owner lets OnDisable remove it. Path is handed over here and therefore
    // has to be set before the binding is enabled.
    Store::Root().Updated(
        this, Path, [this](Store*, ObserverCallbackEventArgs& e) { UpdateCallback(e.Context); });
}

void DataBinding::OnDisable() {
    Store::Root().Unregister(this);
}

void DataBinding::VisitFields(FieldVisitor& v) {
    v.Field("Path", Path);
}

// ---- Text -----------------------------------------------------------------------------------

void TextDataBinding::UpdateCallback(const Value& value) {
    Text* target = Target.Get();
    if (!target) return;
    // The default text is shown as it stands, without going through the chosen format.
    if (value.IsNull()) {
        target->SetText(DefaultValue);
        return;
    }
    // SetText comes last in the block, so when a conversion or format throws, the widget keeps its
    // previous text.
    try {
        std::string shown;
        if (FormatToShotNum()) {
            auto number = ValueText::ToLong(value);
            // Throwing here sends a value that gives no number down the same logging path as a
            // failed format.
            if (!number) throw std::invalid_argument("Input string was not in a correct format.");
            shown = DataUtil::FormatNumber(*number);
        } else if (FormatOmissionString()) {
            shown = DataUtil::SetOmissionString(ValueText::ToText(value), OmissionLength, -1);
        } else if (FormatCustom() && !FormatStr.empty()) {
            shown = ValueText::Format(FormatStr, ValueText::ToText(value));
        } else {
            // Also reached with Format on and the Custom type when FormatStr is empty.
            shown = ValueText::ToText(value);
        }
        target->SetText(std::move(shown));
    } catch (const std::exception& e) {
        Log::Error("TextDataBinding:" + Path + "," + ValueText::ToText(value) + "," +
                   GetNode().Name() + ",e:" + e.what());
    }
}

void TextDataBinding::VisitFields(FieldVisitor& v) {
    // The base call adds Path, without which the binding would have nothing to observe.
    DataBinding::VisitFields(v);
    v.Field("Target", Target);
    v.Field("DefaultValue", DefaultValue);
    v.Field("Format", Format);
    v.Field("FormatType", FormatType);
    v.Field("FormatNumberAgrs", FormatNumberAgrs);
    v.Field("FormatStr", FormatStr);
    v.Field("OmissionLength", OmissionLength);
}

// ---- Image ----------------------------------------------------------------------------------

namespace {

void ShowPicture(UIImage* image, const std::string& name, const std::string& atlas, bool native) {
    if (!image) return;
    if (atlas.empty()) {
        // Pictures by web address are drawn by the texture helpers of the views that need them;
        // an atlas-less binding shows a sprite registered under the address, if any.
        if (image->SetSprite(name) && native) image->SetNativeSize();
        return;
    }
    // The second call runs only if the first fails: with atlas "icons" and name "gold",
    // "icons/gold" is tried before plain "gold".
    GameHelper::SetSprite(image, atlas, atlas + "/" + name, native) ||
        GameHelper::SetSprite(image, atlas, name, native);
}

}  // namespace

void ImageDataBingding::UpdateCallback(const Value& value) {
    UIImage* target = Target.Get();
    if (!target) return;
    const auto text = value.TryGetString();
    if (!text || text->empty()) {
        target->GetNode().SetActive(false);
        return;
    }
    std::string name = *text;
    try {
        if (Format && !FormatStr.empty()) name = ValueText::Format(FormatStr, name);
    } catch (const std::exception& e) {
        Log::Error("ImageDataBingding:" + Path + "," + *text + ",e:" + e.what());
        // Returning before the node is touched leaves both the picture and its visibility as they
        // were.
        return;
    }
    // Undoes the hiding done by an earlier empty or non-text value.
    target->GetNode().SetActive(true);
    ShowPicture(target, name, AtlasName, NativeSize);
}

void ImageDataBingding::VisitFields(FieldVisitor& v) {
    DataBinding::VisitFields(v);
    v.Field("Target", Target);
    v.Field("Format", Format);
    v.Field("FormatStr", FormatStr);
    v.Field("AtlasName", AtlasName);
    v.Field("NativeSize", NativeSize);
}

// ---- Component member -----------------------------------------------------------------------

bool ComponentDataBinding::IsImage() const {
    // Lowers ASCII letters only, so "Sprite" and "SPRITE" match too.
    std::string lower;
    for (char c : TargetMember) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return lower == "sprite";
}

void ComponentDataBinding::UpdateCallback(const Value& value) {
    Node* node = TargetNode.Get();
    if (!node) return;
    // Works on a copy because formatting may replace the value, and the parameter is const.
    Value v = value;
    try {
        if (Format && !FormatStr.empty())
            v = Value(ValueText::Format(FormatStr, ValueText::ToText(value)));
    } catch (const std::exception& e) {
        Log::Error("ComponentDataBinding:" + Path + ",e:" + e.what());
        return;
    }
    // This route ignores TargetComponent and takes the node's UIImage; ShowPicture copes with a
    // node that has none.
    if (IsImage()) {
        // Null keeps the current picture here, whereas ImageDataBingding hides its node.
        if (v.IsNull()) return;
        ShowPicture(node->GetComponent<UIImage>(), ValueText::ToText(v), AtlasName, NativeSize);
        return;
    }
    const ComponentRegistry& registry = ComponentRegistry::Default();
    for (std::size_t i = 0; i < node->ComponentCount(); ++i) {
        Component* component = node->ComponentAt(i);
        const std::string* name = registry.NameOf(*component);
        // Components with no registered name are passed over, and the name must match exactly,
        // including case.
        if (!component->IsAlive() || !name || *name != TargetComponent) continue;
        JsonObject fields;
        // Text members take the value's text; the others take the value as it is.
        Value member = v;
        if (!v.IsString() && TargetMember == "text") member = Value(ValueText::ToText(v));
        fields.Set(TargetMember, member);
        JsonFieldReader reader(fields, "ComponentDataBinding " + Path);
        // The component's own VisitFields does the writing, so TargetMember must be a field name
        // that the component hands to its visitor.
        component->VisitFields(reader);
        for (const auto& error : reader.Errors()) Log::Error(error);
        // Only the first live match is written, even if the node has several components of that
        // type.
        return;
    }
}

void ComponentDataBinding::VisitFields(FieldVisitor& v) {
    DataBinding::VisitFields(v);
    v.Field("TargetNode", TargetNode);
    v.Field("TargetComponent", TargetComponent);
    v.Field("TargetMember", TargetMember);
    v.Field("Format", Format);
    v.Field("FormatStr", FormatStr);
    v.Field("AtlasName", AtlasName);
    v.Field("NativeSize", NativeSize);
}

// ---- Visibility -----------------------------------------------------------------------------

namespace {

// The outcome of a test: show, hide, or leave as it is.
std::optional<bool> CompareNumbers(CompareType compare, double v, double operand, Vec2 range) {
    switch (compare) {
        case CompareType::Equal:
            return v == operand;
        case CompareType::NotEqual:
            return v != operand;
        case CompareType::Large:
            return v > operand;
        case CompareType::Less:
            return v < operand;
        case CompareType::Contains:
            // Containment means nothing for a number, so the node's visibility is left alone.
            return std::nullopt;
        case CompareType::Between:
            // The bounds belong to neither range test: with the range (1, 5), the value 5 gives
            // false here and false for NotBetween, so both hide the node.
            return range.x < v && v < range.y;
        case CompareType::NotBetween:
            return v < range.x || v > range.y;
    }
    return std::nullopt;
}

}  // namespace

void VisibilityDataBinding::UpdateCallback(const Value& value) {
    Node* target = Target.Get();
    if (!target) return;
    if (value.IsNull()) {
        target->SetActive(DefaultShow);
        return;
    }
    // Stays empty when the value can't be converted or the comparison doesn't apply, and the node
    // then keeps its state.
    std::optional<bool> show;
    switch (ValueType) {
        case DataValueType::Bool: {
            auto v = ValueText::ToBool(value);
            if (!v) break;
            // Every comparison other than Equal counts as NotEqual for a bool.
            show = Compare == CompareType::Equal ? *v == CompareValueBool : *v != CompareValueBool;
            break;
        }
        case DataValueType::String: {
            std::string v = ValueText::ToText(value);
            if (Compare == CompareType::Equal)
                show = v == CompareValueString;
            else if (Compare == CompareType::Contains)
                show = v.find(CompareValueString) != std::string::npos;
            else
                show = v != CompareValueString;
            break;
        }
        case DataValueType::Float: {
            // The value is narrowed to float to match the operand: 0.1 as a double differs from
            // 0.1f, but after the cast the two are equal.
            auto v = ValueText::ToDouble(value);
            if (v)
                show = CompareNumbers(Compare, static_cast<float>(*v), CompareValueFloat,
                                      CompareValueVector2);
            break;
        }
        case DataValueType::Int: {
            // The value is cut to 32 bits before the test, so 4294967297 compares as 1; larger
            // numbers need the Long type.
            auto v = ValueText::ToLong(value);
            if (v)
                show = CompareNumbers(Compare, static_cast<double>(static_cast<std::int32_t>(*v)),
                                      CompareValueInt, CompareValueVector2);
            break;
        }
        case DataValueType::Long: {
            // The first four comparisons stay in integers because a double is exact only up to
            // 2^53: 9007199254740993 would round to 9007199254740992 and seem equal to it. Only
            // the range tests go through double, as their bounds are a Vec2.
            auto v = ValueText::ToLong(value);
            if (!v) break;
            if (Compare == CompareType::Equal)
                show = *v == CompareValueLong;
            else if (Compare == CompareType::NotEqual)
                show = *v != CompareValueLong;
            else if (Compare == CompareType::Large)
                show = *v > CompareValueLong;
            else if (Compare == CompareType::Less)
                show = *v < CompareValueLong;
            else
                show = CompareNumbers(Compare, static_cast<double>(*v), 0, CompareValueVector2);
            break;
        }
    }
    if (show) target->SetActive(*show);
}

void VisibilityDataBinding::VisitFields(FieldVisitor& v) {
    DataBinding::VisitFields(v);
    v.Field("Target", Target);
    v.Field("DefaultShow", DefaultShow);
    v.Field("ValueType", ValueType);
    v.Field("Compare", Compare);
    v.Field("CompareValueInt", CompareValueInt);
    // The operand travels as a Value so that the field can hold either a number or text.
    Value longOperand(CompareValueLong);
    v.Field("CompareValueLong", longOperand);
    // Only a reading visitor may change the operand, and text that doesn't convert leaves the
    // earlier one in place.
    if (v.IsReading()) CompareValueLong = ValueText::ToLong(longOperand).value_or(CompareValueLong);
    v.Field("CompareValueString", CompareValueString);
    v.Field("CompareValueFloat", CompareValueFloat);
    v.Field("CompareValueBool", CompareValueBool);
    v.Field("CompareValueVector2", CompareValueVector2);
}

}  // namespace dova
