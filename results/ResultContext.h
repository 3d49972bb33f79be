#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "json/JsonValue.h"

namespace dova {

/// Read-only view of the finish context a result window is handed: a copy of the table
/// document taken when the hand ended. Seat 0 is the viewing player. Missing members read as
/// empty or zero, so a thin context never stops a window's display.
class ResultContext {
public:
    explicit ResultContext(Value context);

    [[nodiscard]] const Value& Raw() const { return context_; }
    [[nodiscard]] JsonArrayPtr Players() const;
    /// The seat object at position i; null past the end.
    [[nodiscard]] Value Seat(std::size_t i) const;
    /// The seat's "result" object; null without one.
    [[nodiscard]] Value Result(std::size_t i) const;
    /// True when position i holds a player ("uid" not 0); an empty seat has no row.
    [[nodiscard]] bool Seated(std::size_t i) const;
    [[nodiscard]] int FinishedType() const;
    [[nodiscard]] bool SkipSettlement() const;
    [[nodiscard]] int HuangZhuang() const;
    /// "finishedInfo"."expiredTimer": Unix milliseconds on the server's clock; 0 = no limit.
    [[nodiscard]] std::int64_t ExpiredTimer() const;
    /// Seat position of the uid; -1 when not at the table.
    [[nodiscard]] int SeatOf(std::int64_t uid) const;

    /// "下家", "对家", "上家" for seat positions 1 to 3 (mod 4); "" for the viewer's own seat.
    [[nodiscard]] static std::string Relation(int seat);
    /// Who was on the other side of the viewer's win or loss, as the board shows it.
    [[nodiscard]] std::string WinTypeText() const;
    /// A seat row's score: "-5", "+0", "+12".
    [[nodiscard]] static std::string SeatScore(std::int64_t score);
    /// "X1根" .. "X4根"; empty for any other count (the label is hidden then).
    [[nodiscard]] static std::string GenCount(int count);
    /// The seat-row sprite of a hand type; empty when the image is hidden.
    [[nodiscard]] static std::string HuTypeSprite(std::string_view type);
    /// The same for XueLiu rows, which name fewer hand types: the others hide the image.
    [[nodiscard]] static std::string XLHuTypeSprite(std::string_view type);
    /// The information-board icon of a hand type; empty when hidden.
    [[nodiscard]] static std::string HuTypeIcon(std::string_view type);
    /// The win-streak award text of the viewer: only "masterScore" box entries count, the last
    /// one decides; empty without any. `name` is the item's configured name.
    [[nodiscard]] std::string WinStreakAward(std::string_view name) const;
    /// A count-down remainder in total hours: 25 h is "25:00:00"; at or below zero "00:00:00".
    [[nodiscard]] static std::string FormatRemain(std::int64_t milliseconds);

private:
    Value context_;
};

}  // namespace dova
