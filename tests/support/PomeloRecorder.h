#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "net/PomeloClientSink.h"

namespace dova::test {

/// What a `PomeloClient` told its sink, in order.
struct PomeloEvent {
    enum class Kind { State, Opened, Handshake, Response, Push, Kick };
    Kind EventKind = Kind::State;
    PomeloState State = PomeloState::Closed;
    std::uint32_t Id = 0;
    std::string Route;
    JsonObjectPtr Body;
};

/// A sink that records every report and lets a test wait for one (with a generous bound, so a
/// slow machine only makes the test slower, never wrong).
class PomeloRecorder : public PomeloClientSink {
public:
    static constexpr std::chrono::seconds kWait{10};

    void OnPomeloState(PomeloState state) override { Add({PomeloEvent::Kind::State, state, 0, {}, nullptr}); }
    void OnPomeloOpened() override { Add({PomeloEvent::Kind::Opened, {}, 0, {}, nullptr}); }
    void OnPomeloHandshake(const JsonObjectPtr& reply) override {
        Add({PomeloEvent::Kind::Handshake, {}, 0, {}, reply});
    }
    void OnPomeloResponse(std::uint32_t id, const JsonObjectPtr& reply) override {
        Add({PomeloEvent::Kind::Response, {}, id, {}, reply});
    }
    void OnPomeloPush(const std::string& route, const JsonObjectPtr& body) override {
        Add({PomeloEvent::Kind::Push, {}, 0, route, body});
    }
    void OnPomeloKick(const JsonObjectPtr& body) override {
        Add({PomeloEvent::Kind::Kick, {}, 0, {}, body});
    }

    std::vector<PomeloEvent> Events() const {
        std::lock_guard lock(mutex_);
        return events_;
    }

    /// Waits until `done(events)` holds; false when it did not within the bound.
    bool WaitUntil(const std::function<bool(const std::vector<PomeloEvent>&)>& done,
                   std::chrono::milliseconds bound = kWait) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, bound, [&] { return done(events_); });
    }

    bool WaitState(PomeloState state, std::chrono::milliseconds bound = kWait) {
        return WaitUntil(
            [state](const auto& events) {
                for (const auto& e : events) {
                    if (e.EventKind == PomeloEvent::Kind::State && e.State == state) return true;
                }
                return false;
            },
            bound);
    }

    bool WaitHandshake() {
        return WaitUntil(
            [](const auto& events) { return Count(events, PomeloEvent::Kind::Handshake) > 0; });
    }

    /// The reply of one request, or null when it did not come.
    JsonObjectPtr WaitResponse(std::uint32_t id, std::chrono::milliseconds bound = kWait) {
        JsonObjectPtr found;
        WaitUntil(
            [&](const auto& events) {
                for (const auto& e : events) {
                    if (e.EventKind == PomeloEvent::Kind::Response && e.Id == id) {
                        found = e.Body;
                        return true;
                    }
                }
                return false;
            },
            bound);
        return found;
    }

    /// The pushes received so far, in order.
    std::vector<PomeloEvent> Pushes() const { return Of(PomeloEvent::Kind::Push); }
    /// The states reported so far, in order.
    std::vector<PomeloState> States() const {
        std::vector<PomeloState> states;
        for (const auto& e : Of(PomeloEvent::Kind::State)) states.push_back(e.State);
        return states;
    }

    std::vector<PomeloEvent> Of(PomeloEvent::Kind kind) const {
        std::vector<PomeloEvent> out;
        for (const auto& e : Events()) {
            if (e.EventKind == kind) out.push_back(e);
        }
        return out;
    }

    static std::size_t Count(const std::vector<PomeloEvent>& events, PomeloEvent::Kind kind) {
        std::size_t n = 0;
        for (const auto& e : events) n += e.EventKind == kind;
        return n;
    }

private:
    void Add(PomeloEvent event) {
        {
            std::lock_guard lock(mutex_);
            events_.push_back(std::move(event));
        }
        changed_.notify_all();
    }

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<PomeloEvent> events_;
};

}  // namespace dova::test
