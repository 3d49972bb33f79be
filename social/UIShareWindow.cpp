/*
 * Puts up the lobby poster and shares it without waiting for a click. Start calls Init, which
 * triggers OnClickShare at once for the challenge background or after a successful download for
 * the usual one; the share button leads to the same method. The captured picture goes out through
 * "ShowShare", and the panel's "OnHideShareFinished" hides this window.
 */
#include "social/UIShareWindow.h"

#include <algorithm>

#include "account/UserController.h"
#include "core/Store.h"
#include "engine/input/Screen.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "net/CommandController.h"
#include "net/NetworkSeam.h"
#include "social/SocialViewParts.h"
#include "ui/GameHelper.h"
#include "ui/UIWindow.h"

namespace dova {

// The smaller ratio keeps the whole canvas on the screen, and the halves centre the card before
// its scaled offset is added. On a 3000 x 1500 screen s is min(2.25, 2) = 2, so a 400 x 600 card
// at (100, 0) gives x = 200 + (3000 - 800) / 2 = 1300, y = (1500 - 1200) / 2 = 150, and 800 x 1200
// in size.
DataUtil::ScreenRect ShareCaptureRect(float width, float height, float x, float y,
                                      float screenWidth, float screenHeight) {
    const float s = std::min(screenWidth / 1334.0f, screenHeight / 750.0f);
    return {s * x + (screenWidth - s * width) / 2, s * y + (screenHeight - s * height) / 2,
            s * width, s * height};
}

void UIShareWindow::Init() {
    Store& root = Store::Root();
    auto alive = AliveToken();
    if (root.GetInt("shareWindow.fromChallenge", 0) == 1) {
        // The flag serves one opening: left set, the next one would show the challenge background
        // again.
        root.Set("shareWindow.fromChallenge", 0);
        GameHelper::SetSprite(ShareBg.Get(), "ShareAtlas", "GQShareChallegeBg", false);
        OnClickShare();
    } else {
        GameHelper::SetTexture(
            ShareBg.Get(), root.GetString("resource.share.lobby.background").value_or(""),
            [this, alive](OperationState state) {
                // The download may end after the window is gone, hence the token. On failure
                // nothing is captured, and the button remains for sharing by hand.
                if (*alive && state == OperationState::Successful) OnClickShare();
            },
            false, true);
    }
    GameHelper::SetTexture(Avatar.Get(), UserController::Avatar().value_or(""), {}, false, true);
    social_view::SetText(Name, UserController::Nickname().value_or(""));
    social_view::SetText(LevelName, root.GetString("user.honor.levelName").value_or(""));
}

void UIShareWindow::OpenWindowsRecords(const std::string& key) {
    auto message = JsonObject::Create();
    message->Set("key", key);
    NetworkSeam::Request("lobby.records.openWindowsRecords", message,
                         [](const JsonObjectPtr& reply) {
                             CommandController::ProcessMessage(reply);
                         });
}

void UIShareWindow::OnClickShare() {
    // The download callback and the button can both arrive here; the flag lets one capture run at
    // a time.
    if (capturing_) return;
    RectTransform* rect = RectView.Get();
    if (!rect) return;
    capturing_ = true;
    // Hidden before the capture starts, to keep the button out of the picture.
    social_view::Show(ShareButton, false);
    const Vec2 size = rect->Size();
    const Vec3 at = rect->GetNode().LocalPosition();
    auto alive = AliveToken();
    StartTask(DataUtil::CaptureByRect(
        ShareCaptureRect(size.x, size.y, at.x, at.y, static_cast<float>(Screen::Width()),
                         static_cast<float>(Screen::Height())),
        [this, alive](const std::string& path) {
            if (!*alive) return;
            capturing_ = false;
            Log::Warning(path);
            auto share = JsonObject::Create();
            share->Set("type", "imagePath");
            share->Set("path", path);
            share->Set("scene", "lobby");
            Store::Root().Do("ShowShare", Value(share));
        }));
}

void UIShareWindow::Awake() {
    social_view::OnClick(ShareButton, AliveToken(), [this] { OnClickShare(); });
}

void UIShareWindow::Start() {
    Init();
    OpenWindowsRecords("LobbyShare");
}

void UIShareWindow::OnEnable() {
    Store::Root().Register(this, "OnHideShareFinished", [this](Store*, ObserverCallbackEventArgs&) {
        if (auto* window = GetComponent<UIWindow>()) window->HideWindow();
    });
}

void UIShareWindow::OnDisable() { Store::Root().Unregister(this); }

void UIShareWindow::VisitFields(FieldVisitor& v) {
    v.Field("ShareButton", ShareButton);
    v.Field("RectView", RectView);
    v.Field("ShareBg", ShareBg);
    v.Field("Avatar", Avatar);
    v.Field("Name", Name);
    v.Field("LevelName", LevelName);
}

}  // namespace dova
