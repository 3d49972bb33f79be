#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/Event.h"
#include "engine/ui/Graphic.h"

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

/// What a clip shows while it plays: a caption (碰, 胡, 自摸 ...) in a font style.
struct AnimationCaption {
    std::string clip;
    std::string text;
    /// A registered font style ("" draws plain text in `color`).
    std::string fontStyle = "WinScoreFont";
    int fontSize = 72;
    Color color = Color::White();
    void VisitFields(FieldVisitor& v) {
        v.Field("clip", clip);
        v.Field("text", text);
        v.Field("fontStyle", fontStyle);
        v.Field("fontSize", fontSize);
        v.Field("color", color);
    }
};

/// Stands in for a skeletal animation runtime: it knows its clips by name and length and plays
/// one at a time on track 0, from a start time, once or looping, in scaled time (unless
/// `unscaledTime`). On a canvas it draws each clip: a clip named in `captions` pops its caption
/// in at the node's centre and fades it out over the clip's length; any other clip flashes the
/// node's rectangle for `flashLength` seconds. A clip that does not exist plays for 0 s.
class SkeletonAnimation : public Graphic {
public:
    SkeletonAnimation() {
        raycastTarget = false;
        color = Color(1, 1, 0.85f, 0.55f);
    }
    std::vector<AnimationClip> clips;
    std::vector<AnimationCaption> captions;
    /// A named set of captions consulted after `captions` ("table": the table's meld, win and
    /// banner effects such as "Peng" 碰, "ZiMo" 自摸, "XueZhanDaoDi" 血战到底).
    std::string captionSet;
    /// Seconds the flash of a clip without a caption lasts (never longer than the clip).
    float flashLength = 0.25f;
    /// Clip started when the component starts ("" for none) and whether it loops.
    std::string startAnimation;
    bool startLoop = false;
    float timeScale = 1;
    bool unscaledTime = false;
    /// Raised with the clip's name each time a clip reaches its end (every loop when looping).
    Event<const std::string&> complete;

    /// Starts a clip. False when there is no clip of that name: it then plays for 0 s (it
    /// completes on the next update), so whoever waits for it is never left waiting.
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
    /// The caption shown for a clip: from `captions`, else from `captionSet`, else null.
    const AnimationCaption* FindCaption(std::string_view clip) const;
    /// Adds or replaces a named caption set.
    static void RegisterCaptionSet(std::string name, std::vector<AnimationCaption> captions);
    /// The caption's opacity and scale at a fraction 0..1 of its clip: it pops in from 1.6
    /// times its size over the first fifth, holds, and fades out over the second half.
    static float CaptionAlpha(float fraction);
    static float CaptionScale(float fraction);

    void Draw(DrawList& list, const DrawContext& context) const override;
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
