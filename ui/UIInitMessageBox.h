#pragma once

#include <map>

#include "engine/math/Color.h"
#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "core/MessageBox.h"

namespace dova {

class Text;

/// The message box of the start-up scene "Init", which exists before any window can be
/// loaded: one object shown and hidden many times, its button row rebuilt for each box.
class UIInitMessageBox : public Component {
public:
    ComponentRef<Text> Content;
    ComponentRef<Text> Title;
    NodeHandle ButtonGrid;
    /// A node with a text widget on it or below; one copy per button, named "0", "1", ...
    NodeHandle ButtonTemplate;
    Color DefaultContentColor = Color::Black();
    NodeHandle CancelButton;

    /// Shows a `MessageBox`; any other data forgets the current box.
    void SetData(const Value& data);
    /// Clicks the box's button whose index is the node's name; logs "msg box click error" when
    /// that fails.
    void ClickButton(Node* button);
    /// Hides the box (its self-clicks stay armed).
    void CloseMessageBox();
    const MessageBoxPtr& CurrentData() const { return _currentData; }

    void VisitFields(FieldVisitor& visitor) override;

private:
    MessageBoxPtr _currentData;
};

}  // namespace dova
