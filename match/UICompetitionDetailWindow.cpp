/*
 * Runs the window of one competition: three tabs, the sign-up button, and the openers for help,
 * rule, player list and sharing. SetData keeps the record in curData and fills the views from it;
 * replies write into that same shared record, so the competition list sees the changes too. Awards
 * and champions are loaded when their tab is turned on, with tickets to keep track of the
 * requests, while canClick holds back a second join or quit. Reply and timer callbacks test the
 * alive token before they touch the window.
 */
#include "match/UICompetitionDetailWindow.h"

#include <cmath>

#include "account/UserController.h"
#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "core/Loom.h"
#include "core/Store.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "json/JsonLite.h"
#include "market/ItemController.h"
#include "match/MatchController.h"
#include "match/MatchViewParts.h"
#include "match/UIMatchInfo.h"
#include "ui/UIButtonClicked.h"
#include "ui/UIGrid.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowController.h"

namespace dova {

namespace {

// The button's look, its interactable flag and the click handler all ask this one test, so they
// agree on when signing up and withdrawing are possible.
bool Open(int status) { return status == 0 || status == 1; }

}  // namespace

// Bindings made here last as long as the component, so each tests the alive token; those that must
// rest while the window is disabled are made in OnEnable.
void UICompetitionDetailWindow::Awake() {
    auto alive = AliveToken();
    for (Toggle* toggle : {ToggleDetail.Get(), ToggleAward.Get(), ToggleChampion.Get()})
        if (toggle)
            toggle->onValueChanged.Subscribe([this, alive, toggle](bool) {
                if (*alive) OnToggleValueChange(*toggle);
            });
    if (dova::Button* join = JoinButton.Get())
        join->onClick.Subscribe([this, alive] {
            if (*alive) OnClickJoinMatch();
        });
    match_view::OnClick(HelpIcon, alive, [this] { OnClickHelp(); });
    match_view::OnClick(RuleButton, alive, [this] { OnClickRule(); });
    match_view::OnClick(SignUpInfoButton, alive, [this] { OnClickSignUpInfo(); });
    match_view::OnClick(ShareButton, alive, [this] { OnClickShare(); });
    match_view::OnClick(CloseButton, alive, [this] {
        if (UIWindow* window = match_view::WindowOf(*this)) window->HideWindow();
    });
    // Paging by drag needs a ScrollRect on the grid's own node; without one only the first page of
    // champions is loaded.
    if (UIGrid* grid = ChampionGrid.Get())
        if (auto* scroll = grid->GetNode().GetComponent<ScrollRect>())
            EventTriggerListener::Get(grid->GetNode())->onEndDrag = [this, alive, scroll](Node*) {
                if (*alive) OnEndDrag(scroll->NormalizedPosition());
            };
}

void UICompetitionDetailWindow::OnEnable() {
    if (UIWindow* window = match_view::WindowOf(*this))
        dataId_ = window->OnSetWindowData.Subscribe([this](const Value& v) { SetData(v); });
    ticketId_ = UIMatchInfo::OnSelectedTicket.Subscribe([this](const JsonObjectPtr& t) { OnSelectedTicket(t); });
    Store::Root().Register(this, SHOW_TAB, [this](Store*, ObserverCallbackEventArgs& e) {
        // The context is the tab's number: 0 detail, 1 award, 2 champion. Something that is not a
        // number counts as 0, and a number such as 3 is ignored.
        const int tab = e.Context.IsNumber() ? static_cast<int>(e.Context.NumberAsDouble()) : 0;
        Toggle* toggles[] = {ToggleDetail.Get(), ToggleAward.Get(), ToggleChampion.Get()};
        if (tab >= 0 && tab < 3 && toggles[tab]) toggles[tab]->SetIsOn(true);
    });
}

// Undoes the registrations of OnEnable, so a window that is enabled again does not handle its data
// or a ticket choice twice.
void UICompetitionDetailWindow::OnDisable() {
    if (UIWindow* window = match_view::WindowOf(*this)) window->OnSetWindowData.Unsubscribe(dataId_);
    UIMatchInfo::OnSelectedTicket.Unsubscribe(ticketId_);
    dataId_ = ticketId_ = 0;
    Store::Root().Unregister(this);
}

void UICompetitionDetailWindow::OnDestroy() {
    // The delayed ResetFlag is cancelled here and not in OnDisable, so a window that is only
    // hidden still gets its button unlocked.
    Loom::Instance().CancelInvoke(resetId_);
    resetId_ = 0;
}

void UICompetitionDetailWindow::SetData(const Value& data) {
    // Assigned before the check, so data that is not an object also clears the former record; the
    // requests and the join button then do nothing.
    curData = data.AsObject();
    if (!curData) {
        Log::Warning("CompetitionDetailWindow: window data is not a competition record");
        return;
    }
    Log::Information("Competition: detail.opened " + match_view::MatchId(data));
    match_view::SetText(Title, JsonUtil::GetString(data, "title").value_or(""));
    // The default fee counts until OnSelectedTicket replaces it. It is set before Detail gets the
    // record, so a choice announced from there on is not overwritten.
    ticketInfo = JsonUtil::GetJsonObject(data, "defaultCost");
    const int level = JsonUtil::GetInt(data, "levelTag");
    if (UIImage* icon = LevelIcon.Get()) {
        icon->GetNode().SetActive(level > 0);
        // A level of 3 shows the sprite "level3"; 0 or less hides the icon.
        if (level > 0) match_view::SetSprite(LevelIcon, Atlas, "level" + std::to_string(level), true);
    }
    SetHelpIcon();
    if (UIMatchInfo* detail = Detail.Get()) detail->SetData(curData);
    UpdateButtonView();
    // Called directly because new data does not switch the toggle: with the award tab already on,
    // the awards of the new record would otherwise not be loaded. With the tab off the call
    // returns at once.
    if (Toggle* award = ToggleAward.Get()) OnToggleValueChange(*award);
}

void UICompetitionDetailWindow::SetHelpIcon() {
    match_view::Show(HelpIcon, static_cast<bool>(match_view::OrderedCosts(Value(curData))));
}

void UICompetitionDetailWindow::UpdateButtonView() {
    const Value record(curData);
    const int status = JsonUtil::GetInt(record, "status");
    const int signUp = JsonUtil::GetInt(record, "signUpState");
    const bool paid = static_cast<bool>(match_view::OrderedCosts(record));
    // The defaults are for a competition that is no longer open, whatever the sign-up state. With
    // status 0 and signUpState 0 the sprite is "msgButton_1", captioned "报名" if there are fee
    // options and "免费报名" if not; with signUpState 1 it is "msgButton_2" and "退赛".
    const char* sprite = "msgButton_3";
    const char* caption = "比赛中";
    if (Open(status)) {
        if (signUp != 0) sprite = "msgButton_2", caption = "退赛";
        else sprite = "msgButton_1", caption = paid ? "报名" : "免费报名";
    }
    match_view::SetSprite(ButtonView, Atlas, sprite, true);
    match_view::SetText(ButtonText, caption);
    // Signing up and withdrawing are only possible before the start.
    if (dova::Button* join = JoinButton.Get()) join->interactable = Open(status);
}

void UICompetitionDetailWindow::OnToggleValueChange(Toggle& t) {
    // A toggle reports being turned off as well; acting on that would bring back the panel just
    // left.
    if (!t.IsOn()) return;
    Node* detail = Detail.Get() ? &Detail.Get()->GetNode() : nullptr;
    if (&t == ToggleDetail.Get()) {
        if (detail) detail->SetActive(true);
        match_view::Show(AwardPanel, false);
        match_view::Show(ChampionPanel, false);
    } else if (&t == ToggleAward.Get()) {
        if (detail) detail->SetActive(false);
        match_view::Show(AwardPanel, true);
        match_view::Show(ChampionPanel, false);
        // Has to come before ShowAwards: it takes the ticket that makes the task wait. The other
        // way round the grid could be filled before the awards are in the record.
        RequestDetail();
        StartTask(ShowAwards());
    } else if (&t == ToggleChampion.Get()) {
        if (detail) detail->SetActive(false);
        match_view::Show(AwardPanel, false);
        match_view::Show(ChampionPanel, true);
        RequestMatchRewardRecord(0);
    }
}

void UICompetitionDetailWindow::RequestDetail() {
    if (!curData) return;
    const std::string rule = JsonUtil::GetString(Value(curData), "rule").value_or("");
    // A rule in the record is the mark that the details are there, since rule, rankAwards and
    // lastAwardRecord are written together. A record whose rule is empty is asked for again each
    // time the tab is turned on.
    if (!rule.empty()) {
        if (UIMatchInfo* detail = Detail.Get()) detail->SetRule(rule);
        return;
    }
    // Asked again while one waits: the newer wait replaces it.
    _waitingResponse.End(detailTicket_);
    const std::uint64_t ticket = detailTicket_ = _waitingResponse.Begin();
    auto alive = AliveToken();
    // The reply is written to the record it was asked for, since curData may be another
    // competition by the time it comes.
    JsonObjectPtr record = curData;
    MatchController::Instance().GetMatchDetail(match_view::MatchId(Value(record)), [this, alive, ticket, record](const JsonObjectPtr& reply) {
        if (!*alive) {
            if (JsonUtil::Ok(reply)) {
                // The list still holds the record: keep what was learnt.
                record->Set("rule", JsonUtil::GetObject(Value(reply), "rule"));
                record->Set("rankAwards", JsonUtil::GetObject(Value(reply), "rankAwards"));
                record->Set("lastAwardRecord", JsonUtil::GetObject(Value(reply), "lastAwardRecord"));
            }
            return;
        }
        // Ends the wait by the captured ticket, as detailTicket_ may already belong to a newer
        // request. This comes before the reply is judged, so an error does not leave ShowAwards
        // waiting; on success the record is filled within this same call, before the task looks
        // again in a later frame.
        _waitingResponse.End(ticket);
        if (!JsonUtil::Ok(reply)) return;
        record->Set("rule", JsonUtil::GetObject(Value(reply), "rule"));
        record->Set("rankAwards", JsonUtil::GetObject(Value(reply), "rankAwards"));
        record->Set("lastAwardRecord", JsonUtil::GetObject(Value(reply), "lastAwardRecord"));
        if (UIMatchInfo* detail = Detail.Get())
            detail->SetRule(JsonUtil::GetString(Value(record), "rule").value_or(""));
    });
}

// Looks once per frame whether the details are still awaited, and does not wait at all if the
// record already had them. The awards are read from curData after the wait, so the grid shows the
// competition open at that moment; after a failed request without awards it is simply empty.
Task UICompetitionDetailWindow::ShowAwards() {
    // The wait ends with the reply or the request time-out.
    while (_waitingResponse.Busy()) co_await WaitForFrames(1);
    if (UIGrid* grid = AwardGrid.Get()) {
        JsonArrayPtr awards = JsonUtil::GetArray(Value(curData), "rankAwards");
        grid->SetData(awards ? awards : JsonArray::Create(), 0);
    }
}

void UICompetitionDetailWindow::RequestMatchRewardRecord(int startIndex) {
    if (!curData) return;
    const std::uint64_t ticket = _requestMatchRewardRecord.Begin();
    // A ticket of 0 means that no request may start now, which keeps repeated drags from asking
    // for the same page twice.
    if (ticket == 0) return;
    auto alive = AliveToken();
    MatchController::Instance().GetMatchRewardRecord(
        match_view::MatchId(Value(curData)), startIndex, [this, alive, ticket, startIndex](const JsonObjectPtr& reply) {
            if (!*alive) return;
            _requestMatchRewardRecord.End(ticket);
            if (!JsonUtil::Ok(reply)) return;
            // Keeps the position the server gives for the next page; a reply without it leaves the
            // old one.
            if (reply->Contains("startIndex")) _startIndex = JsonUtil::GetInt(Value(reply), "startIndex");
            JsonArrayPtr champions = JsonUtil::GetArray(Value(reply), "champions");
            UIGrid* grid = ChampionGrid.Get();
            if (!grid) return;
            // The index that was asked for decides, not the one in the reply. Page 0 replaces the
            // rows even when it is empty, so the champions of a former competition go; later pages
            // are added to what is there.
            if (startIndex == 0) grid->SetData(champions ? champions : JsonArray::Create(), 0);
            else if (champions) grid->AddData(champions, -1);
        });
}

void UICompetitionDetailWindow::OnEndDrag(Vec2 position) {
    // The tolerance takes up float rounding at the end of the list: 0.000005 asks for more, 0.01
    // does not.
    if (std::fabs(position.y) <= 0.00001f) RequestMoreChampionData();
}

void UICompetitionDetailWindow::RequestMoreChampionData() {
    UIGrid* grid = ChampionGrid.Get();
    if (!grid || grid->GetDataCount() < 1) return;
    // The cap is tested before asking and does not cut a page: at 496 rows one more page of 16 is
    // still fetched, giving 512, and then paging stops.
    if (grid->GetDataCount() >= match_view::kMaxPagedRows) return;
    RequestMatchRewardRecord(_startIndex);
}

void UICompetitionDetailWindow::OnSelectedTicket(const JsonObjectPtr& ticket) { ticketInfo = ticket; }

void UICompetitionDetailWindow::OnClickJoinMatch() {
    if (!curData) return;
    // The status is read again at the click because the shared record may have changed since the
    // button was last drawn.
    if (!Open(JsonUtil::GetInt(Value(curData), "status"))) return;
    if (JsonUtil::GetInt(Value(curData), "signUpState") != 0) RequestQuit();
    else RequestJoin();
}

void UICompetitionDetailWindow::RequestJoin() { Send(true); }
void UICompetitionDetailWindow::RequestQuit() { Send(false); }

void UICompetitionDetailWindow::ResetFlag() {
    canClick = true;
    resetId_ = 0;
}

// One request at a time: canClick stays false until a reply comes or five seconds pass. The timer
// is needed because MatchController does not pass on a null reply, which would leave the button
// locked for good.
void UICompetitionDetailWindow::Send(bool join) {
    if (!canClick) return;
    canClick = false;
    auto alive = AliveToken();
    Loom::Instance().CancelInvoke(resetId_);
    resetId_ = Loom::Instance().InvokeOnMainThread(
        [this, alive] {
            if (*alive) ResetFlag();
        },
        5.f);
    const std::string matchId = match_view::MatchId(Value(curData));
    JsonObjectPtr record = curData;
    auto replied = [this, alive, join, record](const JsonObjectPtr& reply) {
        if (!*alive) return;
        canClick = true;
        Loom::Instance().CancelInvoke(resetId_);
        resetId_ = 0;
        if (!JsonUtil::Ok(reply)) return;
        const std::int64_t count = JsonUtil::GetLong(Value(record), "playerCount");
        Log::Information(std::string(join ? "Competition: signed.up " : "Competition: signed.off ") +
                         match_view::MatchId(Value(record)));
        // The record is changed before JOIN_BUTTON_VIEW is raised: the action has no context, so
        // cells that share the record must find the new state in it.
        record->Set("signUpState", join ? 1 : 0);
        // The count is adjusted here without asking the server: 31 players become 32 after joining
        // and 30 after withdrawing.
        record->Set("playerCount", count + (join ? 1 : -1));
        Store::Root().Do(MatchController::JOIN_BUTTON_VIEW);
        UpdateButtonView();
        if (UIMatchInfo* detail = Detail.Get()) detail->SetData(record);
    };
    if (join) {
        // Without a ticket or a key the string is empty, and JoinMatch then leaves "feeKey" out of
        // the message.
        const std::string key = ticketInfo ? JsonUtil::GetString(Value(ticketInfo), "key").value_or("") : std::string();
        MatchController::Instance().JoinMatch(matchId, key, replied);
    } else {
        MatchController::Instance().QuitMatch(matchId, replied);
    }
}

void UICompetitionDetailWindow::OnClickHelp() {
    // Passes the ticket chosen at the moment, which need not be the record's default.
    UIWindowController::CreateWindow("ShowTicketInfoWindow", UIWindowState::Show, Value(ticketInfo));
}

void UICompetitionDetailWindow::OnClickRule() {
    const std::string rule = JsonUtil::GetString(Value(curData), "rule").value_or("");
    // Until the record has its rule text, which may first come with the detail reply, a tap does
    // nothing.
    if (!rule.empty()) UIWindowController::CreateWindow("MatchRuleWindow", UIWindowState::Show, Value(rule));
}

void UICompetitionDetailWindow::OnClickSignUpInfo() {
    UIWindowController::CreateWindow("SignUpInfoWindow", UIWindowState::Show, Value(curData));
}

JsonObjectPtr UICompetitionDetailWindow::ShareContext() const {
    const Value record(curData);
    auto share = JsonObject::Create();
    // Without a configured download page the share carries no link at all.
    const std::string download = Store::Root().GetString("resource.DownloadUrl").value_or("");
    // The user id is added as the start of a query, so the configured address must not already
    // carry one.
    if (DataUtil::IsUrl(download)) share->Set("url", download + "?uid=" + std::to_string(UserController::Id()));
    share->Set("iconUrl", Store::Root().GetString("resource.IconUrl").value_or(""));
    share->Set("title", JsonUtil::GetString(record, "title").value_or(""));
    share->Set("type", "link");
    // A start on 5 March at 18:30 local time gives "03/05 18:30开赛". A time out of range formats to
    // nothing and leaves only "开赛".
    std::string text = match_view::FormatMs(JsonUtil::GetObject(record, "startTime"), "MM/dd HH:mm") + "开赛";
    if (JsonArrayPtr ranges = JsonUtil::GetArray(record, "rankAwards"))
        for (const Value& range : *ranges)
            if (JsonUtil::GetInt(range, "upper") == 1) {
                // The prize is added for the first range whose "upper" is 1, and the loop stops
                // there; without such a range the text ends after the start time.
                text = text + "，冠军奖励" + ItemController::ItemsToString(JsonUtil::GetArray(range, "awards"));
                break;
            }
    share->Set("text", text);
    return share;
}

void UICompetitionDetailWindow::OnClickShare() {
    JsonObjectPtr share = ShareContext();
    Log::Warning(JsonLite::SerializeObject(Value(share)));
    Store::Root().Do("ShowShare", Value(share));
}

// Names the parts a template can fill. Run-time state such as curData, ticketInfo and canClick is
// left out, since SetData and the replies set it.
void UICompetitionDetailWindow::VisitFields(FieldVisitor& v) {
    v.Field("Title", Title);
    v.Field("AwardGrid", AwardGrid);
    v.Field("ChampionGrid", ChampionGrid);
    v.Field("LevelIcon", LevelIcon);
    v.Field("ToggleDetail", ToggleDetail);
    v.Field("ToggleAward", ToggleAward);
    v.Field("ToggleChampion", ToggleChampion);
    v.Field("Detail", Detail);
    v.Field("AwardPanel", AwardPanel);
    v.Field("ChampionPanel", ChampionPanel);
    v.Field("HelpIcon", HelpIcon);
    v.Field("ButtonView", ButtonView);
    v.Field("ButtonText", ButtonText);
    v.Field("JoinButton", JoinButton);
    v.Field("RuleButton", RuleButton);
    v.Field("SignUpInfoButton", SignUpInfoButton);
    v.Field("ShareButton", ShareButton);
    v.Field("CloseButton", CloseButton);
    v.Field("Atlas", Atlas);
}

}  // namespace dova
