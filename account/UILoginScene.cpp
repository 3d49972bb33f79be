/*
 * Drives the login scene: store events decide the status line and which buttons show, and clicks
 * go to the user controller or raise store actions. `OnNetworkState` and `OnLogined` share
 * `_isLogining`, so that a connection event does not bring the buttons back during a login.
 * `PlayIntro` and `WaitForIntro` share `_isPlaying`, which holds back the change to the lobby or
 * table until the intro ends or a login button is clicked. Store registrations and click
 * subscriptions last from `OnEnable` to `OnDisable`.
 */
#include "account/UILoginScene.h"

#include <string>

#include "account/LoginType.h"
#include "account/UserController.h"
#include "core/ButtonData.h"
#include "core/Cache.h"
#include "core/MessageBox.h"
#include "core/Operation.h"
#include "core/SceneRequest.h"
#include "core/Store.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Text.h"
#include "net/Bridge.h"
#include "net/NetworkState.h"
#include "ui/MessageBoxController.h"
#include "ui/SoundPlayer.h"

namespace dova {
namespace {

// The state's own name, as the status line shows it.
const char* StateName(OperationState state) {
    switch (state) {
        case OperationState::Pending:
            return "Pending";
        case OperationState::Processing:
            return "Processing";
        case OperationState::Successful:
            return "Successful";
        case OperationState::Erred:
            return "Erred";
        case OperationState::Canceled:
            return "Canceled";
    }
    // Reached only by a value outside the enum.
    return "";
}

void SetShown(Component* component, bool shown) {
    if (component) component->GetNode().SetActive(shown);
}

}  // namespace

void UILoginScene::VisitFields(FieldVisitor& v) {
    v.Field("buttonGroup", buttonGroup);
    v.Field("guestButton", guestButton);
    v.Field("wechatButton", wechatButton);
    v.Field("phoneButton", phoneButton);
    v.Field("vivoButton", vivoButton);
    v.Field("oppoButton", oppoButton);
    v.Field("mirtQQButton", mirtQQButton);
    v.Field("mirtWechatButton", mirtWechatButton);
    v.Field("huaweiButton", huaweiButton);
    v.Field("agreementButton", agreementButton);
    v.Field("privacyButton", privacyButton);
    v.Field("statusText", statusText);
    v.Field("versionText", versionText);
    v.Field("consentToggle", consentToggle);
    v.Field("intro", intro);
}

UserController& UILoginScene::Controller() const {
    return controller ? *controller : UserController::Instance();
}

bool UILoginScene::GuestAllowed() {
    return Store::Root().GetBool("resource.enables.guestLogin", false);
}

// The number is cast unchecked, so it must be a `LoginType` value. Setting `_isClick` first
// releases `WaitForIntro`: a player who has clicked does not wait for the animation.
void UILoginScene::Login(int type) {
    _isClick = true;
    Controller().Login(static_cast<LoginType>(type));
}

void UILoginScene::OnClickGuestLogin() { Login(static_cast<int>(LoginType::Guest)); }
void UILoginScene::OnClickWechatLogin() { Login(static_cast<int>(LoginType::Wechat)); }
void UILoginScene::OnClickPhoneLogin() { Login(static_cast<int>(LoginType::Phone)); }
void UILoginScene::OnClicOppoLogin() { Login(static_cast<int>(LoginType::Oppo)); }
void UILoginScene::OnClicMirtQQLogin() { Login(static_cast<int>(LoginType::MirtQQ)); }
void UILoginScene::OnClicMirtWechatLogin() { Login(static_cast<int>(LoginType::MirtWechat)); }
void UILoginScene::OnClicHuaweiLogin() { Login(static_cast<int>(LoginType::Huawei)); }

void UILoginScene::OnClicVivoLogin() {
    Toggle* toggle = consentToggle.Get();
    // Consent is demanded only while the toggle is visible, which `Awake` arranges for the "vivo"
    // channel. A missing or hidden toggle lets the login through; a visible one that is off stops
    // it with a message before `_isClick` is set.
    if (toggle && toggle->GetNode().ActiveInHierarchy() && !toggle->IsOn()) {
        auto box = MessageBox::Create("请同意隐私政策", false, {ButtonData::Create("确定")});
        box->Title = "温馨提示";
        MessageBoxController::Show(box);
        return;
    }
    Login(static_cast<int>(LoginType::Vivo));
}

void UILoginScene::GetProtocol() { Store::Root().Do("user.show.agreement"); }
void UILoginScene::GetPrivacy() { Store::Root().Do("user.show.privacy"); }

void UILoginScene::ShowStatus(const char* text) {
    if (Text* label = statusText.Get()) {
        label->GetNode().SetActive(true);
        label->SetText(text);
    }
}

void UILoginScene::ShowButtons(bool shown) {
    if (Node* group = buttonGroup.Get()) group->SetActive(shown);
}

void UILoginScene::OnNetworkState(const Value& state) {
    // Anything but a number, for example a state that is not set yet, leaves the screen as it is.
    if (!state.IsNumber()) return;
    switch (static_cast<NetworkState>(static_cast<int>(state.NumberAsDouble()))) {
        case NetworkState::Connecting:
            ShowStatus("正在连接网络...");
            ShowButtons(false);
            break;
        case NetworkState::Connected:
            // During a login the connection may come up while "登录中..." is showing; the line and
            // the hidden buttons then stay until `OnLogined` reports the outcome.
            if (!_isLogining) {
                ShowButtons(true);
                if (Text* label = statusText.Get()) label->GetNode().SetActive(false);
            }
            break;
        case NetworkState::Erred:
            ShowStatus("网络错误...");
            ShowButtons(false);
            break;
        default:
            break;
    }
}

void UILoginScene::OnLogined(const Value& context) {
    auto operation = context.AsRecord<Operation>();
    if (!operation) return;
    auto state = operation->State();
    // True only between the Processing report and the next one, whatever that is.
    _isLogining = state == OperationState::Processing;
    // Success changes nothing on screen: the buttons hidden during Processing stay hidden, so no
    // second login can be started while the next scene loads.
    if (state == OperationState::Successful) return;
    if (state == OperationState::Processing) {
        ShowStatus("登录中...");
        ShowButtons(false);
        return;
    }
    // Pending, Erred and Canceled end here: a failed login shows "login Erred" and the buttons
    // return for another try.
    auto text = std::string("login ") + StateName(state);
    ShowStatus(text.c_str());
    ShowButtons(true);
}

void UILoginScene::Awake() {
    // The consent toggle counts only on the channel that asks for it.
    if (Toggle* toggle = consentToggle.Get()) {
        bool vivo = Bridge::GetChannel() == "vivo";
        toggle->GetNode().SetActive(vivo);
        // Consent starts off each time the scene is created and is not remembered.
        if (vivo) toggle->SetIsOn(false, false);
    }
}

void UILoginScene::Start() {
    SoundPlayer::SetBGM("Init_BGM");
    StartTask(PlayIntro());
    // The privacy window comes up at each start on this channel until the preference holds exactly
    // "1"; a missing preference counts as not yet accepted.
    if (Bridge::GetChannel() == "mirt" && Cache::GetString("mirt.showPravicy") != "1") {
        auto show = JsonObject::Create();
        show->Set("name", "MirtPrivacyWindow");
        Store::Root().Do("window.show", Value(show));
    }
}

Task UILoginScene::PlayIntro() {
    _isPlaying = true;
    SkeletonAnimation* skeleton = intro.Get();
    if (skeleton) {
        skeleton->SetToSetupPose();
        skeleton->ClearTracks();
    }
    // Seconds of the "start" clip that have already played elsewhere, so the clip continues from
    // there. Zero or absent skips straight to the looping "start2".
    double from = Store::Root().GetDouble("initAnimationTime", 0);
    if (from > 0) {
        // Removed once read, so that a later visit to the scene does not resume the clip again.
        Store::Root().Unset("initAnimationTime");
        float length = 0;
        if (skeleton) {
            skeleton->Play("start", false, static_cast<float>(from));
            if (const AnimationClip* clip = skeleton->FindClip("start")) length = clip->length;
        }
        // For a clip of 4 seconds entered at 1.5 the wait is 2.5 seconds. Without a skeleton or
        // clip the length is 0, the rest is negative and there is no wait.
        float rest = length - static_cast<float>(from);
        if (rest > 0) co_await WaitForSeconds(rest);
    }
    // Fetched again because the skeleton may have been destroyed during the wait, which would
    // leave the earlier pointer dangling.
    if ((skeleton = intro.Get())) skeleton->Play("start2", true);
    // Cleared after the one-time part; "start2" loops without end and must not hold up navigation.
    _isPlaying = false;
}

void UILoginScene::OnEnable() {
    auto& root = Store::Root();
    root.Updated(this, "network.state",
                 [this](Store*, ObserverCallbackEventArgs& e) { OnNetworkState(e.Context); });
    // Shows a button only while its switch holds a true boolean; a missing value or another type
    // hides it. The lambda keeps a reference to the field itself, which is valid because the
    // fields live as long as the component and `OnDisable` removes the registration.
    auto follow = [this, &root](const char* path, ComponentRef<Button>& ref) {
        root.Updated(this, path, [&ref](Store*, ObserverCallbackEventArgs& e) {
            const bool* on = e.Context.TryGet<bool>();
            SetShown(ref.Get(), on && *on);
        });
    };
    follow("resource.enables.guestLogin", guestButton);
    follow("resource.enables.wxLogin", wechatButton);
    follow("resource.enables.phoneLogin", phoneButton);
    root.Register(this, "user.logined",
                  [this](Store*, ObserverCallbackEventArgs& e) { OnLogined(e.Context); });
    root.Updated(this, "resource.version", [this](Store*, ObserverCallbackEventArgs& e) {
        if (Text* label = versionText.Get())
            label->SetText(e.Context.IsString() ? e.Context.AsString() : std::string());
    });

    auto alive = AliveToken();
    // Both destinations that can follow a login get the wait, so neither cuts the intro short.
    for (const char* scene : {"CardLobby", "GameTable"}) {
        // Raised by the navigation on its own store; unanswered there, it reaches the root.
        root.RegisterCoroutineCallback(
            this, SceneRequest::PostloadingKey(scene),
            [this, alive](Store*, ObserverCallbackEventArgs& e) {
                return WaitForIntro(alive, e.Context.AsRecord<Operation>());
            },
            0);
    }

    auto hook = [this, alive](ComponentRef<Button>& ref, void (UILoginScene::*handler)()) {
        if (Button* button = ref.Get()) {
            auto id = button->onClick.Subscribe([this, alive, handler] {
                if (*alive) (this->*handler)();
            });
            // The button is kept beside its id, because `OnDisable` must unsubscribe from the same
            // button that issued it.
            subscriptions_.push_back({button, id});
        }
    };
    hook(guestButton, &UILoginScene::OnClickGuestLogin);
    hook(wechatButton, &UILoginScene::OnClickWechatLogin);
    hook(phoneButton, &UILoginScene::OnClickPhoneLogin);
    hook(vivoButton, &UILoginScene::OnClicVivoLogin);
    hook(oppoButton, &UILoginScene::OnClicOppoLogin);
    hook(mirtQQButton, &UILoginScene::OnClicMirtQQLogin);
    hook(mirtWechatButton, &UILoginScene::OnClicMirtWechatLogin);
    hook(huaweiButton, &UILoginScene::OnClicHuaweiLogin);
    hook(agreementButton, &UILoginScene::GetProtocol);
    hook(privacyButton, &UILoginScene::GetPrivacy);
}

// Polls once a frame. The token comes first in the condition, so that the members are not read
// after the component has been destroyed. Both arguments are taken by value, since the coroutine
// outlives the call that starts it.
Task UILoginScene::WaitForIntro(std::shared_ptr<const bool> alive,
                                std::shared_ptr<Operation> operation) {
    while (*alive && _isPlaying && !_isClick) co_await WaitForFrames(1);
    // Reported on every way out of the loop, including the end of the component, because
    // navigation is waiting for this operation.
    if (operation) operation->SetState(OperationState::Successful);
}

void UILoginScene::OnDisable() {
    // Removes the state listeners and the postloading callbacks together, as all were registered
    // under `this`.
    Store::Root().Unregister(this);
    // The buttons may already be gone when the scene is torn down.
    for (auto& s : subscriptions_) {
        // The saved pointer is only compared, not followed, until one of the fields still resolves
        // to the same button.
        bool stillThere = false;
        for (auto* ref : {&guestButton, &wechatButton, &phoneButton, &vivoButton, &oppoButton,
                          &mirtQQButton, &mirtWechatButton, &huaweiButton, &agreementButton,
                          &privacyButton})
            if (ref->Get() == s.button) stillThere = true;
        if (stillThere) s.button->onClick.Unsubscribe(s.id);
    }
    // Emptied so that the next `OnEnable` starts a fresh list and no old id is used twice.
    subscriptions_.clear();
}

}  // namespace dova
