#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "json/JsonValue.h"
#include "ui/UIGridItem.h"

namespace dova {

class Text;
class UIGrid;
class UIImage;

/// The avatar window "UserChangeAvatarWindow": the avatars the server offers (free ones a few
/// times a day, owned ones for a time, others for sale), the selected one large with its price
/// or the day's free changes, and the use button. Window data shaped like the list reply
/// ({"avatarList", "freeChangeCount", "freeChangeTotal"}) fills it without asking.
class UIUserChangeAvatar : public Component {
public:
    ComponentRef<UIImage> Avatar;
    NodeHandle PayInfo;
    ComponentRef<UIImage> CostIcon;
    ComponentRef<Text> Cost;
    NodeHandle Desc;
    ComponentRef<UIGrid> Grid;
    std::string ItemAtlas = "ItemAtlas";
    ComponentRef<Text> ChangeCount;
    NodeHandle BtnUse;
    NodeHandle DescBtn;
    NodeHandle CloseBtn;
    JsonObjectPtr curSelectData;
    int freeChangeCount = 0;
    int freeChangeTotal = 0;

    void RequestList();
    /// Fills the grid and the counters from a list reply (or window data of its shape).
    void ShowList(const Value& list);
    void OnRightInfoUpdate(const Value& entry);
    void OnUseButtonClicked();
    void OnShowDesClicked();
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Event<const Value&>::Id dataId_ = 0;
};

/// An avatar cell: picture, lock, in-use and social-account marks, the ownership time left, and
/// the selection mark of the window's selected entry.
class UIUserChangeAvatarItem : public UIGridItem {
public:
    ComponentRef<UIImage> Avatar;
    NodeHandle Lock;
    NodeHandle Using;
    ComponentRef<Text> CD;
    NodeHandle WechatMark;
    NodeHandle SlectMark;

    /// "{0}天", "{0}小时", "1小时" or "已过期" for the time left, in milliseconds.
    [[nodiscard]] static std::string RemainingText(std::int64_t remainingMs);
    void UpdateData() override;
    void OnItemClicked();
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace dova
