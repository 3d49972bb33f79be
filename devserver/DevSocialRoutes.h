#pragma once

namespace dova {

class DevServer;

/// The smaller social families: challenge tasks with deadlines ("lobby.challenge."), badges
/// ("lobby.handler.getBadgeCount"/"clearRedDot", answered with "badge" commands), activities
/// with a version (201 when the client's is current), redemption codes checked with the captcha
/// answer, the weekly card ("lobby.item.getWeeklyCardInfo"/"getWeeklyCardReward"; held once the
/// "weeklyCard" item was bought, and summed up once for a holder by a "window" command opening
/// "WeeklyCardResultWindow" with last week's card), the
/// advertising report and the egg mini-game. Per-player state lives in the player store.
void RegisterSocialRoutes(DevServer& server);

}  // namespace dova
