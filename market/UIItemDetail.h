#pragma once

#include <vector>

#include "core/ButtonData.h"
#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "json/JsonValue.h"

namespace dova {

class RectTransform;
class Text;
class UIImage;
class UIMessageBoxButton;

/// The item detail window ("ItemDetailWindow"): a batch's icon, name, description, amount, time
/// left and cash value, and the actions its configuration allows, in this order: "合 成"
/// (compose), "赠 送" (give), the "useDesc" button (a "sendToServer..." link sends
/// "lobby.item.useItem"; any other value names the window to open, which must be a plain name
/// and no payment window), and the convert-to-cash button. Hides on "item_changed".
class UIItemDetail : public Component {
public:
    ComponentRef<Text> Desc;
    ComponentRef<Text> Name;
    ComponentRef<Text> Amount;
    ComponentRef<UIImage> Icon;
    ComponentRef<Text> ExpireTime;
    NodeHandle ExpireTimeNode;
    ComponentRef<Text> CashValue;
    NodeHandle ToCashNode;
    NodeHandle ToCashButton;
    NodeHandle CloseButton;
    ComponentRef<UIMessageBoxButton> BtnCell;
    ComponentRef<RectTransform> BtnParent;

    void SetData(const Value& data);
    void CreateBtns(const std::vector<ButtonDataPtr>& buttons);
    void OnExchangeClick();
    /// The action buttons made, in order.
    [[nodiscard]] const std::vector<UIMessageBoxButton*>& Buttons() const { return buttons_; }

    /// "{0}天", "{0}小时", "{0}分钟", "{0}秒" or "已过期" for the seconds left.
    [[nodiscard]] static std::string TimeLeft(double seconds);

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    JsonObjectPtr curData;
    std::vector<UIMessageBoxButton*> buttons_;
    Event<const Value&>::Id dataId_ = 0;
};

}  // namespace dova
