/*
 * Plays recorded messages on the live board and returns to live play afterwards. Replay turns the
 * messages into steps and starts them, OnReplaySkip rebuilds the table up to a chosen step, and
 * EndReplay applies the live messages held in the meantime. The event queue, _stepProcessing and
 * the step list are shared with live play, so they are reset at these transitions.
 */
#include <string>
#include <utility>
#include <vector>

#include "board/BoardController.h"
#include "board/BoardLink.h"
#include "board/BoardJson.h"
#include "core/Loom.h"
#include "engine/runtime/Log.h"

namespace dova {

namespace bj = board_json;

void BoardController::Replay(const JsonArrayPtr& messages, std::int64_t targetUid) {
    // Starting a replay from within another keeps the held messages, as they still wait for
    // EndReplay.
    if (!IsReplay()) _heldMessages.clear();
    Loom::Instance().CancelInvoke(_timeSyncEvent);
    _timeSyncEvent = 0;
    ClearEventQueue();
    _stepProcessing = false;
    Set("board.isReplay", true);
    Set("board.targetUid", targetUid);
    InitSteps();
    if (messages) {
        for (const Value& message : *messages) {
            if (message.IsObject()) AddStep(ParseStep(StepType::Updated, message.AsObject()));
        }
    }
    ProcessNextStep();
    board_link::OpenScene("GameTable", false);
}

void BoardController::OnReplaySkip(const Value& args) {
    if (!IsReplay()) return;
    std::int32_t step = JsonUtil::GetInt(args, "step", -1);
    if (step < 0 || step >= static_cast<std::int32_t>(_steps.size())) return;
    // The jump rebuilds the table from nothing, the first step counting as a full table.
    ClearEventQueue();
    _stepProcessing = false;
    _prediscard = nullptr;
    Unset("board.players");
    Set("board.voting", nullptr);
    Set("board.changeData", nullptr);
    Set("board.finishedInfo", nullptr);
    Set("board.stepIndex", step);
    _skipping = true;
    // The end of the range is exclusive, so step 3 applies steps 0 to 3. Looping over a copy stays
    // valid even if _steps changes meanwhile.
    std::vector<Step> steps(_steps.begin(), _steps.begin() + step + 1);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        _applyingIndex = static_cast<std::int32_t>(i);
        ProcessStep(steps[i]);
    }
    _applyingIndex = -1;
    _skipping = false;
    // The state reached by the jump becomes the previous state, so it won't look like a fresh
    // change.
    _previousState = State();
    DoInited();
    ProcessNextStep();
}

void BoardController::OnGetRounds(const Value& args) {
    if (!RecordId()) {
        Do(GOT_ROUNDS, args);
        return;
    }
    JsonObjectPtr request = JsonUtil::CreateIdentity();
    request->Set("_id", *RecordId());
    request->Set("players", Players());
    // The caller's identity goes back with the answer, so the reply can be matched to its request.
    std::int32_t identity = JsonUtil::GetIdentity(args.AsObject());
    Store::Root().Request(
        "record.get.rounds", request, "record.got.rounds",
        [this, identity](Store*, ObserverCallbackEventArgs& e) {
            Set("board.rounds", JsonUtil::GetObject(e.Context, "rounds"));
            JsonObjectPtr got = JsonObject::Create();
            got->Set("identity", identity);
            got->Set("rounds", Rounds());
            Do(GOT_ROUNDS, got);
        },
        this);
}

void BoardController::EndReplay() {
    if (!IsReplay()) return;
    Set("board.isReplay", false);
    Set("board.targetUid", Store::Root().GetLong("user.uid", 0));
    InitSteps();
    ClearEventQueue();
    _stepProcessing = false;
    Unset("board.players");
    // The list is emptied before anything is applied, so no message is handled twice. isReplay is
    // already false by then.
    std::vector<JsonObjectPtr> held = std::move(_heldMessages);
    _heldMessages.clear();
    if (held.empty()) {
        Set("board.state", 0);
        return;
    }
    // Live play resumes from what arrived meanwhile; the server fills the gaps.
    for (const JsonObjectPtr& message : held) ApplyLive(message);
    JsonObjectPtr args = JsonObject::Create();
    // Evaluated after the held messages have been applied, so it reflects the board they leave
    // behind.
    args->Set("forced", !Active());
    args->Set("Verify", true);
    args->Set("pushCount", PushCount());
    Do(SYNC, args);
}

}  // namespace dova
