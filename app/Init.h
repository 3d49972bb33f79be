#pragma once

#include "core/DateTime.h"
#include "core/Observer.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"

namespace dova {

class Text;
class UIImage;
class UIInitMessageBox;
class SkeletonAnimation;
class ObserverCallbackEventArgs;
class Store;

/// Logic of the loading scene, "Init": shows the start-up state (status line, progress bar,
/// version text, intro animation, its own message box) from the store. The first visit in a
/// process creates `App`; later visits unload every bundle and connect through the gate again.
class Init : public Component {
public:
    ComponentRef<Text> Content;
    ComponentRef<UIImage> ProgressBG;
    ComponentRef<UIImage> Progress;
    ComponentRef<Text> VersionCode;
    ComponentRef<UIInitMessageBox> InitMessageBox;
    ComponentRef<SkeletonAnimation> OfficialAnimation;
    ComponentRef<SkeletonAnimation> ChannelAnimation;
    /// The intro animation chosen when the scene starts.
    SkeletonAnimation* Animation = nullptr;

    /// Whether the scene has not yet created `App` in this process.
    static inline bool FirstLoad = true;

    /// True while the intro animation runs.
    bool Playing() const { return _playing; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    Task IntroAnimation();
    Task LoadingTask();
    void OnNetworkState(Store* sender, ObserverCallbackEventArgs& e);
    void OnIniting(Store* sender, ObserverCallbackEventArgs& e);
    void OnVersion(Store* sender, ObserverCallbackEventArgs& e);
    Task OnLoginPostloading(Store* sender, ObserverCallbackEventArgs& e);
    void SetStatus(const std::string& text);

    bool _playing = false;
    DateTime _startTime;
};

}  // namespace dova
