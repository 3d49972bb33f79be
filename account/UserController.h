#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "core/Operation.h"
#include "core/SingletonStore.h"
#include "core/Store.h"
#include "json/JsonValue.h"
#include "account/AccountServices.h"
#include "account/LoginType.h"

namespace dova {

class NetworkController;

/// The account and session controller. It signs the player in by each login type, keeps one
/// server token per login type in protected storage ("Tokens") and the last type used
/// ("AutoLoginType"), signs in again by itself every time the server link becomes connected,
/// signs out, enters the lobby, and keeps the offset to the server clock. The player's record
/// is the store document at "user"; the typed accessors below read and write it through the
/// store so that observers are told.
///
/// Session changes are told only through "user.logined" (an `Operation`: Processing when a login
/// starts, then Successful, Erred or Canceled; `Result` is the record) and "user.logouted".
/// Tokens, authorisation codes and verification codes are never logged. Main thread only.
///
/// The production instance is `Instance()`; tests may make their own with their own link and
/// services, which unregister everything when destroyed.
class UserController : public SingletonStore<UserController> {
public:
    static constexpr const char* AUTO_LOGIN_TYPE_CACHE_KEY = "AutoLoginType";
    static constexpr const char* TOKENS_CACHE_KEY = "Tokens";
    /// Every stored authorisation is this followed by the server's token.
    static constexpr const char* STORED_TOKEN_PREFIX = "token:";
    static constexpr const char* LOGIN_ROUTE = "lobby.handler.login";
    static constexpr const char* LOGOUT_ROUTE = "lobby.handler.logout";
    static constexpr const char* ENTRY_ROUTE = "lobby.handler.entry";
    static constexpr const char* SERVER_TIME_ROUTE = "lobby.handler.getServerDateTime";

    /// Starts observing the login switches of the server configuration and "network.state"
    /// (a link that is already connected starts the automatic login at once) and registers the
    /// account actions on the root store. A null link means `NetworkController::Instance()`.
    explicit UserController(NetworkController* network = nullptr,
                            AccountServices services = AccountServices::Default());
    ~UserController() override;

    /// Seconds added to the server's time when the clock offset is computed.
    int TimeCorrect = 1;
    /// The login types the server configuration enables ("resource.guestLogin",
    /// "resource.wxLogin", "resource.phoneLogin").
    std::set<LoginType> LoginTypes;

    // ---- The player record ---------------------------------------------------------------
    /// The record at "user"; null while logged out. Writing null removes it.
    static JsonObjectPtr User() { return Store::Root().GetJsonObject("user"); }
    static void SetUser(const JsonObjectPtr& user);
    /// True while `User` is not null.
    static bool Logined() { return User() != nullptr; }
    /// "user.uid"; 0 when absent.
    static std::int32_t Id() { return Store::Root().GetInt("user.uid", 0); }
    static void SetId(std::int32_t id);
    /// "user.social.nickname"; empty when absent.
    static std::optional<std::string> Nickname();
    static void SetNickname(const std::string& nickname);
    /// "user.social.sex"; 0 when absent.
    static std::int32_t Sex();
    static void SetSex(std::int32_t sex);
    /// "user.social.avatar": an address or a built-in avatar name; empty when absent.
    static std::optional<std::string> Avatar();
    static void SetAvatar(const std::string& avatar);
    /// "user.identity.phone"; empty when absent.
    static std::optional<std::string> Phone();
    static void SetPhone(const std::string& phone);
    /// "user.identitySubmitted": the real-name identity was accepted.
    static bool IdentitySubmitted();
    static void SetIdentitySubmitted(bool submitted);
    /// The player counts as adult once the identity was accepted.
    static bool Adult() { return IdentitySubmitted(); }
    /// "user.type" is "guest".
    static bool IsGuest();
    /// "user.authority", as the server sends it; null when absent.
    static JsonObjectPtr Authority();
    static void SetAuthority(const JsonObjectPtr& authority);
    /// Owned amounts of the currencies "cash", "kCoin" and "luckCard" ("user.items.{key}.amount").
    static double Cash();
    static void SetCash(double amount);
    static double KCoin();
    static void SetKCoin(double amount);
    static double Luck();
    static void SetLuck(double amount);
    /// The login type of the last successful login, stored by name; `Guest` when absent.
    static LoginType AutoLoginType();
    static void SetAutoLoginType(LoginType type);

