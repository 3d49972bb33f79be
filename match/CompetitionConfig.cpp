/*
 * Answers questions about the current competition from the "board.config" object in the root
 * store. Nothing is cached: the readers go back to the store on every call, so a changed
 * configuration shows at the next read, and two reads may see different configurations. The round
 * readers build on one another, from list entry to text, and FormatLine joins them with the plain
 * integers into the finished line.
 */
#include "match/CompetitionConfig.h"

#include "core/JsonUtil.h"
#include "core/Store.h"

namespace dova {

JsonObjectPtr CompetitionConfig::Config() { return Store::Root().GetJsonObject("board.config"); }

int CompetitionConfig::Int(std::string_view key) {
    auto config = Config();
    // No configuration at all reads the same as a missing key, so callers can't tell either from a
    // real 0.
    return config ? JsonUtil::GetInt(Value(config), key, 0) : 0;
}

std::string CompetitionConfig::String(std::string_view key) {
    auto config = Config();
    return config ? JsonUtil::GetString(Value(config), key).value_or("") : "";
}

int CompetitionConfig::RoundCount() {
    auto config = Config();
    auto list = config ? JsonUtil::GetArray(Value(config), "roundList") : nullptr;
    return list ? static_cast<int>(list->Count()) : 0;
}

std::optional<int> CompetitionConfig::RoundAt(int index) {
    auto config = Config();
    auto list = config ? JsonUtil::GetArray(Value(config), "roundList") : nullptr;
    // The negative test has to come before the cast, since -1 as a size_t would become a huge
    // index.
    if (!list || index < 0 || static_cast<std::size_t>(index) >= list->Count()) return std::nullopt;
    return JsonUtil::ConvertTo<int>(list->At(static_cast<std::size_t>(index)), 0);
}

std::string CompetitionConfig::RoundText(int index) {
    auto value = RoundAt(index);
    return value ? std::to_string(*value) : "-";
}

std::string CompetitionConfig::Format(std::string_view format,
                                      std::initializer_list<std::string> args) {
    std::string out(format);
    int i = 0;
    for (const std::string& arg : args) {
        const std::string token = "{" + std::to_string(i++) + "}";
        // The search resumes behind the inserted text, so an argument that itself contains the
        // token can't make the loop run forever.
        for (std::size_t at = out.find(token); at != std::string::npos;
             at = out.find(token, at + arg.size()))
            out.replace(at, token.size(), arg);
    }
    return out;
}

std::optional<std::string> CompetitionConfig::FormatLine(bool withPrefix) {
    const int cur = CurRound();
    const auto n = [](std::string_view key) { return std::to_string(Int(key)); };
    // Without a configuration the type reads 0 and falls to the default case, so the caller gets
    // no line.
    switch (Int("curMatchFormatType")) {
        case 3:
            // With curRound 1 and a roundList of 32, 16, 8 the prefix is "16进8:"; in the last
            // round the second number becomes "-". The line counts those who go through at the
            // table, so a tableOutCount of 1 reads as the first 3.
            return (withPrefix ? Format("{0}进{1}:", {RoundText(cur), RoundText(cur + 1)}) : "") +
                   Format("本轮淘汰<color=#E5B961>{0}</color>人，本桌前<color=#E5B961>{1}</color>名晋级",
                          {n("roundOutCount"), std::to_string(4 - Int("tableOutCount"))});
        case 2:
            return std::string(withPrefix ? "首轮取整:" : "") +
                   Format("本轮淘汰<color=#E5B961>{0}</color>人，本桌淘汰<color=#E5B961>{1}</color>人",
                          {n("roundOutCount"), n("tableOutCount")});
        case 1:
            return std::string(withPrefix ? "打立出局:" : "") +
                   Format("前<color=#E5B961>{0}</color>名晋级（截止到<color=#E5B961>{1}</color>人）",
                          {n("promoteNum"), n("daLiStopCount")});
        default:
            return std::nullopt;
    }
}

}  // namespace dova
