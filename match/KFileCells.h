#pragma once

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "json/JsonValue.h"
#include "ui/UIGridItem.h"

namespace dova {

class Text;
class UIImage;

/// A pinned competition result of the archive window: place badge (a picture for the first
/// three, else the number), level mark for levels 1 to 8, name, time and player count; with no
/// record the empty state shows instead.
class UIMatchResultItem : public Component {
public:
    NodeHandle EmptyInfo;
    NodeHandle InfoContainer;
    ComponentRef<UIImage> RankIcon;
    ComponentRef<UIImage> LevelIcon;
    ComponentRef<Text> RankText;
    ComponentRef<Text> GameName;
    ComponentRef<Text> Time;
    ComponentRef<Text> PlayerCount;

    void SetData(const JsonObjectPtr& record);
    [[nodiscard]] const JsonObjectPtr& Data() const noexcept { return data; }

    void VisitFields(FieldVisitor& visitor) override;

private:
    JsonObjectPtr data;
};

/// A competition result with a pin button, in the cup pinning window (its three pinned places
/// and its history list). The pin button raises "Kfile.onSetTop" with the record's id.
class UIMatchResultInfoItem : public UIGridItem {
public:
    NodeHandle Container;
    ComponentRef<UIImage> RankIcon;
    ComponentRef<UIImage> LevelIcon;
    ComponentRef<Text> Rank;
    ComponentRef<Text> Date;
    ComponentRef<Text> MatchName;
    ComponentRef<Text> PlayerCount;
    ComponentRef<UIImage> TopButton;

    void SetData(const JsonObjectPtr& record);
    void UpdateData() override;
    void SetView(const JsonObjectPtr& record);
    void OnClickTop();

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Start() override;
};

/// The luck-card panel: the title, last month's rank (or "无"), and the cards of last and of
/// this month with thousands grouped; its help button opens "LuckCardLevelHelpWindow".
class UILuckCardInfo : public Component {
public:
    ComponentRef<Text> LevelName;
    ComponentRef<Text> RankText;
    ComponentRef<Text> LastMonthGet;
    ComponentRef<Text> Get;
    NodeHandle HelpButton;

    void SetDate(const JsonObjectPtr& record);
    void OnClickLevelNameHelp();

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;

private:
    JsonObjectPtr data;
};

/// "LuckCardLevelHelpWindow": the current luck-card title and the monthly total for the next.
class UILuckCardLevelHelpWindow : public Component {
public:
    ComponentRef<Text> CurrentLevelName;
    ComponentRef<Text> Info;
    NodeHandle CloseButton;

    void SetData(const Value& windowData);

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Event<const Value&>::Id dataId_ = 0;
};

/// A goods prize: its small picture and a corner mark while an amount is held; a click raises
/// "Kfile.popWindow" with the prize.
class UIEntityItem : public Component {
public:
    ComponentRef<UIImage> Icon;
    ComponentRef<UIImage> Corner;
    std::string Atlas = "ItemAtlas";

    void SetData(const JsonObjectPtr& prize);
    void OnClick();
    [[nodiscard]] const JsonObjectPtr& Data() const noexcept { return data; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;

private:
    JsonObjectPtr data;
};

/// The goods-prize pop-up inside the archive window: picture, configured name and date.
class UIEntityWindow : public Component {
public:
    ComponentRef<UIImage> Icon;
    ComponentRef<Text> Name;
    ComponentRef<Text> Date;
    std::string Atlas = "ItemAtlas";

    void SetData(const JsonObjectPtr& prize);

    void VisitFields(FieldVisitor& visitor) override;
};

/// A row of the honour-level history: the level's name and when it was reached.
class UIHonourHistoryItem : public UIGridItem {
public:
    ComponentRef<Text> LevelName;
    ComponentRef<Text> Time;

    void UpdateData() override;
    void VisitFields(FieldVisitor& visitor) override;
};

}  // namespace dova
