#pragma once

#include <string>
#include <vector>

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "json/JsonValue.h"

namespace dova {

class Text;
class UIImage;
class UIItemList;
class UIMessageBoxButton;

/// The got-items window ("GetItemsWindow"): the items just received ("rewards") in an item row,
/// the message ("content"), and one action button per "buttons" entry, captioned by its
/// "buttonTexts", whose press runs its "buttonClicks" (a web address opens in the browser, any
/// other text runs as a command link); the first entry takes `msgButton` itself, the others
/// copies of it beside it. Without "buttons" the template's own button stays, and closes the
/// window. The animation child "Anim" plays the recharge skin "chongzhi" only when
/// "windowType" is "payResult", the congratulation skin "gongxi" otherwise.
class UIGetItemsWindow : public Component {
public:
    ComponentRef<UIImage> Title;
    ComponentRef<Text> RewardsStr;
    ComponentRef<UIItemList> ItemList;
    ComponentRef<UIMessageBoxButton> msgButton;
    /// The close control.
    NodeHandle CloseButton;

    void SetWindowData(const Value& pData);
    /// The action buttons made for the last data, in order.
    [[nodiscard]] const std::vector<UIMessageBoxButton*>& Buttons() const { return buttons_; }
    /// The skin the animation plays; empty before any data.
    [[nodiscard]] const std::string& Skin() const { return skin_; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<UIMessageBoxButton*> buttons_;
    std::string skin_;
    Event<const Value&>::Id dataId_ = 0;
};

}  // namespace dova
