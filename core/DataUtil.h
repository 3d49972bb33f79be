#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/DateTime.h"
#include "core/EnumNames.h"
#include "core/MahjongActionType.h"
#include "json/JsonLite.h"
#include "core/JsonUtil.h"
#include "json/JsonValue.h"
#include "engine/platform/Image.h"
#include "engine/runtime/Task.h"

namespace dova {

/// Process-wide helpers at the bottom of the client: the identity counter, the string hash of
/// typed dictionaries and the value tests; the server clock offset and the conversions and
/// display rules that windows apply to server data (timestamps, amounts, place names, versions,
/// cut nicknames); screen captures to JPEG; small helpers for enumerations and folders.
/// Timestamps from the server are milliseconds since 1970-01-01 00:00:00 UTC.
class DataUtil {
public:
    /// 1970-01-01 00:00:00 UTC in ticks since 0001-01-01.
    static constexpr std::int64_t TiksUtc1970 = 621355968000000000;
    /// The server clock minus the device clock; zero until the server time is synchronised.
    /// Main thread only.
    static inline TimeSpan DateTimeOffset{};

    /// A millisecond timestamp as local time: the text parsed as a number; empty for no number or
    /// a date that cannot be held.
    static std::optional<DateTime> ParseDateTime(std::string_view timestamp);
    /// A millisecond timestamp as local time; throws std::out_of_range outside the dates that can
    /// be held.
    static DateTime ParseDateTime(double timestamp);
    /// Milliseconds from the epoch to the date (converted to UTC), with the fraction of the ticks.
    static double ToTimestamp(const DateTime& date);
    /// Milliseconds (or seconds) from the epoch to the date (converted to UTC), cut toward zero.
    static std::int64_t ToTimestamp(const DateTime& dt, bool millisecond);
    /// `ToTimestamp(date)` rounded to a whole number, as text.
    static std::string ToTimestampString(const DateTime& date);
    /// The date of a timestamp in milliseconds (or seconds), as local time or as UTC. Empty when
    /// the date cannot be held, also when the arithmetic would overflow.
    static std::optional<DateTime> ToDateTime(std::int64_t timestamp, bool millisecond = true,
                                              bool localTime = true) noexcept;
    static std::optional<DateTime> ToDateTime(int timestamp, bool millisecond = true,
                                              bool localTime = true) noexcept {
        return ToDateTime(static_cast<std::int64_t>(timestamp), millisecond, localTime);
    }
    /// The double cut toward zero, then as above.
    static std::optional<DateTime> ToDateTime(double timestamp, bool millisecond = true,
                                              bool localTime = true) noexcept;
    /// The text read as a whole number, then as above; empty for any other text.
    static std::optional<DateTime> ToDateTime(std::string_view timestamp, bool millisecond = true,
                                              bool localTime = true) noexcept;
    /// The local date and time on the server's clock: the device clock plus `DateTimeOffset`.
    static DateTime ServerTime();

    /// Creates the folder that would hold the file, with every missing parent.
    static void ValidateDirectory(const std::string& filePath);
    /// Deletes everything inside the folder; the folder stays. A missing folder throws
    /// std::filesystem::filesystem_error.
    static void ClearDirectory(const std::string& directoryPath);

    /// The member of that value, or the enumeration's lowest member when there is none.
    template <NamedEnum T>
    static T ParseEnum(int value) noexcept {
        for (const auto& [member, name] : EnumMembers<T>::Values)
            if (static_cast<long long>(member) == value) return member;
        return EnumMembers<T>::Values.front().first;
    }

    /// Great-circle distance in metres between two points given in degrees.
    static double Distance(double lat1, double lon1, double lat2, double lon2);
    /// "{major}.{minor}.{patch}" of a packed version code (10506 gives "1.5.6").
    static std::string ToVersionString(int versionCode);
    /// The share done of a job of `processCount` steps when step `processIndex` (from 0) is
    /// `processProgress` (0 to 1) complete.
    static float CalculateProgress(int processCount, int processIndex, float processProgress);
    /// The install's device identifier, the same on every run (made on the first).
    static std::string GetDeviceId();

    /// An amount for display: below 10000 as is; then in 万 or 亿 cut (never rounded) to one,
    /// three or no decimals depending on the size ("1.2万", "1234万", "1.234亿").
    static std::string FormatNumber(std::int64_t value);
    /// The same with `decimals` decimals (0 to 8) for every size: 12345 with 2 gives "1.23万".
    /// Throws std::out_of_range for other decimals.
    static std::string FormatNumber(std::int64_t value, int decimals);
    /// The text when it has at most `maxStrLength` / 2 characters, else its first
    /// `maxStrLength` / 2 characters followed by ".."; characters are code points, so a cut never
    /// splits one. `beginOmitLength` has no effect.
    static std::string SetOmissionString(std::string_view originStr, int maxStrLength,
                                         int beginOmitLength = -1);
    /// A short place name from a location object's "province", "city" and "district" texts
    /// ("广东广州", "成都武侯区"); empty for no object.
    static std::string FormatLocation(const JsonObjectPtr& location);

