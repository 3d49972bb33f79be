// Display rules of DataUtil: amounts, cut texts, place names, versions, distances, meld kinds.
#include <cmath>

#include "core/DataUtil.h"
#include "core/Utf8.h"

namespace dova {

namespace {

constexpr std::uint64_t kPow10[] = {1,      10,      100,      1000,      10000,
                                    100000, 1000000, 10000000, 100000000, 1000000000};

// magnitude / 10^unit shown with `decimals` digits after the point, cut toward zero, trailing
// zeros and a trailing point dropped.
std::string Scaled(std::uint64_t magnitude, int unit, int decimals) {
    // Amounts shown in 万 are below 10^8, so even 8 decimals fit in 64 bits.
    std::uint64_t shown = decimals <= unit ? magnitude / kPow10[unit - decimals]
                                           : magnitude * kPow10[decimals - unit];
    // For 12345 with unit 4 and 2 decimals, `shown` is 12345 / 100 = 123, which splits into whole
    // 1 and fraction 23.
    std::uint64_t whole = shown / kPow10[decimals];
    std::uint64_t fraction = shown % kPow10[decimals];
    std::string out = std::to_string(whole);
    if (fraction != 0) {
        std::string digits = std::to_string(fraction);
        // The fraction lost its leading zeros as a number and gets them back here: 10500 with 3
        // decimals gives fraction 50, padded to "050" and trimmed to "05", so the result is "1.05"
        // and not "1.5".
        digits.insert(0, static_cast<std::size_t>(decimals) - digits.size(), '0');
        while (digits.back() == '0') digits.pop_back();
        out += '.';
        out += digits;
    }
    return out;
}

}  // namespace

std::string DataUtil::FormatNumber(std::int64_t value, int decimals) {
    // The check comes before the small-amount return, so a wrong `decimals` throws for every
    // value.
    if (decimals < 0 || decimals > 8)
        throw std::out_of_range("FormatNumber: decimals must be 0 to 8");
    // Negating in unsigned arithmetic also gives the right magnitude for the lowest 64-bit value,
    // whose negation does not fit a signed one.
    std::uint64_t a =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    if (a < 10000) return std::to_string(value);
    std::string sign = value < 0 ? "-" : "";
    if (a < 100000000) return sign + Scaled(a, 4, decimals) + "万";
    return sign + Scaled(a, 8, decimals) + "亿";
}

std::string DataUtil::FormatNumber(std::int64_t value) {
    std::uint64_t a =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    // One decimal applies from 10001 to 999999, none from there up to 10^8, and three from 10^8
    // on: 999999 gives "99.9万", 1000000 gives "100万" and 123456789 gives "1.234亿". Below 10000 the
    // choice has no effect.
    int decimals = 0;
    if (a >= 100000000)
        decimals = 3;
    else if (a >= 10001 && a <= 999999)
        decimals = 1;
    return FormatNumber(value, decimals);
}

std::string DataUtil::SetOmissionString(std::string_view originStr, int maxStrLength,
                                        int beginOmitLength) {
    (void)beginOmitLength;
    // The halving drops a remainder, so 9 allows 4 characters. A negative maximum counts as 0,
    // which turns any non-empty text into "..".
    int limit = maxStrLength / 2;
    if (limit < 0) limit = 0;
    if (originStr.empty() || Utf8::Length(originStr) <= static_cast<std::size_t>(limit))
        return std::string(originStr);
    return std::string(Utf8::Prefix(originStr, static_cast<std::size_t>(limit))) + "..";
}

std::string DataUtil::FormatLocation(const JsonObjectPtr& location) {
    if (!location) return "";
    // A missing key and a value that is not text both read as empty, so the rules below need to
    // handle only empty strings.
    auto text = [&](const char* key) {
        const Value* v = location->Find(key);
        return v && v->IsString() ? v->AsString() : std::string();
    };
    std::string province = text("province");
    // These regions carry long official names that do not end in "省", so the name is cut to its
    // short form by prefix: "广西壮族自治区" becomes "广西".
    for (const char* prefix : {"广西", "西藏", "新疆", "宁夏", "内蒙古"}) {
        if (province.starts_with(prefix)) {
            province = prefix;
            break;
        }
    }
    std::string city = text("city");
    std::string district = text("district");
    // The suffix is measured in bytes because resize counts bytes, and one such character takes
    // three in UTF-8.
    if (province.ends_with("省")) province.resize(province.size() - std::string_view("省").size());
    if (city.ends_with("市")) city.resize(city.size() - std::string_view("市").size());
    // The suffixes must be gone before this comparison: province "北京" with city "北京市" then match,
    // and the name is city and district without the repetition. When both differ and neither is
    // empty, the district is left out.
    if (province.empty() || city == province) return city + district;
    if (city.empty()) return province + district;
    // Six or more characters together shorten the province to its first one: "内蒙古" and "呼和浩特" make
    // seven and give "内呼和浩特".
    if (Utf8::Length(province) + Utf8::Length(city) < 6) return province + city;
    return std::string(Utf8::Prefix(province, 1)) + city;
}

std::string DataUtil::ToVersionString(int versionCode) {
    int major = versionCode / 10000;
    // Minor and patch take two decimal digits each: 10506 / 100 is 105, less 1 * 100 leaves minor
    // 5, and the remainder 6 is the patch.
    int minor = versionCode / 100 - major * 100;
    int patch = versionCode % 100;
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
}

float DataUtil::CalculateProgress(int processCount, int processIndex, float processProgress) {
    // Step 1 of 4 at half gives (1 + 0.5) / 4 = 0.375. `processCount` must not be 0, and the
    // result is not clamped.
    return (static_cast<float>(processIndex) + processProgress) / static_cast<float>(processCount);
}

double DataUtil::Distance(double lat1, double lon1, double lat2, double lon2) {
    // pi / 180 as a single-precision number, used in double arithmetic.
    constexpr double k = 0.01745329238474369;
    double dLat = (lat2 - lat1) * k;
    double dLon = (lon2 - lon1) * k;
    double phi1 = lat1 * k;
    double phi2 = lat2 * k;
    // This is the haversine formula, with the Earth as a sphere of radius 6371000 metres; one
    // degree of latitude comes to about 111195 metres.
    double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
               std::cos(phi1) * std::cos(phi2) * std::sin(dLon / 2) * std::sin(dLon / 2);
    return 2 * std::atan2(std::sqrt(h), std::sqrt(1 - h)) * 6371000;
}

MahjongActionType DataUtil::GetType(int typeCode) noexcept {
    switch (typeCode) {
        case 201:
            return MahjongActionType::Peng;
        case 202:
            return MahjongActionType::QiangGang;
        case 301:
            return MahjongActionType::AnGang;
        case 302:
        case 307:
            return MahjongActionType::Gang;
        case 303:
            return MahjongActionType::BuGang;
        case 306:
            return MahjongActionType::BuGangDisable;
        default:
            break;
    }
    // Integer division matches every code from 400 to 499. Codes matched by no rule, 0 and
    // negative ones included, end as Chi.
    if (typeCode / 100 == 4) return MahjongActionType::Hu;
    return MahjongActionType::Chi;
}

}  // namespace dova
