/*
 * Builds the invitation to a private room: a join link, a title, a line of house rules and an
 * icon. PrivateRoomInvitation reads the board's config and id plus the resource entries of the
 * root store, and changes none of them. QueryValue encodes what goes into the link, and IsSet
 * turns loosely typed config flags into yes or no.
 */
#include <string>

#include <fmt/format.h>

#include "board/BoardController.h"
#include "board/BoardLink.h"
#include "board/BoardInfo.h"

namespace dova {

namespace {

/// Percent-encoding of a query value: the room code and channel come from outside.
std::string QueryValue(const std::string& text) {
    std::string encoded;
    // The unsigned type keeps bytes above 127 positive, so such a byte comes out as two hex
    // digits: "é" in UTF-8 becomes %C3%A9.
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '_' || c == '.' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            encoded += fmt::format("%{:02X}", c);
        }
    }
    return encoded;
}

// A missing or null flag is off, as are false and 0. Strings, lists and objects count as on
// whatever they hold, so the text "0" is on.
bool IsSet(const JsonObjectPtr& config, const char* key) {
    const Value* value = config ? config->Find(key) : nullptr;
    if (!value || value->IsNull()) return false;
    if (value->IsBool()) return *value->TryGet<bool>();
    if (value->IsNumber()) return value->NumberAsDouble() != 0;
    return true;
}

}  // namespace

JsonObjectPtr BoardController::PrivateRoomInvitation() const {
    JsonObjectPtr config = Config();
    std::string code = Id().value_or(std::string());
    std::string url = Store::Root().GetString("resource.joinRoomUrl").value_or(std::string());
    JsonObjectPtr invitation = JsonObject::Create();
    invitation->Set("url", fmt::format("{0}?action=join&code={1}&channel={2}", url,
                                       QueryValue(code), QueryValue(board_link::Channel())));
    std::string payment =
        JsonUtil::GetString(config, "paymentType") == std::optional<std::string>("aa")
            ? "（房费均摊）"
            : "";
    invitation->Set(
        "title", fmt::format("房间号：{0}   模式：南宁麻将{1}   人数：{2}/{3}", code, payment,
                             BoardInfo::PlayerCount(), JsonUtil::GetInt(config, "maxPlayers", 0)));
    std::int32_t bonus = JsonUtil::GetInt(config, "bonusCount", 0);
    // With maxRound 8, bonusCount 2 and the flags phjp, canFengHuSanBi and hasZi set, this gives
    // "8局、平胡可以接炮、买2匹马。". Two of the flags add text when they are off.
    invitation->Set(
        "content",
        fmt::format("{0}{1}{2}{3}{4}{5}。",
                    std::to_string(JsonUtil::GetInt(config, "maxRound", 0)) + "局",
                    IsSet(config, "phjp") ? "、平胡可以接炮" : "、平胡只能自摸",
                    IsSet(config, "ssy") ? "、可胡十三幺" : "",
                    IsSet(config, "canFengHuSanBi") ? "" : "、免封胡三比",
                    IsSet(config, "hasZi") ? "" : "、无字",
                    bonus != 0 ? "、买" + std::to_string(bonus) + "匹马" : std::string()));
    invitation->Set("icon", Store::Root().GetObject("resource.IconUrl"));
    return invitation;
}

}  // namespace dova
