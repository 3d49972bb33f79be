/*
 * Runs the program's start-up and its reaction to the back key from one per-frame subscription.
 * The first frame goes through the start-up, which connects to the gate, asks the controllers one
 * after another for their instances and reads the channel name last. The same frame and each later
 * one then check the back key, and the channel name decides between the native exit dialog, an
 * in-game message box and no reaction. The subscription holds a pointer to the object, so the two
 * must end together.
 */
#include "core/shell/App.h"

#include "board/BoardController.h"
#include "core/DateTime.h"
#include "core/Store.h"
#include "core/shell/BoardWiring.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/Log.h"
#include "engine/scene/World.h"
#include "lobby/AntiAddictionController.h"
#include "lobby/CaptchaController.h"
#include "lobby/RanksController.h"
#include "lobby/RecordsController.h"
#include "lobby/UserController.h"
#include "market/ItemController.h"
#include "market/MarketController.h"
#include "match/MatchController.h"
#include "net/Bridge.h"
#include "net/CommandController.h"
#include "net/LocationController.h"
#include "net/LogController.h"
#include "net/NetworkController.h"
#include "net/ResourceController.h"
#include "overlay/SpeechController.h"
#include "social/ActivitiesController.h"
#include "social/AdsController.h"
#include "social/GizmoController.h"
#include "social/MailController.h"
#include "social/RedemptionController.h"
#include "ui/MessageBox.h"
#include "ui/MessageBoxController.h"

#if __has_include("ui/SettingController.h")
#include "ui/SettingController.h"
// Defined just when the header was found, so that the Init call in Start is compiled under the
// same condition as its include.
#define DOVA_HAS_SETTINGS 1
#endif
#if __has_include("net/ConsoleController.h")
#include "net/ConsoleController.h"
#define DOVA_HAS_CONSOLE 1
#endif

namespace dova {

namespace {

// The controllers are made by asking for their one instance. A few neighbours still stand in
// with static reads only; those have nothing to create.
template <class T>
void CreateController() {
    // The test is made at compile time: a type without a static Instance() yields an empty
    // function instead of a compile error.
    if constexpr (requires { T::Instance(); }) T::Instance();
}

template <class B>
void ShowExit(B& bridge) {
    // The check needs the template parameter. With a plain Bridge argument, a missing ShowExit
    // would be a compile error, not a false condition.
    if constexpr (requires { bridge.ShowExit(); }) {
        bridge.ShowExit();
    } else {
        Log::Information("App: the native exit dialog is not available; quitting");
        FrameLoop::Main().Quit();
    }
}

template <class B>
void ForceQuit(B& bridge) {
    if constexpr (requires { bridge.ForceQuit(); })
        bridge.ForceQuit();
    else
        FrameLoop::Main().Quit();
}

void LogStart(int step) {
    Log::Information("App start-------time " + std::to_string(step) + ":" +
                     DateTime::Now().Format("yyyy/M/d HH:mm:ss"));
}

}  // namespace

App::App() {
    // The start-up runs when the object starts, in the next frame; the back key each frame.
    updateSubscription_ = FrameLoop::Main().Update.Subscribe([this] {
        if (!started_) {
            // Set before the call, so Start is not entered a second time even if it throws or the
            // update event fires again inside it.
            started_ = true;
            Start();
        }
        ConfirmQuit();
    });
}

App::~App() {
    // The callback captured `this`; left subscribed, the next frame would call into a destroyed
    // object.
    FrameLoop::Main().Update.Unsubscribe(updateSubscription_);
}

void App::Start() {
    LogStart(0);
    FrameLoop::Main().SetTargetFrameRate(30);
    Screen::SetKeepAwake(true);
    Bridge& bridge = Bridge::Instance();
    NetworkController::Instance().ConnectWithGate(GateUrlOverride);
    CreateController<ResourceController>();
    if (!Store::Root().GetString("resource.version")) {
        // Until the resource start-up reports the version of the resources in use, show the
        // packaged one.
        Store::Root().Set("resource.version",
                          Value("1.5.6." + std::to_string(ResourceController::VersionCode())));
    }
    CreateController<CommandController>();
    CreateController<UserController>();
    CreateController<MarketController>();
    LogStart(1);
    CreateController<MailController>();
    CreateController<RanksController>();
    WireBoard();
    CreateController<BoardController>();
    CreateController<RecordsController>();
    CreateController<ActivitiesController>();
    CreateController<GizmoController>();
    LogStart(2);
    CreateController<SpeechController>();
    CreateController<LocationController>();
    CreateController<LogController>();
    CreateController<AdsController>();
    CreateController<CaptchaController>();
    CreateController<RedemptionController>();
    CreateController<MessageBoxController>();
#ifdef DOVA_HAS_SETTINGS
    SettingController::Init();
#endif
#ifdef DOVA_HAS_CONSOLE
    ConsoleController::Init();
#endif
    CreateController<ItemController>();
    CreateController<MatchController>();
    LogStart(3);
    CreateController<AntiAddictionController>();
    curChannel = bridge.GetChannel();
}

void App::ConfirmQuit() {
    World* world = World::Current();
    // There may be no current world, so the pointer is tested before its input is read.
    if (!world || !world->GetInput().BackPressed()) return;
    if (curChannel == "oppo" || curChannel == "vivo") {
        ShowExit(Bridge::Instance());
        return;
    }
    if (curChannel != "mirt" && curChannel != "huawei") return;
    // The back key works as a switch: one press opens the box and keeps its pointer, and a press
    // while that pointer is set closes the box and clears it.
    if (_quitConfirmation) {
        MessageBoxController::Close(_quitConfirmation);
        _quitConfirmation = nullptr;
        return;
    }
    _quitConfirmation =
        MessageBox::Create("退出游戏？", false,
                           {ButtonData::Create("退出", [] { ForceQuit(Bridge::Instance()); }),
                            ButtonData::Create("取消")});
    MessageBoxController::Show(_quitConfirmation);
}

void App::OnDestroy() {
    NetworkController::Instance().Disconnect();
}

}  // namespace dova
