#pragma once

#include <memory>
#include <vector>

#include "engine/runtime/Event.h"
#include "engine/runtime/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"

namespace dova {

class Operation;
class SkeletonAnimation;
class Text;
class UserController;

/// The view of the login scene "Login": the intro animation (continuing from the start-up
/// scene's "initAnimationTime"), the connection and login status line, the version label, the
/// privacy consent toggle, the agreement and privacy links, and one button per login type, shown
/// as the server configuration allows ("resource.enables.*"). The buttons start logins through
/// `UserController::Login`; the group hides while connecting or logging in. While the intro's
/// first part plays and no button was pressed, the lobby and table scenes wait for it.
class UILoginScene : public Component {
public:
    NodeHandle buttonGroup;
    ComponentRef<Button> guestButton;
    ComponentRef<Button> wechatButton;
    ComponentRef<Button> phoneButton;
    ComponentRef<Button> vivoButton;
    ComponentRef<Button> oppoButton;
    ComponentRef<Button> mirtQQButton;
    ComponentRef<Button> mirtWechatButton;
    ComponentRef<Button> huaweiButton;
    ComponentRef<Button> agreementButton;
    ComponentRef<Button> privacyButton;
    ComponentRef<Text> statusText;
    ComponentRef<Text> versionText;
    ComponentRef<Toggle> consentToggle;
    ComponentRef<SkeletonAnimation> intro;
    /// The account controller the buttons drive; null means `UserController::Instance()`.
    UserController* controller = nullptr;

    void OnClickGuestLogin();
    void OnClickWechatLogin();
    void OnClickPhoneLogin();
    void OnClicVivoLogin();
    void OnClicOppoLogin();
    void OnClicMirtQQLogin();
    void OnClicMirtWechatLogin();
    void OnClicHuaweiLogin();
    void GetProtocol();
    void GetPrivacy();
    /// "resource.enables.guestLogin".
    [[nodiscard]] static bool GuestAllowed();

    [[nodiscard]] bool IsPlaying() const { return _isPlaying; }
    [[nodiscard]] bool IsClick() const { return _isClick; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    UserController& Controller() const;
    void Login(int type);
    void ShowStatus(const char* text);
    void ShowButtons(bool shown);
    void OnNetworkState(const Value& state);
    void OnLogined(const Value& context);
    Task PlayIntro();
    // Holds a lobby or table scene while the intro's first part plays and no button was pressed.
    Task WaitForIntro(std::shared_ptr<const bool> alive, std::shared_ptr<Operation> operation);

    bool _isPlaying = false;
    bool _isClick = false;
    bool _isLogining = false;
    struct Subscription {
        Button* button = nullptr;
        Event<>::Id id = 0;
    };
    std::vector<Subscription> subscriptions_;
};

}  // namespace dova
