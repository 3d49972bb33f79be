#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"

namespace dova {

class Text;

/// A clock of the device's local date and time in one or two labels, current to the minute.
/// At tables of the game type "xzdd" it shows its own board instead of the full clock.
class SystemDateTimeInfo : public Component {
public:
    /// The full clock, "yyyy/M/d HH:mm".
    ComponentRef<Text> Time;
    /// Shown instead of `Time` at "xzdd" tables; may be absent.
    NodeHandle TimeBoard;
    /// The short clock, "M/d HH:mm"; may be absent.
    ComponentRef<Text> Time2;

    /// Shows the board or the full clock for the current room.
    void InitUI();
    /// Writes the current local time into the labels (also while hidden).
    void RefreshDate();

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::int32_t refreshId_ = 0;
};

/// Keeps its node hidden for `delayTime` seconds after it starts, then shows it.
class Delay : public Component {
public:
    float delayTime = 1;

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Start() override;

private:
    Task DelayFunc();
};

}  // namespace dova
