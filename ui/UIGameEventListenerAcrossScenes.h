#pragma once

#include <optional>

#include "engine/input/Input.h"
#include "engine/scene/Component.h"

namespace dova {

/// The one component, kept across scene loads, that answers the store actions any scene may
/// raise: "messageBox.showed" and "messageBox.closed" (in the scene "Init" handed to the
/// start-up box as "init.messageBox.show" / "init.messageBox.hide"), "window.show",
/// "window.hide", "toast.pop", "ShareScreen", "SendRequest", "binding.user" and
/// "package.update"; it also follows "resource.alms.tag", raises "serverTimeSync" when the
/// application comes back from the background, and raises "console.show" on four quick presses
/// of the debug-console key. A second copy, met when its scene loads again, removes itself.
class UIGameEventListenerAcrossScenes : public Component {
public:
    /// The key that opens the debug console when pressed four times quickly.
    Key ConsoleKey = Key::F1;

    /// The active instance, or null.
    static UIGameEventListenerAcrossScenes* Current();

    /// Shows a test box "测试弹窗N" with one button "close".
    void ShowATestMessageBox();
    /// Pops a test toast "测试!!!!!".
    void ShowATestToast();

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update(const FrameTime& time) override;
    void OnApplicationPause(bool paused) override;

private:
    void RegisterAll();
    void GotoShare();
    /// Sends the install referrer once logged in: a positive id other than the player's own.
    void SendReferral(bool logined);

    std::optional<int> referrer_;

    int pressCounter_ = 0;
    double lastPress_ = -1e9;
    int count = 0;
    bool registered_ = false;
};

}  // namespace dova
