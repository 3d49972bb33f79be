/*
 * Sends the archive and referral requests and unpacks the JSON that replies carry as text inside
 * their fields. The named requests differ only in their route; all go through Send, which fixes
 * what happens to a reply. ReadArray and ReadObject are the matching second step, for callers that
 * hold a reply and need one of its nested texts.
 */
#include "match/KFileController.h"

#include "core/JsonUtil.h"
#include "json/JsonLite.h"
#include "net/CommandController.h"
#include "net/NetworkSeam.h"

namespace dova {

namespace {

// The field holds JSON written as a string, so it needs a parse of its own. A null object, an
// absent or empty text and a failed parse all end in the same empty value.
Value ParsedText(const JsonObjectPtr& data, std::string_view key) {
    if (!data) return {};
    auto text = JsonUtil::GetString(Value(data), key);
    Value parsed;
    if (!text || text->empty() || !JsonLite::TryDeserializeObject(*text, parsed)) return {};
    return parsed;
}

}  // namespace

void KFileController::Send(const char* route, const JsonObjectPtr& message, Callback callback) {
    NetworkSeam::Request(route, message,
                         [callback = std::move(callback)](const JsonObjectPtr& reply) {
                             // A null reply stops here, so callbacks never have to check for one,
                             // but they also aren't told of the failure.
                             if (!reply) return;
                             // The callback comes before the commands, so a window has taken in
                             // the reply by the time its commands run.
                             if (callback) callback(reply);
                             CommandController::ProcessMessage(reply, "cmds");
                         },
                         true, true, true);
}

void KFileController::GetKFimeInfo(Callback callback) {
    Send(KRECORD_ROUTE, nullptr, std::move(callback));
}
void KFileController::GetSpokesManInfo(Callback callback) {
    Send(SPOKESMAN_ROUTE, nullptr, std::move(callback));
}
void KFileController::GetLuckCard(Callback callback) {
    Send(GET_REWARD_ROUTE, nullptr, std::move(callback));
}
void KFileController::GetKFileSubPlayers(Callback callback) {
    Send(SUB_PLAYERS_ROUTE, nullptr, std::move(callback));
}
void KFileController::GetKFileExchangeShare(Callback callback) {
    Send(EXCHANGE_SHARE_ROUTE, nullptr, std::move(callback));
}
void KFileController::GetKFileMatchHistory(Callback callback) {
    Send(MATCH_HISTORY_ROUTE, nullptr, std::move(callback));
}
void KFileController::Clear(Callback callback) { Send(GO_RED_ROUTE, nullptr, std::move(callback)); }

JsonArrayPtr KFileController::ReadArray(const JsonObjectPtr& data, std::string_view key) {
    const Value parsed = ParsedText(data, key);
    if (auto array = parsed.AsArray()) return array;
    // A new empty array instead of null lets callers loop without a check; ReadObject does return
    // null and needs one.
    return JsonArray::Create();
}

JsonObjectPtr KFileController::ReadObject(const JsonObjectPtr& data, std::string_view key) {
    const Value parsed = ParsedText(data, key);
    return parsed.AsObject();
}

}  // namespace dova
