#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/runtime/Event.h"
#include "engine/ui/Selectable.h"

namespace dova {

class Text;
class UIImage;

/// One choice of a dropdown: its label and an optional sprite name.
struct DropdownOption {
    std::string text;
    std::string image;
    void VisitFields(FieldVisitor& v) {
        v.Field("text", text);
        v.Field("image", image);
    }
};

/// A dropdown: shows the chosen option in `captionText` (and its picture in `captionImage`);
/// a press opens a list of every option below it, drawn above the rest of the canvas, and a
/// press on an option chooses it and closes the list (a press anywhere else just closes it).
/// `onValueChanged` is raised with the new index when the choice changes.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    ComponentRef<Text> captionText;
    ComponentRef<UIImage> captionImage;
    std::vector<DropdownOption> options;
    float itemHeight = 48;
    int fontSize = 24;
    Color listColor{0.12f, 0.12f, 0.16f, 0.96f};
    Color itemColor{1, 1, 1, 0.06f};
    Color selectedColor{1, 0.8f, 0.3f, 0.35f};
    Color textColor = Color::White();
    Event<int> onValueChanged;

    [[nodiscard]] int Value() const { return value_; }
    /// Chooses an option (clamped to the options), raising `onValueChanged` when it changes.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    void ClearOptions();
    void AddOptions(const std::vector<DropdownOption>& more);
    /// Shows the current option in the caption.
    void RefreshShownValue();
    void Show();
    void Hide();
    [[nodiscard]] bool IsExpanded() const;

    void OnPointerClick(PointerEventData& data) override;
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Start() override { RefreshShownValue(); }
    void OnDisable() override;

private:
    int Clamp(int value) const;
    int value_ = 0;
    NodeHandle list_;
};

}  // namespace dova
