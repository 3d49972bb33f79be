#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"

namespace dova {

class Text;

/// Logic of the first scene, "Main": shows the stored copyright line, plays the splash images
/// and the information panel, then navigates to the loading scene "Init". Entered again later
/// in the same process, it first unloads every asset bundle.
class Main : public Component {
public:
    /// One splash picture of the sequence.
    struct SplashImage {
        NodeHandle image;
        void VisitFields(FieldVisitor& v) { v.Field("image", image); }
    };

    /// The bottom line that shows the copyright text.
    ComponentRef<Text> BottomText;
    /// The splash pictures, in the order they are shown.
    std::vector<SplashImage> Images;
    /// Shown after the last splash picture; it stays shown.
    NodeHandle Info;
    /// Seconds each splash picture, and the information panel, is shown.
    float Deley = 1.5f;

    /// Whether the scene has not been started before in this process.
    static inline bool FirstLoad = true;

    /// True while the splash sequence runs.
    bool SplashScreenShowing() const { return _splashScreenShowing; }
    /// Resets the process-wide flags (tests).
    static void ResetStatics();

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Start() override;

private:
    Task SplashTask();
    Task NavigationTask();

    static inline bool _initSceneNavigating = false;
    bool _splashScreenShowing = false;
};

}  // namespace dova
