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

/// The title block of a position task: name, shares handed out of the pool, the award, the
/// doubling marks and effects, and the countdown to the doubling period.
class UIPositionTaskTitle : public Component {
public:
    ComponentRef<Text> TitleName;
    ComponentRef<Text> TitleCurAmount;
    ComponentRef<Text> TitleTotalAmount;
    ComponentRef<Text> TitleAwardAmount;
    ComponentRef<Text> TitleCD;
    ComponentRef<UIImage> TitleAwardIcon;
    NodeHandle TitleDouble;
    NodeHandle TitleDouble2;
    NodeHandle TitleNormal;
    NodeHandle EffectBoom;
    NodeHandle EffectFire;
    std::string ItemAtlas = "ItemAtlas";

    void SetData(const JsonObjectPtr& data);
    /// One countdown tick; false once the countdown has stopped.
    bool UpdateCD();
    /// "HH:mm:ss" of the time left (whole days left out), "00:00:00" once it has passed.
    [[nodiscard]] static std::string Remaining(double doubleTimeMs);

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnDestroy() override;

private:
    void StopCountdown();

    JsonObjectPtr curData;
    int preIsDouble = -1;
    std::int32_t countdown_ = 0;
    std::int32_t fireTimer_ = 0;
};

/// A winner line of the detail window; the player's own line is highlighted.
class UIPositionTaskItem : public UIGridItem {
public:
    ComponentRef<Text> Name;
    ComponentRef<Text> Time;
    ComponentRef<Text> AwardAmount;
    ComponentRef<UIImage> AwardIcon;
    ComponentRef<UIImage> ItemBg;
    NodeHandle MyBg;
    NodeHandle DoubleMark;
    std::string ItemAprite = "ItemAtlas";
    std::string PositionTaskAprite = "PositionTaskAtlas";

    void UpdateData() override;
    void VisitFields(FieldVisitor& visitor) override;
};

/// The detail window "PositionTaskDetailWindow": the task's title block and its winners (or
/// the explanation when nobody has won yet); it slides in, may close itself after 10 s, and
/// tells the banner that opened it while it shows. Its window data may be {"taskKey", "data",
/// "from", "autoClose"}.
class UIPositionTaskDetailWindow : public Component {
public:
    ~UIPositionTaskDetailWindow() override;
    NodeHandle TfMain;
    ComponentRef<UIPositionTaskTitle> TitleInfo;
    ComponentRef<UIGrid> GridList;
    NodeHandle ListPanelGrid;
    NodeHandle ListPanelEmpty;
    ComponentRef<Text> EmptyDesc;
    ComponentRef<Text> EmptyAwardAmount;
    ComponentRef<UIImage> EmptyAwardIcon;
    NodeHandle EmptyDoubleMark;
    NodeHandle CloseBtn;
    std::string ItemAtlas = "ItemAtlas";

    void SetData(std::string taskKey, JsonObjectPtr data, std::string fromPosition, bool autoClose);
    void OnClose();

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();

    std::string TaskKey;
    JsonObjectPtr curData;
    std::string from;
    std::int32_t closeTimer_ = 0;
    Event<const Value&>::Id dataId_ = 0;
};

/// The compact position-task banner of the table overlay ("gameTable") and the result
/// windows: the title block while the task runs ("isOpen" 2), the no-task panel for 1.
class UIPositionTask : public Component {
public:
    ~UIPositionTask() override;
    NodeHandle NoTask;
    NodeHandle TaskTitle;
    ComponentRef<UIPositionTaskTitle> TitleInfo;
    std::string Position;
    NodeHandle ShowListBtn;

    void OnShowListClicked();
    [[nodiscard]] const std::string& Key() const { return TaskKey; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Init();
    void RefreshData();
    void OpenDetail(bool autoClose);

    std::string TaskKey;
    JsonObjectPtr curData;
    bool init = false;
};

}  // namespace dova
