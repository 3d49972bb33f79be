#pragma once

#include "net/services/MessageBox.h"

namespace dova {

/// Shows and closes message boxes through the store, so that whichever view is active draws
/// them: "messageBox.showed" and "messageBox.closed" carry the box as context.
class MessageBoxController {
public:
    /// Raises "messageBox.showed" once no scene is loading, after the caller has returned.
    static void Show(const MessageBoxPtr& box);
    /// Raises "messageBox.closed" with the box.
    static void Close(const MessageBoxPtr& box);
};

}  // namespace dova
