#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "core/MessageBox.h"

namespace dova {

class Text;
class UIMessageBoxButton;

/// The component of the message-box windows ("MessageBox", "SyMessageBox", "MessageBox_ann",
/// "MessageBox_Update"). `ShowMessageBox` opens the window for a box and keeps the list of
/// open boxes, so a box can be closed by its record alone.
class UIMessageBox : public Component {
public:
    ComponentRef<Text> Content;
    ComponentRef<Text> Signature;
    ComponentRef<Text> Title;
    /// Parent of the button row (usually with a layout group).
    NodeHandle ButtonGrid;
    ComponentRef<UIMessageBoxButton> ButtonTemplate;
    Color DefaultContentColor = Color::Black();
    NodeHandle CancelButton;

    /// Opens a window for the box: "MessageBox_ann" for type "ann", "MessageBox_Update" for
    /// "update", else "SyMessageBox" when the scene's id is "sy", else "MessageBox".
    static void ShowMessageBox(const MessageBoxPtr& box);
    /// Closes the first open window that shows this very box; nothing when none does.
    static void HideMessage(const MessageBoxPtr& box);
    /// Open message-box windows, in the order opened.
    static std::vector<UIMessageBox*> OpenBoxes();

    /// Disarms the box's self-clicks and hides the window.
    void CloseMessageBox();
    /// Fills the window from its window data.
    void SetData(const Value& data);
    const MessageBoxPtr& CurrentData() const { return _currentData; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    MessageBoxPtr _currentData;
    Event<const Value&>::Id dataId_ = 0;
    Event<>::Id cancelId_ = 0;
};

}  // namespace dova
