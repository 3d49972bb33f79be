/*
 * Fits UI to the screen and plays idle animations. Positions blend by aspect ratio, and the two
 * notch classes set their widths once in Awake from the same notch width. The full-screen image
 * follows size changes in Update, while the animation player keeps itself going by Schedule and
 * Play calling each other.
 */
#include "ui/ScreenAdaptation.h"

#include <algorithm>
#include <random>

#include "core/Configuration.h"
#include "core/Loom.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/input/Screen.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIUtil.h"

namespace dova {

float UIObjectAdaptation::AspectBlend() {
    Vec2 size = UiUtil::GetGameSize();
    if (size.y <= 0) return 0;
    float a = size.x / size.y;
    float aMin = static_cast<float>(Configuration::DesignMinSize.Width) /
                 static_cast<float>(Configuration::DesignMinSize.Height);
    float aMax = static_cast<float>(Configuration::DesignMaxSize.Width) /
                 static_cast<float>(Configuration::DesignMaxSize.Height);
    // Clamped at both ends so that positions stay between MinPos and MaxPos; with limits of 1.5
    // and 2.0, an aspect of 1.75 gives 0.5.
    if (a >= aMax) return 1;
    if (a <= aMin) return 0;
    return (a - aMin) / (aMax - aMin);
}

void UIObjectAdaptation::UpdatePosition() {
    float t = AspectBlend();
    for (auto& entry : Objects)
        if (Node* n = entry.GObj.Get())
            n->SetLocalPosition({entry.MinPos.x + t * (entry.MaxPos.x - entry.MinPos.x),
                                 entry.MinPos.y + t * (entry.MaxPos.y - entry.MinPos.y),
                                 entry.MinPos.z + t * (entry.MaxPos.z - entry.MinPos.z)});
}

void UIScreenAdaptation::Awake() {
    RectTransform* rect = GetNode().Rect();
    if (!rect) return;
    float n = static_cast<float>(std::max(0, UiUtil::ScreenNotchWidth()));
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    // Both side edges move in by the notch width: with 60 on a parent 1000 wide, 880 remain. The
    // vertical offsets are kept.
    rect->SetOffsetMin({n, rect->OffsetMin().y});
    rect->SetOffsetMax({-n, rect->OffsetMax().y});
}

void UINotchScreenBorder::Awake() {
    if (RectTransform* rect = GetNode().Rect())
        rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                        static_cast<float>(UiUtil::ScreenNotchWidth()));
}

void FullScreenImg::Awake() {
    // Kept as the base for UpdateScale, so that repeated size changes don't multiply up.
    _originScale = GetNode().LocalScale();
}

void FullScreenImg::UpdateScale() {
    float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    if (w <= 0 || h <= 0) return;
    float rx = designSize.x / w, ry = designSize.y / h;
    // The larger ratio over the smaller, so the factor is never below 1: a 1000 by 500 design on a
    // 1200 by 500 screen gives 1.2.
    float f = rx > ry ? rx / ry : ry / rx;
    GetNode().SetLocalScale({_originScale.x * f, _originScale.y * f, _originScale.z * f});
    lastwidth = w;
    lastheight = h;
}

void FullScreenImg::Update(const FrameTime&) {
    if (static_cast<float>(Screen::Width()) != lastwidth ||
        static_cast<float>(Screen::Height()) != lastheight)
        UpdateScale();
}

void UIIntervalAnimationPlayer::Start() {
    Schedule();
}

void UIIntervalAnimationPlayer::Schedule() {
    static std::minstd_rand random{std::random_device{}()};
    // Ordered first because the distribution needs a lower bound that isn't above its upper one.
    float lo = std::min(MinInterval, MaxInterval), hi = std::max(MinInterval, MaxInterval);
    float delay = std::uniform_real_distribution<float>(lo, hi)(random);
    // The player and the delay are parameters, not captures: parameters are copied into the task,
    // while captures would vanish with the temporary lambda.
    StartTask([](UIIntervalAnimationPlayer* self, float wait) -> Task {
        co_await WaitForSeconds(wait);
        self->Play();
    }(this, delay));
}

void UIIntervalAnimationPlayer::Play() {
    Node* node = Animation.Get();
    auto* skeleton = node ? node->GetComponent<SkeletonAnimation>() : nullptr;
    if (skeleton && AnimationIndex >= 0 &&
        AnimationIndex < static_cast<int>(skeleton->clips.size())) {
        std::string name = skeleton->clips[AnimationIndex].name;
        skeleton->SetToSetupPose();
        skeleton->ClearTracks();
        skeleton->Play(name, false);
    }
    // Runs even when no clip was played, since this call is what keeps the cycle alive.
    Schedule();
}

void UIIntervalAnimationPlayer::VisitFields(FieldVisitor& v) {
    v.Field("Animation", Animation);
    v.Field("AnimationIndex", AnimationIndex);
    v.Field("MinInterval", MinInterval);
    v.Field("MaxInterval", MaxInterval);
}

}  // namespace dova
