#pragma once

#include <cstdint>

#include "json/JsonValue.h"

namespace dova {

class DevServer;

/// The item routes of the stand-in: "lobby.item.refreshItems", "lobby.handler.
/// itemsExpireHistory", "lobby.market.giveGift", "lobby.market.exchange" (recipes from the
/// environment's "exchangeCfg"), "lobby.item.itemApply", "lobby.item.useItem" and
/// "lobby.market.lastestAuditInfo". Holdings live in the player store; batches whose
/// "expireTime" has passed move to the player's history when the items are read. Counts are
/// accepted as text or number. Every change answers with a "user" command carrying the whole
/// "items" object; a gift also pushes one to the receiver.
void RegisterItemRoutes(DevServer& server);

/// The player's "user.items" as the client reads it: every amount and item with its batches
/// ("list" of {"amount", "expireTime"}: milliseconds, -1 for never).
JsonObjectPtr DevItemsOf(DevServer& server, std::int64_t uid);

}  // namespace dova
