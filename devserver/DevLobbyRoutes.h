#pragma once

namespace dova {

class DevServer;

/// The stand-in's room entry rules and lobby routes, on the server's rooms and player store:
/// - gold and hunt matches are refused (code 500 with a toast) when the player's "cash" is below
///   the room's "minScore", or a hunt room's entry fee (first cost of the first fee) is more
///   than the player holds of its item; an admitted hunt entry pays the fee once per request
///   identity;
/// - "lobby.game.quickGoldRoom" answers with a "call" of "board.join.room" for the richest gold
///   room of "xzdd" the player can afford (refused like a match when there is none);
/// - each seating and each table that goes pushes the room's online count to every lobby player as an
///   "env" command ("onlinePlayersNumber.{game}_{gold|hunt}_{id}": the environment's number plus
///   the people at its tables);
/// - position-task pools (`DevPositionTasks`): a finished hand shares them out, the doubling
///   starts as tables fill once its time has come, and each change is pushed as "env" and
///   "call" commands;
/// - each finished gold or hunt hand adds box points (10 a hand) and a level star for a win,
///   and pushes the new "user.levels" and "user.box" to the player as a "user" command.
void RegisterLobbyRoutes(DevServer& server);

}  // namespace dova
