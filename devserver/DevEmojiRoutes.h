#pragma once

namespace dova {

class DevServer;

/// Emotes thrown at a table ("game.handler.action" of type "emoji"): the kind must be one of
/// the environment's "dova.emojiItems", the target a player at the thrower's table while the
/// hand is not over (404 after it), and a priced item ("price" {"key", "amount"}) is paid from
/// the thrower's holdings once per request identity, or refused (403) when he lacks it.
void RegisterEmojiRoutes(DevServer& server);

}  // namespace dova
