/*
 * Drives three ranking windows that ask MatchController for a list and put it into a grid. Two of
 * them start from the window data event, which carries the competition, and the table's live
 * ranking starts from the Store's board.config in Start. Replies come later, so the callbacks test
 * an alive token before they touch the view. The first and third windows write a type into the
 * rows before the grid gets them. The live ranking keeps its last reply in _datas and redraws from
 * it until ClearData drops it.
 */
#include "match/UIRankingWindows.h"

#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/audio/AudioManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "match/MatchCells.h"
#include "match/MatchController.h"
#include "match/MatchViewParts.h"
#include "ui/UIGrid.h"
#include "ui/UIWindow.h"

namespace dova {

namespace {

// The lambda refers to the view itself, which is why the view's own alive token goes with it. Pass
// the component, not a temporary.
void CloseOn(Component& view, const NodeHandle& button) {
    match_view::OnClick(button, view.AliveToken(), [&view] {
        if (UIWindow* window = match_view::WindowOf(view)) window->HideWindow();
    });
}

// Wraps the entry under "itemData" before UpdateItem gets it. An entry that is no object is
// replaced by an empty one, so the row is still shown and updated.
void FillRow(const ComponentRef<UIMatchRankItem>& row, const Value& entry) {
    UIMatchRankItem* item = row.Get();
    if (!item) return;
    item->GetNode().SetActive(true);
    auto data = JsonObject::Create();
    data->Set("itemData", entry.IsObject() ? entry : Value(JsonObject::Create()));
    item->UpdateItem(Value(data));
}

void HideRow(const ComponentRef<UIMatchRankItem>& row) {
    if (UIMatchRankItem* item = row.Get()) item->GetNode().SetActive(false);
}

}  // namespace

// ---- CompetitionRankWindow -------------------------------------------------------------------

void UIRankingWindow::Awake() {
    CloseOn(*this, CloseButton);
    // Subscribed in Awake and released in OnDestroy, so the handler also stays on while the
    // component is disabled.
    if (UIWindow* window = match_view::WindowOf(*this))
        dataId_ = window->OnSetWindowData.Subscribe([this](const Value& v) { SetWindowData(v); });
}

void UIRankingWindow::OnDestroy() {
    if (UIWindow* window = match_view::WindowOf(*this)) window->OnSetWindowData.Unsubscribe(dataId_);
    dataId_ = 0;
}

void UIRankingWindow::SetWindowData(const Value& obj) {
    _data = obj.AsObject();
    match_view::SetText(Title, JsonUtil::GetString(obj, "title").value_or(""));
    const int type = JsonUtil::GetInt(obj, "type");
    // A type other than these two leaves the column heading as it is.
    if (type == MatchController::RANK_RESULTS) match_view::SetText(ExDataText, "获得奖励");
    else if (type == MatchController::RANK_STATUS) match_view::SetText(ExDataText, "赛事情况");
    // Hidden until the reply arrives, so the player's row from earlier data is not shown under the
    // new title. A failed reply leaves it hidden.
    HideRow(MyRank);
    auto alive = AliveToken();
    MatchController::Instance().GetMatchRankInfo(match_view::MatchId(obj), type, [this, alive, type](const JsonObjectPtr& reply) {
        // The token comes first: once the view is gone, nothing after this test may use this.
        if (!*alive || !JsonUtil::Ok(reply)) return;
        JsonObjectPtr own = JsonUtil::GetJsonObject(Value(reply), "myself");
        // A reply without the player's own entry still gets a row, with rank -1 standing for no
        // place.
        if (!own) {
            own = JsonObject::Create();
            own->Set("rank", -1);
        }
        // The type of the request is not part of the entry as read here, so it is added to the
        // player's row and, below, to the listed ones. This writes into the reply's own objects.
        own->Set("type", type);
        FillRow(MyRank, Value(own));
        JsonArrayPtr ranks = JsonUtil::GetArray(Value(reply), "ranks");
        // The player's row is already filled by now; without a list the grid just keeps what it
        // has.
        if (!ranks) return;
        for (Value& row : *ranks)
            if (JsonObjectPtr o = row.AsObject()) o->Set("type", type);
        if (UIGrid* grid = RankList.Get()) grid->SetData(ranks, 0);
    });
}

void UIRankingWindow::VisitFields(FieldVisitor& v) {
    v.Field("Title", Title);
    v.Field("ExDataText", ExDataText);
    v.Field("RankList", RankList);
    v.Field("MyRank", MyRank);
    v.Field("CloseButton", CloseButton);
}

// ---- RealTimeRankingWindow -------------------------------------------------------------------

void UIRealTimeRankingWindow::ClearData() { _datas = nullptr; }

void UIRealTimeRankingWindow::Awake() {
    CloseOn(*this, CloseButton);
    auto alive = AliveToken();
    // One handler serves both toggles and passes on the one that changed. A toggle missing from
    // the template is skipped.
    for (Toggle* toggle : {RankingToggle.Get(), AwardsToggle.Get()})
        if (toggle)
            toggle->onValueChanged.Subscribe([this, alive, toggle](bool) {
                if (*alive) OnToggleValueChange(*toggle);
            });
}

void UIRealTimeRankingWindow::Start() {
    match_view::SetText(MatchName, Store::Root().GetString("board.config.title").value_or(""));
    // Draws the first page by hand, as no change event is needed for a toggle that is already on.
    // If it is off, OnToggleValueChange returns at once.
    if (Toggle* ranking = RankingToggle.Get()) OnToggleValueChange(*ranking);
    (void)AudioManager::Instance().PlayOnce("popRanking");
}

void UIRealTimeRankingWindow::ShowRanking(const JsonObjectPtr& reply) {
    match_view::Show(Ranking, true);
    // A missing own entry is dealt with in FillRow, which puts an empty object in its place.
    FillRow(MyRank, JsonUtil::GetObject(Value(reply), "myself"));
    if (UIGrid* grid = RankingGrid.Get()) {
        JsonArrayPtr ranks = JsonUtil::GetArray(Value(reply), "ranks");
        // An empty array stands in for a missing list, so rows of an earlier ranking are cleared.
        grid->SetData(ranks ? ranks : JsonArray::Create(), 0);
    }
}

void UIRealTimeRankingWindow::OnToggleValueChange(Toggle& t) {
    // A toggle that is switched off reports a change as well; the page is changed by the one
    // switched on.
    if (!t.IsOn()) return;
    const Value config = Store::Root().GetObject("board.config");
    // Toggles are told apart by address, so the reference passed in must be the component itself.
    if (&t == RankingToggle.Get()) {
        match_view::Show(Awards, false);
        if (Node* headings = PlayerCount.Get()) {
            std::vector<Text*> texts;
            headings->GetComponentsInChildren(texts, true);
            // The {0} takes the player count of the table: 120 reads (120人). The same line goes to
            // each text found under the heading node.
            const std::string line = match_view::Fill("<size=36>排名</size><size=24>({0}人)</size>",
                                                      std::to_string(JsonUtil::GetLong(config, "realPlayerCount")));
            for (Text* text : texts) text->SetText(line);
        }
        // A held reply is drawn without asking again, so going back to this page shows the same
        // ranking until ClearData is called.
        if (_datas) {
            ShowRanking(_datas);
            return;
        }
        const std::string matchId = match_view::MatchId(config);
        // Without a competition id there is nothing to ask for; just the player's row is hidden.
        if (matchId.empty()) {
            HideRow(MyRank);
            return;
        }
        // The panel stays hidden while the request runs. ShowRanking brings it back, so after a
        // failed reply it remains hidden.
        match_view::Show(Ranking, false);
        auto alive = AliveToken();
        MatchController::Instance().GetMatchRankInfo(matchId, MatchController::RANK_LIVE, [this, alive, matchId](const JsonObjectPtr& reply) {
            if (!JsonUtil::Ok(reply)) return;
            // A reply for a competition the table has left is not this table's ranking.
            if (MatchController::TableMatchId() != matchId) return;
            // Stored before the token is tested, so a reply that arrives after closing can serve
            // the next opening. This means _datas must not depend on the lifetime of one window.
            _datas = reply;
            if (*alive) ShowRanking(reply);
        });
    } else if (&t == AwardsToggle.Get()) {
        match_view::Show(Ranking, false);
        match_view::Show(Awards, true);
        if (UIGrid* grid = AwardGrid.Get()) {
            // The awards come from the table's configuration, so this page needs no request and no
            // waiting.
            JsonArrayPtr awards = JsonUtil::GetArray(config, "rankAwards");
            grid->SetData(awards ? awards : JsonArray::Create(), 0);
        }
    }
}

void UIRealTimeRankingWindow::VisitFields(FieldVisitor& v) {
    v.Field("MatchName", MatchName);
    v.Field("RankingToggle", RankingToggle);
    v.Field("AwardsToggle", AwardsToggle);
    v.Field("PlayerCount", PlayerCount);
    v.Field("MyRank", MyRank);
    v.Field("Ranking", Ranking);
    v.Field("Awards", Awards);
    v.Field("RankingGrid", RankingGrid);
    v.Field("AwardGrid", AwardGrid);
    v.Field("CloseButton", CloseButton);
}

// ---- BeforeRankWindow ------------------------------------------------------------------------

void UIBeforeRankWindow::Awake() {
    CloseOn(*this, CloseButton);
    if (UIWindow* window = match_view::WindowOf(*this))
        dataId_ = window->OnSetWindowData.Subscribe([this](const Value& v) { SetWindowData(v); });
}

void UIBeforeRankWindow::OnDestroy() {
    // Matches the subscription in Awake, so data events stop reaching this view once it is
    // destroyed.
    if (UIWindow* window = match_view::WindowOf(*this)) window->OnSetWindowData.Unsubscribe(dataId_);
    dataId_ = 0;
}

void UIBeforeRankWindow::SetWindowData(const Value& obj) {
    _data = obj.AsObject();
    match_view::SetText(Date, JsonUtil::GetString(obj, "date").value_or(""));
    match_view::SetText(PlayerCount, "参赛人数：<color=#e66d15>" + std::to_string(JsonUtil::GetLong(obj, "playerCount")) + "</color>");
    auto alive = AliveToken();
    MatchController::Instance().GetBeforeRank(match_view::MatchId(obj), [this, alive](const JsonObjectPtr& reply) {
        // A late or failed reply leaves the list alone; the date and the player count above come
        // from the window data and are already written.
        if (!*alive || !JsonUtil::Ok(reply)) return;
        JsonArrayPtr ranks = JsonUtil::GetArray(Value(reply), "ranks");
        if (!ranks) return;
        // The type is fixed here, as these rows are results whatever the window data says. Rows
        // that are no objects are passed over and still reach the grid.
        for (Value& row : *ranks)
            if (JsonObjectPtr o = row.AsObject()) o->Set("type", MatchController::RANK_RESULTS);
        if (UIGrid* grid = RankList.Get()) grid->SetData(ranks, 0);
    });
}

void UIBeforeRankWindow::VisitFields(FieldVisitor& v) {
    v.Field("RankList", RankList);
    v.Field("Date", Date);
    v.Field("PlayerCount", PlayerCount);
    v.Field("CloseButton", CloseButton);
}

}  // namespace dova
