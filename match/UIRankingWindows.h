#pragma once

#include <vector>

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "json/JsonValue.h"

namespace dova {

class Text;
class Toggle;
class UIGrid;
class UIMatchRankItem;

/// "CompetitionRankWindow": one competition's ranking of the type asked for (2 competition
/// status, 3 results with prizes), the player's own row on top ("未参赛" when the reply has
/// none). Replies after the window closed, or not OK, change nothing.
class UIRankingWindow : public Component {
public:
    ComponentRef<Text> Title;
    ComponentRef<Text> ExDataText;
    ComponentRef<UIGrid> RankList;
    ComponentRef<UIMatchRankItem> MyRank;
    NodeHandle CloseButton;

    void SetWindowData(const Value& obj);
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    JsonObjectPtr _data;
    Event<const Value&>::Id dataId_ = 0;
};

/// "RealTimeRankingWindow": at a competition table, the live ranking of the running competition
/// and its prize table on two tabs. The first OK live reply of a table context is cached (so
/// reopening the tab asks nothing) until the table controller sets up the next context
/// ("match.ranking.clear"); a table without "matchId" asks for nothing.
class UIRealTimeRankingWindow : public Component {
public:
    ComponentRef<Text> MatchName;
    ComponentRef<Toggle> RankingToggle;
    ComponentRef<Toggle> AwardsToggle;
    /// Every heading that shows the player count lies under this node.
    NodeHandle PlayerCount;
    ComponentRef<UIMatchRankItem> MyRank;
    NodeHandle Ranking;
    NodeHandle Awards;
    ComponentRef<UIGrid> RankingGrid;
    ComponentRef<UIGrid> AwardGrid;
    NodeHandle CloseButton;

    /// Drops the cached live ranking; works whether or not a window exists.
    static void ClearData();
    /// The cached live reply; null when none.
    [[nodiscard]] static const JsonObjectPtr& Data() { return _datas; }

    void OnToggleValueChange(Toggle& t);
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void Start() override;

private:
    void ShowRanking(const JsonObjectPtr& reply);
    static inline JsonObjectPtr _datas;
};

/// "BeforeRankWindow": the final ranking of a past edition, opened from its champion's cell.
class UIBeforeRankWindow : public Component {
public:
    ComponentRef<UIGrid> RankList;
    ComponentRef<Text> Date;
    ComponentRef<Text> PlayerCount;
    NodeHandle CloseButton;

    void SetWindowData(const Value& obj);
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    JsonObjectPtr _data;
    Event<const Value&>::Id dataId_ = 0;
};

}  // namespace dova
