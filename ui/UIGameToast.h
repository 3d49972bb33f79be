#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "core/GameToastData.h"
#include "ui/NodeEntry.h"

namespace dova {

class CanvasGroup;
class Text;
class UIImage;

/// One shown toast: it fills itself from its data, fades in once its layout has settled,
/// stays for its life time and fades out (or vanishes), then destroys itself.
class UIGameToast : public Component {
public:
    GameToastDataPtr DataContext;
    ComponentRef<Text> Title;
    ComponentRef<UIImage> TitleIcon;
    ComponentRef<Text> Content;
    ComponentRef<UIImage> BG;
    ComponentRef<CanvasGroup> CG;
    /// Layout groups, disabled in the template, enabled one per frame once the texts are set.
    std::vector<NodeEntry> Layouts;

    void SetData(const GameToastDataPtr& data, bool isFadeOut);
    void SetDataWithTitle(const GameToastDataPtr& data, bool isFadeOut);
    bool IsFading() const { return _isFading; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Update(const FrameTime& time) override;

private:
    void Begin(const GameToastDataPtr& data, bool isFadeOut);
    Task LayoutTask();

    double _startTime = 0;
    bool _isFadeOut = true;
    float _fadeTime = 1;
    bool _isFading = false;
};

}  // namespace dova
