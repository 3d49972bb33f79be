/*
 * Sends the player's table actions as requests and reports the replies to the board's observers.
 * Most handlers only name a type and go through SendType, which wraps the arguments, to OnDo,
 * which makes the request, runs the caller's callback and then raises DONE. A discard is shown
 * before its reply arrives and is remembered in _prediscard until HadPrediscard compares it with
 * the real one or the request fails. Emotes, speech and words are raised on the root store as chat
 * instead.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "board/BoardController.h"
#include "board/BoardLink.h"
#include "board/BoardJson.h"
#include "engine/runtime/Log.h"

namespace dova {

namespace bj = board_json;

namespace {

/// A copy of the raiser's arguments without its "identity", and that identity.
JsonObjectPtr WithoutIdentity(const Value& args, std::int32_t& identity) {
    // The identity is extracted from the copy, so the raiser's own object keeps it. Arguments that
    // are not an object give nullptr and identity 0.
    JsonObjectPtr copy = args.IsObject() ? JsonUtil::Copy(args.AsObject()) : nullptr;
    identity = copy ? JsonUtil::ExtractIdentity(copy) : 0;
    return copy;
}

/// Sorted tile ids of a list, for comparisons that ignore order.
std::vector<double> SortedTiles(const JsonArrayPtr& tiles) {
    std::vector<double> ids;
    if (tiles) {
        for (const Value& tile : *tiles) ids.push_back(tile.NumberAsDouble());
    }
    // Duplicates survive the sort: {12, 5, 5} becomes {5, 5, 12}, which differs from {5, 12}. A
    // null list compares as an empty one.
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace

void BoardController::OnDo(const JsonObjectPtr& args,
                           std::function<void(const JsonObjectPtr&)> done) {
    // During a replay neither the callback nor DONE follows, so a caller must not count on being
    // answered.
    if (IsReplay()) {
        Log::Warning("Board: table actions are not sent during a replay");
        return;
    }
    JsonObjectPtr values = args ? JsonUtil::Copy(args) : JsonObject::Create();
    // The identity stays out of the request body and comes back in the result, where the raiser
    // can match it to its action.
    std::int32_t identity = JsonUtil::ExtractIdentity(values);
    JsonObjectPtr body = JsonObject::Create();
    body->Set("sceneId", board_link::CurrentSceneId());
    for (const auto& [key, value] : *values) body->Set(key, value);
    std::string type = JsonUtil::GetString(values, "type").value_or(std::string());
    std::weak_ptr<int> alive = _alive;
    board_link::Request(
        TABLE_ACTION_ROUTE, body,
        [this, alive, type, identity, done = std::move(done)](const JsonObjectPtr& reply) {
            // The lambda holds a bare this, so this test must come before any use of a member; the
            // weak pointer does not prolong the controller's life.
            if (alive.expired()) return;
            bool ok = JsonUtil::Ok(reply);
            if (ok && type == "leave") Set("board.state", 0);
            if (!ok && type == "sync") {
                // The first failed sync only raises the count to 1; the next makes it 2, resets it
                // and goes to the lobby. Either way the callback and DONE are skipped.
                if (++SyncErrorCount >= 2) {
                    SyncErrorCount = 0;
                    Store::Root().Do("user.goBack.lobby");
                }
                return;
            }
            // A refused leave still takes the player to the lobby, without the callback or DONE.
            if (!ok && type == "leave") {
                Store::Root().Do("user.goBack.lobby");
                return;
            }
            JsonObjectPtr result = JsonObject::Create();
            result->Set("identity", identity);
            result->Set("response", reply);
            // The callback runs before DONE, so state it changes is already in place when the
            // observers of DONE look.
            if (done) done(result);
            Do(DONE, result);
        });
}

void BoardController::SendType(const char* type, const Value& action, bool withAction,
                               std::function<void(const JsonObjectPtr&)> done) {
    std::int32_t identity = 0;
    JsonObjectPtr args = JsonObject::Create();
    args->Set("type", type);
    if (withAction) {
        JsonObjectPtr object = WithoutIdentity(action, identity);
        // An action that is not an object, such as a plain number, is sent unchanged.
        args->Set("action", object ? Value(object) : action);
    }
    // The identity moves from the action to the top level, where OnDo extracts it. Zero means
    // there was none.
    if (identity != 0) args->Set("identity", identity);
    OnDo(args, std::move(done));
}

void BoardController::OnContinue(const Value& args) {
    SendType("continue", args, true);
}
void BoardController::OnReady(const Value&) {
    SendType("ready", {}, false);
}
void BoardController::OnStart(const Value&) {
    SendType("start", {}, false);
}
void BoardController::OnScrambleBanker(const Value& args) {
    SendType("scrambleForDealer", args, true);
}
void BoardController::OnBet(const Value& args) {
    SendType("bet", args, true);
}
void BoardController::OnAddRobot(const Value&) {
    SendType("addRobot", {}, false);
}
void BoardController::OnUpdateRobot(const Value&) {
    SendType("updateRobot", {}, false);
}
void BoardController::OnChat(const Value& args) {
    SendType("chat", args, true);
}
void BoardController::OnEmoji(const Value& args) {
    SendType("emoji", args, true);
}

void BoardController::OnFocus(const Value& args) {
    SendType("focus", args, true);
}
void BoardController::OnCall(const Value& args) {
    SendType("call", args, true);
}
void BoardController::OnRematch(const Value&) {
    SendType("rematch", {}, false);
}
void BoardController::OnQuickStart(const Value&) {
    SendType("quickStart", {}, false);
}
void BoardController::OnChangeCards(const Value& args) {
    SendType("changeCards", args, true);
}

void BoardController::OnSelectExcludeType(const Value& args) {
    if (!args.IsObject()) return;
    SendType("makeQue", args, true);
}

namespace {

// The type is joined by the raiser's own keys, identity included. Arguments that are not an object
// leave only the type.
JsonObjectPtr ChatArgs(const char* type, const Value& args) {
    JsonObjectPtr chat = JsonObject::Create();
    chat->Set("type", type);
    if (const JsonObject* object = args.ObjectPtr()) {
        for (const auto& [key, value] : *object) chat->Set(key, value);
    }
    return chat;
}

}  // namespace

void BoardController::OnEmote(const Value& args) {
    Store::Root().Do(CHAT, ChatArgs("emote", args));
}
void BoardController::OnSpeak(const Value& args) {
    Store::Root().Do(CHAT, ChatArgs("speak", args));
}
void BoardController::OnWords(const Value& args) {
    Store::Root().Do(CHAT, ChatArgs("words", args));
}

void BoardController::OnLeave(const Value&) {
    // OnDo sends nothing during a replay, so leaving one has to go back directly.
    if (IsReplay()) {
        board_link::Back();
        return;
    }
    SendType("leave", {}, false);
}

void BoardController::OnKick(const Value& args) {
    std::int32_t index = JsonUtil::GetInt(args, "index", -1);
    std::int64_t uid = GetUID(index);
    // A uid of 0 means there is nobody at that seat, and nothing is sent.
    if (uid == 0) {
        Log::Error(fmt::format("Board: nobody to kick at seat {}", index));
        return;
    }
    JsonObjectPtr action = JsonObject::Create();
    action->Set("uid", uid);
    SendType("kick", action, true);
}

void BoardController::OnDiscard(const Value& args) {
    JsonArrayPtr requested = JsonUtil::GetArray(args, "cards");
    JsonArrayPtr hand = MyCards();
    if (hand) {
        for (const Value& tile : *hand) {
            // One tile id below 100 anywhere in the hand blocks the discard: with 45 and 101 in
            // hand, even 101 is not sent.
            if (tile.NumberAsDouble() < 100) return;  // flowers or hidden tiles first
        }
    }
    if (_prediscard) {
        Log::Warning("Board: a discard is pending; the second one is not sent");
        return;
    }
    JsonArrayPtr cards = bj::CheckedTiles(Value(requested), "board.discard");
    // A differing count means the check dropped some tiles: if three are requested and two remain,
    // none are sent.
    if (!cards || cards->Empty() || cards->Count() != requested->Count()) {
        Log::Error("Board: discard without valid tiles is not sent");
        return;
    }
    // The pending discard is recorded before DoEvent, because observers can run inside that call.
    // The table id and round later show whether the game has moved on.
    _prediscard = JsonObject::Create();
    _prediscard->Set("id", GetObject("board.id"));
    _prediscard->Set("round", Round());
    _prediscard->Set("playerIndex", 0);
    _prediscard->Set("discards", cards);
    JsonObjectPtr shown = JsonObject::Create();
    shown->Set("index", 0);
    // Observers get a copy, so they cannot alter the tiles kept for the later comparison.
    shown->Set("cards", JsonUtil::Copy(cards));
    DoEvent(DISCARDED, shown);
    std::weak_ptr<int> alive = _alive;
    SendType("play", args, true, [this, alive](const JsonObjectPtr& result) {
        if (alive.expired()) return;
        if (JsonUtil::Ok(JsonUtil::GetJsonObject(result, "response"))) return;
        // A refused discard is forgotten first; DoInited then announces the board again from its
        // current state, replacing the early display.
        _prediscard = nullptr;
        DoInited();
    });
}

bool BoardController::HadPrediscard(std::int32_t index, const JsonArrayPtr& tiles) {
    if (!_prediscard) return false;
    // Taking the pending discard out means it is compared only once, whether or not it matches.
    JsonObjectPtr pending = std::exchange(_prediscard, nullptr);
    // Table, round, seat and tiles must all agree. A discard pending from round 3 does not match
    // in round 4, even with equal tiles.
    bool same = DeepEquals(pending->Get("id"), GetObject("board.id")) &&
                JsonUtil::GetInt(pending, "round", -1) == Round() &&
                JsonUtil::GetInt(pending, "playerIndex", -1) == index &&
                SortedTiles(bj::Array(pending, "discards")) == SortedTiles(tiles);
    if (same) return true;
    JsonObjectPtr args = JsonObject::Create();
    args->Set("forced", true);
    // On a mismatch the screen shows a discard that did not happen that way, so a forced sync is
    // raised.
    Do(SYNC, args);
    return false;
}

void BoardController::OnDeclare(const Value& args) {
    std::int32_t turn = JsonUtil::GetInt(args, "turn", 0);
    JsonObjectPtr action = args.IsObject() ? JsonUtil::Copy(args.AsObject()) : JsonObject::Create();
    JsonUtil::ExtractIdentity(action);
    JsonObjectPtr request = JsonObject::Create();
    request->Set("type", "make");
    request->Set("action", action);
    // A fresh identity replaces the raiser's, so DONE carries this new one.
    request->Set("identity", JsonUtil::GetIdentity(JsonUtil::CreateIdentity()));
    std::weak_ptr<int> alive = _alive;
    OnDo(request, [this, alive, turn](const JsonObjectPtr& result) {
        if (alive.expired()) return;
        // A refused claim keeps the choices; "board.done" reports the refusal.
        if (!JsonUtil::Ok(JsonUtil::GetJsonObject(result, "response"))) return;
        // The choices are cleared before success is raised, so its observers no longer find them.
        SetMyDeclarations(nullptr);
        Do(DECLARE_SUCCESSFULLY, turn);
    });
}

void BoardController::OnVote(const Value& args) {
    Value id = JsonUtil::GetObject(args, "id");
    JsonObjectPtr action = args.IsObject() ? JsonUtil::Copy(args.AsObject()) : JsonObject::Create();
    JsonUtil::ExtractIdentity(action);
    JsonObjectPtr request = JsonObject::Create();
    request->Set("type", "vote");
    request->Set("action", action);
    request->Set("identity", JsonUtil::GetIdentity(JsonUtil::CreateIdentity()));
    std::weak_ptr<int> alive = _alive;
    OnDo(request, [this, alive, id](const JsonObjectPtr& result) {
        if (alive.expired()) return;
        // A refused vote raises no success here; OnDo still reports it through DONE.
        if (!JsonUtil::Ok(JsonUtil::GetJsonObject(result, "response"))) return;
        Do(VOTE_SUCCESSFULLY, id);
    });
}

void BoardController::OnTakeOver(const Value& args) {
    bool enable = JsonUtil::GetBool(args, "enable");
    std::weak_ptr<int> alive = _alive;
    SendType(enable ? "takeOver" : "cancelTakenOver", {}, false,
             [this, alive, enable](const JsonObjectPtr& result) {
                 if (alive.expired()) return;
                 JsonObjectPtr response = JsonUtil::GetJsonObject(result, "response");
                 if (JsonUtil::Ok(response)) {
                     // Seat 0 is marked only after the server agrees, so a failed request leaves
                     // the status as it was.
                     Set("board.players[0].status.takenOver", enable ? 1 : 0);
                 } else if (JsonUtil::IsCode(response, 404)) {
                     JsonObjectPtr toast = JsonObject::Create();
                     // Only code 404 brings up this notice; other failures are left to DONE.
                     toast->Set("content", "牌局已结束，只能观看");
                     toast->Set("duration", 2.0);
                     Store::Root().Do("toast.pop", toast);
                 }
             });
}

}  // namespace dova
