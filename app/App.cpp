#include "app/App.h"

#include "board/BoardController.h"
#include "core/DateTime.h"
#include "core/Store.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/ThreadPool.h"
#include "engine/sdl/ImageCodec.h"
#include "engine/scene/World.h"
#include "account/AntiAddictionController.h"
#include "account/CaptchaController.h"
#include "account/OverdosePreventor.h"
#include "lobby/RanksController.h"
#include "lobby/RecordsController.h"
#include "account/UserController.h"
#include "market/ItemController.h"
#include "market/MarketController.h"
#include "match/MatchController.h"
#include "net/Bridge.h"
#include "net/CommandController.h"
#include "net/ConsoleController.h"
#include "net/LocationController.h"
#include "net/LogController.h"
#include "net/NetworkController.h"
#include "net/NetworkSeam.h"
#include "net/ResourceController.h"
#include "overlay/SpeechController.h"
#include "rules/WinTable.h"
#include "social/ActivitiesController.h"
#include "social/AdsController.h"
#include "social/BadgeController.h"
#include "social/GizmoController.h"
#include "social/MailController.h"
#include "social/RedemptionController.h"
#include "core/MessageBox.h"
#include "ui/MessageBoxController.h"
#include "ui/SettingController.h"


namespace dova {

namespace {

// The controllers are made by asking for their one instance. A few neighbours still stand in
// with static reads only; those have nothing to create.
template <class T>
void CreateController() {
    if constexpr (requires { T::Instance(); }) T::Instance();
}

void LogStart(int step) {
    Log::Information("App start-------time " + std::to_string(step) + ":" +
                     DateTime::Now().Format("yyyy/M/d HH:mm:ss"));
}

}  // namespace

App::App() {
    // The caches and screen captures decode and encode pictures through SDL2_image.
    ImageCodec::InstallAsPictureCodec();
    // The start-up runs when the object starts, in the next frame; the back key each frame.
    updateSubscription_ = FrameLoop::Main().Update.Subscribe([this] {
        if (!started_) {
            started_ = true;
            Start();
        }
        ConfirmQuit();
    });
}

App::~App() {
    FrameLoop::Main().Update.Unsubscribe(updateSubscription_);
}

void App::Start() {
    LogStart(0);
    // The win table is part of the program; paging it in now spares the first ready-hand prompt.
    ThreadPool::Shared().Post([] { WinTable::Preload(); });
    FrameLoop::Main().SetTargetFrameRate(30);
    Screen::SetKeepAwake(true);
    // The server link shows its boxes through the store action this registers.
    CreateController<MessageBoxController>();
    Bridge& bridge = Bridge::Instance();
    NetworkController::Instance().ConnectWithGate(GateUrlOverride);
    CreateController<ResourceController>();
    // A controller made before this start-up (a restart in the same process) shows its version
    // again in the new store.
    if (!Store::Root().GetString("resource.version")) ResourceController::Instance().UpdateVersion();
    // Server commands and the console reach the connection through this.
    NetworkSeam::UseNetworkController(NetworkController::Instance());
    CreateController<CommandController>();
    CreateController<UserController>();
    CreateController<MarketController>();
    LogStart(1);
    CreateController<MailController>();
    CreateController<RanksController>();
    CreateController<BoardController>();
    CreateController<RecordsController>();
    CreateController<ActivitiesController>();
    CreateController<GizmoController>();
    CreateController<BadgeController>();
    LogStart(2);
    CreateController<SpeechController>();
    CreateController<LocationController>();
    CreateController<LogController>();
    CreateController<AdsController>();
    CreateController<CaptchaController>();
    CreateController<RedemptionController>();
    SettingController::Init();
    ConsoleController::Init();
    CreateController<ItemController>();
    CreateController<MatchController>();
    LogStart(3);
    CreateController<AntiAddictionController>();
    // From start-up, so that time before the first join counts.
    CreateController<OverdosePreventor>();
    curChannel = bridge.GetChannel();
}

void App::ConfirmQuit() {
    World* world = World::Current();
    if (!world || !world->GetInput().BackPressed()) return;
    if (curChannel == "oppo" || curChannel == "vivo") {
        Bridge::Instance().ShowExit();
        return;
    }
    if (curChannel != "mirt" && curChannel != "huawei") return;
    if (_quitConfirmation) {
        MessageBoxController::Close(_quitConfirmation);
        _quitConfirmation = nullptr;
        return;
    }
    _quitConfirmation =
        MessageBox::Create("退出游戏？", false,
                           {ButtonData::Create("退出", [] { Bridge::Instance().ForceQuit(); }),
                            ButtonData::Create("取消")});
    MessageBoxController::Show(_quitConfirmation);
}

void App::OnDestroy() {
    NetworkController::Instance().Disconnect();
    OverdosePreventor::Instance().Save();
}

}  // namespace dova
