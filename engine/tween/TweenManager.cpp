/*
 * Keeps the list of running tweens and steps them once per Update. Tween callbacks may start,
 * remove or kill tweens while a loop is running, so the loops that raise callbacks walk a copy or
 * a moved-out list, and dead tweens are erased afterwards.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace dova {

// Add a tween once: duplicates are not filtered, and a second entry would advance it twice a
// frame.
void TweenManager::Add(TweenPtr tween) {
    if (tween && tween->IsActive()) tweens_.push_back(std::move(tween));
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    snapshot_ = tweens_;  // tweens started by callbacks begin next frame
    for (auto& t : snapshot_) t->Advance(t->UnscaledTime() ? unscaledDelta : scaledDelta);
    snapshot_.clear();
    std::erase_if(tweens_, [](const TweenPtr& t) { return !t->IsActive(); });
}

int TweenManager::Kill(const void* target, bool complete) {
    // Tweens without a target hold null, so a null argument would otherwise match all of them.
    if (!target) return 0;
    int n = 0;
    auto list = tweens_;
    for (auto& t : list)
        if (t->IsActive() && t->Target() == target) {
            t->Kill(complete);
            ++n;
        }
    std::erase_if(tweens_, [](const TweenPtr& t) { return !t->IsActive(); });
    return n;
}

void TweenManager::Remove(const Tween* tween) {
    std::erase_if(tweens_, [&](const TweenPtr& t) { return t.get() == tween; });
}

void TweenManager::KillAll() {
    // The list is emptied first, so tweens started by OnKill callbacks survive.
    auto list = std::move(tweens_);
    tweens_.clear();
    for (auto& t : list) t->Kill(false);
}

bool TweenManager::IsTweening(const void* target, bool alsoPaused) const {
    for (auto& t : tweens_)
        if (t->Target() == target && t->IsActive() && (alsoPaused || t->IsPlaying())) return true;
    return false;
}

std::size_t TweenManager::ActiveCount() const {
    return std::count_if(tweens_.begin(), tweens_.end(),
                         [](const TweenPtr& t) { return t->IsActive(); });
}

}  // namespace dova
