#pragma once

#include <optional>
#include <string>

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

namespace dova {

/// The identity window "UserIdCardBinding": submits the player's real name and identity-card
/// number ("lobby.handler.updateIdCardInfo") once both have the right form; an accepted one is
/// written to "user.identity" and closes the window. The texts are never logged.
class UIUserIDCardBingding : public Component {
public:
    static constexpr const char* WINDOW_NAME = "UserIdCardBinding";

    ComponentRef<InputField> nameInput;
    ComponentRef<InputField> idInput;
    ComponentRef<Button> submitButton;
    ComponentRef<Button> closeButton;
    ComponentRef<Button> closeButton2;

    void SetData(const Value& data);
    void OnClicked();
    /// One or more characters of U+4E00..U+9FA5; otherwise the toast "姓名格式错误！".
    [[nodiscard]] static bool CheckName(const std::string& name);
    /// Eighteen digits, or seventeen and "X"/"x"; otherwise "请输入正确格式的身份证号码！".
    [[nodiscard]] static bool CheckID(const std::string& id);

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Hide();
    Event<const Value&>::Id dataId_ = 0;
    std::optional<float> submitX_;
};

}  // namespace dova
