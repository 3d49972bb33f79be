#pragma once

#include <string>

namespace dova {

class DevConnector;
class DevPlayers;

/// Settings of the stand-in's account routes.
struct DevLoginOptions {
    /// The scene id the lobby entry moves to when the request names none.
    std::string LobbySceneId = "dova";
};

/// Registers the account routes on the connector: "lobby.handler.login", "lobby.handler.logout"
/// and "lobby.handler.entry". Players are made on their first login and kept, with their server
/// tokens, in `players` (which must outlive the connector's use of it).
///
/// Login tokens: "guest:{deviceId}" (a guest of that device), "token:{server token}" (a player
/// logged in before), "phone:{deviceId}" with the client's "phone" and "verifyCode" (the code
/// the stand-in last sent to that number, `DevVerifyCodes`, used once), and the native prefixes "zpFw", "vivo", "oppo", "mirt" and "huawei" followed
/// by ":" and any authorisation (a test player of that channel). Anything else is refused with
/// code 401 and the token is not logged. The entry needs a login on the same connection and is
/// answered with a "goto" command to the lobby scene "CardLobby".
void RegisterLoginRoutes(DevConnector& connector, DevPlayers& players,
                         DevLoginOptions options = {});

}  // namespace dova
