#pragma once

namespace dova {

class DevServer;

/// The profile, rankings and honours of the stand-in: "lobby.handler.updateUserInfo" (nickname
/// for one rename card, head frame), "lobby.item.getAvatarList" / "lobby.item.changeAvatar"
/// (free avatars a few times a day, one owned for a time, two for sale),
/// "lobby.handler.idCardBounceUp", "lobby.rank.getList" (pages of ten over the players' amounts
/// and a fixed field of rivals) and "lobby.handler.playerHonor" (the week and the honour
/// ladder from the player's progress). Choices are kept in the player store.
void RegisterProfileRoutes(DevServer& server);

}  // namespace dova
