/*
 * Builds message-box records and runs what a button press stands for, without drawing anything.
 */
#include "net/services/MessageBox.h"

#include <utility>

namespace dova {

ButtonData ButtonData::Create(std::string text, std::function<void()> callback) {
    ButtonData button;
    button.Text = std::move(text);
    button.Callback = std::move(callback);
    return button;
}

void MessageBox::AddButton(ButtonData button) {
    Buttons.push_back(std::move(button));
}

void MessageBox::Press(std::size_t index) {
    // With two buttons, 0 and 1 pass and 2 does nothing, not even the closing action.
    if (index >= Buttons.size()) return;
    // Copies: the action may replace the box's buttons or closing action.
    auto callback = Buttons[index].Callback;
    auto closing = Closing;
    // The button's own action comes first and the closing action second; either may be empty and
    // is then skipped.
    if (callback) callback();
    if (closing) closing();
}

std::shared_ptr<MessageBox> MessageBox::Create(std::string message,
                                               std::vector<ButtonData> buttons) {
    auto box = std::make_shared<MessageBox>();
    box->Message = std::move(message);
    for (auto& button : buttons) box->AddButton(std::move(button));
    return box;
}

// An empty callback still gets its button, so the box has something to press; the press then runs
// just the closing action.
std::shared_ptr<MessageBox> MessageBox::Create(std::string message,
                                               std::function<void()> callback) {
    std::vector<ButtonData> buttons;
    buttons.push_back(ButtonData::Create("确定", std::move(callback)));
    return Create(std::move(message), std::move(buttons));
}

}  // namespace dova
