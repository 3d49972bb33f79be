#pragma once

#include <cstdint>
#include <string>

#include "json/JsonValue.h"

namespace dova {

class DevServer;

/// The stand-in's routes of the end of a hand, on the server's rooms and player store:
/// - "lobby.game.quitGoldRoom" / "quitHuntRoom" {game, configId}: takes the player off his gold
///   or hunt table (a robot plays on) and answers the "goto" of the lobby; 404 when he sits at
///   no table of that kind;
/// - "lobby.game.createRescueWindow" {game, configId}: answers the "window" command that opens
///   "RescueWindow" with the top-up offer {cashChip, cash, configId, game, supplement}; 404 for a
///   room without configuration;
/// - "lobby.game.increaseChip" {game, configId, amount}: moves the amount from "cash" to the
///   room's table chips in the player store, once per request identity, and answers {cashChip,
///   cash}; refused (403 with a toast) past the player's gold or the room's cap (the room's
///   "maxSupplement" times its "minScore"), 400 for an amount the offer does not hold;
/// - "game.handler.getSettlementDetails" {id, roomType}: the scoring events of the player's hand
///   at that table as {"details"}; 404 when he does not sit there.
void RegisterResultRoutes(DevServer& server);

/// The player-store key of a room's table chips.
[[nodiscard]] std::string DevChipKey(const std::string& game, int configId);
/// The top-up offers of a room configuration: its "supplement" amounts, else 1, 5 and 20 times
/// its "minScore".
[[nodiscard]] JsonArrayPtr DevSupplements(const JsonObjectPtr& config);

}  // namespace dova
