#pragma once

#include <string>
#include <vector>

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "json/JsonValue.h"
#include "ui/UIGridItem.h"

namespace dova {

class ScrollRect;
class Text;
class Toggle;
class UIGrid;
class UIImage;
class UIItemList;
class UIWeekHonorInfo;
class UIHonorLevelList;
class UIChampionList;

/// The honours window "HonorWindow" (the lobby's honour icon): fetches the player's honours
/// once when made and shows them in three tabs, the week, the honour ladder and the titles won.
/// Window data {"honorInfo"} (what the request answers) shows at once; {"tab": "luck" or
/// "champion"} opens on that tab.
class UIHonorMain : public Component {
public:
    ComponentRef<UIWeekHonorInfo> WeeklyInfo;
    ComponentRef<UIHonorLevelList> LevelList;
    ComponentRef<UIChampionList> ChampionList;
    NodeHandle LuckGo;
    NodeHandle LevelGo;
    NodeHandle ChampionGo;
    ComponentRef<Toggle> LuckToggle;
    ComponentRef<Toggle> LevelToggle;
    ComponentRef<Toggle> ChampionToggle;
    NodeHandle CloseBtn;
    Value weeklyData;
    JsonArrayPtr honorLevels;
    JsonArrayPtr champions;

    /// Keeps the parts of a reply's "honorInfo" text (a text that is no JSON object keeps none).
    void SetHonorInfo(const Value& honorInfo);
    void OnToggleValueChanged(Toggle& toggle);
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Event<const Value&>::Id dataId_ = 0;
};

/// The week's summary: four changes with their up/down marks, the honour held and the share of
/// players left behind.
class UIWeekHonorInfo : public Component {
public:
    ComponentRef<Text> LuckCardNum;
    ComponentRef<Text> MastScore;
    ComponentRef<Text> AwardTimes;
    ComponentRef<Text> FinalTimes;
    ComponentRef<UIImage> LuckCardNumState;
    ComponentRef<UIImage> MastScoreState;
    ComponentRef<UIImage> AwardTimesState;
    ComponentRef<UIImage> FinalTimesState;
    ComponentRef<Text> HonorName;
    ComponentRef<Text> RankPercent;

    /// "<color=#FBDA61>5</color>" above 0, else "<color=#21D5BE>{abs}</color>"; counts add "次".
    [[nodiscard]] static std::string ChangeText(std::int64_t value, bool count);
    void SetData(const Value& weekly);
    void VisitFields(FieldVisitor& visitor) override;
};

/// The honour ladder and the detail of the selected level (conditions, progress, rewards).
class UIHonorLevelList : public Component {
public:
    ComponentRef<UIGrid> Grid;
    ComponentRef<Text> CurHonor;
    ComponentRef<UIImage> CurHonorIcon;
    ComponentRef<Text> Time;
    ComponentRef<Text> Condition;
    ComponentRef<Text> ProgressText;
    ComponentRef<UIImage> Progress;
    NodeHandle NormalObject;
    NodeHandle ShareObject;
    NodeHandle RewardTitle;
    NodeHandle AwardContent;
    ComponentRef<ScrollRect> Scroll;
    NodeHandle ItemTamplate;
    std::string ItemAtlas = "ItemAtlas";

    void SetData(const JsonArrayPtr& levels);
    void SetSelectedInfo(const Value& level);
    void SetAwardInfo(const JsonArrayPtr& rewards);
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// A level of the ladder: icon, name, date got or players holding it, progress towards the
/// level being worked on (which selects itself).
class UIHonorLevelItem : public UIGridItem {
public:
    ComponentRef<UIImage> Icon;
    ComponentRef<Text> Name;
    ComponentRef<Text> Time;
    ComponentRef<Text> ProgressText;
    NodeHandle Lock;
    ComponentRef<UIImage> Progress;
    ComponentRef<Toggle> Select;

    void UpdateData() override;
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
};

/// One honour record line: "{date}成为{name}".
class UIHonorRecord : public UIGridItem {
public:
    ComponentRef<Text> Info;
    void UpdateData() override;
    void VisitFields(FieldVisitor& visitor) override;
};

/// The titles won, with an edit mode in which rows are checked and deleted. Deleting has no
/// server route: the rows go from this list only.
class UIChampionList : public Component {
public:
    ComponentRef<UIGrid> Grid;
    NodeHandle EditBtn;
    NodeHandle DeleteBtn;
    NodeHandle CancelBtn;
    NodeHandle Empty;
    std::vector<std::string> deleteIds;
    JsonArrayPtr listData;

    void SetData(const JsonArrayPtr& champions);
    void OnEditBtnClick();
    void OnDeleteBtnClick();
    void OnCancelBtnClick();
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

/// A title won: name and time, the check box in edit mode; a click opens its detail.
class UIChampionItem : public UIGridItem {
public:
    ComponentRef<Toggle> Check;
    ComponentRef<Text> Name;
    ComponentRef<Text> Time;
    bool selectStart = false;

    void UpdateData() override;
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

/// "ChampionDetailWindow": the title's text and its rewards.
class UIChampionDetail : public Component {
public:
    ComponentRef<Text> Title;
    ComponentRef<UIItemList> ItemList;
    NodeHandle CloseBtn;
    Value curData;

    void SetData(const Value& row);
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Event<const Value&>::Id dataId_ = 0;
};

}  // namespace dova
