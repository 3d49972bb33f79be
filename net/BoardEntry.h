#pragma once

#include <functional>

#include "json/JsonValue.h"
#include "engine/runtime/Log.h"

namespace dova {

/// Where server commands hand table messages to the board. The board sits above the server link,
/// so it installs itself here when it is created instead of the link calling up into it.
class BoardEntry {
public:
    using Handler = std::function<void(const JsonObjectPtr& message)>;

    /// Installed by the board controller for its lifetime.
    static void Install(Handler handler) { Handler_() = std::move(handler); }
    static void Uninstall() { Handler_() = nullptr; }

    /// `BoardController::OnBoardUpdated(message)` when a board exists; otherwise the message is
    /// dropped with a warning.
    static void OnBoardUpdated(const JsonObjectPtr& message) {
        if (Handler_())
            Handler_()(message);
        else
            Log::Warning("board message dropped: no board controller");
    }

private:
    static Handler& Handler_() {
        static Handler handler;
        return handler;
    }
};

}  // namespace dova
