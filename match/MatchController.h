#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/SingletonStore.h"
#include "json/JsonValue.h"

namespace dova {

/// The client's one gateway to the server's competitions: the eight "lobby.match." routes as
/// request operations (each hands the reply to its callback, then runs the reply's commands,
/// whatever its code), the server calls "SetWaitingPromotePanel" and "OnQuitMatch", and the
/// latest ranking update of the competition being played, kept at "updateRankingData" for the
/// between-round panel. An update that names another competition than the table's is dropped;
/// the stored update goes when the player quits, signs up anew or sits at another competition.
/// It keeps no competition lists. Main thread only.
class MatchController : public SingletonStore<MatchController> {
public:
    using Callback = std::function<void(const JsonObjectPtr& reply)>;

    // Store paths and actions.
    /// Where the latest ranking update is kept (root store path).
    static constexpr const char* UPDATE_RANKING_DATA = "updateRankingData";
    /// Raised with no context after a ranking update was stored.
    static constexpr const char* UPDATE_RANKING = "match.updateRanking";
    /// Raised by the table controller each time it sets up a table context: drops the live
    /// ranking the in-table ranking window caches.
    static constexpr const char* RANKING_CLEAR = "match.ranking.clear";
    /// Raised with no context after a sign-up or a withdrawal: the list cells redraw their button.
    static constexpr const char* JOIN_BUTTON_VIEW = "ui.update.joinButtonView";
    /// Server calls.
    static constexpr const char* SET_WAITING_PROMOTE_PANEL = "SetWaitingPromotePanel";
    static constexpr const char* ON_QUIT_MATCH = "OnQuitMatch";

    // Routes.
    static constexpr const char* LIST_ROUTE = "lobby.match.getMatchList";
    static constexpr const char* DETAIL_ROUTE = "lobby.match.getMatchDetail";
    static constexpr const char* REWARD_RECORD_ROUTE = "lobby.match.getMatchRewardRecord";
    static constexpr const char* SIGN_UP_ROUTE = "lobby.match.signUp";
    static constexpr const char* QUIT_ROUTE = "lobby.match.quitMatch";
    static constexpr const char* RANK_INFO_ROUTE = "lobby.match.getMatchRankInfo";
    static constexpr const char* BEFORE_RANK_ROUTE = "lobby.match.getBeforeRank";
    static constexpr const char* SIGN_UP_PLAYERS_ROUTE = "lobby.match.getSignUpPlayers";

    /// Page sizes the server is asked for.
    static constexpr int CHAMPION_PAGE = 16;
    static constexpr int SIGN_UP_PAGE = 20;

    /// Ranking types of `GetMatchRankInfo`.
    static constexpr int RANK_LIVE = 1;
    static constexpr int RANK_STATUS = 2;
    static constexpr int RANK_RESULTS = 3;
    /// Promotion states.
    static constexpr int PROMOTE_WAITING = 256;
    static constexpr int PROMOTE_PROMOTED = 128;
    static constexpr int PROMOTE_ELIMINATED = 8;

    void GetMatchList(int type, const std::string& cacheToken, Callback callback);
    void GetMatchDetail(const std::string& matchId, Callback callback);
    void GetMatchRewardRecord(const std::string& matchId, int index, Callback callback);
    /// Signs up; an empty key sends no fee. An OK reply drops a stored ranking update.
    void JoinMatch(const std::string& matchId, const std::string& key, Callback callback);
    /// Withdraws; an OK reply drops a stored ranking update.
    void QuitMatch(const std::string& matchId, Callback callback);
    void GetMatchRankInfo(const std::string& matchId, int type, Callback callback);
    void GetBeforeRank(const std::string& matchId, Callback callback);
    void GetSignUpInfo(const std::string& matchId, int index, Callback callback);

    /// The update at "updateRankingData"; null when none.
    [[nodiscard]] static JsonObjectPtr UpdateRankingData();
    /// Logs the update's "timestamp" and stores it (observers of the path are told).
    static void SetUpdateRankingData(const JsonObjectPtr& update);
    /// The "matchId" of the current table's configuration ("board.config.matchId"), empty when none.
    [[nodiscard]] static std::string TableMatchId();

    void SetWaitingPromotePanel(const Value& context);
    void OnQuitMatch(const Value& context);

private:
    friend class SingletonStore<MatchController>;
    MatchController();
    void Send(const char* route, const JsonObjectPtr& message, Callback callback);
    /// Drops the stored update when it belongs to another competition than the table's.
    void OnTableContext();
};

}  // namespace dova
