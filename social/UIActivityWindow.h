#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "json/JsonValue.h"
#include "ui/UIGridItem.h"

namespace dova {

class Text;
class UIGrid;
class UIImage;

/// The selected activity: its picture, its text and one button running the command link of its
/// last "buttons" entry (web links only as http(s) addresses).
class ActivityDetail : public Component {
public:
    ComponentRef<UIImage> mImage;
    NodeHandle mButton;
    ComponentRef<Text> mButtonText;
    ComponentRef<Text> mContent;
    NodeHandle mContentScroll;

    void SetData(const Value& activity);
    [[nodiscard]] const std::string& Click() const noexcept { return click_; }
    void OnClickButton();

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;

private:
    std::string click_;
};

/// One title in the activity list, with its "new" mark; a tap shows it in the detail and
/// reports a new activity as seen once.
class ActivityTitleItem : public UIGridItem {
public:
    ComponentRef<Text> Title;
    ComponentRef<Text> Title2;
    NodeHandle NewIcon;
    NodeHandle Selected;

    void UpdateData() override;
    void OnClicked();

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
};

/// The activities window ("ActivityWindow"): fetches through the activities controller each
/// time it opens, lists the activities by "order" and shows the forced or first one.
class UIActivityWindow : public Component {
public:
    ComponentRef<UIGrid> Grid;
    ComponentRef<ActivityDetail> Detail;
    NodeHandle CloseButton;

    void Show(const Value& activity);
    [[nodiscard]] const Value& Current() const noexcept { return current_; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void GotActivities(const Value& context);
    Value current_;
};

}  // namespace dova
