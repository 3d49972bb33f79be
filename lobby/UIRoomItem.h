#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "ui/UIGridItem.h"

namespace dova {

class HorizontalLayoutGroup;
class Text;
class UIImage;
class UIItemList;

/// A room cell of the room lists: one gold or hunt room configuration (item data) with the
/// grid context {"gameType", "boardType"} (extra data). It shows the level's background and
/// title, the base score ("基数 …") or the hunt award, the entry price, the saved-run, hunt and
/// red-dragon marks, the prize line, and follows the room's online count and position task in
/// the store for as long as it shows that room. A press opens the room's join panel unless the
/// room is closed.
class UIRoomItem : public UIGridItem {
public:
    ~UIRoomItem() override;
    ComponentRef<UIImage> LevelBg;
    ComponentRef<UIImage> Title;
    ComponentRef<Text> CornerText;
    ComponentRef<Text> BaseScore;
    ComponentRef<Text> GoldRange;
    ComponentRef<Text> RoomNum;
    NodeHandle Layout;
    NodeHandle SaveIcon;
    NodeHandle Effect;
    NodeHandle LockMask;
    NodeHandle HuntMark;
    NodeHandle hzzmMark;
    ComponentRef<Text> PlayGameAwardText;
    ComponentRef<UIItemList> Items;
    ComponentRef<UIImage> TaskIcon;
    /// The cell's sprite atlas.
    std::string Atlas = "RoomAtlas";

    void UpdateData() override;
    void OnClicked();
    void OnClickRule();

    [[nodiscard]] const std::string& OnlineKey() const { return onlineKey; }
    [[nodiscard]] const std::string& PositionTaskKey() const { return positionTaskKey; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowTask(const Value& isOpen);

    std::string onlineKey;
    std::string positionTaskKey;
};

/// The compact gold room cell: background, base score alone, entry price, online count,
/// prize line and lock mask; a press opens the gold join panel unless the room is closed.
class UIRoomItem2 : public UIGridItem {
public:
    ~UIRoomItem2() override;
    ComponentRef<UIImage> BG;
    ComponentRef<Text> BaseScore;
    ComponentRef<Text> PlayerCount;
    ComponentRef<Text> BargainingChip;
    NodeHandle AwardContainer;
    ComponentRef<Text> AwardText;
    NodeHandle LockMask;
    NodeHandle Btn;
    std::string Atlas = "RoomAtlas";

    void UpdateData() override;
    void OnClicked();

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::string onlineKey;
};

/// What both room cells do on a press: hide the rule panel, then open the join panel of an
/// open room ("GoldJoinWindow" for board type 2, else "HuntJoinWindow").
void OpenRoomJoin(const Value& room, const JsonObjectPtr& gridContext);

}  // namespace dova
