#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "ui/NodeEntry.h"

namespace dova {

class Text;

/// The lobby's panel of game buttons: the chosen game large, the others small.
class UIShowButtonControl : public Component {
public:
    static constexpr const char* DEFAULT_GAME_KEY = "defaultGameKey";
    std::vector<NodeEntry> LargeButtons;
    std::vector<NodeEntry> SmallButtons;

    void SetButtonView(int index);
    /// "dztdh" and "xlmj" open the gold rooms of that game, "xzdd" tells it is coming.
    void OnIconClicked(const std::string& type);
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Start() override;
};

/// A key of an on-screen keypad: sends "InputCode" with its key to the target's components.
class UICustomKey : public Component {
public:
    std::string Key;
    NodeHandle Target;
    void OnClick();
    void VisitFields(FieldVisitor& visitor) override;
};

/// Receives the keys of a keypad (`UICustomKey`).
class IInputCodeReceiver {
public:
    virtual ~IInputCodeReceiver() = default;
    virtual void InputCode(const std::string& key) = 0;
};

/// A label showing "Ver.{client version}.r{resource version code}".
class UIVersionCodeSetter : public Component {
public:
    ComponentRef<Text> VersionCodeLabel;
    void UpdateText();
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Start() override { UpdateText(); }
};

}  // namespace dova
