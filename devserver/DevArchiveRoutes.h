#pragma once

#include <cstdint>
#include <string>

namespace dova {

class DevServer;

/// The player archive and the referral programme ("lobby.item.kRecord*", "kSpokesMan*"):
/// match records with their pinned order (seeded for each player on first use), referrals
/// bound once per player to another existing player, and the luck cards they earn the
/// referrer, waiting until claimed. All state lives in the player store. The share cards
/// ("lobby.item.kRecordExchangeShare") are the share family's.
void RegisterArchiveRoutes(DevServer& server);

/// Luck cards each referral earns the referrer, waiting to be claimed.
inline constexpr std::int64_t kDevReferralLuckCards = 5;

/// Binds `uid` to the referrer `parent` as the route would (false when refused).
bool BindDevReferral(DevServer& server, std::int64_t uid, std::int64_t parent);

}  // namespace dova
