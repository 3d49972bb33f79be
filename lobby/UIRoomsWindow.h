#pragma once

#include <string>
#include <vector>

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "json/JsonValue.h"

namespace dova {

class Text;
class Toggle;
class UIGrid;
class UIWindow;

/// The room list window "ShowRoomsWindow": the gold rooms of one game type and, when the game
/// has any, its hunt rooms in a second tab, read from the server configuration
/// ("resource.dova.goldRoomConfigs.{game}", "resource.dova.huntRoomConfigs.{game}"); it never
/// asks the server for rooms. It marks the last affordable room of each list ("highlight"),
/// shows the opening hours, moves the rule panel for the cells, opens the settings, and closes
/// (or, in the table scene, leaves the table). Once its show animation ends it hides the
/// windows named in the data's "hideWindows".
class UIRoomsWindow : public Component {
public:
    ~UIRoomsWindow() override;
    ComponentRef<UIGrid> mGrid;
    ComponentRef<UIGrid> mHuntGrid;
    ComponentRef<Toggle> mToggle;
    ComponentRef<Toggle> mHuntToggle;
    NodeHandle mToggleBg;
    NodeHandle mToggleMark;
    NodeHandle mHuntToggleBg;
    NodeHandle mHuntToggleMark;
    ComponentRef<Text> OpenTime;
    ComponentRef<Text> GameTypeTxt;
    NodeHandle Info;
    NodeHandle HuntNode;
    NodeHandle SettingBtn;
    NodeHandle CloseBtn;

    void SetWindowData(const Value& data);
    void OnValueChange();
    void OnShowRuleInfo(const Value& context);
    void OnCloseWindow();
    void OpenSetting();

    [[nodiscard]] const JsonArrayPtr& GoldDatas() const { return goldDatas; }
    [[nodiscard]] const JsonArrayPtr& HuntDatas() const { return huntDatas; }

    /// Writes "highlight" into the rooms: the last room (scanning from the end down to the
    /// second) whose price the chips reach gets 1, every other visited room 0; the first room
    /// is never marked and a list of fewer than two rooms not at all. `hunt` prices a room by
    /// its entry fee, else by its "minScore".
    static void MarkHighlight(const JsonArrayPtr& rooms, double chips, bool hunt);
    /// The first room's "timeConfigs"."explain"; empty otherwise.
    [[nodiscard]] static std::string OpenTimeText(const JsonArrayPtr& rooms);

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowTab(bool gold);
    void HideOthers();

    JsonObjectPtr curData;
    JsonArrayPtr goldDatas;
    JsonArrayPtr huntDatas;
    std::vector<std::string> hideWindows;
    bool goldInit = false;
    bool huntInit = false;
    std::string gameType;
    Event<const Value&>::Id dataId_ = 0;
    Event<>::Id shownId_ = 0;
};

/// The XueZhan gold room list "ShowRoomsWindow_xzdd": the gold rooms of "xzdd" in one grid, the
/// opening hours, a ranking button (which only logs) and a close button.
class UIRoomsWindowXZDD : public Component {
public:
    ComponentRef<UIGrid> Grid;
    ComponentRef<Text> OpenTime;
    ComponentRef<Text> GameTypeText;
    NodeHandle RankingBtn;
    NodeHandle CloseBtn;

    void SetWindowData(const Value& data);
    void OnClickRanking();
    void OnCloseWindow();

    [[nodiscard]] const JsonArrayPtr& GoldDatas() const { return goldDatas; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HideOthers();

    JsonObjectPtr curData;
    JsonArrayPtr goldDatas;
    std::vector<std::string> hideWindows;
    Event<const Value&>::Id dataId_ = 0;
    Event<>::Id shownId_ = 0;
};

}  // namespace dova
