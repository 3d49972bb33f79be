#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace dova {

/// One object placed by the screen's aspect between its positions at the narrowest and the
/// widest design aspect.
struct ObjectPos {
    NodeHandle GObj;
    Vec3 MinPos{0, 0, 0};
    Vec3 MaxPos{0, 0, 0};
    void VisitFields(FieldVisitor& v) {
        v.Field("GObj", GObj);
        v.Field("MinPos", MinPos);
        v.Field("MaxPos", MaxPos);
    }
};

/// Places objects by aspect ratio between 1334x750 (MinPos) and 1624x750 (MaxPos), once.
class UIObjectAdaptation : public Component {
public:
    std::vector<ObjectPos> Objects;
    /// The blend between the positions for the usable screen: 0 at or below the narrowest
    /// design aspect, 1 at or above the widest.
    static float AspectBlend();
    void UpdatePosition();
    void VisitFields(FieldVisitor& visitor) override { visitor.List("Objects", Objects); }

protected:
    void Start() override { UpdatePosition(); }
};

/// Stretches its rectangle over the parent, inset left and right by the notch width.
class UIScreenAdaptation : public Component {
protected:
    void Awake() override;
};

/// A filler exactly as wide as the notch.
class UINotchScreenBorder : public Component {
protected:
    void Awake() override;
};

/// Scales a full-screen background so that it covers the screen, again when the screen changes.
class FullScreenImg : public Component {
public:
    Vec2 designSize{1334, 750};
    void UpdateScale();
    void VisitFields(FieldVisitor& visitor) override { visitor.Field("designSize", designSize); }

protected:
    void Awake() override;
    void Start() override { UpdateScale(); }
    void Update(const FrameTime& time) override;

private:
    Vec3 _originScale{1, 1, 1};
    float lastwidth = 0;
    float lastheight = 0;
};

/// Plays one animation of a skeleton at random intervals.
class UIIntervalAnimationPlayer : public Component {
public:
    NodeHandle Animation;
    int AnimationIndex = 0;
    float MinInterval = 3;
    float MaxInterval = 3;
    void Play();
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Start() override;

private:
    void Schedule();
};

}  // namespace dova
