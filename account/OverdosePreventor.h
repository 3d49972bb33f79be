#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/DateTime.h"
#include "core/SingletonStore.h"

namespace dova {

/// The local play-time limiter for players without an accepted real-name identity (switched on
/// by "resource.enables.fcm"): it counts the foreground time of the day on this device, warns
/// once a run after two hours and, after three, refuses room creations and joins until the next
/// midnight or the end of a cool-down ("resource.fcmCooldown"), whichever comes first.
///
/// The count is per device, not per player: it lives in the preferences "OverdoseElapsedTime"
/// and "OverdoseResetTimestamp", written at every update, at every pause and when the limiter
/// ends, so a killed client keeps its count. It exists from start-up, so time before the first
/// join counts. The board asks it through the store action "antiAddiction.checkOverdosed"
/// {"prompt"}, answered by setting "overdosed" in that context. Main thread only.
class OverdosePreventor : public SingletonStore<OverdosePreventor> {
public:
    static constexpr float WARING_TIME = 7200.0f;
    static constexpr float TOTAL_TIME = 10800.0f;
    static constexpr float COOLDOWN = 18000.0f;
    static constexpr float UPDATE_INTERVAL = 2.0f;
    static constexpr const char* RESET_TIMESTAMP_KEY = "OverdoseResetTimestamp";
    static constexpr const char* ELAPSED_TIME_KEY = "OverdoseElapsedTime";
    static constexpr const char* CHECK_ACTION = "antiAddiction.checkOverdosed";
    static constexpr const char* WARNING_TEXT =
        "尊敬的玩家，您累计的在线时常已超过2小时，超过3小时您将无法进入游戏一段时间。"
        "绑定身份证和手机号可正常游戏。";
    static constexpr const char* TIME_OVER_TEXT =
        "尊敬的玩家，您累计的在线时常已超过3小时，您将无法进入游戏，请您立即下线休息，"
        "同时认证手机号和身份证号后可立即恢复正常游戏！";

    /// Loads the stored count, starts the 2-second update on the main-thread queue (unless
    /// `startTimer` is false, for tests that call `OnUpdate` themselves), listens to pauses and
    /// registers the check action on the root store.
    explicit OverdosePreventor(bool startTimer = true);
    ~OverdosePreventor() override;

    /// Shows a message box with the one button "确定"; tests replace it.
    std::function<void(const std::string& message)> ShowMessage;

    /// True when the player may not start a room now; with `prompt` the time-over message is
    /// shown again.
    [[nodiscard]] bool CheckOverdosed(bool prompt);
    /// "resource.enables.fcm".
    [[nodiscard]] static bool Enable();
    /// "resource.fcmCooldown" seconds (18000 when absent).
    [[nodiscard]] static float Cooldown();
    /// Not adult and over the limit.
    [[nodiscard]] bool Overdosed() const;
    /// Adds the foreground seconds (or resets the count once the reset time has come), saves,
    /// then checks without prompting.
    void OnUpdate(float deltaSeconds);
    void Load();
    void Save() const;

    [[nodiscard]] float ElapsedTime() const { return _elapsedTime; }
    [[nodiscard]] DateTime ResetDate() const { return _resetDate; }

private:
    void PromptOverdosed(bool prompt);
    void StartCooldown();
    static DateTime NextMidnight();

    float _elapsedTime = 0;
    DateTime _resetDate;
    bool _promptedWaring = false;
    bool _promptedTimeOver = false;
    std::int32_t timer_ = 0;
    std::uint64_t pauseSubscription_ = 0;
};

}  // namespace dova
