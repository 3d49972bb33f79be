#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"

namespace dova {

/// A named animation of a skeleton and its length in seconds.
struct AnimationClip {
    std::string name;
    float length = 1;
    void VisitFields(FieldVisitor& v) {
        v.Field("name", name);
        v.Field("length", length);
    }
};

/// Stands in for a skeletal animation runtime: it knows its clips by name and length and plays
/// one at a time on track 0, from a start time, once or looping, in scaled time (unless
/// `unscaledTime`). Drawing the skeleton is left out; the timing and the completion events are
/// what the client depends on.
class SkeletonAnimation : public Component {
public:
    std::vector<AnimationClip> clips;
    /// Clip started when the component starts ("" for none) and whether it loops.
    std::string startAnimation;
    bool startLoop = false;
    float timeScale = 1;
    bool unscaledTime = false;
    /// Raised with the clip's name each time a clip reaches its end (every loop when looping).
    Event<const std::string&> complete;

    /// Starts a clip; false (and nothing changes) when there is no clip of that name.
    bool Play(std::string_view name, bool loop = false, float startTime = 0);
    /// Clears track 0: nothing plays.
    void ClearTracks();
    /// Puts the skeleton in its setup pose (a no-op stand-in).
    void SetToSetupPose() {}

    const std::string& CurrentAnimation() const { return current_; }
    bool IsPlaying() const { return playing_; }
    bool Looping() const { return loop_; }
    /// Seconds into the current clip.
    float Time() const { return time_; }
    const AnimationClip* FindClip(std::string_view name) const;

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Start() override;
    void Update(const FrameTime& time) override;

private:
    std::string current_;
    float length_ = 0;
    float time_ = 0;
    bool loop_ = false;
    bool playing_ = false;
};

}  // namespace dova
