#pragma once

#include <cstdint>
#include <string>

#include "json/JsonValue.h"

namespace dova {

class DevServer;

/// The "lobby.mail." family: mails with attachments in the player store (table "mail"), pages
/// of ten newest first, read, collect, delete and claim. A claim moves the attachments into the
/// player's holdings once per request identity and answers with "user" and "rewards" commands.
void RegisterMailRoutes(DevServer& server);

/// Sends a mail to a player (for other families: competition prizes and the like); returns its id.
std::int64_t SendDevMail(DevServer& server, std::int64_t uid, const std::string& title,
                         const std::string& content, const JsonArrayPtr& attachments,
                         const std::string& sender = "斗蛙麻将");

}  // namespace dova
