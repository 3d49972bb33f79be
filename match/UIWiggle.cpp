/*
 * Swings a node about its z axis with one endless tween, whose handle doubles as the running flag.
 */
#include "match/UIWiggle.h"

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"

namespace dova {

void UIWiggle::Play() {
    if (tween_) return;
    Node& node = GetNode();
    // The yoyo returns to its start pose, so starting at -Angle makes the swing symmetric.
    node.SetLocalEulerAngles({0, 0, -Angle});
    tween_ = Tweens::LocalRotate(node, Vec3{0, 0, Angle}, Duration);
    tween_->SetLoops(-1, LoopType::Yoyo);
}

void UIWiggle::Stop() {
    if (tween_) tween_->Kill(false);
    tween_.reset();
    GetNode().SetLocalEulerAngles({0, 0, 0});
}

void UIWiggle::OnDestroy() {
    if (tween_) tween_->Kill(false);
    tween_.reset();
}

void UIWiggle::VisitFields(FieldVisitor& v) {
    v.Field("Angle", Angle);
    v.Field("Duration", Duration);
}

}  // namespace dova
