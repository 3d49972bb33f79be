/*
 * Connects one button to the guest login while the component is enabled, using the injected
 * controller if there is one.
 */
#include "account/UILogin.h"

#include "account/UserController.h"

namespace dova {

void UILogin::VisitFields(FieldVisitor& visitor) {
    visitor.Field("guestButton", guestButton);
}

UserController& UILogin::Controller() const {
    return controller ? *controller : UserController::Instance();
}

void UILogin::OnEnable() {
    if (Button* button = guestButton.Get()) {
        // Remembers which button issued the id, since an id means nothing on another button;
        // `OnDisable` compares the two before unsubscribing.
        subscribed_ = button;
        guestClick_ = button->onClick.Subscribe([this] { Controller().Login(LoginType::Guest); });
    }
}

void UILogin::OnDisable() {
    // The button may already be gone when the scene is torn down.
    if (Button* button = guestButton.Get(); button && button == subscribed_)
        button->onClick.Unsubscribe(guestClick_);
    subscribed_ = nullptr;
    guestClick_ = 0;
}

}  // namespace dova
