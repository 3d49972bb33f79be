#include "devserver/DevLoginRoutes.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string_view>

#include "core/JsonUtil.h"
#include "devserver/DevConnector.h"

namespace dova {
namespace {

constexpr std::int64_t kRefused = 401;
constexpr const char* kUidKey = "uid";

JsonObjectPtr Reply(std::int64_t code, const char* message = nullptr) {
    auto reply = JsonObject::Create();
    reply->Set("code", code);
    if (message) reply->Set("msg", message);
    return reply;
}

std::string Text(const JsonObjectPtr& object, std::string_view key) {
    if (!object) return {};
    auto value = object->Get(key);
    return value.IsString() ? value.AsString() : std::string();
}

bool StartsWith(const std::string& text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::string_view(text).substr(0, prefix.size()) == prefix;
}

bool AllDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

/// The players of the stand-in, made on their first login. Guarded by a lock, although the
/// handlers all run on the connector's thread, so tests may look at it too.
class DevAccounts {
public:
    /// The player logging in with `account` (e.g. "guest:{deviceId}"), made on first use.
    JsonObjectPtr PlayerOf(const std::string& account, const std::string& type,
                           const std::string& phone) {
        std::lock_guard lock(mutex_);
        if (auto found = byAccount_.find(account); found != byAccount_.end())
            return players_.at(found->second).Info;
        std::int32_t uid = nextUid_++;
        Player player;
        player.Token = NewToken();
        player.Info = MakeInfo(uid, type, phone);
        byToken_[player.Token] = uid;
        byAccount_[account] = uid;
        players_[uid] = player;
        return player.Info;
    }
    /// The player holding a server token, or null.
    JsonObjectPtr PlayerOfToken(const std::string& token) {
        std::lock_guard lock(mutex_);
        auto found = byToken_.find(token);
        return found == byToken_.end() ? nullptr : players_.at(found->second).Info;
    }
    std::string TokenOf(std::int32_t uid) {
        std::lock_guard lock(mutex_);
        auto found = players_.find(uid);
        return found == players_.end() ? std::string() : found->second.Token;
    }

private:
    struct Player {
        std::string Token;
        JsonObjectPtr Info;
    };

    std::string NewToken() {
        static constexpr char kHex[] = "0123456789abcdef";
        std::uniform_int_distribution<int> digit(0, 15);
        std::string token;
        for (int i = 0; i < 32; ++i) token += kHex[digit(random_)];
        return token;
    }

    static JsonObjectPtr MakeInfo(std::int32_t uid, const std::string& type,
                                  const std::string& phone) {
        auto info = JsonObject::Create();
        info->Set("uid", uid);
        info->Set("type", type);
        auto social = JsonObject::Create();
        social->Set("nickname", (type == "guest" ? "游客" : "玩家") + std::to_string(uid));
        social->Set("sex", uid % 2);
        social->Set("avatar", "avatar_" + std::to_string(uid % 6 + 1));
        social->Set("headFrame", "");
        info->Set("social", social);
        auto identity = JsonObject::Create();
        identity->Set("phone", phone);
        identity->Set("idCard", "");
        identity->Set("realName", "");
        info->Set("identity", identity);
        info->Set("identitySubmitted", false);
        info->Set("authority", JsonObject::Create());
        auto items = JsonObject::Create();
        for (auto [key, amount] : std::array<std::pair<const char*, double>, 3>{
                 {{"cash", 20000.0}, {"kCoin", 0.0}, {"luckCard", 0.0}}}) {
            auto item = JsonObject::Create();
            item->Set("amount", amount);
            items->Set(key, item);
        }
        info->Set("items", items);
        return info;
    }

    std::mutex mutex_;
    std::mt19937_64 random_{std::random_device{}()};
    std::int32_t nextUid_ = 100001;
    std::map<std::int32_t, Player> players_;
    std::map<std::string, std::int32_t> byToken_;
    std::map<std::string, std::int32_t> byAccount_;
};

// The account behind a login token and the kind of player it makes; empty when refused.
struct Account {
    std::string Key;
    std::string Type;
    std::string Phone;
};

std::optional<Account> AccountOf(const std::string& token, const JsonObjectPtr& client,
                                 const DevLoginOptions& options) {
    auto colon = token.find(':');
    if (colon == std::string::npos || colon + 1 >= token.size()) return std::nullopt;
    const std::string prefix = token.substr(0, colon);
    const std::string rest = token.substr(colon + 1);
    if (prefix == "guest") return Account{token, "guest", ""};
    if (prefix == "phone") {
        auto phone = Text(client, "phone");
        if (!AllDigits(phone) || Text(client, "verifyCode") != options.PhoneVerifyCode)
            return std::nullopt;
        return Account{"phone:" + phone, "phone", phone};
    }
    static const std::map<std::string, std::string> kChannels{{"zpFw", "wechat"},
                                                              {"vivo", "vivo"},
                                                              {"oppo", "oppo"},
                                                              {"mirt", "mirt"},
                                                              {"huawei", "huawei"}};
    if (auto channel = kChannels.find(prefix); channel != kChannels.end())
        return Account{token, channel->second, ""};
    return std::nullopt;
}

}  // namespace

void RegisterLoginRoutes(DevConnector& connector, DevLoginOptions options) {
    auto accounts = std::make_shared<DevAccounts>();

    connector.Handle("lobby.handler.login", [accounts, options](DevRequest& request) {
        auto token = Text(request.Message, "token");
        JsonObjectPtr player;
        if (StartsWith(token, "token:")) {
            player = accounts->PlayerOfToken(token.substr(6));
        } else {
            auto client = request.Message ? request.Message->Get("client").AsObject() : nullptr;
            if (auto account = AccountOf(token, client, options))
                player = accounts->PlayerOf(account->Key, account->Type, account->Phone);
        }
        if (!player) return Reply(kRefused, "login refused");
        std::int32_t uid = JsonUtil::GetInt(Value(player), "uid", 0);
        request.Session->Data->Set(kUidKey, uid);
        auto reply = Reply(200);
        reply->Set("token", accounts->TokenOf(uid));
        reply->Set("playerInfo", JsonUtil::Copy(player));
        return reply;
    });

    connector.Handle("lobby.handler.logout", [](DevRequest& request) {
        request.Session->Data->Remove(kUidKey);
        return Reply(200);
    });

    connector.Handle("lobby.handler.entry", [options](DevRequest& request) {
        if (!request.Session->Data->Contains(kUidKey)) return Reply(kRefused, "not logged in");
        auto sceneId = Text(request.Message, "sceneId");
        if (sceneId.empty()) sceneId = options.LobbySceneId;
        // Server commands are typed dictionaries: {"type", "strData": [{"key", "values"}]}.
        auto command = JsonUtil::CreateDic("goto");
        JsonUtil::AddDicValue(command, "scene", Value("CardLobby"));
        JsonUtil::AddDicValue(command, "sceneId", Value(sceneId));
        auto cmds = JsonArray::Create();
        cmds->Add(command);
        auto reply = Reply(200);
        reply->Set("cmds", cmds);
        return reply;
    });
}

}  // namespace dova
