#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "core/ButtonData.h"

namespace dova {

class Text;
class UIImage;

/// Draws one `ButtonData` as a styled button, with a live countdown in the caption while a
/// self-click is armed. A press (the `Button` on the same node) clicks the record. Other
/// windows reuse it as a general styled button, without a message box.
class UIMessageBoxButton : public Component {
public:
    ComponentRef<Text> Content;
    ComponentRef<UIImage> Sprite;
    /// Name of the atlas the faces come from; empty: faces by name from any atlas.
    std::string CommAtlas;
    /// Whether to choose the face by level.
    bool UseFaces = true;

    /// Binds the button; false when `data` is none.
    bool SetData(Node* messageBox, const ButtonDataPtr& data);
    /// Clicks the bound record.
    void OnClick();
    const ButtonDataPtr& Data() const { return _currentData; }
    /// The face sprite of a level: 1 "btnB2", 2 "btnB1", -1 "btnGray2", any other "btnO".
    static const char* FaceOf(int level);
    /// The plain face colour of a level, used when the atlas lacks the face.
    static Color FaceColorOf(int level);

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update(const FrameTime& time) override;

private:
    ButtonDataPtr _currentData;
    NodeHandle _messageBox;
    Event<>::Id clickId_ = 0;
};

}  // namespace dova
