/*
 * Fills one reusable message box from a record and routes button clicks back to that record.
 * `SetData` rebuilds the button row and names each copy by its position in the record's button
 * list; a click turns the name back into an index and calls `Click` on the matching entry. The
 * record in turn receives a `Closing` callback that hides this node.
 */
#include "ui/UIInitMessageBox.h"

#include <charconv>

#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/GameHelper.h"

namespace dova {

void UIInitMessageBox::SetData(const Value& data) {
    _currentData = data.AsRecord<MessageBox>();
    if (!_currentData) return;
    Text* content = Content.Get();
    Node* grid = ButtonGrid.Get();
    Node* buttonTemplate = ButtonTemplate.Get();
    if (!content || !grid || !buttonTemplate) return;
    if (Text* title = Title.Get())
        title->SetText(_currentData->Title.empty() ? "温馨提示" : _currentData->Title);
    if (Node* cancel = CancelButton.Get()) cancel->SetActive(_currentData->Cancelable);
    content->SetText(GameHelper::ToBBCode(DefaultContentColor) + _currentData->Message +
                     "</color>");
    if (_currentData->ContentSize != 0) content->fontSize = _currentData->ContentSize;
    // The row outlives each showing, so the previous buttons go first; otherwise old and new
    // copies would share names such as "0".
    grid->DestroyChildren();
    auto buttons = _currentData->Buttons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        Node* copy = GameHelper::CreateChild(*grid, *buttonTemplate);
        if (auto* label = copy->GetComponentInChildren<Text>(true))
            label->SetText(buttons[i]->Text);
        copy->SetName(std::to_string(i));
        if (auto* button = copy->GetComponent<Button>()) {
            NodeHandle handle(copy);
            // The handler tests the alive token before it touches `this`, and holds the copy by
            // handle instead of by raw pointer.
            button->onClick.Subscribe([this, handle, alive = AliveToken()] {
                if (*alive) ClickButton(handle.Get());
            });
        }
    }
    // The record can outlive this component, so its callback locks the token and tests it before
    // calling in.
    std::weak_ptr<bool> alive = std::const_pointer_cast<bool>(AliveToken());
    _currentData->Closing = [this, alive] {
        if (auto a = alive.lock(); a && *a) CloseMessageBox();
    };
}

void UIInitMessageBox::ClickButton(Node* button) {
    int index = -1;
    bool parsed = false;
    if (button) {
        const std::string& name = button->Name();
        // The whole name must be a number: "2" gives index 2, while "2x" stops before the end and
        // an empty name fails to parse, and both end in the logged error.
        auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), index);
        parsed = ec == std::errc() && end == name.data() + name.size();
    }
    auto buttons = _currentData ? _currentData->Buttons() : std::vector<ButtonDataPtr>{};
    if (!parsed || index < 0 || static_cast<std::size_t>(index) >= buttons.size()) {
        Log::Error("msg box click error");
        return;
    }
    try {
        buttons[index]->Click();
    } catch (const std::exception&) {
        Log::Error("msg box click error");
    }
}

void UIInitMessageBox::CloseMessageBox() {
    GetNode().SetActive(false);
}

void UIInitMessageBox::VisitFields(FieldVisitor& v) {
    v.Field("Content", Content);
    v.Field("Title", Title);
    v.Field("ButtonGrid", ButtonGrid);
    v.Field("ButtonTemplate", ButtonTemplate);
    v.Field("DefaultContentColor", DefaultContentColor);
    v.Field("CancelButton", CancelButton);
}

}  // namespace dova
