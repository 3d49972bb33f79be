#pragma once

#include <string>

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

namespace dova {

class Text;

/// The captcha window "CaptchaWindow": opened with {"type", "action"}, it asks the server for a
/// question ("captcha.generate"), shows it, and on submit raises the window data's "action"
/// with {"captchaId", "captchaAnswer"} and closes. A window opened with {"question"} shows that
/// question without asking.
class UICaptchaWindow : public Component {
public:
    static constexpr const char* WINDOW_NAME = "CaptchaWindow";

    ComponentRef<Text> questionText;
    ComponentRef<InputField> answerInput;
    ComponentRef<Button> submitButton;
    ComponentRef<Button> refreshButton;
    ComponentRef<Button> closeButton;

    void SetData(const Value& data);
    void Refresh();
    void Submit();
    [[nodiscard]] const std::string& CaptchaId() const { return id_; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Hide();
    std::string type_;
    std::string action_;
    std::string id_;
    Event<const Value&>::Id dataId_ = 0;
};

}  // namespace dova
