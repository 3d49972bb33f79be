#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "ui/UIWindowState.h"

namespace dova {

class UIImage;
class UIWindow;

/// Opens windows by name, keeps the list of windows running in the current scene, shows and
/// hides windows by name, shows pop-up windows one at a time, and clears a scene's windows.
///
/// The operations are static and may be called from anywhere; the creation is done by a
/// controller component placed in each scene, whose node becomes the parent of the windows.
/// Templates come from the bundle "window/" + the lower-case window name. When several
/// controllers are active, the one that became active last creates the window (one window per
/// request, never one under each controller).
class UIWindowController : public Component {
public:
    /// Where window templates come from; the default reads them from the window bundles.
    using WindowLoader = std::function<std::shared_ptr<const Template>(std::string_view name)>;

    /// A mask image shown while a window is awaited (may be unset).
    ComponentRef<UIImage> LoadingMask;

    /// Raised after each creation request has been served (with no window when none was made).
    static Event<UIWindowControllerMessage&> OnCreateWindowCompleted;

    /// Opens a window (or reuses the running exclusive one of that name, handing it `state` and
    /// `data`). Returns the window, or null when nothing could be created.
    static UIWindow* CreateWindow(const std::string& name,
                                  UIWindowState state = UIWindowState::Show,
                                  const Value& data = {});
    /// Sends a state message to the living windows of that name; false when none bears it.
    static bool SetWindowState(const std::string& name, UIWindowState state,
                               const Value& data = {});
    /// Opens a pop-up window now, or queues it until the current pop-up has hidden.
    static void PopWindow(const std::string& name, const Value& data = {});
    /// Hides every running window whose name does not begin with "MessageBox".
    static void ClearWindow();
    /// Whether a running window (active or not) bears the name.
    static bool CheckWindow(std::string_view windowName);
    /// Whether at least one controller is active.
    static bool Check();
    /// Running windows whose object is active.
    static int WindowCount();
    static void AddWindow(UIWindow* window);
    static void RemoveWindow(UIWindow* window);
    /// The running windows, in creation order.
    static std::vector<UIWindow*> RunningWindows();
    /// Pop-up windows waiting for their turn.
    static std::size_t PopWindowQueueCount();

    /// Replaces the template source (tests, tools); null restores the bundles.
    static void SetWindowLoader(WindowLoader loader);
    /// Forgets the running windows, the pop-up queue and the loader (tests).
    static void ResetShared();

    /// This controller's creation handler.
    UIWindow* UIWindowController_OnCreateWindow(UIWindowControllerMessage& message);
    /// Places a loaded template under this controller.
    UIWindow* InstantiateWindow(UIWindowControllerMessage& message,
                                const std::shared_ptr<const Template>& windowTemplate);
    /// Dims the screen gently while a window is awaited; nothing for a progress of exactly 1.
    void ShowMask(float progress);
    void HideMask();

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update(const FrameTime& time) override;

private:
    bool _poping = false;
    bool counted_ = false;
};

}  // namespace dova
