/*
 * Turns calls from the competition views into server requests and keeps the one stored ranking
 * update in step with the competition at the table. The request methods build a JSON message and
 * pass it to Send, which hands the reply first to the caller's callback and then to the command
 * processor. The constructor subscribes to three root store actions, through which server calls
 * and table changes arrive. An incoming update is compared with the table's competition id,
 * stored, and then announced with UPDATE_RANKING.
 */
#include "match/MatchController.h"

#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/runtime/Log.h"
#include "json/JsonLite.h"
#include "match/UIRankingWindows.h"
#include "net/CommandController.h"
#include "net/NetworkSeam.h"

namespace dova {

namespace {

JsonObjectPtr MatchMessage(const std::string& matchId) {
    auto message = JsonObject::Create();
    message->Set("matchId", matchId);
    return message;
}

// Ids are compared as text, so a numeric id is written as JSON: the number 42 and the string "42"
// both give 42. A value that is neither gives an empty string.
std::string MatchIdOf(const Value& value) {
    const Value id = JsonUtil::GetObject(value, "matchId");
    if (id.IsString()) return id.AsString();
    if (id.IsNumber()) return JsonLite::SerializeObject(id);
    return {};
}

}  // namespace

// The handlers capture this bare, so the controller has to outlive its registrations.
MatchController::MatchController() {
    Store& root = Store::Root();
    root.Register(this, SET_WAITING_PROMOTE_PANEL,
                  [this](Store*, ObserverCallbackEventArgs& e) { SetWaitingPromotePanel(e.Context); });
    root.Register(this, ON_QUIT_MATCH,
                  [this](Store*, ObserverCallbackEventArgs& e) { OnQuitMatch(e.Context); });
    // A new table context: the cached live ranking goes, and so does the stored update of
    // another competition.
    root.Register(this, RANKING_CLEAR, [this](Store*, ObserverCallbackEventArgs&) {
        UIRealTimeRankingWindow::ClearData();
        OnTableContext();
    });
}

void MatchController::Send(const char* route, const JsonObjectPtr& message, Callback callback) {
    NetworkSeam::Request(route, message,
                         [callback = std::move(callback)](const JsonObjectPtr& reply) {
                             // A null reply is dropped here: neither the callback nor the commands
                             // run, so a caller that blocks on the answer needs its own way to
                             // give up. Replies with an error code do reach the callback, which
                             // therefore has to test JsonUtil::Ok.
                             if (!reply) return;
                             if (callback) callback(reply);
                             CommandController::ProcessMessage(reply, "cmds");
                         },
                         true, true, true);
}

void MatchController::GetMatchList(int type, const std::string& cacheToken, Callback callback) {
    auto message = JsonObject::Create();
    message->Set("type", type);
    if (!cacheToken.empty()) message->Set("cacheToken", cacheToken);
    Send(LIST_ROUTE, message, std::move(callback));
}

void MatchController::GetMatchDetail(const std::string& matchId, Callback callback) {
    Send(DETAIL_ROUTE, MatchMessage(matchId), std::move(callback));
}

// The index is where the page starts: 0 asks for the first champions, and the detail window
// continues with the startIndex that the last reply gave.
void MatchController::GetMatchRewardRecord(const std::string& matchId, int index, Callback callback) {
    auto message = MatchMessage(matchId);
    message->Set("count", CHAMPION_PAGE);
    message->Set("startIndex", index);
    Send(REWARD_RECORD_ROUTE, message, std::move(callback));
}

void MatchController::JoinMatch(const std::string& matchId, const std::string& key, Callback callback) {
    auto message = MatchMessage(matchId);
    if (!key.empty()) message->Set("feeKey", key);
    Send(SIGN_UP_ROUTE, message, [callback = std::move(callback)](const JsonObjectPtr& reply) {
        // A new competition: the ranking of an earlier one must not reach its panels.
        if (JsonUtil::Ok(reply) && UpdateRankingData()) Store::Root().Set(UPDATE_RANKING_DATA, Value());
        // Runs after the stored update was cleared, so a callback that reads the store finds the
        // old ranking gone.
        if (callback) callback(reply);
    });
}

void MatchController::QuitMatch(const std::string& matchId, Callback callback) {
    Send(QUIT_ROUTE, MatchMessage(matchId), [callback = std::move(callback)](const JsonObjectPtr& reply) {
        // The test for a stored update spares observers of the path a notice when there is nothing
        // to clear.
        if (JsonUtil::Ok(reply) && UpdateRankingData()) Store::Root().Set(UPDATE_RANKING_DATA, Value());
        if (callback) callback(reply);
    });
}

void MatchController::GetMatchRankInfo(const std::string& matchId, int type, Callback callback) {
    auto message = MatchMessage(matchId);
    message->Set("type", type);
    Send(RANK_INFO_ROUTE, message, std::move(callback));
}

void MatchController::GetBeforeRank(const std::string& matchId, Callback callback) {
    Send(BEFORE_RANK_ROUTE, MatchMessage(matchId), std::move(callback));
}

void MatchController::GetSignUpInfo(const std::string& matchId, int index, Callback callback) {
    auto message = MatchMessage(matchId);
    message->Set("count", SIGN_UP_PAGE);
    message->Set("startIndex", index);
    Send(SIGN_UP_PLAYERS_ROUTE, message, std::move(callback));
}

JsonObjectPtr MatchController::UpdateRankingData() {
    return Store::Root().GetJsonObject(UPDATE_RANKING_DATA);
}

void MatchController::SetUpdateRankingData(const JsonObjectPtr& update) {
    const double timestamp = JsonUtil::GetDouble(Value(update), "timestamp", 0);
    // The timestamp is cut to a whole number for the log only; the update is stored with the value
    // it came with.
    Log::Warning("=============    " + JsonLite::SerializeObject(Value(static_cast<std::int64_t>(timestamp))));
    Store::Root().Set(UPDATE_RANKING_DATA, Value(update));
}

std::string MatchController::TableMatchId() {
    return MatchIdOf(Store::Root().GetObject("board.config"));
}

void MatchController::SetWaitingPromotePanel(const Value& context) {
    Log::Warning("==============SetWaitingPromotePanel:" + JsonLite::SerializeObject(context));
    JsonObjectPtr update = context.AsObject();
    // The server names the competition; an update for another one than the table's is stale.
    const std::string updateId = MatchIdOf(context);
    const std::string tableId = TableMatchId();
    // Two known and different ids are needed to call an update stale. An update of "7" at the
    // table of "9" is dropped, but one without an id, or one that comes while the table has none,
    // is stored.
    if (!updateId.empty() && !tableId.empty() && updateId != tableId) {
        Log::Warning("SetWaitingPromotePanel: update of competition " + updateId +
                     " ignored at the table of " + tableId);
        return;
    }
    // Storing comes first because UPDATE_RANKING carries no context: its listeners have to read
    // the update from the store.
    SetUpdateRankingData(update);
    Do(UPDATE_RANKING);
}

void MatchController::OnQuitMatch(const Value& context) {
    QuitMatch(MatchIdOf(context), nullptr);
}

void MatchController::OnTableContext() {
    JsonObjectPtr stored = UpdateRankingData();
    if (!stored) return;
    const std::string storedId = MatchIdOf(Value(stored));
    const std::string tableId = TableMatchId();
    // Stricter than the test for incoming updates: a stored update without an id also goes once
    // the table has one. Without a table id there is nothing to compare, and the update stays.
    if (!tableId.empty() && storedId != tableId) Store::Root().Set(UPDATE_RANKING_DATA, Value());
}

}  // namespace dova
