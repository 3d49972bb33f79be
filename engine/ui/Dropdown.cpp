/*
 * Keeps a chosen index within the option list, mirrors it in the caption, and builds the pop-up
 * list as a subtree of child nodes each time it opens. Show stores a handle to that subtree, and
 * this handle is the sole record of being open: IsExpanded, Hide and the click toggle all work
 * through it. Listeners on the list's buttons hold a node handle and look the dropdown up when
 * pressed.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace dova {

namespace {

RectTransform* Stretch(Node* node, Vec2 min, Vec2 max, Vec2 pivot, Vec2 size, Vec2 position) {
    auto* r = node->GetOrAddComponent<RectTransform>();
    r->anchorMin = min;
    r->anchorMax = max;
    r->pivot = pivot;
    r->sizeDelta = size;
    r->anchoredPosition = position;
    return r;
}

}  // namespace

// With three options, 7 becomes 2 and -1 becomes 0. An empty list is handled first because
// std::clamp needs its lower bound not to exceed the upper, which would be -1.
int Dropdown::Clamp(int value) const {
    if (options.empty()) return 0;
    return std::clamp(value, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValueWithoutNotify(int value) {
    value_ = Clamp(value);
    RefreshShownValue();
}

void Dropdown::SetValue(int value) {
    int before = value_;
    SetValueWithoutNotify(value);
    // The comparison uses the clamped value, so with three options and index 2 chosen, SetValue(9)
    // raises nothing.
    if (value_ != before) onValueChanged.Raise(value_);
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<DropdownOption>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // The options vector is public and can shrink without a setter being called, so the index is
    // clamped again before it is used.
    value_ = Clamp(value_);
    const DropdownOption* o = options.empty() ? nullptr : &options[value_];
    if (Text* t = captionText.Get()) t->SetText(o ? o->text : std::string());
    if (UIImage* img = captionImage.Get()) {
        bool has = o && !o->image.empty() && img->SetSprite(o->image);
        img->SetEnabled(has);
    }
}

bool Dropdown::IsExpanded() const {
    return list_.Get() != nullptr;
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Show() {
    if (IsExpanded() || options.empty()) return;
    Node* list = GetNode().CreateChild("Dropdown List");
    list_ = NodeHandle(list);
    float height = itemHeight * static_cast<float>(options.size());
    // Anchored to the dropdown's bottom edge with its pivot at the top, the list hangs below at
    // the same width. Three options of height 48 make it 144 high.
    Stretch(list, {0, 0}, {1, 0}, {0.5f, 1}, {0, height}, {0, 0});
    // Its own canvas draws the list above everything else of the screen.
    list->AddComponent<Canvas>()->sortingOrder = 30000;
    list->AddComponent<UIImage>()->color = listColor;
    // A transparent catcher over the whole screen closes the list on a press outside it.
    Node* blocker = list->CreateChild("Blocker");
    Stretch(blocker, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {20000, 20000}, {0, 0});
    blocker->AddComponent<UIImage>()->color = Color::Clear();
    NodeHandle self(&GetNode());
    blocker->AddComponent<Button>()->onClick.Subscribe([self] {
        if (Node* n = self.Get())
            if (auto* d = n->GetComponent<Dropdown>()) d->Hide();
    });
    for (std::size_t i = 0; i < options.size(); ++i) {
        Node* item = list->CreateChild("Item " + std::to_string(i));
        // Each row is 8 narrower and 4 shorter than its slot. At itemHeight 48, row 0 covers 2 to
        // 46 below the list's top and row 1 covers 50 to 94.
        Stretch(item, {0, 1}, {1, 1}, {0.5f, 1}, {-8, itemHeight - 4},
                {0, -itemHeight * static_cast<float>(i) - 2});
        auto* bg = item->AddComponent<UIImage>();
        bg->color = static_cast<int>(i) == value_ ? selectedColor : itemColor;
        auto* button = item->AddComponent<Button>();
        button->targetGraphic.node = NodeHandle(item);
        int index = static_cast<int>(i);
        button->onClick.Subscribe([self, index] {
            if (Node* n = self.Get())
                if (auto* d = n->GetComponent<Dropdown>()) {
                    // Closing comes first, so listeners of onValueChanged already find the
                    // dropdown collapsed.
                    d->Hide();
                    d->SetValue(index);
                }
        });
        float textLeft = 12;
        if (!options[i].image.empty()) {
            Node* icon = item->CreateChild("Item Image");
            Stretch(icon, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {itemHeight - 12, itemHeight - 12},
                    {8, 0});
            auto* img = icon->AddComponent<UIImage>();
            // The icon and the label do not catch the pointer, which leaves the press to the row's
            // background and its button.
            img->raycastTarget = false;
            if (!img->SetSprite(options[i].image)) img->SetEnabled(false);
            textLeft = itemHeight + 4;
        }
        Node* label = item->CreateChild("Item Label");
        // Insets the label by textLeft on the left and 8 on the right. With textLeft 12 it is 20
        // narrower than the row and its centre moves 2 to the right.
        Stretch(label, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-textLeft - 8, 0}, {(textLeft - 8) / 2, 0});
        auto* text = label->AddComponent<Text>();
        text->SetText(options[i].text);
        text->fontSize = fontSize;
        text->color = textColor;
        text->alignment = TextAnchor::MiddleLeft;
        text->wrap = false;
        text->raycastTarget = false;
    }
}

void Dropdown::Hide() {
    if (Node* list = list_.Get()) Node::Destroy(list);
    // Resetting the handle makes IsExpanded false at once, and a second Hide then does nothing.
    list_ = NodeHandle();
}

void Dropdown::OnDisable() {
    Hide();
    Selectable::OnDisable();
}

void Dropdown::VisitFields(FieldVisitor& v) {
    Selectable::VisitFields(v);
    v.Field("captionText", captionText);
    v.Field("captionImage", captionImage);
    v.List("options", options);
    v.Field("itemHeight", itemHeight);
    v.Field("fontSize", fontSize);
    v.Field("listColor", listColor);
    v.Field("itemColor", itemColor);
    v.Field("selectedColor", selectedColor);
    v.Field("textColor", textColor);
}

}  // namespace dova
