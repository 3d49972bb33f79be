/*
 * Creates, joins and leaves tables, and clears what one table leaves behind before the next. A
 * create or join clears the steps, events and players before sending its request; when the reply
 * comes, the outcome is raised first, then ResetBoard removes pending leftovers, and last the
 * reply's commands run. Replies and timers come later than the call that asked for them, so their
 * callbacks hold a weak token and stop once it has expired. The scene handlers wait for a loaded
 * table to become active, or fall back to the lobby, and drop queued work when a table scene is
 * left.
 */
#include <memory>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "board/BoardController.h"
#include "board/BoardLink.h"
#include "board/BoardInfo.h"
#include "board/BoardJson.h"
#include "core/DataUtil.h"
#include "core/Loom.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/Log.h"

namespace dova {

namespace bj = board_json;

void BoardController::ClearTable() {
    InitSteps();
    ClearEventQueue();
    _stepProcessing = false;
    Unset("board.players");
    Set("board.state", 0);
    Set("board.pushCount", 0);
}

void BoardController::OnCreateRoom(const Value& args) {
    // A refusal still raises CREATED_ROOM, with null, so that waiting handlers get an outcome.
    // ClearTable has not run yet, so the present table stays as it is.
    if (board_link::CheckOverdosed(true)) {
        Do(CREATED_ROOM, nullptr);
        return;
    }
    JsonObjectPtr body = JsonObject::Create();
    body->Set("sceneId", board_link::CurrentSceneId());
    body->Set("config", JsonUtil::GetObject(args, "config"));
    ClearTable();
    // The weak pointer expires when _alive is released, so a late reply returns before it touches
    // this.
    std::weak_ptr<int> alive = _alive;
    board_link::Request(
        "lobby.game.createPrivateRoom", body,
        [this, alive, args](const JsonObjectPtr& reply) {
            if (alive.expired()) return;
            Do(CREATED_ROOM, JsonUtil::Ok(reply) ? args : Value());
            ResetBoard();
            board_link::ProcessCommands(reply);
        });
}

namespace {

// Every join is answered once, so the panels and buttons waiting for it unlock.
std::shared_ptr<Operation> JoinAnswer(const JsonObjectPtr& reply, bool ok) {
    auto operation = std::make_shared<Operation>();
    operation->Result = reply;
    operation->SetState(ok ? OperationState::Successful : OperationState::Erred);
    return operation;
}

}  // namespace

// Builds the body and route for the table type, then lets the reply and a timer compete: they
// share one flag, and whichever comes first raises INFO_SHOWED.
void BoardController::OnJoinRoom(const Value& args) {
    if (board_link::CheckOverdosed(true)) {
        Do(INFO_SHOWED, JoinAnswer(nullptr, false));
        return;
    }
    JsonObjectPtr body = JsonObject::Create();
    body->Set("game", JsonUtil::GetObject(args, "game"));
    body->Set("sceneId", "dova");
    std::string scene = board_link::CurrentSceneName();
    body->Set("scene", scene);
    std::string route;
    switch (DataUtil::ParseEnum<BoardType>(JsonUtil::GetInt(args, "type", 0))) {
        case BoardType::Private:
            body->Set("code", JsonUtil::GetString(args, "code").value_or(std::string()));
            body->Set("step", JsonUtil::GetInt(args, "step", 0));
            route = "lobby.game.joinPrivateRoom";
            break;
        case BoardType::Gold:
        case BoardType::Hunt: {
            const JsonObject* context = args.ObjectPtr();
            // A given isContinueGame wins, even when it is 0. Without one, a join made from a
            // scene whose name contains GameTable sends 1, and from elsewhere the key is left out.
            if (context && context->Contains("isContinueGame")) {
                body->Set("isContinueGame", JsonUtil::GetInt(args, "isContinueGame", 0));
            } else if (scene.find("GameTable") != std::string::npos) {
                body->Set("isContinueGame", 1);
            }
            // A configId of 0 counts as not given: the current one takes its place, and if that is
            // 0 too the key is not sent.
            if (std::int32_t configId = JsonUtil::GetInt(args, "configId", 0); configId != 0) {
                body->Set("configId", configId);
            } else if (std::int32_t current = BoardInfo::ConfigId(); current != 0) {
                body->Set("configId", current);
            }
            route =
                DataUtil::ParseEnum<BoardType>(JsonUtil::GetInt(args, "type", 0)) == BoardType::Gold
                    ? "lobby.game.matchGoldRoom"
                    : "lobby.game.matchHuntRoom";
            break;
        }
        case BoardType::Practive:
            route = "lobby.game.matchPracticeRoom";
            break;
        case BoardType::Match:
            // Competitions enter their tables themselves; nothing is sent.
            Do(INFO_SHOWED, JoinAnswer(nullptr, false));
            return;
    }
    ClearTable();
    std::weak_ptr<int> alive = _alive;
    // On the heap because both callbacks run after this method has returned and must see the same
    // flag.
    auto answered = std::make_shared<bool>(false);
    // No answer within the request time-out (also while a lost connection holds the request
    // for re-sending) counts as a failed join; a reply after that still runs its commands.
    double timeout = Store::Root().GetDouble("resource.requestTimeout");
    // A time-out of zero or less would fail the join at once, so the built-in one replaces it.
    if (timeout <= 0) timeout = JOIN_TIMEOUT;
    const std::int32_t timer = Loom::Instance().InvokeOnMainThread(
        [this, alive, answered] {
            if (alive.expired() || *answered) return;
            *answered = true;
            Log::Warning("join request timed out");
            Do(INFO_SHOWED, JoinAnswer(JsonUtil::CreateCode(408), false));
        },
        static_cast<float>(timeout));
    board_link::Request(
        route, body,
        [this, alive, answered, timer](const JsonObjectPtr& reply) {
            if (alive.expired()) return;
            Loom::Instance().CancelInvoke(timer);
            if (!std::exchange(*answered, true)) Do(INFO_SHOWED, JoinAnswer(reply, JsonUtil::Ok(reply)));
            ResetBoard();
            board_link::ProcessCommands(reply);
        });
}

void BoardController::OnQuitRoom(const Value&) {
    // Stops the timer that PreventPacketLoss armed; it arms itself again after each sync it
    // raises.
    Loom::Instance().CancelInvoke(_timeSyncEvent);
    _timeSyncEvent = 0;
}

// Removes only what the former table left pending; steps and players are cleared by ClearTable.
void BoardController::ResetBoard() {
    Set("board.voting", nullptr);
    if (JsonObjectPtr board = Board()) {
        board->Remove("isReject");
        if (board->Contains("invokeId")) {
            // This is the timer of AutoRejectContinue. Left running, it could fire while the next
            // table is on.
            Loom::Instance().CancelInvoke(JsonUtil::GetInt(board, "invokeId", 0));
            board->Remove("invokeId");
        }
    }
    SyncErrorCount = 0;
    Set("board.changeData", nullptr);
    Set("board.finishedInfo", nullptr);
}

Task BoardController::OnScenePostloading(std::shared_ptr<Operation> operation) {
    FrameLoop& loop = FrameLoop::Main();
    double start = loop.UnscaledTime();
    // Activity is tested before the clock, so a table that becomes active just as the time runs
    // out still counts as loaded.
    while (!Active()) {
        if (loop.UnscaledTime() - start > LOADING_TIMEOUT) break;
        co_await WaitForFrames(1);
    }
    if (Active()) {
        if (operation) operation->SetState(OperationState::Successful);
        co_return;
    }
    // The box must not wait for the scene whose load it ends: it shows now, the load ends as
    // failed, and the lobby takes the player back.
    board_link::ShowMessageBox("牌桌加载超时。", {});
    if (operation) operation->SetState(OperationState::Erred);
    auto entered = std::make_shared<bool>(false);
    // Only the address matters: it is the key under which the observer is registered and
    // withdrawn. The number in it is not read.
    auto registrant = std::make_shared<int>(0);
    Store::Root().Request(
        "user.goBack.lobby", JsonUtil::CreateIdentity(), "user.entered.lobby",
        [entered](Store*, ObserverCallbackEventArgs&) { *entered = true; }, registrant.get());
    double asked = loop.UnscaledTime();
    while (!*entered && loop.UnscaledTime() - asked <= GO_BACK_LOBBY_TIMEOUT) {
        co_await WaitForFrames(1);
    }
    if (!*entered) {
        // The key is freed when this coroutine ends, so the observer must be withdrawn before
        // that.
        Store::Root().Unregister(registrant.get());
        Log::Warning("Board: the lobby did not take the player back after the table load time-out");
    }
}

void BoardController::OnNavigated(const Value& args) {
    std::string previous = JsonUtil::GetString(args, "previousScene").value_or(std::string());
    // Other scenes leave nothing to drop; after a table, an unfinished step and its queued events
    // must not carry on in the new scene.
    if (previous.find("GameTable") == std::string::npos) return;
    _stepProcessing = false;
    ClearEventQueue();
    if (IsReplay()) EndReplay();
}

}  // namespace dova
