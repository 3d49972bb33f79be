#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json/JsonValue.h"

namespace dova {

/// What every gold and hunt result window shares besides its stages: the next-game and
/// change-table lock, the count-down to the automatic leave, the leave and top-up requests and
/// the share button. The lock holds from a tap until "board.info.showed" answers or
/// `kUnlockSeconds` pass, so one tap sends one match request and a lost answer never leaves
/// the button stuck. Main thread only.
class ResultFrame {
public:
    static constexpr double kUnlockSeconds = 10;

    ResultFrame(int roomKind, std::string game, std::string quitRoute);
    ~ResultFrame();
    ResultFrame(const ResultFrame&) = delete;
    ResultFrame& operator=(const ResultFrame&) = delete;

    /// Registers "board.info.showed" on the root store; `Deactivate` withdraws it.
    void Activate();
    void Deactivate();

    /// Next game or change table: raises "board.join.room" {"type", "game"} unless locked.
    /// True when it was raised.
    bool Next();
    [[nodiscard]] bool CanClickNext() const { return canClickNext_; }
    /// True after the last "board.info.showed" reported a failure (the view-table toggle works).
    [[nodiscard]] bool InfoFailed() const { return infoFailed_; }

    /// Sets the end time from the context's "expiredTimer" (Unix ms); 0 clears it.
    void SetEndTime(std::int64_t expiredTimerMs);
    [[nodiscard]] bool HasEndTime() const { return endMs_.has_value(); }
    /// One frame: the lock's time-out and the count-down against the server time (Unix ms).
    /// Returns the count-down text when it changed; calls `Quit` once when it runs out.
    std::optional<std::string> Tick(double deltaSeconds, std::int64_t serverNowMs);

    /// Asks the server to leave the room; the reply's commands run.
    void Quit() const;
    /// Asks the server for the chip top-up window; the reply's commands run.
    void Rescue(int configId) const;
    /// The share controller is not part of the client yet: logs one line.
    void Share() const;
    /// The leave confirmation: "取消" (level 1) first, "确定" runs `Quit`.
    void ConfirmQuit(const std::string& text) const;
    /// The windows hidden, in order, when the count-down runs out (before the leave).
    void SetTimeoutWindows(std::vector<std::string> names) { timeoutWindows_ = std::move(names); }
    /// Opens the challenge tasks ("TaskWindow" with "cardlobby").
    static void Challenge();
    /// The last step of every waiting panel: the viewer's entry with "isPosition" 1 opens the
    /// position task; the play-time check runs in every case.
    static void ClosingHooks(const Value& context);
    /// Raises "window.hide" for the windows a hidden result window leaves behind and "HideShare".
    static void HideLeftovers();

    [[nodiscard]] const std::string& Game() const { return game_; }

private:
    int roomKind_;
    std::string game_;
    std::string quitRoute_;
    bool canClickNext_ = true;
    bool infoFailed_ = false;
    double lockedFor_ = 0;
    std::optional<std::int64_t> endMs_;
    std::string lastText_;
    std::vector<std::string> timeoutWindows_{"PositionTaskDetailWindow", "GetItemsWindow"};
};

}  // namespace dova
