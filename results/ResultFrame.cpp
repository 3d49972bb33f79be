/*
 * Carries the behavior result windows share: asking for the next game, counting down to the
 * table's end, and leaving. Next locks itself when it sends a request; the lock opens on the
 * "board.info.showed" event, which needs Activate, or after kUnlockSeconds of Tick calls. Tick
 * also runs the countdown set by SetEndTime and quits the table when it ends.
 */
#include "results/ResultFrame.h"

#include <utility>

#include "account/AntiAddictionController.h"
#include "account/UserController.h"
#include "board/BoardInfo.h"
#include "core/ButtonData.h"
#include "core/JsonUtil.h"
#include "core/MessageBox.h"
#include "ui/MessageBoxController.h"
#include "core/Operation.h"
#include "core/Store.h"
#include "engine/runtime/Log.h"
#include "net/CommandController.h"
#include "net/NetworkSeam.h"
#include "results/ResultContext.h"

namespace dova {

ResultFrame::ResultFrame(int roomKind, std::string game, std::string quitRoute)
    : roomKind_(roomKind), game_(std::move(game)), quitRoute_(std::move(quitRoute)) {}

// The store callback captures this, so it must be unregistered before the object goes away.
ResultFrame::~ResultFrame() { Deactivate(); }

void ResultFrame::Activate() {
    Store::Root().Register(this, "board.info.showed", [this](Store*, ObserverCallbackEventArgs& e) {
        auto op = e.Context.AsRecord<Operation>();
        canClickNext_ = true;
        lockedFor_ = 0;
        // Any answer unlocks the button; one without an operation, or with an unsuccessful one, is
        // remembered as a failure.
        infoFailed_ = !op || op->State() != OperationState::Successful;
    });
}

void ResultFrame::Deactivate() { Store::Root().Unregister(this); }

bool ResultFrame::Next() {
    if (!canClickNext_) return false;
    // Locks before the request goes out, so an answer that arrives during the call is not
    // overwritten by the lock.
    canClickNext_ = false;
    lockedFor_ = 0;
    auto args = JsonObject::Create();
    args->Set("type", roomKind_);
    args->Set("game", game_);
    Store::Root().Do("board.join.room", Value(args));
    return true;
}

void ResultFrame::SetEndTime(std::int64_t expiredTimerMs) {
    if (expiredTimerMs > 0)
        endMs_ = expiredTimerMs;
    else
        endMs_.reset();
}

// Call it regularly, as the unlock timer adds up the deltas it is given. Text comes back only when
// it changed: 1500 ms and then 1400 ms left both read "00:00:01", so the second call returns
// nothing.
std::optional<std::string> ResultFrame::Tick(double deltaSeconds, std::int64_t serverNowMs) {
    if (!canClickNext_) {
        lockedFor_ += deltaSeconds;
        if (lockedFor_ >= kUnlockSeconds) {
            Log::Warning("No answer to the match request; next game can be tapped again");
            canClickNext_ = true;
            lockedFor_ = 0;
        }
    }
    if (!endMs_) return std::nullopt;
    const std::int64_t remain = *endMs_ - serverNowMs;
    std::string text = ResultContext::FormatRemain(remain);
    if (remain <= 0) {
        // Clearing the end time first makes the timeout fire once; later ticks leave at the check
        // above.
        endMs_.reset();
        Log::Warning("时间到!!!!!!!!!!!!!");
        for (const auto& name : timeoutWindows_) {
            auto args = JsonObject::Create();
            args->Set("name", name);
            Store::Root().Do("window.hide", Value(args));
        }
        Quit();
    }
    if (text == lastText_) return std::nullopt;
    lastText_ = text;
    return text;
}

namespace {
// The configuration id is a parameter because Quit sends the current table's while Rescue sends
// the one its caller names.
void Send(const std::string& route, const std::string& game, int configId) {
    auto message = JsonObject::Create();
    message->Set("sceneId", "dova");
    message->Set("game", game);
    message->Set("configId", configId);
    NetworkSeam::Request(
        route, message,
        [](const JsonObjectPtr& response) {
            if (response) CommandController::ProcessMessage(response);
        },
        true, true, true);
}
}  // namespace

void ResultFrame::Quit() const { Send(quitRoute_, game_, BoardInfo::ConfigId()); }

void ResultFrame::Rescue(int configId) const {
    Send("lobby.game.createRescueWindow", game_, configId);
}

void ResultFrame::Share() const {
    Log::Information("Share of the " + game_ + " result: sharing is not available yet");
}

void ResultFrame::ConfirmQuit(const std::string& text) const {
    // The confirm button works on copies, since the message box may outlive this frame. It builds
    // a temporary frame just to quit; the configuration id is read when the button is pressed.
    const int roomKind = roomKind_;
    std::string game = game_, route = quitRoute_;
    MessageBoxController::Show(MessageBox::Create(
        text, {ButtonData::Create("取消", 1, {}), ButtonData::Create("确定", [roomKind, game, route] {
                   ResultFrame(roomKind, game, route).Quit();
               })}));
}

void ResultFrame::Challenge() {
    auto args = JsonObject::Create();
    args->Set("name", "TaskWindow");
    args->Set("context", "cardlobby");
    Store::Root().Do("window.show", Value(args));
}

void ResultFrame::ClosingHooks(const Value& context) {
    const auto me = UserController::Id();
    if (auto players = JsonUtil::GetArray(context, "players"))
        for (const Value& seat : *players) {
            // The viewer is found by uid here, not by position, and the search ends at that seat
            // whether or not a task window opens.
            if (JsonUtil::GetLong(seat, "uid", 0) != me) continue;
            if (JsonUtil::GetInt(JsonUtil::GetObject(seat, "result"), "isPosition", 0) == 1)
                Store::Root().Do("resultWindow.positionTask.show");
            break;
        }
    // Runs on each call, even when the context has no players.
    AntiAddictionController::Instance().Check();
}

void ResultFrame::HideLeftovers() {
    for (const char* name : {"PositionTaskDetailWindow", "GetItemsWindow"}) {
        auto args = JsonObject::Create();
        args->Set("name", name);
        Store::Root().Do("window.hide", Value(args));
    }
    Store::Root().Do("HideShare");
}

}  // namespace dova
