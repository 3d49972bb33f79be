/*
 * Turns a login token into a player and ties that player to the connection. The login handler
 * looks a server token up directly in the player store, while other tokens pass through AccountOf,
 * which yields the key, type and phone for the store's PlayerOf. Success writes the uid into the
 * session data; logout removes it, and entry checks for it before sending the client to the lobby.
 */
#include "devserver/DevLoginRoutes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "core/JsonUtil.h"
#include "devserver/DevAccountRoutes.h"
#include "devserver/DevConnector.h"
#include "devserver/DevPlayers.h"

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

// The account behind a login token and the kind of player it makes; empty when refused.
struct Account {
    // The store looks the player up by this text, so logins of one account have to produce the
    // same key.
    std::string Key;
    std::string Type;
    std::string Phone;
};

// Splits at the first colon, so "guest:a:b" has the prefix "guest" and keeps the whole token as
// its key. A token with no colon, or with nothing after it as in "guest:", yields nullopt.
std::optional<Account> AccountOf(const std::string& token, const JsonObjectPtr& client,
                                 DevPlayers& players) {
    auto colon = token.find(':');
    if (colon == std::string::npos || colon + 1 >= token.size()) return std::nullopt;
    const std::string prefix = token.substr(0, colon);
    const std::string rest = token.substr(colon + 1);
    if (prefix == "guest") return Account{token, "guest", ""};
    if (prefix == "phone") {
        // The number alone forms the key, so a second device with the same phone reaches the same
        // player. The digit check stands first in the condition, so a malformed number never gets
        // as far as Consume, which would spend the code.
        auto phone = Text(client, "phone");
        // The code the stand-in sent to that number, once.
        if (!AllDigits(phone) || !DevVerifyCodes(players).Consume(phone, Text(client, "verifyCode")))
            return std::nullopt;
        return Account{"phone:" + phone, "phone", phone};
    }
    static const std::map<std::string, std::string> kChannels{{"zpFw", "wechat"},
                                                              {"vivo", "vivo"},
                                                              {"oppo", "oppo"},
                                                              {"mirt", "mirt"},
                                                              {"huawei", "huawei"}};
    // The prefix picks the player type, but the key stays the whole token, so another
    // authorisation text is another key.
    if (auto channel = kChannels.find(prefix); channel != kChannels.end())
        return Account{token, channel->second, ""};
    return std::nullopt;
}

}  // namespace

void RegisterLoginRoutes(DevConnector& connector, DevPlayers& players, DevLoginOptions options) {
    connector.Handle("lobby.handler.login", [&players](DevRequest& request) {
        auto token = Text(request.Message, "token");
        std::optional<std::int64_t> uid;
        // AccountOf has no case for "token", so server tokens are taken out first; 6 is the length
        // of "token:".
        if (StartsWith(token, "token:")) {
            uid = players.UidOfToken(token.substr(6));
        } else {
            auto client = request.Message ? request.Message->Get("client").AsObject() : nullptr;
            if (auto account = AccountOf(token, client, players))
                uid = players.PlayerOf(account->Key, account->Type, account->Phone);
        }
        JsonObjectPtr player = uid ? players.PlayerInfo(*uid) : nullptr;
        if (!player) return Reply(kRefused, "login refused");
        // Written after PlayerInfo has found the player, so a refused login leaves the session as
        // it was.
        request.Session->Data->Set(kUidKey, static_cast<std::int32_t>(*uid));
        auto reply = Reply(200);
        reply->Set("token", players.TokenOf(*uid));
        reply->Set("playerInfo", player);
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
