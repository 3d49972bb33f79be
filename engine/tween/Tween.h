#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/tween/Ease.h"

namespace dova {

class Tween;
using TweenPtr = std::shared_ptr<Tween>;

/// How loops repeat: from the start each time, or back and forth.
enum class LoopType { Restart, Yoyo };

/// A change of something over time: a delay, then `Duration()` seconds eased by `SetEase`,
/// repeated `SetLoops` times. Tweens advance with the scaled frame time (so the global time
/// scale speeds or slows them) unless `SetUpdate(true)` asks for unscaled time. A tween
/// remembers its start value when it starts (after the delay), ends itself when its target
/// (node or component) dies, and is killed when complete.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    explicit Tween(float duration) : duration_(duration > 0 ? duration : 0) {}
    virtual ~Tween() = default;

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    /// `loops` < 0 repeats for ever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// True: advance by unscaled time, ignoring the global time scale.
    Tween& SetUpdate(bool unscaledTime);
    /// Extra speed factor of this tween.
    Tween& SetTimeScale(float scale);
    /// Marks what the tween works on, for `TweenManager::Kill` and `IsTweening`.
    Tween& SetTarget(const void* target);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);

    /// Stops the tween for good; with `complete` it first jumps to the end (raising completion).
    void Kill(bool complete = false);
    /// Jumps to the end and kills the tween.
    void Complete() { Kill(true); }
    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }
    /// Not killed yet.
    bool IsActive() const { return !killed_; }
    /// Active and not paused.
    bool IsPlaying() const { return !killed_ && !paused_; }
    bool IsComplete() const { return completed_; }
    bool UnscaledTime() const { return unscaled_; }
    const void* Target() const { return target_; }
    /// Length of one loop, without the delay.
    float Duration() const { return duration_; }
    float Delay() const { return delay_; }
    /// Delay plus every loop; infinite for endless loops.
    float FullDuration() const;
    /// Seconds advanced so far (delay included).
    float Elapsed() const { return elapsed_; }

    /// Advances by a frame's time (the manager calls it).
    void Advance(float deltaTime);
    /// Moves to a time from the tween's start (delay included), applying its value.
    void Goto(float time);

protected:
    /// Captures the start value; called once, when the tween first passes its delay.
    virtual void Begin() {}
    /// Applies the eased progress (0 at the start, 1 at the end, may overshoot).
    virtual void Apply(float progress) = 0;
    /// Applies an un-eased position within one loop (sequences override this).
    virtual void ApplyTime(float loopTime);
    /// False once the target died; the tween then ends without completing.
    virtual bool TargetAlive() const { return true; }
    /// Called once when the tween is killed.
    virtual void Killed() {}

    float duration_;

private:
    friend class Sequence;
    float delay_ = 0;
    Ease ease_ = Ease::OutQuad;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool unscaled_ = false;
    float timeScale_ = 1;
    const void* target_ = nullptr;
    float elapsed_ = 0;
    bool begun_ = false;
    bool paused_ = false;
    bool killed_ = false;
    bool completed_ = false;
    bool nested_ = false;  // owned by a sequence
    std::function<void()> onComplete_, onUpdate_, onKill_;
};

/// Tweens and callbacks placed on one timeline; its children play under its control (never on
/// their own).
class Sequence : public Tween {
public:
    Sequence() : Tween(0) {}
    /// Adds a tween after everything so far.
    Sequence& Append(TweenPtr tween);
    /// Adds a tween starting with the last appended one.
    Sequence& Join(TweenPtr tween);
    /// Adds a tween at a time from the start.
    Sequence& Insert(float time, TweenPtr tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float time, std::function<void()> fn);

protected:
    void Apply(float) override {}
    void ApplyTime(float loopTime) override;
    void Killed() override;

private:
    struct Entry {
        float start;
        TweenPtr tween;
        std::function<void()> callback;
        bool called = false;
    };
    void Place(float start, TweenPtr tween);
    std::vector<Entry> entries_;
    float lastStart_ = 0;
    float lastTime_ = -1;
};

}  // namespace dova
