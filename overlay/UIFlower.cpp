/*
 * Shows or hides one flower marker; each new state stops the task still running, so two coroutines
 * never drive the same skeleton.
 */
#include "overlay/UIFlower.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/Node.h"

namespace dova {

void UIFlower::Awake() { isUI_ = IsUI; }

void UIFlower::SetState(bool state, bool playAni) {
    // A new state replaces an arrival still playing.
    StopAllTasks();
    StartTask(ToShow(state, playAni));
}

Task UIFlower::ToShow(bool state, bool playAni) {
    SkeletonAnimation* graphic = isUI_ ? SG.Get() : SA.Get();
    if (!graphic) co_return;
    graphic->GetNode().SetActive(state);
    if (!state) co_return;
    graphic->SetToSetupPose();
    graphic->ClearTracks();
    if (playAni) {
        graphic->Play("huaDX");
        const AnimationClip* clip = graphic->FindClip("huaDX");
        co_await WaitForSeconds(clip ? clip->length : 0);
        // The reference is resolved again because the skeleton can disappear during the wait; a
        // missing clip waits 0 seconds and then rests.
        if (!(graphic = isUI_ ? SG.Get() : SA.Get())) co_return;
    }
    graphic->Play("huaDX2");
}

void UIFlower::VisitFields(FieldVisitor& v) {
    v.Field("IsUI", IsUI);
    v.Field("SG", SG);
    v.Field("SA", SA);
}

}  // namespace dova
