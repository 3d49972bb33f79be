#pragma once

#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace dova {

/// A line of editable text. Pressing it takes the keyboard focus; typed text is added (within
/// `characterLimit` and the content type), Backspace removes the last character, Return ends
/// the edit. The `textComponent` shows the text (masked for passwords) and `placeholder` shows
/// while the text is empty.
class InputField : public Selectable, public IPointerClickHandler, public ISelectHandler {
public:
    enum class ContentType { Standard = 0, IntegerNumber = 2, DecimalNumber = 3, Password = 7 };

    ComponentRef<Text> textComponent;
    NodeHandle placeholder;
    /// 0: no limit; counted in characters.
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& GetText() const { return text_; }
    /// Replaces the text (cut to the limit), raising onValueChanged when it changes.
    void SetText(std::string text);
    bool IsFocused() const { return focused_; }

    void OnPointerClick(PointerEventData&) override {}
    void OnSelect() override;
    void OnDeselect() override;
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Start() override { Show(); }
    void Update(const FrameTime& time) override;

private:
    bool Accepts(char32_t c, const std::u32string& current) const;
    void Show();
    std::string text_;
    bool focused_ = false;
};

}  // namespace dova
