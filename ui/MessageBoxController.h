#pragma once

#include "core/Loom.h"
#include "core/Store.h"
#include "engine/runtime/Task.h"
#include "ui/MessageBox.h"
#include "ui/Navigation.h"

namespace dova {

/// Shows and closes message boxes through the store: the box window listens for
/// "messageBox.showed" and "messageBox.closed", whose context is the box.
class MessageBoxController {
public:
    /// Shows the box after the caller has returned, once no scene is loading.
    static void Show(const MessageBoxPtr& box) { Loom::Instance().Start(ShowTask(box)); }
    /// Hides the box when it is shown.
    static void Close(const MessageBoxPtr& box) { Store::Root().Do("messageBox.closed", box); }

private:
    static Task ShowTask(MessageBoxPtr box) {
        co_await WaitForFrames(1);
        while (Navigation::Loading()) co_await WaitForFrames(1);
        Store::Root().Do("messageBox.showed", box);
    }
};

}  // namespace dova
