/*
 * Binds a ButtonData record to a button node and keeps the caption and face in step with it.
 * SetData stores the record and picks the face by level; Awake subscribes to the node's Button so
 * that a press reaches Click on the record. Update rewrites the caption while the record has an
 * automatic click time ahead; it shows the time left but performs no click itself.
 */
#include "ui/UIMessageBoxButton.h"

#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace dova {

const char* UIMessageBoxButton::FaceOf(int level) {
    switch (level) {
        case 1:
            return "btnB2";
        case 2:
            return "btnB1";
        case -1:
            return "btnGray2";
        default:
            return "btnO";
    }
}

Color UIMessageBoxButton::FaceColorOf(int level) {
    switch (level) {
        case 1:
            return Color::FromBytes(58, 123, 200);
        case 2:
            return Color::FromBytes(40, 96, 170);
        case -1:
            return Color::FromBytes(150, 150, 150);
        default:
            return Color::FromBytes(227, 155, 46);
    }
}

bool UIMessageBoxButton::SetData(Node* messageBox, const ButtonDataPtr& data) {
    if (!data) {
        _messageBox = messageBox;
        return false;
    }
    // Levels above 9 carry an effect flag on top of the plain level: 12 turns on the "Effect"
    // child and becomes 2, which selects "btnB1". The shared record itself is changed, so its
    // other holders see the reduced level.
    if (data->Level > 9) {
        if (Node* effect = GetNode().Find("Effect")) effect->SetActive(true);
        data->Level -= 10;
    }
    _currentData = data;
    _messageBox = messageBox;
    if (Text* content = Content.Get()) content->SetText(data->Text);
    if (UIImage* sprite = Sprite.Get(); sprite && UseFaces && !CommAtlas.empty()) {
        // Without the face in the atlas the button keeps a plain face in the level's colour.
        if (!sprite->SetSprite(CommAtlas + "/" + FaceOf(data->Level)))
            sprite->color = FaceColorOf(data->Level);
        else
            sprite->color = Color::White();  // the face brings its own colour
    }
    return true;
}

void UIMessageBoxButton::OnClick() {
    if (_currentData) _currentData->Click();
}

void UIMessageBoxButton::Awake() {
    if (auto* button = GetComponent<Button>())
        clickId_ = button->onClick.Subscribe([this] { OnClick(); });
}

void UIMessageBoxButton::OnDestroy() {
    if (auto* button = GetComponent<Button>()) button->onClick.Unsubscribe(clickId_);
}

void UIMessageBoxButton::Update(const FrameTime&) {
    if (!_currentData || !_currentData->AutoClickDate()) return;
    // The seconds left are cut to a whole number, so 4.7 seconds adds "(4)" and the last second
    // reads "(0)". Once the time has passed, the caption is left as it stands.
    auto left = std::chrono::duration<double>(*_currentData->AutoClickDate() - ButtonData::Now());
    if (left.count() < 0) return;
    if (Text* content = Content.Get())
        content->SetText(_currentData->Text + "(" +
                         std::to_string(static_cast<long long>(std::trunc(left.count()))) + ")");
}

void UIMessageBoxButton::VisitFields(FieldVisitor& v) {
    v.Field("Content", Content);
    v.Field("Sprite", Sprite);
    v.Field("CommAtlas", CommAtlas);
    v.Field("UseFaces", UseFaces);
}

}  // namespace dova
