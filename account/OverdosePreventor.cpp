/*
 * Counts play time from a repeating timer and answers whether the player may start a room. Each
 * update adds time or starts a new day, saves, then runs the same check that the store action
 * runs, which may show the warning or the time-over message. The count and the reset time are kept
 * in the preferences and reloaded on resume; the two "prompted" flags live in memory only.
 */
#include "account/OverdosePreventor.h"

#include "account/UserController.h"
#include "core/Cache.h"
#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "core/Loom.h"
#include "core/MessageBox.h"
#include "core/Store.h"
#include "ui/MessageBoxController.h"

namespace dova {

OverdosePreventor::OverdosePreventor(bool startTimer) {
    ShowMessage = [](const std::string& message) {
        MessageBoxController::Show(MessageBox::Create(message, std::function<void()>{}));
    };
    Load();
    auto& loom = Loom::Instance();
    if (startTimer)
        timer_ = loom.InvokeRepeatedly([this](float delta) { OnUpdate(delta); }, UPDATE_INTERVAL);
    pauseSubscription_ = loom.ApplicationPaused.Subscribe([this](bool paused) {
        if (paused) {
            Save();
        } else {
            Load();
        }
    });
    Store::Root().Register(this, CHECK_ACTION, [this](Store*, ObserverCallbackEventArgs& e) {
        auto question = e.Context.AsObject();
        // A request without a context object prompts, but then has nowhere to put the answer.
        bool prompt = question ? JsonUtil::GetBool(question, "prompt") : true;
        bool overdosed = CheckOverdosed(prompt);
        if (question) question->Set("overdosed", overdosed);
    });
}

OverdosePreventor::~OverdosePreventor() {
    // A quit keeps the count as well as a pause does.
    Save();
    Store::Root().Unregister(this);
    // At shutdown the main-thread queue may already have ended; asking for its instance then is
    // avoided.
    if (Loom::Exists()) {
        auto& loom = Loom::Instance();
        loom.CancelInvoke(timer_);
        loom.ApplicationPaused.Unsubscribe(pauseSubscription_);
    }
}

bool OverdosePreventor::Enable() {
    return Store::Root().GetBool("resource.enables.fcm", false);
}

float OverdosePreventor::Cooldown() {
    return static_cast<float>(Store::Root().GetDouble("resource.fcmCooldown", COOLDOWN));
}

bool OverdosePreventor::Overdosed() const {
    return !UserController::Adult() && _elapsedTime > TOTAL_TIME;
}

DateTime OverdosePreventor::NextMidnight() {
    return DateTime::Now().Date().AddDays(1);
}

void OverdosePreventor::OnUpdate(float deltaSeconds) {
    // Until the reset time the seconds add up. The first update at or after it sets the count to
    // zero, dropping its own delta, and moves the reset to the next midnight.
    if (DateTime::Now() < _resetDate) {
        if (deltaSeconds > 0) _elapsedTime += deltaSeconds;
    } else {
        _elapsedTime = 0;
        _resetDate = NextMidnight();
    }
    Save();
    (void)CheckOverdosed(false);
}

bool OverdosePreventor::CheckOverdosed(bool prompt) {
    if (!Enable() || UserController::Adult()) return false;
    if (Overdosed()) {
        PromptOverdosed(prompt);
        return true;
    }
    if (_elapsedTime > WARING_TIME && !_promptedWaring) {
        // Set before showing, so the two-hour warning appears once per run.
        _promptedWaring = true;
        if (ShowMessage) ShowMessage(WARNING_TEXT);
    }
    return false;
}

void OverdosePreventor::PromptOverdosed(bool prompt) {
    // The updates check every two seconds without prompting; this flag keeps them from repeating
    // the message, while a prompting check shows it each time.
    if (!prompt && _promptedTimeOver) return;
    _promptedTimeOver = true;
    StartCooldown();
    if (ShowMessage) ShowMessage(TIME_OVER_TEXT);
}

void OverdosePreventor::StartCooldown() {
    auto end = DateTime::Now().AddSeconds(Cooldown());
    // The reset only ever moves earlier. With 18000 seconds, passing the limit at 10:00 sets it to
    // 15:00; a prompt at 11:00 would give 16:00 and changes nothing. At 22:00 the cool-down would
    // end at 03:00, so midnight stays.
    if (_resetDate > end) _resetDate = end;
}

void OverdosePreventor::Load() {
    auto stored = DataUtil::ToDateTime(std::string_view(Cache::GetString(RESET_TIMESTAMP_KEY)));
    _resetDate = stored ? *stored : NextMidnight();
    _elapsedTime = Cache::GetFloat(ELAPSED_TIME_KEY, 0);
    // Written as a negation so that a stored NaN is reset as well as a negative number.
    if (!(_elapsedTime >= 0)) _elapsedTime = 0;
}

void OverdosePreventor::Save() const {
    Cache::SetString(RESET_TIMESTAMP_KEY, DataUtil::ToTimestampString(_resetDate));
    Cache::SetFloat(ELAPSED_TIME_KEY, _elapsedTime);
}

}  // namespace dova
