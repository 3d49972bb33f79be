#pragma once

#include <string_view>

#include "core/Loom.h"
#include "core/SingletonStore.h"
#include "engine/runtime/Task.h"
#include "core/MessageBox.h"
#include "ui/Navigation.h"

namespace dova {

/// Shows and closes message boxes through the store: "messageBox.showed" and
/// "messageBox.closed" carry the box, and the cross-scene listener turns them into windows.
/// It registers nothing and holds no state. The code is in the header so that the server link
/// can show boxes without linking the window framework.
class MessageBoxController : public SingletonStore<MessageBoxController> {
public:
    static constexpr std::string_view SHOWED = "messageBox.showed";
    static constexpr std::string_view CLOSED = "messageBox.closed";

    /// Shows the box after the caller has returned, once no scene is loading.
    static void Show(const MessageBoxPtr& box) { Loom::Instance().Start(ShowTask(box)); }
    /// Closes the window that shows the box, without running any button's action.
    static void Close(const MessageBoxPtr& box) { Instance().Do(CLOSED, Value(box)); }

private:
    friend class SingletonStore<MessageBoxController>;
    MessageBoxController() = default;
    static Task ShowTask(MessageBoxPtr box) {
        co_await WaitForFrames(1);
        while (Navigation::Loading()) co_await WaitForFrames(1);
        Instance().Do(SHOWED, Value(box));
    }
};

}  // namespace dova
