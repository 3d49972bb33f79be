#pragma once

#include <cstdint>
#include <string>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace dova {

class Text;
class UIImage;

/// Base of the data bindings: while active, the binding observes `Path` on the root store and
/// copies each value (and the current one at once) into its widget.
class DataBinding : public Component {
public:
    std::string Path;

    /// Receives the value at the path (null when absent).
    virtual void UpdateCallback(const Value& value) = 0;
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// How a text binding formats its value.
enum class FormatType { Custom = 0, ToShortNum = 1, OmissionString = 2 };

/// Shows the value at the path in a text widget, optionally formatted.
class TextDataBinding : public DataBinding {
public:
    ComponentRef<Text> Target;
    std::string DefaultValue;
    bool Format = false;
    dova::FormatType FormatType = dova::FormatType::Custom;
    int FormatNumberAgrs = 0;
    std::string FormatStr;
    int OmissionLength = 14;

    bool FormatCustom() const { return Format && FormatType == dova::FormatType::Custom; }
    bool FormatToShotNum() const { return Format && FormatType == dova::FormatType::ToShortNum; }
    bool FormatOmissionString() const {
        return Format && FormatType == dova::FormatType::OmissionString;
    }

    void UpdateCallback(const Value& value) override;
    void VisitFields(FieldVisitor& visitor) override;
};

/// Shows a sprite named by the value (from `AtlasName`), or hides the image when the value is
/// not a non-empty text.
class ImageDataBingding : public DataBinding {
public:
    ComponentRef<UIImage> Target;
    bool Format = false;
    std::string FormatStr;
    /// Empty: the value is a web address.
    std::string AtlasName;
    bool NativeSize = false;

    void UpdateCallback(const Value& value) override;
    void VisitFields(FieldVisitor& visitor) override;
};

/// Writes the value into one field of a component, chosen in the template by node, registered
/// component type and field name; a field named "sprite" of an image shows the named sprite.
class ComponentDataBinding : public DataBinding {
public:
    NodeHandle TargetNode;
    std::string TargetComponent;
    std::string TargetMember;
    bool Format = false;
    std::string FormatStr;
    std::string AtlasName;
    bool NativeSize = false;

    bool IsImage() const;
    void UpdateCallback(const Value& value) override;
    void VisitFields(FieldVisitor& visitor) override;
};

enum class DataValueType { Bool = 0, Float = 1, Int = 2, Long = 3, String = 4 };
enum class CompareType {
    Equal = 0,
    NotEqual = 1,
    Large = 2,
    Less = 3,
    Contains = 4,
    Between = 5,
    NotBetween = 6
};

/// Shows or hides a node by comparing the value at the path with an operand.
class VisibilityDataBinding : public DataBinding {
public:
    NodeHandle Target;
    bool DefaultShow = false;
    DataValueType ValueType = DataValueType::Bool;
    CompareType Compare = CompareType::Equal;
    int CompareValueInt = 0;
    /// Templates give it as a number, or as text for values beyond 2^53.
    std::int64_t CompareValueLong = 0;
    std::string CompareValueString;
    float CompareValueFloat = 0;
    bool CompareValueBool = true;
    Vec2 CompareValueVector2{0, 0};

    bool IsBoolType() const { return ValueType == DataValueType::Bool; }
    bool IsStringType() const { return ValueType == DataValueType::String; }
    bool IsLongType() const { return ValueType == DataValueType::Long; }
    bool IsCompareBetween() const {
        return Compare == CompareType::Between || Compare == CompareType::NotBetween;
    }
    bool IsIntType() const { return ValueType == DataValueType::Int && !IsCompareBetween(); }
    bool IsFloatType() const { return ValueType == DataValueType::Float && !IsCompareBetween(); }

    void UpdateCallback(const Value& value) override;
    void VisitFields(FieldVisitor& visitor) override;
};

}  // namespace dova
