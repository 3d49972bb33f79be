#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "json/JsonValue.h"
#include "core/ButtonData.h"

namespace dova {

/// A message box as a plain record: title, body and buttons. Boxes are held by `MessageBoxPtr`;
/// showing and closing go through the store actions `SHOW` and `CLOSE` (the box as context),
/// which the window framework's `MessageBoxController` answers. Every button added through
/// `AddButton` runs its own action and then the box's `Closing` as it is at the moment of the
/// click, so a button added before the box is shown still closes the window that shows it.
class MessageBox : public Record, public std::enable_shared_from_this<MessageBox> {
public:
    static constexpr std::string_view SHOW = "messageBox.show";
    static constexpr std::string_view CLOSE = "messageBox.close";

    /// "ann" and "update" have their own windows; anything else the plain box.
    std::string Type;
    /// Empty shows "温馨提示".
    std::string Title;
    std::string Message;
    std::string Signature;
    /// Body font size; 0 keeps the template's.
    int ContentSize = 0;
    int Width = 0;
    /// The window shows its close control.
    bool Cancelable = false;
    /// Set by the window that shows the box; run after a clicked button's action.
    std::function<void()> Closing;

    /// A box with the message and the buttons in order; one "确定" without action when none.
    static std::shared_ptr<MessageBox> Create(std::string message, bool cancelable,
                                              const std::vector<ButtonDataPtr>& buttons) {
        auto box = std::make_shared<MessageBox>();
        box->Message = std::move(message);
        box->Cancelable = cancelable;
        bool any = false;
        for (const auto& button : buttons)
            if (button) {
                box->AddButton(button);
                any = true;
            }
        if (!any) box->AddButton(ButtonData::Create("确定"));
        return box;
    }
    static std::shared_ptr<MessageBox> Create(std::string message,
                                              const std::vector<ButtonDataPtr>& buttons) {
        return Create(std::move(message), false, buttons);
    }
    /// A box with the message and one button "确定" that runs `callback` (may be empty).
    static std::shared_ptr<MessageBox> Create(std::string message, std::function<void()> callback) {
        return Create(std::move(message), false, {ButtonData::Create("确定", std::move(callback))});
    }

    /// Appends the button, wrapping its action so that the box closes after it.
    void AddButton(const ButtonDataPtr& button) {
        if (!button) return;
        std::function<void()> own = std::move(button->Callback);
        std::weak_ptr<MessageBox> weak = weak_from_this();
        button->Callback = [own = std::move(own), weak] {
            if (own) own();
            if (auto box = weak.lock())
                if (box->Closing) {
                    auto closing = box->Closing;
                    closing();
                }
        };
        buttons_.push_back(button);
    }
    /// The buttons in order (a new list of the same records).
    std::vector<ButtonDataPtr> Buttons() const { return buttons_; }
    /// Clicks button `index` as a press would; false when there is no such button.
    bool Press(std::size_t index) {
        if (index >= buttons_.size()) return false;
        buttons_[index]->Click();
        return true;
    }

    std::string TypeName() const override { return "MessageBox"; }

private:
    std::vector<ButtonDataPtr> buttons_;
};

using MessageBoxPtr = std::shared_ptr<MessageBox>;

}  // namespace dova