    // ---- Logging in and out --------------------------------------------------------------
    /// The login buttons' entry: the stored authorisation of the type when there is one, else
    /// a fresh one.
    void Login(LoginType type);
    /// Obtains a fresh authorisation (the device id, a native sign-in, or the phone window) and
    /// logs in with it.
    void GetAuthorizationAndLogin(LoginType type);
    /// The prefix of a native authorisation in the login token ("zpFw", "vivo", ...); empty for
    /// the types without one.
    static std::string GetTokenPrefix(LoginType type);
    /// Sends the login request and handles its reply.
    void RequestLogin(LoginType type, std::string authorizationOrToken);
    /// Logs in with the stored authorisation of `AutoLoginType`; false when there is none.
    bool AutoLogin();
    /// Ends the session and goes to the login scene.
    void Logout();
    /// Raises "user.logined" with the state; Erred also goes to the login scene.
    void OnLogined(OperationState state);
    /// True for a login reply by which the server refused the token (a code below 500 other
    /// than 200); time-outs, server errors (500 and above) and replies without a code are not.
    static bool IsRefusal(const JsonObjectPtr& reply);

    // ---- Stored credentials --------------------------------------------------------------
    /// The stored authorisation of a type, or empty.
    static std::optional<std::string> GetToken(LoginType type);
    static void SetToken(LoginType type, const std::string& value);
    /// Removes a type's stored authorisation; writes only when there was one.
    static void RemoveToken(LoginType type);
    /// The whole "Tokens" document; an absent or unreadable one reads as empty.
    static JsonObjectPtr GetTokens();
    /// Writes the whole document; a storage failure is logged (without the content) and the
    /// caller goes on.
    static void SetTokens(const JsonObjectPtr& tokens);
    /// Stores the message's "token" (when a text) for the type and makes the type the automatic
    /// one.
    static void ProcessToken(LoginType type, const JsonObjectPtr& message);
    /// Replaces the record with the message's "playerInfo" (when an object).
    static void ProcessPlayerInfo(const JsonObjectPtr& message);

    // ---- Lobby and clock -----------------------------------------------------------------
    /// Asks the server for its time and sets `DataUtil::DateTimeOffset` from a good answer; a
    /// failed answer keeps the last offset.
    void SyncServerTime();

    // ---- Account requests ----------------------------------------------------------------
    /// Opens the treasure box: "lobby.handler.openBox" with the context (null from the lobby)
    /// under the wait mask; a reply with rewards opens "BoxOpenWindow" with them.
    void GetBox(const Value& context = {});

    static constexpr const char* ID_CARD_ROUTE = "lobby.handler.updateIdCardInfo";
    static constexpr const char* FEEDBACK_ROUTE = "lobby.feedback.sendFeedback";
    static constexpr const char* ALMS_ROUTE = "lobby.helpcash.give";
    static constexpr const char* SHARE_REWARDS_ROUTE = "lobby.shareRewards.share";
    static constexpr const char* OPEN_BOX_ROUTE = "lobby.handler.openBox";

private:
    void RegisterAccountRequests();
    void SubmitIdentity(const Value& context);
    void SubmitFeedback(const Value& context);
    NetworkController& Network() const;
    void ObserveLoginSwitch(const char* path, LoginType type);
    void OnNetworkStateChanged(const Value& state);
    void OnLoginResponded(LoginType type, std::uint64_t generation, const JsonObjectPtr& reply);
    void OnAuthorized(LoginType type, const std::shared_ptr<Operation>& answer);
    void EnterLobby(const Value& context);
    void GoBackLobby(const Value& context);
    void ReportInitProgress(const char* content);
    static std::int32_t SceneVersion(const std::string& sceneId);

    NetworkController* network_;
    AccountServices services_;
    // Grows with every login and logout, so that the reply of an earlier login is ignored.
    std::uint64_t loginGeneration_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace dova
