#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Handle.h"

namespace dova {

class Button;
class GameTableController;

/// The replay buttons of the table scene: pause, play, next, the four speeds and a jump ahead.
/// Shown only while the table shows a replay; each button calls the table controller.
class UIReplayControls : public Component {
public:
    ComponentRef<GameTableController> Controller;
    NodeHandle Panel;
    ComponentRef<Button> PauseButton;
    ComponentRef<Button> PlayButton;
    ComponentRef<Button> NextButton;
    ComponentRef<Button> SpeedX1;
    ComponentRef<Button> SpeedX2;
    ComponentRef<Button> SpeedX4;
    ComponentRef<Button> SpeedHalf;
    ComponentRef<Button> JumpButton;
    /// Steps the jump button moves ahead of the current step.
    int JumpSteps = 10;

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    GameTableController* Target();
    std::vector<std::pair<Button*, std::uint64_t>> clicks_;
};

}  // namespace dova
