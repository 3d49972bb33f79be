/*
 * Turns elapsed seconds into applied values. Advance scales a frame's time and hands it to Goto,
 * which takes off the delay, finds the loop and the position in it, and passes that to the virtual
 * ApplyTime: a plain tween eases it, a Sequence moves its children. Completing and being killed
 * are separate states: Goto completes, Advance then kills, so a child driven by Goto alone can be
 * replayed. Tweens must be owned by a shared_ptr, because Advance and Kill call shared_from_this.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"

namespace dova {

Tween& Tween::SetDelay(float seconds) {
    delay_ = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    loops_ = loops == 0 ? 1 : loops;
    loopType_ = type;
    return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) {
    unscaled_ = unscaledTime;
    return *this;
}
Tween& Tween::SetTimeScale(float scale) {
    timeScale_ = scale;
    return *this;
}
Tween& Tween::SetTarget(const void* target) {
    target_ = target;
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    onComplete_ = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    onUpdate_ = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
    onKill_ = std::move(fn);
    return *this;
}

// A delay of 0.5 with three loops of 2 seconds gives 6.5.
float Tween::FullDuration() const {
    if (loops_ < 0) return std::numeric_limits<float>::infinity();
    return delay_ + duration_ * loops_;
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    auto self = shared_from_this();  // callbacks may drop the last outside reference
    // Endless tweens have no end to jump to, so they stop where they are and raise no completion.
    if (complete && !completed_ && loops_ >= 0) Goto(FullDuration());
    killed_ = true;
    Killed();
    if (auto fn = std::move(onKill_)) fn();
}

void Tween::Advance(float deltaTime) {
    // A nested child may still sit in the manager's snapshot for this frame; this check keeps it
    // from moving twice.
    if (killed_ || paused_ || nested_) return;
    auto self = shared_from_this();
    // A dead target ends the tween without Killed(), OnKill or OnComplete.
    if (!TargetAlive()) {
        killed_ = true;
        return;
    }
    // The factor also scales the delay: at 2, a one second delay passes in half a second.
    Goto(elapsed_ + deltaTime * timeScale_);
    if (completed_) Kill(false);
}

void Tween::ApplyTime(float loopTime) {
    float t = duration_ > 0 ? loopTime / duration_ : 1;
    Apply(EaseValue(ease_, t));
}

void Tween::Goto(float time) {
    if (killed_ || completed_) return;
    if (!TargetAlive()) {
        killed_ = true;
        return;
    }
    elapsed_ = std::max(0.0f, time);
    if (elapsed_ < delay_ && !(delay_ > 0 && elapsed_ >= FullDuration())) return;
    if (!begun_) {
        begun_ = true;
        Begin();
    }
    float t = elapsed_ - delay_;
    bool done = loops_ >= 0 && t >= duration_ * loops_;
    float loopTime;
    int loop;
    // Lands exactly on the end of the last loop, however far a long frame overshot it.
    if (done) {
        loop = loops_ - 1;
        loopTime = duration_;
    } else if (duration_ <= 0) {
        loop = 0;
        loopTime = 0;
    } else {
        loop = static_cast<int>(std::floor(t / duration_));
        loopTime = t - loop * duration_;
    }
    // Odd loops run backwards: with duration 2, t = 2.5 is loop 1 at 0.5, mirrored to 1.5. Two
    // yoyo loops therefore finish at the start value.
    if (loopType_ == LoopType::Yoyo && loop % 2 == 1) loopTime = duration_ - loopTime;
    ApplyTime(loopTime);
    if (onUpdate_) onUpdate_();
    if (done) {
        completed_ = true;
        // Copied rather than moved, because a looping sequence clears completed_ and the callback
        // must fire again.
        if (auto fn = onComplete_) fn();
    }
}

// The child's full duration is read here, so set its delay and loops before placing it.
void Sequence::Place(float start, TweenPtr tween) {
    if (!tween) return;
    tween->nested_ = true;
    if (World* world = World::Current()) world->Tweens().Remove(tween.get());
    lastStart_ = start;
    entries_.push_back({start, tween, nullptr});
    duration_ = std::max(duration_, start + tween->FullDuration());
}

Sequence& Sequence::Append(TweenPtr tween) {
    Place(duration_, std::move(tween));
    return *this;
}

// Insert also moves lastStart_, so a Join after it starts with the inserted tween; intervals and
// callbacks leave it alone.
Sequence& Sequence::Join(TweenPtr tween) {
    Place(lastStart_, std::move(tween));
    return *this;
}

Sequence& Sequence::Insert(float time, TweenPtr tween) {
    Place(std::max(0.0f, time), std::move(tween));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    duration_ += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    return InsertCallback(duration_, std::move(fn));
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> fn) {
    entries_.push_back({std::max(0.0f, time), nullptr, std::move(fn)});
    duration_ = std::max(duration_, time);
    return *this;
}

void Sequence::ApplyTime(float loopTime) {
    if (loopTime < lastTime_) {
        // A new loop: callbacks fire again.
        for (auto& e : entries_) {
            e.called = false;
            // Without this, Goto would return at once for children that finished in the previous
            // loop.
            if (e.tween) e.tween->completed_ = false;
        }
    }
    lastTime_ = loopTime;
    // Entries in insertion order; each child only once it has been reached.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (loopTime < e.start && !(e.start == 0 && loopTime == 0)) continue;
        if (e.tween) {
            e.tween->nested_ = false;
            // Children get local time: start 1 and loopTime 1.5 give 0.5. Goto reads neither the
            // child's pause flag nor its time scale.
            e.tween->Goto(loopTime - e.start);
            e.tween->nested_ = true;
        } else if (!e.called) {
            e.called = true;
            if (e.callback) e.callback();
        }
    }
}

}  // namespace dova

namespace dova {

// Also runs after normal completion, so children raise OnKill then; those already killed return at
// once.
void Sequence::Killed() {
    for (auto& e : entries_)
        if (e.tween) {
            e.tween->nested_ = false;
            e.tween->Kill(false);
        }
}

}  // namespace dova
