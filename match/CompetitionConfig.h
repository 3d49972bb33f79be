#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "json/JsonValue.h"

namespace dova {

/// Read-only view of the competition keys of the table configuration ("board.config"): integers
/// read 0 and texts empty when missing, round sizes only through bounds-checked reads, and the
/// format lines the banner and its format board share.
class CompetitionConfig {
public:
    [[nodiscard]] static JsonObjectPtr Config();
    [[nodiscard]] static int Int(std::string_view key);
    [[nodiscard]] static std::string String(std::string_view key);
    [[nodiscard]] static std::string MatchId() { return String("matchId"); }
    [[nodiscard]] static std::string Title() { return String("title"); }
    [[nodiscard]] static int CurRound() { return Int("curRound"); }
    [[nodiscard]] static bool IsFinalTable() { return Int("isFinalTable") == 1; }
    /// Entries of "roundList" (0 without one).
    [[nodiscard]] static int RoundCount();
    /// "roundList"[index] as an integer; none outside the list.
    [[nodiscard]] static std::optional<int> RoundAt(int index);
    /// The entry as text, "-" outside the list.
    [[nodiscard]] static std::string RoundText(int index);
    /// The line describing the current round's format ("curMatchFormatType" 1, 2 or 3), with its
    /// prefix ("打立出局:" and the like) or without; none for any other format.
    [[nodiscard]] static std::optional<std::string> FormatLine(bool withPrefix);
    /// "{0}" and "{1}"... replaced in order.
    [[nodiscard]] static std::string Format(std::string_view format,
                                            std::initializer_list<std::string> args);
};

}  // namespace dova
