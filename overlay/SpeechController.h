#pragma once

#include <deque>

#include "core/SingletonStore.h"
#include "core/StandInActions.h"
#include "json/JsonValue.h"

namespace dova {

/// Voice messages at the table. The voice service exists only on phones, so here the queue
/// stays empty and the actions are only taken.
class SpeechController : public SingletonStore<SpeechController> {
public:
    /// Whether a voice service is available on this device.
    bool Available() const { return available_; }
    /// The voice messages waiting to be played.
    const std::deque<Value>& Queue() const { return queue_; }

private:
    friend class SingletonStore<SpeechController>;
    SpeechController() {
        RegisterStandInActions(Store::Root(), this, {"speech.start", "speech.stop"});
        // Without a voice service there is nothing to start or stop on these events.
        for (const char* key : {"user.logined", "user.logouted", "board.spoken"})
            Store::Root().Register(this, key, [](Store*, ObserverCallbackEventArgs&) {});
    }

    std::deque<Value> queue_;
    bool available_ = false;
};

}  // namespace dova
