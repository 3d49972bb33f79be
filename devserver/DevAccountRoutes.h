#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "json/JsonValue.h"

namespace dova {

class DevPlayers;
class DevServer;

/// The text-message codes the stand-in has sent, one per phone number, kept in the player
/// store (table "verify_codes"): a code has four digits, a second code for the same number is
/// refused within `RESEND_SECONDS`, and a code logs in or binds once.
class DevVerifyCodes {
public:
    static constexpr std::int64_t RESEND_SECONDS = 120;

    explicit DevVerifyCodes(DevPlayers& players);

    /// A new code for the number at `now` (Unix seconds; 0: the current time), or empty when
    /// one was sent less than `RESEND_SECONDS` ago.
    [[nodiscard]] std::optional<std::string> Issue(const std::string& phone, std::int64_t now = 0);
    /// The code last sent to the number and not yet used (tests read it here).
    [[nodiscard]] std::optional<std::string> Current(const std::string& phone);
    /// True (and the code used up) when `code` is the number's current code.
    [[nodiscard]] bool Consume(const std::string& phone, const std::string& code);

private:
    DevPlayers& players_;
};

/// Registers the account routes besides the login: the code requests
/// "lobby.handler.getLoginVerifyCode" and "lobby.handler.getVerifyCode" (the code is printed
/// in the stand-in's log as "verify code {code} for {phone}", the number masked), the bindings
/// "lobby.handler.updatePhoneInfo" and "lobby.handler.updateIdCardInfo", "lobby.captcha.generate",
/// "lobby.feedback.sendFeedback", "lobby.helpcash.give", "lobby.shareRewards.share" and
/// "lobby.handler.openBox". Refusals: 400 (a number, code, name or identity number of the wrong
/// form), 401 (not logged in), 403 (a wrong or used code), 429 (a code asked again too soon).
void RegisterAccountRoutes(DevServer& server);

/// Pushes an anti-addiction notice ({"type": "msgBox" or a page, "content", "title", "url",
/// "modal"}) to the player's sessions as the server command "call" of "antiAddiction.trigger".
void PushAntiAddictionNotice(DevServer& server, std::int64_t uid, const JsonObjectPtr& notice);

}  // namespace dova
