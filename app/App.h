#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/UndeadSingleton.h"

namespace dova {

class MessageBox;

/// The application object, made once by the loading scene: it fixes the frame rate, keeps the
/// screen awake, creates the native bridge, starts the gate connection and creates every
/// controller in a fixed order, so that each has registered its actions, observers, pushes and
/// timers before the first server reply arrives. Afterwards it answers the back key as the
/// install channel wants, and closes the server connection when destroyed. It lives across
/// scene loads.
class App : public UndeadSingleton<App> {
public:
    /// The gate entry to use instead of the one the stored gate index chooses (the program's
    /// `--gate`); unset for the usual choice.
    static inline std::optional<std::string> GateUrlOverride;

    /// The install channel; "" until the start-up has finished.
    const std::string& CurChannel() const { return curChannel; }
    /// Whether the start-up sequence has run.
    bool Started() const { return started_; }
    /// The quit box the back key opened and has not closed yet, or null.
    const std::shared_ptr<MessageBox>& QuitConfirmation() const { return _quitConfirmation; }

    /// Answers the back key when it went down in this frame (run every frame).
    void ConfirmQuit();

protected:
    void OnDestroy() override;

private:
    friend class UndeadSingleton<App>;
    App();
    ~App() override;
    void Start();

    std::shared_ptr<MessageBox> _quitConfirmation;
    std::string curChannel;
    bool started_ = false;
    std::uint64_t updateSubscription_ = 0;
};

}  // namespace dova
