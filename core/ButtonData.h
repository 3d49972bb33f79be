#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/Loom.h"
#include "engine/runtime/FrameLoop.h"

namespace dova {

/// One button of a message box: caption, action, look, click guards and an optional time at
/// which the button clicks itself. Buttons are shared (`ButtonDataPtr`): the box, the window
/// that draws it and the armed self-click all refer to the same record.
///
/// The code is in the header so that the server link can build boxes without linking the
/// window framework.
class ButtonData : public std::enable_shared_from_this<ButtonData> {
public:
    using Date = Clock::WallTime;

    std::string Text;
    /// Clicks are refused while the local time is before this.
    std::optional<Date> CanClickUntil;
    /// Least seconds between two accepted clicks; 0 disables the guard.
    float ClickInterval = 0;
    /// Run on an accepted click; may be empty.
    std::function<void()> Callback;
    /// Style: 1, 2 and -1 have their own looks, others the default; above 9 adds a highlight.
    int Level = 0;

    ButtonData() = default;
    ButtonData(const ButtonData&) = delete;
    ButtonData& operator=(const ButtonData&) = delete;
    ~ButtonData() {
        if (timerId_ && Loom::Exists()) Loom::Instance().CancelInvoke(*timerId_);
    }

    static std::shared_ptr<ButtonData> Create(std::string text,
                                              std::function<void()> callback = {}) {
        return Create(std::move(text), 0, std::move(callback));
    }
    static std::shared_ptr<ButtonData> Create(std::string text, int level,
                                              std::function<void()> callback = {}) {
        auto button = std::make_shared<ButtonData>();
        button->Text = std::move(text);
        button->Level = level;
        button->Callback = std::move(callback);
        return button;
    }

    /// The local date and time now, on the main loop's clock.
    static Date Now() { return FrameLoop::Main().GetClock().WallNow(); }

    bool CanClick() const { return CanClickCountdown() <= 0; }
    /// Seconds until a click is accepted again; 0 when it is now.
    float CanClickCountdown() const {
        Date now = Now();
        if (CanClickUntil && now < *CanClickUntil) return Seconds(*CanClickUntil - now);
        if (ClickInterval != 0 && lastClick_) {
            Date until = *lastClick_ + ToDuration(ClickInterval);
            if (now < until) return Seconds(until - now);
        }
        return 0;
    }
    /// Seconds until the self-click; 0 when none is due.
    float ClickCountdown() const {
        Date now = Now();
        if (autoClickDate_ && *autoClickDate_ > now) return Seconds(*autoClickDate_ - now);
        return 0;
    }

    /// Clicks the button when the guards allow it: the self-click is disarmed, then the
    /// action runs.
    void Click() {
        if (!CanClick()) return;
        lastClick_ = Now();
        SetAutoClickDate(std::nullopt);
        if (Callback) {
            auto callback = Callback;  // the action may replace the record's callback
            callback();
        }
    }

    const std::optional<Date>& AutoClickDate() const { return autoClickDate_; }
    /// Arms the self-click at the date (none disarms it); the same date again changes nothing.
    void SetAutoClickDate(std::optional<Date> date) {
        if (date == autoClickDate_) return;
        autoClickDate_ = date;
        if (timerId_) {
            Loom::Instance().CancelInvoke(*timerId_);
            timerId_.reset();
        }
        if (!date) return;
        std::weak_ptr<ButtonData> weak = weak_from_this();
        timerId_ = Loom::Instance().InvokeOnMainThread(
            [weak] {
                if (auto self = weak.lock()) {
                    self->timerId_.reset();
                    self->Click();
                }
            },
            *date);
    }
    /// The id of the armed self-click in the main-thread queue, if any.
    std::optional<std::int32_t> TimerId() const { return timerId_; }

private:
    static float Seconds(Clock::WallTime::duration d) {
        return std::chrono::duration<float>(d).count();
    }
    static Clock::WallTime::duration ToDuration(float seconds) {
        return std::chrono::duration_cast<Clock::WallTime::duration>(
            std::chrono::duration<double>(seconds));
    }

    std::optional<Date> lastClick_;
    std::optional<std::int32_t> timerId_;
    std::optional<Date> autoClickDate_;
};

using ButtonDataPtr = std::shared_ptr<ButtonData>;

}  // namespace dova
