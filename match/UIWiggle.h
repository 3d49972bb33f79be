#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace dova {

/// A looping side-to-side turn of its node (the attention wiggle of an icon). `Play` starts it
/// unless it runs; `Stop` kills it without completing and sets the rotation back to zero.
class UIWiggle : public Component {
public:
    float Angle = 12;
    float Duration = 0.15f;

    void Play();
    void Stop();
    [[nodiscard]] bool Playing() const noexcept { return tween_ != nullptr; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnDestroy() override;

private:
    TweenPtr tween_;
};

}  // namespace dova
