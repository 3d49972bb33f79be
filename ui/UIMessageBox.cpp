/*
 * Opens a window for a message-box record, fills it and lets the record close it again.
 * `ShowMessageBox` creates the window and adds its component to a shared list; `Awake` subscribes
 * `SetData` to the window's data event, through which the record arrives. Closing the record
 * searches the list for the component that shows it, and `OnDestroy` takes the component out of
 * the list.
 */
#include "ui/UIMessageBox.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/Navigation.h"
#include "ui/UIMessageBoxButton.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowController.h"

namespace dova {

namespace {

// Holds handles instead of pointers, so an entry whose component is gone reads as null and is
// skipped.
std::vector<Handle<UIMessageBox>>& Boxes() {
    static std::vector<Handle<UIMessageBox>> boxes;
    return boxes;
}

}  // namespace

void UIMessageBox::ShowMessageBox(const MessageBoxPtr& box) {
    if (!box) return;
    // The callback is stored in the record itself, so a strong pointer here would form a cycle and
    // keep the record alive.
    std::weak_ptr<MessageBox> weak = box;
    box->Closing = [weak] {
        if (auto b = weak.lock()) HideMessage(b);
    };
    std::string name =
        Navigation::Instance().CurrentSceneContextSceneId() == "sy" ? "SyMessageBox" : "MessageBox";
    // The type outranks the scene: an "ann" box opened in scene "sy" still gets "MessageBox_ann".
    if (box->Type == "ann") name = "MessageBox_ann";
    if (box->Type == "update") name = "MessageBox_Update";
    UIWindow* window = UIWindowController::CreateWindow(name, UIWindowState::Show, Value(box));
    if (!window) return;
    if (auto* component = window->GetComponent<UIMessageBox>()) Boxes().emplace_back(component);
}

void UIMessageBox::HideMessage(const MessageBoxPtr& box) {
    // Walks a copy, because hiding a window may lead to `OnDestroy`, which erases from the shared
    // list.
    for (auto& handle : std::vector<Handle<UIMessageBox>>(Boxes())) {
        UIMessageBox* component = handle.Get();
        if (component && component->_currentData == box) {
            component->CloseMessageBox();
            return;
        }
    }
}

std::vector<UIMessageBox*> UIMessageBox::OpenBoxes() {
    std::vector<UIMessageBox*> out;
    for (auto& handle : Boxes())
        if (auto* b = handle.Get()) out.push_back(b);
    return out;
}

void UIMessageBox::CloseMessageBox() {
    // Clearing the dates comes first, so that no button is left armed to click itself once the
    // window is hidden.
    if (_currentData)
        for (auto& button : _currentData->Buttons()) button->SetAutoClickDate(std::nullopt);
    if (auto* window = GetComponent<UIWindow>()) window->HideWindow();
}

void UIMessageBox::SetData(const Value& data) {
    _currentData = data.AsRecord<MessageBox>();
    if (!_currentData) return;
    Text* content = Content.Get();
    UIMessageBoxButton* buttonTemplate = ButtonTemplate.Get();
    Node* grid = ButtonGrid.Get();
    if (!content || !buttonTemplate || !grid) return;
    if (Text* title = Title.Get())
        title->SetText(_currentData->Title.empty() ? "温馨提示" : _currentData->Title);
    if (Node* cancel = CancelButton.Get()) cancel->SetActive(_currentData->Cancelable);
    content->SetText(_currentData->Message);
    auto buttons = _currentData->Buttons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        Node* copy = Node::Instantiate(buttonTemplate->GetNode(), grid);
        copy->SetLocalPosition({0, 0, 0});
        copy->SetLocalScale({1, 1, 1});
        auto* view = copy->GetComponent<UIMessageBoxButton>();
        // A button refused by its view is destroyed but still uses up its index: if the second of
        // three is refused, the row holds "Btn0" and "Btn2".
        if (view && view->SetData(&GetNode(), buttons[i])) {
            copy->SetActive(true);
            copy->SetName("Btn" + std::to_string(i));
        } else {
            Node::Destroy(copy);
        }
    }
}

void UIMessageBox::Awake() {
    // Both handlers capture `this` without an alive check, so the ids are kept for `OnDestroy` to
    // unsubscribe them.
    if (auto* window = GetComponent<UIWindow>())
        dataId_ = window->OnSetWindowData.Subscribe([this](const Value& v) { SetData(v); });
    if (Node* cancel = CancelButton.Get())
        if (auto* button = cancel->GetComponent<Button>())
            cancelId_ = button->onClick.Subscribe([this] { CloseMessageBox(); });
}

void UIMessageBox::OnDestroy() {
    if (auto* window = GetComponent<UIWindow>()) window->OnSetWindowData.Unsubscribe(dataId_);
    if (Node* cancel = CancelButton.Get())
        if (auto* button = cancel->GetComponent<Button>()) button->onClick.Unsubscribe(cancelId_);
    // Dead handles are removed along with this component's own, so the entry goes whether or not
    // its handle still resolves during destruction.
    std::erase_if(Boxes(), [this](const Handle<UIMessageBox>& h) { return !h || h.Get() == this; });
}

void UIMessageBox::VisitFields(FieldVisitor& v) {
    v.Field("Content", Content);
    v.Field("Signature", Signature);
    v.Field("Title", Title);
    v.Field("ButtonGrid", ButtonGrid);
    v.Field("ButtonTemplate", ButtonTemplate);
    v.Field("DefaultContentColor", DefaultContentColor);
    v.Field("CancelButton", CancelButton);
}

}  // namespace dova
