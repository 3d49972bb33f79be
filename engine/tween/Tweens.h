#pragma once

#include <functional>
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

namespace dova {

class CanvasGroup;
class Graphic;
class UIImage;
class Node;
class RectTransform;
class ScrollRect;
class World;

/// Makers of the common tweens. Each starts at once in the world of its target (or the current
/// world), targets the node or component it changes, and ends quietly if that target dies.
class Tweens {
public:
    static TweenPtr LocalMove(Node& node, Vec3 to, float duration);
    /// Moves one axis (0 x, 1 y, 2 z) of the local position.
    static TweenPtr LocalMoveAxis(Node& node, int axis, float to, float duration);
    static TweenPtr LocalMoveX(Node& node, float to, float d) { return LocalMoveAxis(node, 0, to, d); }
    static TweenPtr LocalMoveY(Node& node, float to, float d) { return LocalMoveAxis(node, 1, to, d); }
    static TweenPtr LocalMoveZ(Node& node, float to, float d) { return LocalMoveAxis(node, 2, to, d); }
    /// Moves the world position.
    static TweenPtr Move(Node& node, Vec3 to, float duration);
    /// Moves a rect's anchored position.
    static TweenPtr AnchorPos(RectTransform& rect, Vec2 to, float duration);
    /// Turns the local rotation to Euler angles (degrees) the shortest way.
    static TweenPtr LocalRotate(Node& node, Vec3 toEuler, float duration);
    static TweenPtr LocalRotate(Node& node, Quaternion to, float duration);
    static TweenPtr Scale(Node& node, Vec3 to, float duration);
    static TweenPtr Scale(Node& node, float to, float d) { return Scale(node, {to, to, to}, d); }
    /// Fades a graphic's colour alpha.
    static TweenPtr Fade(Graphic& graphic, float to, float duration);
    /// Fades a canvas group's alpha.
    static TweenPtr Fade(CanvasGroup& group, float to, float duration);
    static TweenPtr ColorTo(Graphic& graphic, Color to, float duration);
    static TweenPtr FillAmount(UIImage& image, float to, float duration);
    /// Scrolls a scroll view to a normalized position (0..1 on each axis).
    static TweenPtr ScrollPosition(ScrollRect& scroll, Vec2 to, float duration);
    /// A float from `from` to `to`, handed to `setter` every frame.
    static TweenPtr Value(float from, float to, float duration, std::function<void(float)> setter);
    /// Calls `fn` after `delay` seconds (scaled unless SetUpdate(true)).
    static TweenPtr DelayedCall(float delay, std::function<void()> fn);
    /// A new empty sequence, started at once.
    static std::shared_ptr<Sequence> CreateSequence();

    /// Kills every tween of a node or component.
    static int Kill(const void* target, bool complete = false);
    static bool IsTweening(const void* target);

    /// Where tweens without a living node go: the current world's manager.
    static void Start(const TweenPtr& tween, World* world);
};

}  // namespace dova