    /// Tasks that wait for the end of the frame, capture the screen and write it as JPEG
    /// (quality 75) into the data folder: the whole screen to "Result.jpg", handing the path or
    /// the picture to `done`; a rectangle (screen coordinates from the lower left) to
    /// "share.jpg", handing the path. A null `done` is skipped. The caller starts the task on a
    /// host of its own.
    static Task ScreenshotPath(std::function<void(const std::string&)> done);
    static Task ToScreenshot(std::function<void(const ImagePtr&)> done);
    /// A screen rectangle: x, y (lower left), width and height in pixels.
    struct ScreenRect {
        float x;
        float y;
        float width;
        float height;
    };
    static Task CaptureByRect(ScreenRect mRect, std::function<void(const std::string&)> done);
    /// The folder the screenshots go to.
    static std::string ScreenshotDirectory();

    /// The meld kind of a meld's server "type" code.
    static MahjongActionType GetType(int typeCode) noexcept;

    /// The JSON value kept as text at the path of `data`, parsed: null when the text is missing
    /// or unreadable. T is `Value`, `JsonObjectPtr` or `JsonArrayPtr`; a parsed value of
    /// another kind throws std::runtime_error.
    template <class T>
    static T GetStringToObj(const JsonObjectPtr& data, std::string_view key) {
        auto text = JsonUtil::GetString(Value(data), key);
        Value parsed;
        if (!text || !JsonLite::TryDeserializeObject(*text, parsed) || parsed.IsNull()) return T{};
        if constexpr (std::is_same_v<T, Value>) {
            return parsed;
        } else if constexpr (std::is_same_v<T, JsonObjectPtr>) {
            if (auto o = parsed.AsObject()) return o;
            throw std::runtime_error("value at \"" + std::string(key) + "\" is not a JSON object");
        } else {
            static_assert(std::is_same_v<T, JsonArrayPtr>,
                          "T is Value, JsonObjectPtr or JsonArrayPtr");
            if (auto a = parsed.AsArray()) return a;
            throw std::runtime_error("value at \"" + std::string(key) + "\" is not a JSON array");
        }
    }

    /// Next identity of the process: counts up from a value drawn at random once per launch
    /// (..., 2147483647, -2147483648, ..., -1, 1, ...); never 0, which callers read as "no
    /// identity". Safe to call from any thread.
    static std::int32_t GenerateIdentity() noexcept;
    /// 16 hexadecimal digits drawn at random once per launch: tells this run's connections from
    /// those of an earlier run of the same device.
    static const std::string& LaunchId();

    /// One step of the identity counter: what `GenerateIdentity` hands out while the counter
    /// holds `counter`, and the counter's next value.
    struct IdentityStep {
        std::int32_t identity;
        std::int32_t next;
    };
    static constexpr IdentityStep StepIdentity(std::int32_t counter) noexcept {
        std::int32_t identity = counter == 0 ? 1 : counter;
        std::int32_t next = identity == INT32_MAX ? INT32_MIN : identity + 1;
        return {identity, next == 0 ? 1 : next};
    }

    /// Hash of a text over its UTF-16 code units, last to first: h = (h * 33) ^ c from 5381.
    static std::uint32_t GetStringHash(std::string_view utf8) noexcept;

    /// True for values of every integer and floating kind (enumerations are stored as integers);
    /// false for null, bool, text, containers and records.
    static bool IsNumeric(const Value& value) noexcept { return value.IsNumber(); }

    /// True for the signed and unsigned integer types of 8 to 64 bits, float and double, and
    /// enumerations of such an underlying type; false for bool, character types and the rest.
    template <class T>
    static constexpr bool IsNumericType() noexcept {
        using U = std::remove_cv_t<T>;
        if constexpr (std::is_enum_v<U>) {
            return IsNumericType<std::underlying_type_t<U>>();
        } else {
            constexpr bool character = std::is_same_v<U, char> || std::is_same_v<U, wchar_t> ||
                                       std::is_same_v<U, char8_t> || std::is_same_v<U, char16_t> ||
                                       std::is_same_v<U, char32_t>;
            return (std::is_integral_v<U> && !std::is_same_v<U, bool> && !character) ||
                   std::is_same_v<U, float> || std::is_same_v<U, double>;
        }
    }

    /// True when the text is an absolute http or https address.
    static bool IsUrl(std::string_view value) noexcept;
};

}  // namespace dova
