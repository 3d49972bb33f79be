#include <fmt/format.h>

#include "board/BoardController.h"
#include "board/BoardJson.h"
#include "core/Loom.h"
#include "engine/runtime/Log.h"

namespace dova {

namespace bj = board_json;

void BoardController::DoEvent(std::string key, Value data) {
    bool wasEmpty = _eventQueue.empty();
    _eventQueue.push_back({std::move(key), std::move(data), _nextSerial++});
    if (wasEmpty && _batching == 0) ToDoEvent();
}

void BoardController::ToDoEvent() {
    // Observers that end at once finish their event inside `Do`; the loop raises the next one
    // here instead of nesting a call per event.
    if (_draining) {
        _drainAgain = true;
        return;
    }
    _draining = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{_draining};
    do {
        _drainAgain = false;
        if (_eventQueue.empty() || _inFlight != 0) break;
        const BoardEventData& head = _eventQueue.front();
        std::uint64_t serial = head.Serial;
        std::string key = head.Key;
        Value data = head.Data;
        _inFlight = serial;
        std::size_t tasks = Loom::Instance().RunningCount();
        bool observed = Do(key, data, [this, serial] { OnEventDone(serial); });
        if (observed && _inFlight == serial && Loom::Instance().RunningCount() <= tasks) {
            // The dispatch ended without finishing: an observer failed. The queue goes on
            // rather than waiting for ever.
            Log::Error(fmt::format("Board event {} failed in an observer", key));
            OnEventDone(serial);
            continue;
        }
        if (!observed) {
            _inFlight = 0;
            if (!_eventQueue.empty() && _eventQueue.front().Serial == serial) {
                _eventQueue.pop_front();
            }
            _noProcessor = true;
            Log::Warning(
                fmt::format("Board event {} has no observer: steps wait for a refresh", key));
            break;
        }
    } while (_drainAgain);
}

void BoardController::OnEventDone(std::uint64_t serial) {
    if (serial != _inFlight) return;  // the queue was emptied meanwhile
    _inFlight = 0;
    if (_eventQueue.empty()) return;
    if (_eventQueue.front().Serial == serial) _eventQueue.pop_front();
    if (_eventQueue.empty()) {
        ProcessNextStep();
    } else {
        ToDoEvent();
    }
}

void BoardController::ClearEventQueue() {
    _eventQueue.clear();
    _inFlight = 0;
}

void BoardController::OnRefresh(const Value& args) {
    JsonObjectPtr refreshed = JsonObject::Create();
    refreshed->Set("identity", JsonUtil::GetIdentity(args.AsObject()));
    Do(REFRESHED, refreshed);
    _noProcessor = false;
    // Events that waited behind the one that paused go first.
    if (!_eventQueue.empty() && _inFlight == 0) ToDoEvent();
    DoInited();
    ProcessNextStep();
}

void BoardController::DoInited() {
    // All of the announcement is queued before its first event runs: a plain observer would
    // otherwise let the next step in between.
    ++_batching;
    struct Release {
        BoardController& board;
        ~Release() {
            if (--board._batching == 0 && !board._eventQueue.empty() && board._inFlight == 0) {
                board.ToDoEvent();
            }
        }
    } release{*this};
    std::int32_t state = State();
    if (state < 50) {
        if (JsonObjectPtr board = Board()) board->Remove("isReject");
    }
    if (state == 20) {
        OnDealt();
    } else {
        OnInited();
        JsonArrayPtr declarations = MyDeclarations();
        if (state == 30 && declarations && !declarations->Empty()) OnDeciding();
    }
    if (JsonObjectPtr voting = Voting(); voting && JsonUtil::GetInt(voting, "state", 0) == 0) {
        OnVoting();
    }
}

void BoardController::OnDealt() {
    JsonObjectPtr banker = Banker();
    if (!banker) return;
    JsonObjectPtr data = JsonObject::Create();
    data->Set("players", Players());
    data->Set("remain", Remain());
    data->Set("bankerIndex", GetIndexWithUid(bj::Uid(Value(banker))));
    data->Set("dices", JsonUtil::Copy(bj::Array(banker, "dices")));
    DoEvent(DEALT, data);
}

void BoardController::OnInited() {
    DoEvent(INITED, JsonUtil::Copy(Board()));
}

void BoardController::OnDeciding() {
    JsonObjectPtr data = JsonObject::Create();
    data->Set("turn", Turn());
    data->Set("declarations", JsonUtil::Copy(MyDeclarations()));
    DoEvent(DECIDING, data);
}

void BoardController::OnVoting() {
    DoEvent(VOTING, JsonUtil::Copy(Voting()));
}

}  // namespace dova
