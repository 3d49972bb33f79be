#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "json/JsonValue.h"

namespace dova {

class DevServer;

/// One player's standing in a stand-in competition (robots have uids of 0 or below).
struct DevMatchEntry {
    std::int64_t Uid = 0;
    std::string Nickname;
    std::int64_t Score = 0;
    /// 256 waiting for promotion, 128 promoted, 8 eliminated, 0 playing.
    int PromoteState = 0;
    /// Final rank once set (0: none yet).
    int Rank = 0;
};

/// The stand-in's competitions ("lobby.match." family). The competitions themselves are
/// definitions (built in, or a scenario's "match"."competitions"); their state lives in the
/// player store: status and start time (table "match_state"), sign-ups with the fee paid,
/// scores, promotion states and final ranks (table "match_entry"). A sign-up takes its entry
/// fee (an item such as "ticket", or an amount) once per request identity and is refused while
/// the competition is not open; a withdrawal refunds it. At its start time a competition moves
/// to running and the start hooks run (the competition tables seat the players); `Finish`
/// ranks everyone, mails the prizes of "rankAwards" and shows the results. Thread-safe.
///
/// Scenario member: {"match": {"competitions": [record, ...], "start": {"matchId": seconds}}}
/// (0 seconds: at once).
class DevMatches {
public:
    using StartHook = std::function<void(const std::string& matchId, const std::vector<std::int64_t>& uids)>;

    explicit DevMatches(DevServer& server);

    /// Registers the routes on the server's connector.
    void Register();
    /// Applies a scenario's "match" member.
    void ApplyScenario(const JsonObjectPtr& match);
    /// Replaces the definitions (each a competition record with "matchId", "type",
    /// "startInSeconds" and the stand-in's own "champions", "lastRanks", "robots").
    void SetCompetitions(const JsonArrayPtr& competitions);

    /// Called on the connector's thread when a competition starts, with the signed-up players.
    void OnStarted(StartHook hook);
    /// Moves the start `seconds` from now (0: starts at once).
    void StartIn(const std::string& matchId, double seconds);
    /// Starts now: status 2, the hooks run.
    void Start(const std::string& matchId);
    /// Records a score and promotion state (adds a robot's entry when the uid is not signed up).
    void SetEntry(const std::string& matchId, const DevMatchEntry& entry);
    /// Ranks everyone (given ranks first, then by score), mails the prizes, status 3.
    void Finish(const std::string& matchId);

    /// The definition with its current "status", "startTime", "change2CDTime" and "playerCount".
    [[nodiscard]] JsonObjectPtr Record(const std::string& matchId);
    [[nodiscard]] int Status(const std::string& matchId);
    [[nodiscard]] std::vector<DevMatchEntry> Entries(const std::string& matchId);
    [[nodiscard]] bool SignedUp(const std::string& matchId, std::int64_t uid);

private:
    JsonObjectPtr Definition(const std::string& matchId) const;
    void EnsureState(const std::string& matchId, double startInSeconds);
    void Bump() { ++version_; }

    DevServer& server_;
    mutable std::recursive_mutex mutex_;
    JsonArrayPtr definitions_;
    std::vector<StartHook> hooks_;
    std::map<std::string, std::int64_t> timers_;
    std::atomic<std::int64_t> version_{1};
};

}  // namespace dova
