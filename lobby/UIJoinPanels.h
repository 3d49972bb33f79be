#pragma once

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "json/JsonValue.h"

namespace dova {

class Text;

/// What the gold and hunt join panels share: the join data {"gameType", "boardType",
/// "itemData"}, one join at a time, and the lock that the join result ("board.info.showed")
/// keeps after an accepted join and lifts after a refused, failed or timed-out one.
class UIJoinPanel : public Component {
public:
    ~UIJoinPanel() override;
    NodeHandle JoinBtn;
    NodeHandle CannotJoinBtn;
    NodeHandle DetailBtn;
    NodeHandle CloseBtn;

    /// Raises "board.join.room" {"type", "game", "configId", "isContinueGame": 0} unless a
    /// join is already under way.
    void OnClicked();
    /// Opens "RoomDetailWindow" with the join data.
    void OnDetailClicked();
    /// The answer of a join: an `Operation` record.
    void OnJoinResult(const Value& context);
    virtual void SetData(const Value& data) = 0;

    [[nodiscard]] bool CanClicked() const { return canClicked; }
    [[nodiscard]] const JsonObjectPtr& CurData() const { return curData; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    virtual void LockJoin();
    void FieldsOf(FieldVisitor& visitor);

    JsonObjectPtr curData;
    JsonObjectPtr itemData;
    bool canClicked = true;

private:
    Event<const Value&>::Id dataId_ = 0;
};

/// The gold join panel "GoldJoinWindow": title, best win streak, base score and entry price.
class UIGoldJoin : public UIJoinPanel {
public:
    ComponentRef<Text> TitleText;
    ComponentRef<Text> WinStreakMax;
    ComponentRef<Text> BaseScore;
    ComponentRef<Text> Fee;

    void SetData(const Value& data) override;
    void VisitFields(FieldVisitor& visitor) override;
};

/// The hunt join panel "HuntJoinWindow": title, best hunt, the award for one hunted player and
/// the entry fee, or the continue button of a saved run.
class UIHuntJoin : public UIJoinPanel {
public:
    ComponentRef<Text> TitleText;
    ComponentRef<Text> HuntMax;
    ComponentRef<Text> Award;
    ComponentRef<Text> Fee;
    NodeHandle BtnGoon;

    void SetData(const Value& data) override;
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void LockJoin() override;
};

}  // namespace dova
