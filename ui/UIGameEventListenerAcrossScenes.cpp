/*
 * Connects store actions to windows, message boxes, toasts, sharing and network requests. OnEnable
 * claims the single `current` slot and registers the handlers under `this`; OnDisable releases
 * both, so the two must stay paired. Most handlers check the shape of their context and return
 * quietly when it does not fit. The referrer id is the one piece of state carried between
 * handlers: it waits in `referrer_` until the login and the player's own id are both known.
 */
#include "ui/UIGameEventListenerAcrossScenes.h"

#include <charconv>
#include <filesystem>
#include <fstream>

#include "core/Loom.h"
#include "core/Operation.h"
#include "core/Store.h"
#include "core/JsonUtil.h"
#include "engine/platform/Paths.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/platform/PictureCodec.h"
#include "net/CommandController.h"
#include "net/NetworkController.h"
#include "ui/ActiveScene.h"
#include "core/MessageBox.h"
#include "ui/UIGameToastController.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindowController.h"

namespace dova {

namespace {

// Non-owning. Set in OnEnable and cleared in OnDisable, so it does not outlast the enabled
// instance.
UIGameEventListenerAcrossScenes* current = nullptr;

// Runs as a task because the box may be asked for before a window controller is ready; it then
// polls once per frame until Check() holds. The scene name is tested once, before that wait.
Task ShowBoxTask(MessageBoxPtr box) {
    if (ActiveSceneName() == "Init") {
        Store::Root().Do("init.messageBox.show", Value(box));
        co_return;
    }
    while (!UIWindowController::Check()) co_await WaitForFrames(1);
    UIMessageBox::ShowMessageBox(box);
}

// Passes a ready GameToastData through unchanged, or builds one from a JSON object. A life time of
// 0 is a marker: UIGameToastController::CreateToast replaces it with the stack's own Duration. A
// context that is neither record nor object gives a toast with empty texts.
GameToastDataPtr ToastOf(const Value& context) {
    if (auto toast = context.AsRecord<GameToastData>()) return toast;
    auto toast = std::make_shared<GameToastData>();
    toast->LifeTime = 0;
    if (context.IsObject()) {
        toast->Type = JsonUtil::GetString(context, "type").value_or("");
        toast->LifeTime = static_cast<float>(JsonUtil::GetInt(context, "duration"));
        toast->Content = JsonUtil::GetString(context, "content").value_or("");
        toast->Title = JsonUtil::GetString(context, "title").value_or("");
    }
    return toast;
}

// Accepts the text only when the whole of it is one int. "42" gives 42, while "42a", " 42", "+42",
// an empty text and a number too large for int give nullopt. "-5" does parse, so the caller has to
// check the sign.
std::optional<int> ParseDecimal(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

UIGameEventListenerAcrossScenes* UIGameEventListenerAcrossScenes::Current() {
    return current;
}

void UIGameEventListenerAcrossScenes::OnEnable() {
    // A later copy destroys its node before registering anything. Its OnDisable then finds that
    // `current` is another instance and returns, leaving the first one's handlers in place.
    if (current && current != this) {
        Node::Destroy(&GetNode());
        return;
    }
    current = this;
    RegisterAll();
}

void UIGameEventListenerAcrossScenes::OnDisable() {
    if (current != this) return;
    current = nullptr;
    Store::Root().Unregister(this);
    registered_ = false;
}

void UIGameEventListenerAcrossScenes::Start() {
    // Tested again here so that a copy on its way out is not carried over to the next scene.
    if (current == this)
        if (World* world = GetWorld()) world->DontDestroyOnLoad(&GetNode());
}

void UIGameEventListenerAcrossScenes::RegisterAll() {
    Store& root = Store::Root();
    root.Register(this, "messageBox.showed", [](Store*, ObserverCallbackEventArgs& e) {
        Loom::Instance().Start(ShowBoxTask(e.Context.AsRecord<MessageBox>()));
    });
    root.Register(this, "messageBox.closed", [](Store*, ObserverCallbackEventArgs& e) {
        if (ActiveSceneName() == "Init")
            Store::Root().Do("init.messageBox.hide", e.Context);
        else
            UIMessageBox::HideMessage(e.Context.AsRecord<MessageBox>());
    });
    root.Register(this, "window.show", [](Store*, ObserverCallbackEventArgs& e) {
        if (!e.Context.IsObject()) return;
        auto name = JsonUtil::GetString(e.Context, "name");
        if (!name) return;
        JsonObject* o = e.Context.ObjectPtr();
        // A missing "context" becomes a null Value, so the window is still created, just without
        // data.
        Value data = o->Contains("context") ? JsonUtil::GetObject(e.Context, "context") : Value();
        UIWindowController::CreateWindow(*name, UIWindowState::Show, data);
    });
    root.Register(this, "window.hide", [](Store*, ObserverCallbackEventArgs& e) {
        if (!e.Context.IsObject()) return;
        if (auto name = JsonUtil::GetString(e.Context, "name"))
            UIWindowController::SetWindowState(*name, UIWindowState::Hide);
    });
    root.Register(this, "toast.pop", [](Store*, ObserverCallbackEventArgs& e) {
        if (e.Context.IsNull()) return;
        UIGameToastController::AddToast(ToastOf(e.Context));
    });
    root.Register(this, "ShareScreen", [this](Store*, ObserverCallbackEventArgs&) {
        auto folder = Paths::DataDirectory();
        std::error_code ec;
        // The error_code overload reports failure through `ec` instead of throwing out of the
        // store callback.
        std::filesystem::create_directories(folder, ec);
        Image image = ScreenCapture::Current().CaptureScreen();
        std::ofstream out(folder / "capture.png", std::ios::binary);
        out << PictureCodec::EncodePng(image);
        auto alive = AliveToken();
        // The stream is a local and closes when this handler returns, so the picture is fully
        // written before the share 0.2 s later reads its path. The token is checked because the
        // component may be destroyed during that delay.
        Loom::Instance().InvokeOnMainThread(
            [this, alive] {
                if (*alive) GotoShare();
            },
            0.2f);
    });
    root.Register(this, "SendRequest", [](Store*, ObserverCallbackEventArgs& e) {
        if (!e.Context.IsObject()) return;
        auto url = JsonUtil::GetString(e.Context, "url");
        if (!url || url->empty()) return;
        JsonObjectPtr params = JsonUtil::GetJsonObject(e.Context, "params");
        NetworkController::Instance().Request(
            *url, params ? params : std::make_shared<JsonObject>(),
            [](const NetworkRequestPtr&, const JsonObjectPtr& reply) {
                // The reply is handled like a pushed message: the commands under "cmds" are run by
                // the CommandController.
                CommandController::ProcessMessage(reply, "cmds");
            },
            true, true, true);
    });
    root.Updated(this, "resource.alms.tag", [](Store*, ObserverCallbackEventArgs& e) {
        // The tag may arrive as a bool or as a number, where 0 means off; a value of another kind
        // leaves the window as it is.
        if (!e.Context.IsBool() && !e.Context.IsNumber()) return;
        bool on = e.Context.IsBool() ? *e.Context.TryGet<bool>() : e.Context.NumberAsDouble() != 0;
        if (on)
            UIWindowController::CreateWindow("AlmsWindow", UIWindowState::Show,
                                             Store::Root().GetObject("resource.alms.config"));
        else
            UIWindowController::SetWindowState("AlmsWindow", UIWindowState::Hide);
    });
    root.Register(this, "binding.user", [this](Store*, ObserverCallbackEventArgs& e) {
        if (!e.Context.IsObject()) return;
        std::string uid = JsonUtil::GetString(e.Context, "uid").value_or("");
        if (uid.empty()) return;
        std::optional<int> parent = ParseDecimal(uid);
        if (!parent || *parent <= 0) {
            Log::Warning("binding.user: referrer id is not a positive number");
            return;
        }
        // Stored before the attempt to send, so that an id arriving ahead of the login stays
        // pending for the "user.logined" handler. A newer id replaces one still waiting.
        referrer_ = parent;
        SendReferral(NetworkController::Instance().Logined());
    });
    // Install data may come before the login: the player's own id is known only after it.
    root.Register(this, "user.logined", [this](Store*, ObserverCallbackEventArgs& e) {
        auto operation = e.Context.AsRecord<Operation>();
        // A failed or unfinished login leaves the referrer pending.
        if (!operation || operation->State() != OperationState::Successful) return;
        SendReferral(true);
    });
    registered_ = true;
}

// Called from both the binding and the login handler, since either may come first. It returns with
// `referrer_` intact until the player is logged in and "user.uid" is positive.
void UIGameEventListenerAcrossScenes::SendReferral(bool logined) {
    if (!referrer_) return;
    const std::int64_t own = Store::Root().GetInt("user.uid");
    if (!logined || own <= 0) return;
    const int parent = *referrer_;
    // Cleared before the request, so a later login does not send the same referrer again. The
    // player's own id is dropped here too.
    referrer_.reset();
    if (parent == own) {
        Log::Warning("binding.user: the player cannot refer himself");
        return;
    }
    auto message = std::make_shared<JsonObject>();
    message->Set("uid", own);
    message->Set("pUid", parent);
    NetworkController::Instance().Request(
        "lobby.item.kSpokesManRef", message,
        [](const NetworkRequestPtr&, const JsonObjectPtr&) {}, true, true, true);
}

void UIGameEventListenerAcrossScenes::GotoShare() {
    auto share = std::make_shared<JsonObject>();
    share->Set("type", "imagePath");
    // Must name the same file that the "ShareScreen" handler writes.
    share->Set("path", (Paths::DataDirectory() / "capture.png").string());
    Store::Root().Do("ShowShare", Value(share));
}

void UIGameEventListenerAcrossScenes::Update(const FrameTime&) {
    World* world = GetWorld();
    // Key::None as ConsoleKey switches the shortcut off.
    if (!world || ConsoleKey == Key::None || !world->GetInput().GetKeyDown(ConsoleKey)) return;
    double now = FrameLoop::Main().GetClock().Now();
    // Counts follow-up presses, not presses. At 10.0, 10.3, 10.6 and 10.9 s the counter goes 0, 1,
    // 2, 3, and the fourth press opens the console. A gap of 0.5 s or more starts again at 0; the
    // very early initial `lastPress_` makes the first press do so as well.
    pressCounter_ = now - lastPress_ < 0.5 ? pressCounter_ + 1 : 0;
    lastPress_ = now;
    if (pressCounter_ >= 3) {
        pressCounter_ = 0;
        Store::Root().Do("console.show");
    }
}

void UIGameEventListenerAcrossScenes::OnApplicationPause(bool paused) {
    // Raised on the way back only; going to the background does nothing here.
    if (!paused) Store::Root().Do("serverTimeSync");
}

void UIGameEventListenerAcrossScenes::ShowATestMessageBox() {
    UIMessageBox::ShowMessageBox(
        MessageBox::Create("测试弹窗" + std::to_string(count++), {ButtonData::Create("close")}));
}

void UIGameEventListenerAcrossScenes::ShowATestToast() {
    UIGameToastController::AddToast(std::make_shared<GameToastData>("", 2.0f, "测试!!!!!", ""));
}

void UIGameEventListenerAcrossScenes::VisitFields(FieldVisitor& v) {
    v.Field("ConsoleKey", ConsoleKey);
}

}  // namespace dova
