#include "engine/anim/SkeletonAnimation.h"

#include <cmath>

namespace dova {

const AnimationClip* SkeletonAnimation::FindClip(std::string_view name) const {
    for (auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

bool SkeletonAnimation::Play(std::string_view name, bool loop, float startTime) {
    const AnimationClip* clip = FindClip(name);
    if (!clip) return false;
    current_ = clip->name;
    length_ = clip->length;
    loop_ = loop;
    time_ = std::max(0.0f, startTime);
    playing_ = true;
    return true;
}

void SkeletonAnimation::ClearTracks() {
    playing_ = false;
    current_.clear();
    time_ = 0;
}

void SkeletonAnimation::Start() {
    if (!startAnimation.empty()) (void)Play(startAnimation, startLoop);
}

void SkeletonAnimation::Update(const FrameTime& t) {
    if (!playing_) return;
    time_ += (unscaledTime ? t.unscaledDeltaTime : t.deltaTime) * timeScale;
    if (time_ < length_) return;
    std::string name = current_;
    if (loop_ && length_ > 0) {
        int ends = static_cast<int>(std::floor(time_ / length_));
        time_ -= ends * length_;
        for (int i = 0; i < ends && playing_ && current_ == name; ++i) complete.Raise(name);
    } else {
        time_ = length_;
        playing_ = false;
        complete.Raise(name);
    }
}

void SkeletonAnimation::VisitFields(FieldVisitor& v) {
    v.List("clips", clips);
    v.Field("startAnimation", startAnimation);
    v.Field("startLoop", startLoop);
    v.Field("timeScale", timeScale);
    v.Field("unscaledTime", unscaledTime);
}

}  // namespace dova
