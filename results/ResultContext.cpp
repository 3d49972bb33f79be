/*
 * Reads seats, results and finish information out of the context and turns them into the texts and
 * sprite names that result windows show. The lookups build on each other: Players feeds Seat, Seat
 * feeds Result, and the text methods start from those. The static methods depend only on their
 * arguments and can be used without a context. An empty string is the common answer for nothing to
 * show.
 */
#include "results/ResultContext.h"

#include <cstdio>
#include <utility>

#include "core/JsonUtil.h"

namespace dova {

ResultContext::ResultContext(Value context) : context_(std::move(context)) {}

JsonArrayPtr ResultContext::Players() const { return JsonUtil::GetArray(context_, "players"); }

Value ResultContext::Seat(std::size_t i) const {
    auto players = Players();
    if (!players || i >= players->Count()) return {};
    return players->At(i);
}

Value ResultContext::Result(std::size_t i) const {
    auto result = JsonUtil::GetJsonObject(Seat(i), "result");
    return result ? Value(result) : Value();
}

// The uid is compared as a number, and a missing one reads as 0, so an entry without a uid counts
// as an empty seat.
bool ResultContext::Seated(std::size_t i) const {
    auto players = Players();
    return players && i < players->Count() && JsonUtil::GetDouble(Seat(i), "uid", 0) != 0;
}

namespace {
Value Finished(const Value& context) {
    auto info = JsonUtil::GetJsonObject(context, "finishedInfo");
    return info ? Value(info) : Value();
}
}  // namespace

int ResultContext::FinishedType() const { return JsonUtil::GetInt(Finished(context_), "type", 0); }

bool ResultContext::SkipSettlement() const {
    // The server sends 1 for true.
    const Value info = Finished(context_);
    return JsonUtil::GetBool(info, "skipSettlement") ||
           JsonUtil::GetInt(info, "skipSettlement", 0) != 0;
}

int ResultContext::HuangZhuang() const {
    return JsonUtil::GetInt(Finished(context_), "isHuangZhuang", 0);
}

std::int64_t ResultContext::ExpiredTimer() const {
    // Unix milliseconds, at over 10^12, do not fit in 32 bits; a double holds whole numbers
    // exactly up to 2^53, so the detour loses nothing.
    return static_cast<std::int64_t>(JsonUtil::GetDouble(Finished(context_), "expiredTimer", 0));
}

// Pass the uid of a real player: 0 is also what an empty seat reads as, so it would match the
// first such seat.
int ResultContext::SeatOf(std::int64_t uid) const {
    auto players = Players();
    if (!players) return -1;
    for (std::size_t i = 0; i < players->Count(); ++i)
        if (static_cast<std::int64_t>(JsonUtil::GetDouble(players->At(i), "uid", 0)) == uid)
            return static_cast<int>(i);
    return -1;
}

std::string ResultContext::Relation(int seat) {
    // A negative seat, such as the -1 SeatOf returns, keeps its sign under % and ends in the
    // default case.
    switch (seat % 4) {
        case 1: return "下家";
        case 2: return "对家";
        case 3: return "上家";
        default: return "";
    }
}

// Uses the first win method only. A method "自摸" with the uids of seats 1 and 3 gives
// "自摸<size=16>-下家,上家</size>"; without a method the text tells a drawn hand from one not won.
std::string ResultContext::WinTypeText() const {
    const Value r = Result(0);
    auto methods = JsonUtil::GetArray(r, "huMethod");
    if (!methods || methods->Empty()) return HuangZhuang() == 1 ? "流局" : "未胡";
    const std::string method =
        methods->At(0).IsString() ? methods->At(0).AsString() : std::string();
    auto with = JsonUtil::GetArray(r, "uidWith");
    // Three uids are the whole rest of the table, so a count replaces the names.
    if (with && with->Count() == 3) return method + "3家";
    std::string names;
    if (with)
        for (std::size_t i = 0; i < with->Count(); ++i) {
            const int seat = SeatOf(static_cast<std::int64_t>(with->At(i).NumberAsDouble()));
            // Drops the viewer (0) and uids not at the table (-1), which have no relation to name.
            if (seat <= 0) continue;
            if (!names.empty()) names += ",";
            names += Relation(seat);
        }
    return method + "<size=16>-" + names + "</size>";
}

std::string ResultContext::SeatScore(std::int64_t score) {
    // Negative numbers bring their own sign; 0 gets a plus.
    return score < 0 ? std::to_string(score) : "+" + std::to_string(score);
}

std::string ResultContext::GenCount(int count) {
    if (count < 1 || count > 4) return "";
    return "X" + std::to_string(count) + "根";
}

std::string ResultContext::HuTypeSprite(std::string_view type) {
    static const std::pair<const char*, const char*> kSprites[] = {
        {"未听", "text_WT"}, {"平胡", "text_JBH"}, {"清一色", "text_QYS"},
        {"金钩钓", "text_JGD"}, {"七对", "text_QD"}, {"清·七对", "text_QQD"},
        {"碰碰胡", "text_PPH"}, {"清碰", "text_QP"}, {"清·金钩钓", "text_QJGD"},
        {"花猪", "text_HZ"}};
    // Whole names are compared, so "清·七对" cannot be taken for "七对" and the table's order does not
    // matter.
    for (const auto& [name, sprite] : kSprites)
        if (type == name) return sprite;
    return "";
}

std::string ResultContext::XLHuTypeSprite(std::string_view type) {
    // This list only decides which types are shown; the sprite names stay in HuTypeSprite's table.
    // "七对" is "text_QD" there but empty here.
    for (const char* known : {"未听", "平胡", "清一色", "碰碰胡", "清碰", "花猪"})
        if (type == known) return HuTypeSprite(type);
    return "";
}

std::string ResultContext::HuTypeIcon(std::string_view type) {
    static const std::pair<const char*, const char*> kIcons[] = {
        {"清一色", "QYS"}, {"金钩钓", "JGD"}, {"七对", "QD"},   {"清·七对", "QQD"},
        {"碰碰胡", "PPH"}, {"清碰", "QP"},    {"清·金钩钓", "QJGD"}};
    for (const auto& [name, icon] : kIcons)
        if (type == name) return icon;
    return "";
}

std::string ResultContext::WinStreakAward(std::string_view name) const {
    auto gains = JsonUtil::GetJsonObject(Seat(0), "gainsItems");
    auto box = gains ? JsonUtil::GetArray(Value(gains), "box") : nullptr;
    if (!box) return "";
    std::string award;
    for (std::size_t i = 0; i < box->Count(); ++i) {
        const Value& entry = box->At(i);
        // Only the win-streak award writes the text; other box entries leave it alone.
        if (JsonUtil::GetString(entry, "key").value_or("") != "masterScore") continue;
        const auto amount = static_cast<std::int64_t>(JsonUtil::GetDouble(entry, "amount", 0));
        // Assigns rather than appends, so amounts 5 and then 8 leave "+8" and the name. Zero gets
        // no plus sign here, unlike in SeatScore.
        award = (amount > 0 ? "+" : "") + std::to_string(amount) + std::string(name);
    }
    return award;
}

std::string ResultContext::FormatRemain(std::int64_t milliseconds) {
    if (milliseconds < 0) milliseconds = 0;
    // Part seconds are cut off, so the last 999 ms already read "00:00:00". For 3725999 ms this
    // gives 3725 seconds, shown as "01:02:05".
    const std::int64_t seconds = milliseconds / 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld",
                  static_cast<long long>(seconds / 3600), static_cast<long long>(seconds / 60 % 60),
                  static_cast<long long>(seconds % 60));
    return text;
}

}  // namespace dova
