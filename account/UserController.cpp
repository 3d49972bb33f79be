#include "account/UserController.h"

#include <cctype>

#include "core/Cache.h"
#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "engine/runtime/Log.h"
#include "net/CommandController.h"
#include "net/NetworkController.h"
#include "net/NetworkState.h"
#include "net/ResourceController.h"

namespace dova {
namespace {

constexpr const char* kUserPath = "user";

std::string ItemAmountPath(const char* key) {
    return std::string("user.items.") + key + ".amount";
}

// An action's payload; a missing or non-object context counts as an empty one.
JsonObjectPtr ObjectContext(const Value& context) {
    auto object = context.AsObject();
    return object ? object : JsonObject::Create();
}

}  // namespace

UserController::UserController(NetworkController* network, AccountServices services)
    : network_(network), services_(std::move(services)) {
    auto& root = Store::Root();
    ObserveLoginSwitch("resource.guestLogin", LoginType::Guest);
    ObserveLoginSwitch("resource.wxLogin", LoginType::Wechat);
    ObserveLoginSwitch("resource.phoneLogin", LoginType::Phone);

    root.Register(this, "user.enter.lobby",
                  [this](Store*, ObserverCallbackEventArgs& e) { EnterLobby(e.Context); });
    root.Register(this, "user.goBack.lobby",
                  [this](Store*, ObserverCallbackEventArgs& e) { GoBackLobby(e.Context); });
    root.Register(this, "got.phoneLogin.token", [this](Store*, ObserverCallbackEventArgs& e) {
        auto token = JsonUtil::GetString(e.Context, "token");
        if (token && !token->empty()) RequestLogin(LoginType::Phone, *token);
    });
    root.Register(this, "reconnect.process.token", [](Store*, ObserverCallbackEventArgs& e) {
        auto name = JsonUtil::GetString(e.Context, "loginType");
        if (!name) return;
        auto type = EnumFromName<LoginType>(*name);
        if (!type) return;
        ProcessToken(*type, e.Context.AsObject());
    });
    root.Register(this, "user.logout", [this](Store*, ObserverCallbackEventArgs&) { Logout(); });
    root.Register(this, "serverTimeSync",
                  [this](Store*, ObserverCallbackEventArgs&) { SyncServerTime(); });

    RegisterAccountRequests();

    // Last: a link that is already connected logs in at once.
    root.Updated(this, "network.state", [this](Store*, ObserverCallbackEventArgs& e) {
        OnNetworkStateChanged(e.Context);
    });
}

UserController::~UserController() {
    *alive_ = false;
    Store::Root().Unregister(this);
}

NetworkController& UserController::Network() const {
    return network_ ? *network_ : NetworkController::Instance();
}

void UserController::ObserveLoginSwitch(const char* path, LoginType type) {
    Store::Root().Updated(this, path, [this, type](Store*, ObserverCallbackEventArgs& e) {
        if (const bool* on = e.Context.TryGet<bool>(); on && *on) {
            LoginTypes.insert(type);
        } else {
            LoginTypes.erase(type);
        }
    });
}

// ---- The player record -----------------------------------------------------------------------

void UserController::SetUser(const JsonObjectPtr& user) {
    if (user) {
        Store::Root().Set(kUserPath, user);
    } else {
        Store::Root().Unset(kUserPath);
    }
}

void UserController::SetId(std::int32_t id) {
    Store::Root().Set("user.uid", id);
}

std::optional<std::string> UserController::Nickname() {
    return Store::Root().GetString("user.social.nickname");
}

void UserController::SetNickname(const std::string& nickname) {
    Store::Root().Set("user.social.nickname", nickname);
}

std::int32_t UserController::Sex() {
    return Store::Root().GetInt("user.social.sex", 0);
}

void UserController::SetSex(std::int32_t sex) {
    Store::Root().Set("user.social.sex", sex);
}

std::optional<std::string> UserController::Avatar() {
    return Store::Root().GetString("user.social.avatar");
}

void UserController::SetAvatar(const std::string& avatar) {
    Store::Root().Set("user.social.avatar", avatar);
}

std::optional<std::string> UserController::Phone() {
    return Store::Root().GetString("user.identity.phone");
}

void UserController::SetPhone(const std::string& phone) {
    Store::Root().Set("user.identity.phone", phone);
}

bool UserController::IdentitySubmitted() {
    return Store::Root().GetBool("user.identitySubmitted", false);
}

void UserController::SetIdentitySubmitted(bool submitted) {
    Store::Root().Set("user.identitySubmitted", submitted);
}

bool UserController::IsGuest() {
    return Store::Root().GetString("user.type").value_or("") == "guest";
}

JsonObjectPtr UserController::Authority() {
    return Store::Root().GetJsonObject("user.authority");
}

void UserController::SetAuthority(const JsonObjectPtr& authority) {
    Store::Root().Set("user.authority", authority);
}

double UserController::Cash() {
    return Store::Root().GetDouble(ItemAmountPath("cash"), 0);
}

void UserController::SetCash(double amount) {
    Store::Root().Set(ItemAmountPath("cash"), amount);
}

double UserController::KCoin() {
    return Store::Root().GetDouble(ItemAmountPath("kCoin"), 0);
}

void UserController::SetKCoin(double amount) {
    Store::Root().Set(ItemAmountPath("kCoin"), amount);
}

double UserController::Luck() {
    return Store::Root().GetDouble(ItemAmountPath("luckCard"), 0);
}

void UserController::SetLuck(double amount) {
    Store::Root().Set(ItemAmountPath("luckCard"), amount);
}

LoginType UserController::AutoLoginType() {
    return Cache::GetEnum(AUTO_LOGIN_TYPE_CACHE_KEY, LoginType::Guest);
}

void UserController::SetAutoLoginType(LoginType type) {
    Cache::SetEnum(AUTO_LOGIN_TYPE_CACHE_KEY, type);
}

// ---- Stored credentials ----------------------------------------------------------------------

JsonObjectPtr UserController::GetTokens() {
    try {
        if (auto tokens = Cache::GetJsonObject(TOKENS_CACHE_KEY)) return tokens;
    } catch (const std::exception&) {
        // Unreadable storage counts as no stored login; what failed is not worth a token's risk
        // in the log.
        Log::Warning("Stored logins could not be read");
    }
    return JsonObject::Create();
}

void UserController::SetTokens(const JsonObjectPtr& tokens) {
    try {
        Cache::SetJsonObject(TOKENS_CACHE_KEY, tokens ? tokens : JsonObject::Create());
    } catch (const std::exception&) {
        // The session goes on; only the next start has to log in by hand.
        Log::Warning("Stored logins could not be written");
    }
}

std::optional<std::string> UserController::GetToken(LoginType type) {
    auto value = GetTokens()->Get(LoginTypeName(type));
    if (!value.IsString()) return std::nullopt;
    return value.AsString();
}

void UserController::SetToken(LoginType type, const std::string& value) {
    auto tokens = GetTokens();
    tokens->Set(LoginTypeName(type), value);
    SetTokens(tokens);
}

void UserController::RemoveToken(LoginType type) {
    auto tokens = GetTokens();
    if (tokens->Remove(LoginTypeName(type))) SetTokens(tokens);
}

void UserController::ProcessToken(LoginType type, const JsonObjectPtr& message) {
    if (!message) return;
    auto token = message->Get("token");
    if (!token.IsString() || token.AsString().empty()) return;
    SetToken(type, STORED_TOKEN_PREFIX + token.AsString());
    SetAutoLoginType(type);
}

void UserController::ProcessPlayerInfo(const JsonObjectPtr& message) {
    if (!message) return;
    if (auto info = message->Get("playerInfo").AsObject()) SetUser(info);
}

// ---- Logging in ------------------------------------------------------------------------------

void UserController::Login(LoginType type) {
    auto stored = GetToken(type);
    if (stored && !stored->empty()) {
        RequestLogin(type, *stored);
    } else {
        GetAuthorizationAndLogin(type);
    }
}

std::string UserController::GetTokenPrefix(LoginType type) {
    switch (type) {
        case LoginType::Wechat:
            return "zpFw";
        case LoginType::Vivo:
            return "vivo";
        case LoginType::Oppo:
            return "oppo";
        case LoginType::MirtQQ:
        case LoginType::MirtWechat:
            return "mirt";
        case LoginType::Huawei:
            return "huawei";
        default:
            return "";
    }
}

void UserController::GetAuthorizationAndLogin(LoginType type) {
    std::weak_ptr<bool> alive = alive_;
    auto answer = [this, alive, type](const std::shared_ptr<Operation>& operation) {
        if (!alive.expired()) OnAuthorized(type, operation);
    };
    switch (type) {
        case LoginType::Guest:
            RequestLogin(type, "guest:" + DataUtil::GetDeviceId());
            return;
        case LoginType::Wechat:
            services_.AuthorizeWechat(std::move(answer));
            return;
        case LoginType::Phone: {
            auto data = JsonObject::Create();
            data->Set("login", true);
            data->Set("closeEnable", true);
            auto show = JsonObject::Create();
            show->Set("name", "UserPhoneBinding");
            show->Set("context", data);
            Store::Root().Do("window.show", show);
            return;
        }
        default: {
            auto name = LoginTypeName(type);
            if (name.empty()) return;
            for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            services_.Authorize(name, std::move(answer));
            return;
        }
    }
}

void UserController::OnAuthorized(LoginType type, const std::shared_ptr<Operation>& answer) {
    if (!answer) return;
    if (answer->State() == OperationState::Successful) {
        auto authorization = answer->Result.IsString() ? answer->Result.AsString() : std::string();
        RequestLogin(type, GetTokenPrefix(type) + ":" + authorization);
        return;
    }
    auto state = answer->State() == OperationState::Canceled ? OperationState::Canceled
                                                             : OperationState::Erred;
    if (state == OperationState::Erred && answer->Result.IsString() &&
        !answer->Result.AsString().empty())
        services_.Toast(answer->Result.AsString());
    OnLogined(state);
}

void UserController::RequestLogin(LoginType type, std::string authorizationOrToken) {
    OnLogined(OperationState::Processing);
    auto client = NetworkController::GetClientInfo();
    auto deviceId = DataUtil::GetDeviceId();
    if (type == LoginType::Phone) {
        if (auto split = authorizationOrToken.find('_'); split != std::string::npos) {
            client->Set("phone", authorizationOrToken.substr(0, split));
            client->Set("verifyCode", authorizationOrToken.substr(split + 1));
            authorizationOrToken = "phone:" + deviceId;
        }
    }
    auto message = JsonObject::Create();
    message->Set("token", std::move(authorizationOrToken));
    message->Set("client", client);
    message->Set("deviceId", deviceId);
    message->Set("scene", services_.CurrentSceneName());

    auto generation = ++loginGeneration_;
    std::weak_ptr<bool> alive = alive_;
    Network().Request(
        LOGIN_ROUTE, message,
        [this, alive, type, generation](const NetworkRequestPtr&, const JsonObjectPtr& reply) {
            if (!alive.expired()) OnLoginResponded(type, generation, reply);
        },
        false, true, true);
}

bool UserController::IsRefusal(const JsonObjectPtr& reply) {
    if (!reply) return false;
    auto code = reply->Get("code");
    if (!code.IsNumber()) return false;
    double value = code.NumberAsDouble();
    return value != 200 && value < 500;
}

void UserController::OnLoginResponded(LoginType type, std::uint64_t generation,
                                      const JsonObjectPtr& reply) {
    // A later login or a logout has taken over; this answer belongs to no session.
    if (generation != loginGeneration_) return;
    bool playerKnown = (reply && reply->Get("playerInfo").IsObject()) || User();
    if (JsonUtil::Ok(reply) && playerKnown) {
        ProcessToken(type, reply);
        ProcessPlayerInfo(reply);
        OnLogined(OperationState::Successful);
        auto entry = JsonObject::Create();
        entry->Set("sceneId", "");
        Store::Root().Do("user.enter.lobby", entry);
        Store::Root().Do("serverTimeSync");
        services_.OnGetInstall(Id());
    } else {
        if (JsonUtil::Ok(reply)) {
            // Nobody to be logged in as: a broken answer, not a refusal of the token.
            Log::Warning("Login reply without playerInfo");
        } else if (IsRefusal(reply)) {
            RemoveToken(type);
        }
        OnLogined(OperationState::Erred);
    }
    CommandController::ProcessMessage(reply, "cmds");
}

void UserController::OnLogined(OperationState state) {
    auto operation = std::make_shared<Operation>();
    operation->Result = Value(User());
    operation->SetState(state);
    Store::Root().Do("user.logined", operation);
    if (state == OperationState::Erred) {
        services_.NavigateToLogin();
    } else if (state == OperationState::Successful) {
        services_.OnLoginSuccess();
    }
}

bool UserController::AutoLogin() {
    auto type = AutoLoginType();
    auto stored = GetToken(type);
    if (!stored || stored->empty()) return false;
    switch (type) {
        case LoginType::Vivo:
        case LoginType::Oppo:
        case LoginType::Huawei:
            // These channels want a fresh authorisation for every session.
            RemoveToken(type);
            GetAuthorizationAndLogin(type);
            break;
        default:
            RequestLogin(type, *stored);
            break;
    }
    return true;
}

void UserController::ReportInitProgress(const char* content) {
    auto operation = std::make_shared<Operation>();
    auto args = JsonObject::Create();
    args->Set("content", content);
    operation->Args = Value(args);
    operation->Progress = 1;
    operation->SetState(OperationState::Successful);
    Store::Root().Do("resource.initing", operation);
}

void UserController::OnNetworkStateChanged(const Value& state) {
    if (!state.IsNumber() ||
        static_cast<int>(state.NumberAsDouble()) != static_cast<int>(NetworkState::Connected))
        return;
    if (AutoLogin()) {
        ReportInitProgress("登录中...");
    } else {
        ReportInitProgress("登录跳转中...");
        services_.NavigateToLogin();
    }
}

// ---- Logging out -----------------------------------------------------------------------------

void UserController::Logout() {
    ++loginGeneration_;
    auto& network = Network();
    // Sent only when it goes out now, never queued or kept for a reconnection: a logout that
    // waited would be sent after the next login and end that session. A connection that is
    // gone has ended the server's session anyway.
    if (network.State() == NetworkState::Connected && network.Logined() &&
        network.GetNetwork().SocketConnected()) {
        network.Request(LOGOUT_ROUTE, JsonObjectPtr{}, {}, true, false, true);
    }
    services_.NavigateToLogin();
    RemoveToken(AutoLoginType());
    SetUser(nullptr);
    Store::Root().Do("user.logouted");
    services_.OnLogout();
}

// ---- Lobby -----------------------------------------------------------------------------------

std::int32_t UserController::SceneVersion(const std::string& sceneId) {
    return ResourceController::Instance().GetEnvironmentVariable<std::int32_t>(sceneId,
                                                                               "sceneVersion");
}

void UserController::EnterLobby(const Value& context) {
    auto args = ObjectContext(context);
    auto sceneId = JsonUtil::GetString(Value(args), "sceneId").value_or("");
    auto message = JsonObject::Create();
    message->Set("sceneId", sceneId);
    message->Set("scene", services_.CurrentSceneName());
    message->Set("commonVersion", 0);
    message->Set("sceneVersion", SceneVersion(sceneId));
    auto inner = args->Get("context");
    if (inner.IsString() && !inner.AsString().empty()) message->Set("context", inner);

    std::weak_ptr<bool> alive = alive_;
    Network().Request(
        ENTRY_ROUTE, message,
        [this, alive, args](const NetworkRequestPtr&, const JsonObjectPtr& reply) {
            if (alive.expired()) return;
            if (!User()) {
                Logout();
                return;
            }
            if (JsonUtil::Ok(reply)) Store::Root().Do("user.entered.lobby", args);
            CommandController::ProcessMessage(reply, "cmds");
        },
        true, true, true);
}

void UserController::GoBackLobby(const Value& context) {
    auto args = context.AsObject();
    if (!args) args = JsonUtil::CreateIdentity();
    args->Set("sceneId", services_.CurrentSceneContextSceneId());
    Store::Root().Do("user.enter.lobby", args);
}

// ---- Server clock ----------------------------------------------------------------------------

void UserController::SyncServerTime() {
    std::weak_ptr<bool> alive = alive_;
    Network().Request(
        SERVER_TIME_ROUTE, JsonObject::Create(),
        [this, alive](const NetworkRequestPtr&, const JsonObjectPtr& reply) {
            if (alive.expired() || !JsonUtil::Ok(reply)) return;
            auto serverTime = reply->Get("serverTime");
            if (!serverTime.IsNumber()) return;
            auto local = DataUtil::ToDateTime(serverTime.NumberAsDouble(), true, true);
            if (!local) return;
            DataUtil::DateTimeOffset =
                (*local + std::chrono::seconds(TimeCorrect)) - DateTime::Now();
        },
        true, true, true);
}

}  // namespace dova
