#pragma once

#include <string_view>

#include "core/MessageBox.h"
#include "core/SingletonStore.h"
#include "engine/runtime/Task.h"

namespace dova {

/// Shows and closes message boxes through the store: "messageBox.showed" and
/// "messageBox.closed" carry the box, and the cross-scene listener turns them into windows.
/// When created it registers the "messageBox.show" and "messageBox.close" actions, by which
/// code below the window framework shows and closes boxes; it holds no state.
class MessageBoxController : public SingletonStore<MessageBoxController> {
public:
    static constexpr std::string_view SHOWED = "messageBox.showed";
    static constexpr std::string_view CLOSED = "messageBox.closed";

    /// Shows the box after the caller has returned, once no scene is loading.
    static void Show(const MessageBoxPtr& box);
    /// Closes the window that shows the box, without running any button's action.
    static void Close(const MessageBoxPtr& box);

private:
    friend class SingletonStore<MessageBoxController>;
    MessageBoxController();
    static Task ShowTask(MessageBoxPtr box);
};

}  // namespace dova
