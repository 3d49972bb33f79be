#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

namespace dova {

class Text;

/// The phone window "UserPhoneBinding": with {"login": true} it logs the player in with a phone
/// number and a text-message code ("got.phoneLogin.token"), otherwise it binds a number to the
/// logged-in account ("lobby.handler.updatePhoneInfo"). The number and the code are checked
/// before anything is sent; the code countdown (120 s) survives closing and reopening the window
/// through the preferences "lastGetCodeTime" and "lastGetCodePhone", which are cleared when the
/// countdown ends or the code is used. The number is never logged.
class UIUserPhoneBingding : public Component {
public:
    static constexpr const char* WINDOW_NAME = "UserPhoneBinding";
    static constexpr const char* LAST_TIME_KEY = "lastGetCodeTime";
    static constexpr const char* LAST_PHONE_KEY = "lastGetCodePhone";
    static constexpr const char* TIME_FORMAT = "yyyy-MM-dd HH:mm:ss";

    ComponentRef<Button> getCodeButton;
    ComponentRef<Text> countdownText;
    ComponentRef<InputField> phoneInput;
    ComponentRef<InputField> codeInput;
    ComponentRef<Button> loginButton;
    ComponentRef<Button> bindingButton;
    ComponentRef<Button> closeButton;
    ComponentRef<Text> titleText;

    int GetCodeCD = 120;
    int cd = 0;
    bool fromLogin = false;

    void SetData(const Value& data);
    void OnRequestCode();
    void LoginClicked();
    void OnBindingClicked();
    void ResetCD(int totalCount);
    void UpdateCD();
    /// The number's form: "1" and ten digits (the server judges the rest).
    [[nodiscard]] static bool CheckPhoneNumber(const std::string& phone);
    /// The countdown is running.
    [[nodiscard]] bool CountingDown() const { return timer_ != 0; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::string PhoneText() const;
    std::string CodeText() const;
    void ShowGetCode();
    void StopTimer();
    static void ClearStored();
    void Hide();

    std::int32_t timer_ = 0;
    Event<const Value&>::Id dataId_ = 0;
};

}  // namespace dova
