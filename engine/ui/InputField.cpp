/*
 * Edits a line of text from each frame's typed characters while the field has the focus. OnSelect
 * and OnDeselect switch the focus; Update collects a frame's changes and hands them to SetText,
 * which stores the text, refreshes the display and raises onValueChanged. Limits and Backspace
 * work on decoded code points, not on bytes of the stored string.
 */
#include "engine/ui/InputField.h"

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/CodePoints.h"

namespace dova {

// Filters typed characters only; SetText applies just the length limit. A decimal field takes
// "-1.5" but refuses a second dot, or a minus after the first character.
bool InputField::Accepts(char32_t c, const std::u32string& current) const {
    if (c < 0x20 || c == 0x7F) return false;
    switch (contentType) {
        case ContentType::IntegerNumber:
            return (c >= U'0' && c <= U'9') || (c == U'-' && current.empty());
        case ContentType::DecimalNumber:
            return (c >= U'0' && c <= U'9') || (c == U'-' && current.empty()) ||
                   (c == U'.' && current.find(U'.') == std::u32string::npos);
        default: return true;
    }
}

void InputField::SetText(std::string text) {
    std::u32string chars = CodePoints::Decode(text);
    if (characterLimit > 0 && chars.size() > static_cast<std::size_t>(characterLimit))
        chars.resize(characterLimit);
    std::string value = CodePoints::Encode(chars);
    // Compared after cutting: with a limit of 3, setting "abcd" over "abc" raises nothing.
    if (value == text_) return;
    text_ = std::move(value);
    Show();
    onValueChanged.Raise(text_);
}

void InputField::Show() {
    if (Text* t = textComponent.Get()) {
        if (contentType == ContentType::Password)
            t->SetText(std::string(CodePoints::Decode(text_).size(), '*'));
        else
            t->SetText(text_);
    }
    if (Node* p = placeholder.Get()) p->SetActive(text_.empty());
}

// A field that is not interactable never gains focus here, so its OnDeselect raises no onEndEdit.
void InputField::OnSelect() { focused_ = IsInteractable(); }

void InputField::OnDeselect() {
    if (!focused_) return;
    focused_ = false;
    onEndEdit.Raise(text_);
}

void InputField::Update(const FrameTime&) {
    World* world = GetWorld();
    if (!focused_ || !world) return;
    Input& input = world->GetInput();
    std::u32string chars = CodePoints::Decode(text_);
    bool changed = false;
    for (char32_t c : CodePoints::Decode(input.TypedText())) {
        if (characterLimit > 0 && chars.size() >= static_cast<std::size_t>(characterLimit)) break;
        if (!Accepts(c, chars)) continue;
        chars.push_back(c);
        changed = true;
    }
    if (input.GetKeyDown(Key::Backspace) && !chars.empty()) {
        chars.pop_back();
        changed = true;
    }
    if (changed) SetText(CodePoints::Encode(chars));
    // Done after SetText, so an edit that ends here already includes this frame's characters.
    if (input.GetKeyDown(Key::Return)) world->Events().SetSelected(nullptr);
}

void InputField::VisitFields(FieldVisitor& v) {
    Selectable::VisitFields(v);
    v.Field("text", text_);
    v.Field("textComponent", textComponent);
    v.Field("placeholder", placeholder);
    v.Field("characterLimit", characterLimit);
    v.Field("contentType", contentType);
}

}  // namespace dova
