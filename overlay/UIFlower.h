#pragma once

#include "engine/runtime/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Handle.h"

namespace dova {

class SkeletonAnimation;

/// One flower marker of a seat panel: hidden, or shown in its rest pose ("huaDX2"), or playing
/// its arrival ("huaDX") before resting when the flower is new.
class UIFlower : public Component {
public:
    /// Drawn on the 2D layer (`SG`) rather than as a scene object (`SA`).
    bool IsUI = true;
    ComponentRef<SkeletonAnimation> SG;
    ComponentRef<SkeletonAnimation> SA;

    void SetState(bool state, bool playAni);

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;

private:
    Task ToShow(bool state, bool playAni);
    bool isUI_ = true;
};

}  // namespace dova
