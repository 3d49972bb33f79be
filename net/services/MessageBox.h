#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/json/JsonValue.h"

namespace dova {

/// One button of a message box.
struct ButtonData {
    /// The caption.
    std::string Text;
    /// Style: 1, 2 and -1 have their own looks, above 9 an extra effect.
    std::int32_t Level = 0;
    /// When set, the box presses the button by itself at this date.
    std::optional<std::chrono::system_clock::time_point> AutoClickDate;
    /// What a press runs; empty means the button only closes the box.
    std::function<void()> Callback;

    /// A button with that caption and action.
    static ButtonData Create(std::string text, std::function<void()> callback = {});
};

/// A plain message-box record: what the message-box window shows and what its buttons run.
class MessageBox : public Record {
public:
    /// "ann" and "update" pick their own box windows, anything else the plain one.
    std::string Type;
    /// Empty shows "温馨提示".
    std::string Title;
    std::string Message;
    std::string Signature;
    /// Body font size; 0 keeps the default.
    std::int32_t ContentSize = 0;
    std::int32_t Width = 0;
    /// The box has a close button.
    bool Cancelable = false;
    std::vector<ButtonData> Buttons;
    /// Run when the box closes.
    std::function<void()> Closing;

    /// Appends a button whose press runs its own action and then the box's closing action.
    void AddButton(ButtonData button);
    /// Presses button `index` as the window does (nothing for an index out of range).
    void Press(std::size_t index);

    /// A box with that message, no title, not cancelable, and the buttons in order.
    static std::shared_ptr<MessageBox> Create(std::string message, std::vector<ButtonData> buttons);
    /// A box with that message and one button "确定" that runs `callback` (which may be empty).
    static std::shared_ptr<MessageBox> Create(std::string message, std::function<void()> callback);

    std::string TypeName() const override { return "MessageBox"; }
};

using MessageBoxPtr = std::shared_ptr<MessageBox>;

}  // namespace dova
