#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/json/JsonValue.h"

namespace dova {

/// One button of a message box: caption, action, look, and an optional time at which the box
/// presses it by itself.
struct ButtonData {
    std::string Text;
    /// Style: 1, 2 and -1 pick their own looks, any other the default, above 9 an extra effect.
    int Level = 0;
    std::optional<std::chrono::system_clock::time_point> AutoClickDate;
    /// Run when pressed; null only closes the box.
    std::function<void()> Callback;

    /// A button with that caption and action.
    static ButtonData Create(std::string text, std::function<void()> callback = nullptr) {
        ButtonData button;
        button.Text = std::move(text);
        button.Callback = std::move(callback);
        return button;
    }
};

/// A message box as a plain record: what it says and which buttons it offers. The window that
/// shows it runs a pressed button's action and then `Closing`.
class MessageBox : public Record {
public:
    /// "ann" and "update" choose their own windows, anything else the plain box.
    std::string Type;
    /// Empty shows "温馨提示".
    std::string Title;
    std::string Message;
    std::string Signature;
    /// The body's font size; 0 keeps the default.
    int ContentSize = 0;
    int Width = 0;
    /// The box has a close button.
    bool Cancelable = false;
    std::vector<ButtonData> Buttons;
    /// Run when the box closes.
    std::function<void()> Closing;

    /// Appends a button whose press runs its own action and then the box's closing action.
    void AddButton(ButtonData button) { Buttons.push_back(std::move(button)); }

    /// A box with the message, no title, not cancelable, and the buttons in order.
    static std::shared_ptr<MessageBox> Create(std::string message,
                                              std::vector<ButtonData> buttons) {
        auto box = std::make_shared<MessageBox>();
        box->Message = std::move(message);
        box->Buttons = std::move(buttons);
        return box;
    }
    /// A box with the message and one button "确定" that runs `callback` (which may be null).
    static std::shared_ptr<MessageBox> Create(std::string message, std::function<void()> callback) {
        return Create(std::move(message), {ButtonData::Create("确定", std::move(callback))});
    }

    /// Presses button `index` as the window would: its action, then `Closing`. False when there
    /// is no such button.
    bool Press(std::size_t index) {
        if (index >= Buttons.size()) return false;
        auto callback = Buttons[index].Callback;
        auto closing = Closing;
        if (callback) callback();
        if (closing) closing();
        return true;
    }

    std::string TypeName() const override { return "MessageBox"; }
};

using MessageBoxPtr = std::shared_ptr<MessageBox>;

}  // namespace dova
