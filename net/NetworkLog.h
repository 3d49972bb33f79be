#pragma once

#include <string>
#include <string_view>

#include "json/JsonValue.h"
#include "engine/runtime/Clock.h"
#include "net/PomeloState.h"

namespace dova {

/// The log lines of all server traffic, in their fixed formats. Messages, replies and pushes are
/// written as compact JSON text without credentials or personal data: every member, at any
/// depth, named "token", "verifyCode", "authorization", "password" or "deviceId" (a guest's
/// login), or whose name ends in "Token", every personal member (`IsPersonalKey`), and the "name"
/// of a delivery (an object that also holds "phone", "applyDesc" or "address") are left out.
/// Times are local times of day, "HH:mm:ss.fff".
class NetworkLog {
public:
    /// True for a member name that carries a credential.
    static bool IsCredentialKey(std::string_view key) noexcept;
    /// True for a member name that carries personal data: "phone", "idCard", "realName",
    /// "address", "applyDesc", "encodedReceipt", "inAppPurchaseString", "transaction_ids",
    /// "receipt", "redemptionCode", "captchaAnswer".
    static bool IsPersonalKey(std::string_view key) noexcept;
    /// The JSON text of a value without its credentials and personal data (empty text for null).
    static std::string ToSafeJson(const Value& value);
    /// The local time of day of a wall-clock date, "HH:mm:ss.fff".
    static std::string FormatTime(Clock::WallTime date);
    /// The frame loop's wall clock now.
    static Clock::WallTime Now();

    /// "Request:   route: {0}   date: {1}\r\n{2}\r\n" (information).
    static void Request(const std::string& route, Clock::WallTime sendDate,
                        const JsonObjectPtr& message);
    /// "Response:   route: {0}   sendDate: {1}   date: {2}\r\n{3}\r\n\r\nrequest:\r\n{4}\r\n"
    /// (information).
    static void Response(const std::string& route, Clock::WallTime sendDate,
                         const JsonObjectPtr& reply, const JsonObjectPtr& message);
    /// "Request Timeout:   route: {0}   sendDate: {1}   date: {2}\r\n{3}\r\n" (warning).
    static void Timeout(const std::string& route, Clock::WallTime sendDate,
                        const JsonObjectPtr& message);
    /// "Request erred: {0}\r\nroute: {1}   sendDate: {2}   date: {3}\r\n{4}\r\n" (warning).
    static void Erred(const std::string& error, const std::string& route, Clock::WallTime sendDate,
                      const JsonObjectPtr& message);
    /// "Server Event:   name: {0}   date: {1}\r\n{2}\r\n" (information).
    static void ServerEvent(const std::string& name, const JsonObjectPtr& body);
    /// "Pomelo state: {0}   {1}" (information).
    static void State(PomeloState state);
};

}  // namespace dova
