#pragma once

#include "core/SingletonStore.h"
#include "json/JsonValue.h"

namespace dova {

/// Shows the anti-addiction notices the server sends ("antiAddiction.trigger" with {"type",
/// "content", "title", "url", "modal"}): at once in the lobby, elsewhere at the next `Check()`.
/// A notice is kept until the player has answered it; answering a modal one logs the player
/// out. A web notice opens in the browser (http and https only) beside a box whose "返回"
/// button stands for closing the page, since the desktop gives no signal when a browser closes.
/// With "resource.enables.fcm" off a notice is dropped when it would be shown. Main thread only.
class AntiAddictionController : public SingletonStore<AntiAddictionController> {
public:
    static constexpr const char* TRIGGER_ACTION = "antiAddiction.trigger";
    static constexpr const char* LOBBY_SCENE = "CardLobby";

    AntiAddictionController();
    ~AntiAddictionController() override;

    /// The pending notice, or null.
    JsonObjectPtr CurInfo;

    /// Shows a notice (see the class).
    void Show(const JsonObjectPtr& info);
    /// Shows the pending notice again, if any.
    void Check();

private:
    void Answered(const JsonObjectPtr& info);
};

}  // namespace dova
