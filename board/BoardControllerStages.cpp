/*
 * Applies the vote, card change, preparation, card meta data and continue sections of a table
 * message and raises the events that go with them. Board data is written before an event is
 * raised, and vote and change events carry a copy, so a later message cannot alter what a queued
 * event holds. For initial or skipped messages the vote and change stages store their data without
 * raising events. The continue stage also arms a timer that answers for an owner who does not
 * choose in time.
 */
#include <string>

#include <fmt/format.h>

#include "board/BoardController.h"
#include "board/BoardLink.h"
#include "board/BoardJson.h"
#include "core/DataUtil.h"
#include "core/DateTime.h"
#include "core/Loom.h"
#include "json/JsonLite.h"
#include "engine/runtime/Log.h"

namespace dova {

namespace bj = board_json;

void BoardController::ProcessVote(const JsonObjectPtr& message) {
    JsonObjectPtr vote = bj::Object(message, "vote");
    if (!vote) {
        // A message without a vote ends the stored one, unless its state is already 0; then it
        // stays as it is.
        if (JsonObjectPtr voting = Voting(); voting && JsonUtil::GetInt(voting, "state", 0) != 0) {
            Set("board.voting", nullptr);
        }
        return;
    }
    Value id = vote->Get("id");
    // Has to be compared before the id is stored below, or every vote would look like a known one.
    bool isNew = !DeepEquals(id, GetObject("board.voting.id"));
    JsonArrayPtr players = Players();
    std::size_t seatCount = players ? players->Count() : 0;
    if (isNew) {
        for (std::size_t i = 0; i < seatCount; ++i) {
            // Puts every seat back to -1, so that answers to the former vote do not pass for
            // answers to this one.
            PlayerSet(static_cast<std::int32_t>(i), "vote", -1);
        }
    }
    Set("board.voting.id", id);
    Set("board.voting.state", JsonUtil::GetInt(vote, "state", 0));
    for (const char* key : {"info", "options"}) {
        // Only keys that were sent are written, so an update may leave out info and options
        // without losing them.
        if (const Value* value = vote->Find(key)) Set(fmt::format("board.voting.{}", key), *value);
    }
    if (JsonArrayPtr results = bj::Array(vote, "results")) {
        for (const Value& item : *results) {
            std::int32_t index = GetIndexWithUid(bj::Uid(item));
            JsonArrayPtr values = JsonUtil::GetArray(item, "values");
            if (index < 0 || !values || values->Empty()) continue;
            PlayerSet(index, "vote", (*values)[0]);
        }
    }
    if (Initial() || _skipping) return;
    // A new id raises VOTING whatever its state; a known one raises VOTED only while its state is
    // not 0.
    if (isNew) {
        DoEvent(VOTING, JsonUtil::Copy(Voting()));
    } else if (JsonUtil::GetInt(Voting(), "state", 0) != 0) {
        DoEvent(VOTED, JsonUtil::Copy(Voting()));
    }
}

void BoardController::ProcessChange(const JsonObjectPtr& message) {
    JsonObjectPtr source = bj::Object(message, "changeCards");
    if (!source) return;
    // The indexes and changedCards are added below; the copy keeps them out of the step's own
    // message.
    JsonObjectPtr change = JsonUtil::Copy(source);
    JsonArrayPtr players = bj::Array(change, "players");
    if (players) {
        for (const Value& item : *players) {
            if (JsonObject* entry = item.ObjectPtr()) {
                entry->Set("index", GetIndexWithUid(bj::Uid(item)));
            }
        }
    }
    if (JsonUtil::GetInt(change, "state", 0) == 2) {
        std::int32_t dice = JsonUtil::GetInt(change, "dice", 0);
        // The dice tells whose cards are received, as an index counted from the target player at
        // 0. A dice of 4 gives 2, so the cards of the player at index 2 become changedCards; a
        // value outside 1 to 6 gives 0.
        std::int32_t from = dice == 1 || dice == 2   ? 1
                            : dice == 3 || dice == 4 ? 2
                            : dice == 5 || dice == 6 ? 3
                                                     : 0;
        Value received;
        if (players) {
            for (const Value& item : *players) {
                if (JsonUtil::GetInt(item, "index", -1) == from) {
                    received = bj::CheckedTiles(item.AsObject()->Get("cards"), "changeCards");
                    break;
                }
            }
        }
        change->Set("changedCards", received);
    } else {
        // Outside state 2 a changedCards that came with the message is dropped, so the key only
        // ever holds the value worked out here.
        change->Remove("changedCards");
    }
    Set("board.changeData", change);
    if (Initial() || _skipping || State() == 20) return;
    DoEvent(CHANGING, JsonUtil::Copy(change));
}

void BoardController::ProcessPreparation(const JsonObjectPtr& message) {
    JsonObjectPtr preparing = bj::Object(message, "preparingData");
    if (!preparing) return;
    Set("board.numbers", preparing->Get("numbers"));
    if (JsonArrayPtr players = bj::Array(preparing, "players")) {
        for (const Value& item : *players) {
            std::int32_t index = GetIndexWithUid(bj::Uid(item));
            if (index < 0) continue;
            // Values are read by position, scrambleBanker first and bet second. A list with just 2
            // sets scrambleBanker to 2 and clears bet; no list clears both.
            JsonArrayPtr values = JsonUtil::GetArray(item, "values");
            PlayerSet(index, "scrambleBanker",
                      values && values->Count() > 0 ? (*values)[0] : Value());
            PlayerSet(index, "bet", values && values->Count() > 1 ? (*values)[1] : Value());
        }
    }
}

void BoardController::ProcessEvents(const JsonObjectPtr& message) {
    // Returning before _previousState is updated lets the first message after a skip report a
    // state that changed meanwhile.
    if (_skipping) return;
    std::int32_t playingState =
        JsonUtil::GetInt(bj::Object(message, "controls"), "playingState", 0);
    if (Initial() || playingState == 20) {
        DoInited();
    } else if (State() != _previousState) {
        DoEvent(STATE_CHANGED, State());
    }
    // Also kept after DoInited, so the next message does not announce the state the table began
    // with.
    _previousState = State();
}

void BoardController::processCardMetaData(const JsonObjectPtr& message) {
    JsonObjectPtr board = Board();
    JsonArrayPtr metaData = bj::Array(message, "cardMetaData");
    // Meta data lasts for one message: the next one without the list removes it.
    if (!metaData) {
        if (board) board->Remove("cardMetaData");
        return;
    }
    if (!board) {
        JsonUtil::Set(Store::Root().GetData(), "board.cardMetaData", metaData);
    } else {
        board->Set("cardMetaData", metaData);
    }
    for (const Value& item : *metaData) DoEvent(CARD_META_DATA, item);
}

void BoardController::ProcessContinue(const JsonObjectPtr& message) {
    JsonObjectPtr section = bj::Object(message, "continueInfoData");
    if (!section || IsReplay()) return;
    // Index 0 is the target player, whom OrderByTargetPlayer turned to the front.
    bool owner = GetBool("board.players[0].isOwner");
    if (owner) AutoRejectContinue(JsonUtil::GetDouble(section, "timeout", 0));
    Log::Information("Board continue: " + JsonLite::SerializeObject(section));
    JsonObjectPtr data = JsonObject::Create();
    data->Set("isOwner", owner);
    data->Set("data", section);
    Do(CONTINUE_STATE_CHANGED, data);
}

void BoardController::AutoRejectContinue(double seconds) {
    if (seconds <= 0) return;
    JsonObjectPtr board = Board();
    if (!board) return;
    board->Set("finishTicks", DataUtil::ToTimestamp(DateTime::Now()) + seconds);
    // Ownership is tested by the account's uid here, since the player at index 0 need not be the
    // account.
    std::int32_t index = GetIndexWithUid(Store::Root().GetLong("user.uid", 0));
    if (index < 0 || !GetBool(fmt::format("board.players[{}].isOwner", index))) return;
    Loom& loom = Loom::Instance();
    // A repeated offer replaces the running timer, so that only the latest deadline counts.
    loom.CancelInvoke(JsonUtil::GetInt(board, "invokeId", 0));
    std::int32_t id = loom.InvokeOnMainThread(
        [this] {
            // This timer has fired, so its id is removed and ResetBoard has nothing left to
            // cancel.
            if (JsonObjectPtr current = Board()) current->Remove("invokeId");
            // Tested when the time is up: if the table has left state 50 meanwhile, no answer is
            // sent.
            if (State() != 50) return;
            JsonObjectPtr action = JsonObject::Create();
            action->Set("maxRound", 0);
            action->Set("paymentType", "normal");
            SendType("continue", action, true, [](const JsonObjectPtr& reply) {
                // The outcome is in the nested response object, not in the reply itself as with
                // the lobby requests. The box is shown only when that is a success.
                if (!JsonUtil::Ok(JsonUtil::GetJsonObject(reply, "response"))) return;
                board_link::ShowMessageBox("因为您过久未选择续费，房间已解散。", [] {
                    JsonObjectPtr hide = JsonObject::Create();
                    hide->Set("name", "ContinueWindow");
                    Store::Root().Do("window.hide", hide);
                });
            });
        },
        static_cast<float>(seconds));
    board->Set("invokeId", id);
}

}  // namespace dova
