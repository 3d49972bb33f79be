#pragma once

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"

namespace dova {

class UserController;

/// The logic of the login scene "Login": its guest button logs in as the device's guest. The
/// scene's other login buttons and windows come with the login scene's own view.
class UILogin : public Component {
public:
    /// The guest login button ("guestButton" in the scene template).
    ComponentRef<Button> guestButton;
    /// The account controller the buttons drive; null means `UserController::Instance()`.
    UserController* controller = nullptr;

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    UserController& Controller() const;

    Button* subscribed_ = nullptr;
    Event<>::Id guestClick_ = 0;
};

}  // namespace dova
