#pragma once

#include <cstdint>

#include "json/JsonValue.h"

namespace dova {

class DevServer;

/// The share routes: "lobby.records.openWindowsRecords" counts each window a player opened
/// (by its "key", a checked name) in the player store, and "lobby.item.kRecordExchangeShare"
/// answers the player's share cards as the JSON text "shareInfo": the cards kept for him
/// (`AddDevShareCard`) after the plain default card.
void RegisterShareRoutes(DevServer& server);

/// Keeps a share card (an exchange prize or a competition placing) for the player.
void AddDevShareCard(DevServer& server, std::int64_t uid, const JsonObjectPtr& card);

/// How often the player opened the window of that key.
[[nodiscard]] std::int64_t DevWindowRecordCount(DevServer& server, std::int64_t uid,
                                                const std::string& key);

}  // namespace dova
