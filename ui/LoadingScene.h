#pragma once

#include "engine/scene/Component.h"

namespace dova {

class Text;
class UIImage;

/// The progress display of the scene "Loading": a filled bar and a text that follow
/// "navigation.loadingProgress".
class LoadingScene : public Component {
public:
    ComponentRef<UIImage> LoadingProgressBar;
    ComponentRef<Text> Progress;

    /// Shows the progress v (0..1) as "载入中（N%）", N truncated toward zero.
    void ShowProgress(double v);
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace dova
