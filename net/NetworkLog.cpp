/*
 * Writes server traffic to the log: a route or event name, local times of day and a JSON body, as
 * warnings for time-outs and failures and as information otherwise. Bodies pass through
 * ToSafeJson, where HasCredential looks for members to drop and Redact builds a reduced copy,
 * leaving the caller's objects unchanged. Both ask IsLeftOut, which keeps search and copy in
 * agreement. FormatTime uses plain arithmetic for ordinary dates and DateTime for the rest; its
 * cached zone offset is the one thing kept between calls.
 */
#include "net/NetworkLog.h"

#include <chrono>
#include <ctime>

#include "core/DataUtil.h"
#include "core/DateTime.h"
#include "json/JsonLite.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/Log.h"

namespace dova {

namespace {

constexpr std::string_view kTokenSuffix = "Token";

// Declared ahead because it and ObjectHasCredential call each other to reach nested values.
bool HasCredential(const Value& value);

// A delivery's details ("name", "phone", "applyDesc"/"address"): its "name" is a person's.
bool IsDelivery(const JsonObject& object) {
    return object.Contains("phone") || object.Contains("applyDesc") || object.Contains("address");
}

// A "pay" command: its texts carry the order's payment token and the purchase data.
bool IsPayCommand(const JsonObject& object) {
    const Value type = object.Get("type");
    return type.IsString() && type.AsString() == "pay";
}

// Needs the enclosing object because some names count only beside others: "name" is dropped from
// {"name", "phone"} but stays in {"name", "level"}.
bool IsLeftOut(const JsonObject& object, std::string_view key) {
    return NetworkLog::IsCredentialKey(key) || NetworkLog::IsPersonalKey(key) ||
           (key == "name" && IsDelivery(object)) || (key == "strData" && IsPayCommand(object));
}

bool ObjectHasCredential(const JsonObject& object) {
    for (const auto& member : object) {
        if (IsLeftOut(object, member.first) || HasCredential(member.second)) return true;
    }
    return false;
}

bool HasCredential(const Value& value) {
    if (auto* object = value.ObjectPtr()) return ObjectHasCredential(*object);
    if (auto* array = value.ArrayPtr()) {
        for (const auto& item : *array)
            if (HasCredential(item)) return true;
    }
    return false;
}

// A copy without credentials and personal data; containers without any are shared rather than
// copied.
Value Redact(const Value& value) {
    // Plain values and containers with nothing to drop leave here, so what follows handles an
    // object or an array, and the unchecked ArrayPtr below is not null.
    if (!HasCredential(value)) return value;
    if (auto* object = value.ObjectPtr()) {
        auto copy = JsonObject::Create();
        for (const auto& member : *object) {
            // The member goes with its key, and its value is not looked into.
            if (IsLeftOut(*object, member.first)) continue;
            copy->Set(member.first, Redact(member.second));
        }
        return copy;
    }
    auto copy = JsonArray::Create();
    for (const auto& item : *value.ArrayPtr()) copy->Add(Redact(item));
    return copy;
}

std::string Json(const Value& value) {
    return NetworkLog::ToSafeJson(value);
}

}  // namespace

bool NetworkLog::IsCredentialKey(std::string_view key) noexcept {
    // The device id logs a guest in ("guest:{deviceId}"): it is a credential too.
    if (key == "token" || key == "verifyCode" || key == "authorization" || key == "password" ||
        key == "deviceId")
        return true;
    // The size test must come first: for "abc" the subtraction 3 - 5 would wrap round, substr
    // would throw, and a throw out of a noexcept function ends the program. The match is
    // case-sensitive, so "accessToken" counts and "tokens" does not.
    return key.size() >= kTokenSuffix.size() &&
           key.substr(key.size() - kTokenSuffix.size()) == kTokenSuffix;
}

bool NetworkLog::IsPersonalKey(std::string_view key) noexcept {
    static constexpr std::string_view kPersonal[] = {
        "phone",   "idCard",           "realName",      "address",         "applyDesc",
        "encodedReceipt", "inAppPurchaseString", "transaction_ids", "receipt",
        "redemptionCode", "captchaAnswer"};
    for (std::string_view personal : kPersonal)
        if (key == personal) return true;
    return false;
}

std::string NetworkLog::ToSafeJson(const Value& value) {
    // A null value gives an empty line in the log entry, not the JSON word for null.
    if (value.IsNull()) return {};
    return JsonLite::SerializeObject(Redact(value));
}

Clock::WallTime NetworkLog::Now() {
    return FrameLoop::Main().GetClock().WallNow();
}

namespace {

// Seconds east of UTC at a date, as localtime_r gives it. Every request writes two or three times
// of day, nearly always within the same second: the last answer is kept per thread, keyed also on
// the zone that tzset last read.
bool LocalOffsetSeconds(std::time_t utcSecond, long& offset) {
    struct Cached {
        std::time_t second = 0;
        long zone = 0;
        const char* zoneName = nullptr;
        long offset = 0;
        bool valid = false;
    };
    thread_local Cached cached;
    const long zone = timezone;
    const char* const zoneName = tzname[0];
    // The zone name is compared by address, not by its characters. A date in another second, or a
    // changed zone, asks localtime_r again.
    if (!cached.valid || cached.second != utcSecond || cached.zone != zone ||
        cached.zoneName != zoneName) {
        std::tm tm{};
        // On failure the cached entry stays as it was, and FormatTime turns to its DateTime path.
        if (!localtime_r(&utcSecond, &tm)) return false;
        cached = {utcSecond, zone, zoneName, tm.tm_gmtoff, true};
    }
    offset = cached.offset;
    return true;
}

}  // namespace

std::string NetworkLog::FormatTime(Clock::WallTime date) {
    auto ticks =
        std::chrono::duration_cast<std::chrono::nanoseconds>(date.time_since_epoch()).count() / 100;
    constexpr std::int64_t kTicksPerDay = 86400 * DateTime::TicksPerSecond;
    // From 1971 to 9998 the local date is never clamped: "HH:mm:ss.fff" straight from the ticks.
    long offset = 0;
    // Starting a year after the epoch keeps the local tick count positive for zones west of UTC,
    // so the remainder below is not negative. The offset is looked up only for dates inside the
    // range.
    if (ticks >= 365 * kTicksPerDay && ticks < 253'370'000'000 * DateTime::TicksPerSecond &&
        LocalOffsetSeconds(static_cast<std::time_t>(ticks / DateTime::TicksPerSecond), offset)) {
        const std::int64_t local = ticks + static_cast<std::int64_t>(offset) * DateTime::TicksPerSecond;
        // With an offset of 3600, 13:45:07.250 UTC leaves 531,072,500,000 ticks of the local day,
        // which is 53,107,250 ms or second 53,107: hour 14, minute 885 % 60 = 45, second 7,
        // fraction 250. Anything below a millisecond is cut off, not rounded.
        const std::int64_t ofDay = local % kTicksPerDay;
        const auto milliseconds = static_cast<int>(ofDay / 10'000);
        const int second = milliseconds / 1000, hours = second / 3600;
        const int minutes = second / 60 % 60, seconds = second % 60, fraction = milliseconds % 1000;
        char text[12] = {static_cast<char>('0' + hours / 10), static_cast<char>('0' + hours % 10),
                         ':', static_cast<char>('0' + minutes / 10),
                         static_cast<char>('0' + minutes % 10), ':',
                         static_cast<char>('0' + seconds / 10), static_cast<char>('0' + seconds % 10),
                         '.', static_cast<char>('0' + fraction / 100),
                         static_cast<char>('0' + fraction / 10 % 10),
                         static_cast<char>('0' + fraction % 10)};
        // The array has no terminating zero, so the length must be passed.
        return std::string(text, sizeof text);
    }
    auto utc = DateTime::FromTicks(DataUtil::TiksUtc1970 + ticks, DateTimeKind::Utc);
    // A date that DateTime cannot hold is logged with an empty time.
    if (!utc) return {};
    return utc->ToLocalTime().Format("HH:mm:ss.fff");
}

void NetworkLog::Request(const std::string& route, Clock::WallTime sendDate,
                         const JsonObjectPtr& message) {
    Log::Information("Request:   route: " + route + "   date: " + FormatTime(sendDate) + "\r\n" +
                     Json(message) + "\r\n");
}

void NetworkLog::Response(const std::string& route, Clock::WallTime sendDate,
                          const JsonObjectPtr& reply, const JsonObjectPtr& message) {
    // The reply's body comes before the request's; the gap between the two times is how long the
    // answer took.
    Log::Information("Response:   route: " + route + "   sendDate: " + FormatTime(sendDate) +
                     "   date: " + FormatTime(Now()) + "\r\n" + Json(reply) +
                     "\r\n\r\nrequest:\r\n" + Json(message) + "\r\n");
}

void NetworkLog::Timeout(const std::string& route, Clock::WallTime sendDate,
                         const JsonObjectPtr& message) {
    Log::Warning("Request Timeout:   route: " + route + "   sendDate: " + FormatTime(sendDate) +
                 "   date: " + FormatTime(Now()) + "\r\n" + Json(message) + "\r\n");
}

void NetworkLog::Erred(const std::string& error, const std::string& route, Clock::WallTime sendDate,
                       const JsonObjectPtr& message) {
    Log::Warning("Request erred: " + error + "\r\nroute: " + route +
                 "   sendDate: " + FormatTime(sendDate) + "   date: " + FormatTime(Now()) + "\r\n" +
                 Json(message) + "\r\n");
}

void NetworkLog::ServerEvent(const std::string& name, const JsonObjectPtr& body) {
    Log::Information("Server Event:   name: " + name + "   date: " + FormatTime(Now()) + "\r\n" +
                     Json(body) + "\r\n");
}

void NetworkLog::State(PomeloState state) {
    Log::Information(std::string("Pomelo state: ") + PomeloStateName(state) + "   " +
                     FormatTime(Now()));
}

}  // namespace dova
