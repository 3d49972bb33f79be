/*
 * Takes table messages as they arrive, orders them by push count and applies them to the board one
 * at a time. A message is parsed into a step, AddStep files or refuses it, and ProcessNextStep
 * moves stepIndex forward for as long as steps fit. Each step names the count it follows, so a gap
 * shows before anything is applied: the step stays in the list and SYNC is raised. A timer,
 * started again by each accepted message, raises SYNC when the table has gone quiet. During a
 * replay, updates from live play are held aside and push counts are not compared.
 */
#include <algorithm>
#include <exception>
#include <iterator>
#include <string>

#include <fmt/format.h>

#include "board/BoardController.h"
#include "board/BoardLink.h"
#include "board/BoardJson.h"
#include "core/Loom.h"
#include "engine/runtime/Log.h"

namespace dova {

namespace bj = board_json;

namespace {

// 0 means that no account is known yet; OnBoardUpdated waits for that to change.
std::int64_t AccountUid() {
    return Store::Root().GetLong("user.uid", 0);
}

/// What a table message is logged as: its id, the viewer's push counts and its section names;
/// never its commands or the players' locations.
std::string DescribeMessage(const Step& step) {
    std::string text = fmt::format("{{\"id\":\"{}\",\"pushCount\":{},\"last\":{},\"sections\":[",
                                   step.Id, step.PushCount, step.PreviousPushCount);
    bool first = true;
    if (step.Message) {
        for (const auto& [key, value] : *step.Message) {
            if (key == "id" || key == "pushCounts") continue;
            if (!first) text += ',';
            first = false;
            text += '"';
            text += key;
            text += '"';
        }
    }
    text += "]}";
    return text;
}

}  // namespace

void BoardController::OnBoardUpdated(const JsonObjectPtr& message) {
    if (!message) return;
    ++_receivedCount;
    // Taken on arrival, before the message is queued or held, so the count is current even during
    // a replay.
    if (JsonArrayPtr players = bj::Array(message, "players"); players && !players->Empty()) {
        const JsonObject* first = (*players)[0].ObjectPtr();
        if (first && first->Contains("leftRewardCount")) {
            Set("board.leftRewardCount", JsonUtil::GetInt((*players)[0], "leftRewardCount"));
        }
    }
    if (IsReplay()) {
        // A replay owns the steps: live play resumes from these when it ends.
        _heldMessages.push_back(message);
        return;
    }
    if (AccountUid() != 0) {
        ApplyLive(message);
        return;
    }
    // The lambda object is gone once this statement ends, while the coroutine may still be
    // waiting. Parameters are copied into the coroutine's frame and captures are not, so
    // controller and message are passed as arguments.
    _tasks.Start([](BoardController* self, JsonObjectPtr held) -> Task {
        co_await WaitWhile([] { return AccountUid() == 0; });
        self->ApplyLive(held);
    }(this, message));
}

void BoardController::ApplyLive(const JsonObjectPtr& message) {
    // Tested again because a replay may have begun while the message was waiting for the account.
    if (IsReplay()) {
        _heldMessages.push_back(message);
        return;
    }
    Set("board.isReplay", false);
    // In live play the account is the target, so OrderByTargetPlayer seats the viewer at index 0.
    Set("board.targetUid", AccountUid());
    // A refused message does not restart the timer, so a run of repeats cannot put off the sync.
    if (AddStep(ParseStep(StepType::Updated, message))) {
        ProcessNextStep();
        PreventPacketLoss();
    }
}

void BoardController::OnBoardActed(const JsonObjectPtr& message) {
    if (!message) return;
    Step step = ParseStep(StepType::Acted, message);
    // AddStep takes its step by value, so the one here is still whole for ProcessBoardActed. That
    // call runs before ProcessNextStep has checked the step's count.
    if (!AddStep(step)) return;
    ProcessBoardActed(step);
    ProcessNextStep();
    PreventPacketLoss();
}

Step BoardController::ParseStep(StepType type, const JsonObjectPtr& message) const {
    Step step;
    step.Type = type;
    step.Message = message;
    if (!message) return step;
    step.Id = JsonUtil::GetString(message, "id").value_or(std::string());
    const Value init = message->Get("init");
    // The flag may come as a boolean or a number: true and 1 mark an initial message, while 0, a
    // string or no value do not.
    step.Initial =
        init.IsBool() ? *init.TryGet<bool>() : (init.IsNumber() && init.NumberAsDouble() != 0);
    if (JsonArrayPtr pushCounts = bj::Array(message, "pushCounts")) {
        std::int64_t uid = AccountUid();
        for (const Value& entry : *pushCounts) {
            // The list has counts for several players, and only the account's own entry applies. A
            // count that is no integer in range leaves the step's default in place.
            if (!entry.IsObject() || bj::Uid(entry) != uid) continue;
            std::int32_t current = -1;
            std::int32_t last = 0;
            if (bj::IntInRange(entry.AsObject()->Get("current"), 0, INT32_MAX, current)) {
                step.PushCount = current;
            }
            if (bj::IntInRange(entry.AsObject()->Get("last"), INT32_MIN, INT32_MAX, last)) {
                step.PreviousPushCount = last;
            }
            break;
        }
    }
    return step;
}

bool BoardController::AddStep(Step step) {
    // Replay steps keep the order in which they are added, with no test of their counts.
    if (IsReplay()) {
        _steps.push_back(std::move(step));
        Set("board.stepCount", static_cast<std::int32_t>(_steps.size()));
        return true;
    }
    if (step.PushCount == -1) {
        Log::Warning("Board push count: message do not have push count\r\n");
        return false;
    }
    // An initial message starts the list afresh: InitSteps drops all queued steps and sets
    // stepIndex to -1, so this one lands at index 0 and is next.
    if (step.Initial) {
        InitSteps();
        _steps.push_back(std::move(step));
        Set("board.stepCount", static_cast<std::int32_t>(_steps.size()));
        return true;
    }
    // Later messages only build on an initial one, so without it they are refused instead of
    // queued.
    if (_steps.empty()) {
        Log::Warning(
            fmt::format("Board push count: message({}) has been receiving, but initial "
                        "message hasn't received\r\n",
                        step.PushCount));
        return false;
    }
    if (Active() && PushCount() >= step.PushCount) {
        Log::Warning(fmt::format("Board push count: message({}) <= current({})\r\n", step.PushCount,
                                 PushCount()));
        return false;
    }
    // The list is ordered by push count: a search finds both a repeat and the place.
    auto position = std::upper_bound(
        _steps.begin(), _steps.end(), step.PushCount,
        [](std::int32_t count, const Step& queued) { return count < queued.PushCount; });
    // With 4, 5 and 8 queued, a 6 is placed before the 8. A second 5 also gets the place before
    // the 8, but the step in front of it is a 5, so it is refused.
    if (position != _steps.begin() && std::prev(position)->PushCount == step.PushCount) {
        Log::Warning(fmt::format("board push count: message({}) has been in the _steps.\r\n",
                                 step.PushCount));
        return false;
    }
    _steps.insert(position, std::move(step));
    Set("board.stepCount", static_cast<std::int32_t>(_steps.size()));
    return true;
}

void BoardController::ProcessNextStep() {
    // Events left behind by a pause are raised before any further step.
    if (!_noProcessor && !_eventQueue.empty() && _inFlight == 0) ToDoEvent();
    while (true) {
        std::int32_t next = StepIndex() + 1;
        if (next < 0 || next >= static_cast<std::int32_t>(_steps.size()) || _noProcessor ||
            StepProcessing()) {
            return;
        }
        Set("board.stepIndex", next);
        // A copy, because work done while applying the step may change _steps, and a reference
        // into the vector would then dangle.
        Step step = _steps[static_cast<std::size_t>(next)];
        _applyingIndex = next;
        bool applied = ProcessStep(step);
        _applyingIndex = -1;
        if (!applied) {
            // Going back one makes the refused step the next to be tried. If the index has changed
            // meanwhile, for instance through InitSteps, it must not be overwritten.
            if (StepIndex() == next) Set("board.stepIndex", next - 1);
            return;
        }
    }
}

bool BoardController::ProcessStep(const Step& step) {
    Log::Information(fmt::format("Board{} step processing: {}\r\n{}\r\n",
                                 IsReplay() ? " replay" : "", StepIndex(), DescribeMessage(step)));
    switch (step.Type) {
        case StepType::Acted:
            return Verify(step);
        case StepType::Updated:
            return ProcessBoardUpdated(step);
    }
    return false;
}

bool BoardController::Verify(const Step& step) {
    if (IsReplay()) {
        if (Initial()) Set("board.id", step.Id);
        return true;
    }
    // An initial message has no predecessor to match, so its count is taken as it is.
    if (step.Initial) {
        Set("board.id", step.Id);
        Set("board.pushCount", step.PushCount);
        return true;
    }
    // At count 7, a message with last 7 and current 8 fits and moves the count to 8. One with last
    // 8 shows that a message between is absent, so it is not applied and a sync from 7 is raised.
    if (step.PreviousPushCount != PushCount()) {
        Log::Warning(fmt::format("Board push count: previous({}) of message != current({})\r\n",
                                 step.PreviousPushCount, PushCount()));
        JsonObjectPtr args = JsonObject::Create();
        args->Set("forced", false);
        // Lets OnSync send the request without its tests of scene and last message state.
        args->Set("Verify", true);
        args->Set("pushCount", PushCount());
        Do(SYNC, args);
        return false;
    }
    Set("board.pushCount", step.PushCount);
    return true;
}

bool BoardController::ProcessBoardUpdated(const Step& step) {
    if (!Verify(step)) return false;
    // Cleared on both ways out below, also after an exception, so a failed step cannot leave the
    // flag set.
    _stepProcessing = true;
    try {
        // A recorded message is applied again by every jump: the stages get their own copy.
        RunStages(IsReplay() ? JsonUtil::Copy(step.Message) : step.Message);
        // Recorded messages carry the commands of their day: they do not run again.
        if (!IsReplay()) board_link::ProcessCommands(step.Message);
    } catch (const std::exception& error) {
        _stepProcessing = false;
        Log::Error(fmt::format("Board: step {} abandoned: {}", StepIndex(), error.what()));
        if (!IsReplay()) {
            JsonObjectPtr args = JsonObject::Create();
            // The stages may have stopped halfway and left the board mixed, so the sync is forced
            // and OnSync sends inited as false.
            args->Set("forced", true);
            args->Set("Verify", true);
            args->Set("pushCount", PushCount());
            Do(SYNC, args);
        }
        // Returns true although the step failed: Verify has already moved the push count, and
        // false would put stepIndex back so that the same step came up again.
        return true;
    }
    _stepProcessing = false;
    return true;
}

// The order matters. Seats give the indexes by which later stages find players, and controls set
// the state that the change and event stages read. ProcessEvents follows the stages that fill the
// board, so its handlers find the new values.
void BoardController::RunStages(const JsonObjectPtr& message) {
    ProcessTimestamp(message);
    ProcessSeats(message);
    ProcessCommon(message);
    ProcessConfig(message);
    ProcessPlayers(message);
    ProcessControls(message);
    ProcessDeclarations(message);
    ProcessResults(message);
    ProcessVote(message);
    ProcessChange(message);
    ProcessPreparation(message);
    ProcessEvents(message);
    processCardMetaData(message);
    ProcessContinue(message);
}

void BoardController::InitSteps() {
    _steps.clear();
    _noProcessor = false;
    _prediscard = nullptr;
    _previousState = -1;
    // With -1 here, index 0 is the next one ProcessNextStep takes.
    Set("board.stepIndex", -1);
    Set("board.stepCount", 0);
}

void BoardController::PreventPacketLoss() {
    Loom& loom = Loom::Instance();
    // Only one timer runs at a time, and cancelling the former restarts the full wait.
    loom.CancelInvoke(_timeSyncEvent);
    _timeSyncEvent =
        loom.InvokeOnMainThread([this] { OnPacketLossTimer(); }, PREVENT_PACKET_LOSS_TIME);
}

void BoardController::OnPacketLossTimer() {
    _timeSyncEvent = 0;
    // The timer is not armed again on this way out; the next accepted message does that.
    if (!board_link::InTableScene() || IsReplay()) return;
    std::int32_t count = 0;
    bool active = Active();
    if (active) {
        // An index of -1 becomes a huge unsigned number, fails the test below and leaves the count
        // at 0.
        std::size_t index = static_cast<std::size_t>(StepIndex());
        if (index < _steps.size()) {
            count = _steps[index].PushCount;
            // Follows the queued steps that join on without a gap, so the sync starts from the
            // last count held. With 5 applied and 6, 7 and 9 queued, where 9 names 8 as its last,
            // the count becomes 7.
            for (std::size_t i = index + 1; i < _steps.size(); ++i) {
                if (_steps[i].PreviousPushCount != count) break;
                count = _steps[i].PushCount;
            }
        }
    }
    JsonObjectPtr args = JsonObject::Create();
    args->Set("forced", !active);
    args->Set("pushCount", count);
    Do(SYNC, args);
    // Armed again whether or not OnSync sent anything, so a quiet table keeps asking.
    PreventPacketLoss();
}

void BoardController::OnSync(const Value& value) {
    JsonObjectPtr args = value.AsObject();
    // ClearTable sets the state to 0, so nothing is asked for until a message has brought a new
    // state.
    if (State() == 0) return;
    bool verify = JsonUtil::GetBool(args, "Verify");
    // A sync raised over a gap or a failed step passes in any case. One from the timer is sent
    // only in the table scene and while the last message state is below 40.
    if (!verify && (!board_link::InTableScene() || LastMessageState() >= 40)) return;
    JsonObjectPtr action = JsonObject::Create();
    // True only for an unforced sync with steps in the list; a forced sync or an empty list sends
    // false.
    action->Set("inited", !JsonUtil::GetBool(args, "forced") && !_steps.empty());
    action->Set("pushCount", JsonUtil::GetInt(args, "pushCount", 0));
    SendType("sync", action, true);
}

}  // namespace dova
