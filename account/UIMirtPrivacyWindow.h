#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Selectable.h"

namespace dova {

/// The store channel "mirt"'s privacy window "MirtPrivacyWindow", shown before the first login:
/// accepting stores "mirt.showPravicy" = "1" so it never comes again on this device; refusing
/// ends the application, so the question comes back at the next start.
class UIMirtPrivacyWindow : public Component {
public:
    static constexpr const char* SHOWN_KEY = "mirt.showPravicy";

    ComponentRef<Button> acceptButton;
    ComponentRef<Button> quitButton;
    ComponentRef<Button> agreementButton;
    ComponentRef<Button> privacyButton;

    void OnCloseWindow();
    void OnQuit();

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
};

}  // namespace dova
