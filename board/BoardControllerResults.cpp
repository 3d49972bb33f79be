/*
 * Handles the decisions offered to players and the results of a round. ProcessResults copies each
 * result, splits its scores and melds between the result and the seat, updates the ranking and
 * then raises an event chosen by the "type" of the finish. The event data is collected from the
 * seats, so they must be filled first. On a full table or while skipping, the same state is
 * written but the events are left out.
 */
#include <string>
#include <vector>

#include <fmt/format.h>

#include "board/BoardController.h"
#include "board/BoardInfo.h"
#include "board/BoardJson.h"
#include "json/JsonLite.h"
#include "engine/runtime/Log.h"

namespace dova {

namespace bj = board_json;

namespace {

bool IsWinner(const JsonArrayPtr& winners, std::int64_t uid) {
    if (!winners) return false;
    for (const Value& winner : *winners) {
        if (winner.IsNumber() && static_cast<std::int64_t>(winner.NumberAsDouble()) == uid) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Groups the decisions by seat, then writes all seats. A seat without decisions gets a null list,
// which clears what it was offered before.
void BoardController::ProcessDeclarations(const JsonObjectPtr& message) {
    JsonArrayPtr players = Players();
    std::size_t seatCount = players ? players->Count() : 0;
    std::vector<JsonArrayPtr> lists(seatCount);
    if (JsonArrayPtr decisions = bj::Array(message, "decisions")) {
        for (const Value& item : *decisions) {
            if (!item.IsObject()) continue;
            JsonObjectPtr decision = JsonUtil::Copy(item.AsObject());
            std::int64_t uid = bj::Uid(decision);
            decision->Remove("uid");
            // Uid 0 is taken as seat 0; decisions for a uid that isn't seated are dropped.
            std::int32_t index = uid == 0 ? 0 : GetIndexWithUid(uid);
            if (index < 0 || static_cast<std::size_t>(index) >= seatCount) continue;
            if (!lists[static_cast<std::size_t>(index)]) {
                lists[static_cast<std::size_t>(index)] = JsonArray::Create();
            }
            lists[static_cast<std::size_t>(index)]->Add(decision);
        }
    }
    for (std::size_t i = 0; i < seatCount; ++i) {
        PlayerSet(static_cast<std::int32_t>(i), "declarations", lists[i]);
    }
    // Only the decisions of seat 0 are announced; those of the other seats are just stored.
    if (Initial() || _skipping || seatCount == 0 || !lists[0]) return;
    JsonObjectPtr data = JsonObject::Create();
    data->Set("turn", Turn());
    data->Set("declarations", JsonUtil::Copy(lists[0]));
    DoEvent(DECIDING, data);
}

// Without "finished" the round is still running, so the old results are cleared. With "finished"
// but no "results" the message is ignored before anything is changed.
void BoardController::ProcessResults(const JsonObjectPtr& message) {
    JsonObjectPtr finished = bj::Object(message, "finished");
    JsonArrayPtr players = Players();
    if (!finished) {
        // In a running game the finish details outlive the next message; only a full table wipes
        // them.
        if (Initial()) Set("board.finishedInfo", nullptr);
        Set("board.gameOver", false);
        if (players) {
            for (std::size_t i = 0; i < players->Count(); ++i) {
                PlayerSet(static_cast<std::int32_t>(i), "result", nullptr);
            }
        }
        return;
    }
    JsonArrayPtr results = bj::Array(finished, "results");
    if (!results) {
        Log::Warning("Board: \"finished\" without \"results\" ignored");
        return;
    }
    std::int32_t kind = JsonUtil::GetInt(finished, "type", 0);
    // Types 1 and 3 end the game, and 3 also marks it as dismissed. With any other type both flags
    // are set to false.
    Set("board.gameOver", kind == 1 || kind == 3);
    Set("board.dismiss", kind == 3);
    ProcessFinishedInfo(finished);
    JsonArrayPtr winners = bj::Array(finished, "winners");
    for (const Value& item : *results) {
        if (!item.IsObject()) continue;
        JsonObjectPtr result = JsonUtil::Copy(item.AsObject());
        std::int64_t uid = bj::Uid(result);
        std::int32_t index = GetIndexWithUid(uid);
        if (index < 0) {
            Log::Error(fmt::format("Board: result of uid {} who is not seated ignored", uid));
            continue;
        }
        result->Set("index", index);
        JsonArrayPtr scores = bj::Array(result, "scores");
        result->Remove("scores");
        // The list is positional. Scores [8, 108, 3] give the result a score of 8 and a
        // huTypeScore of 3, and the seat a score of 108. Missing positions 0 and 1 count as 0,
        // while a missing third one leaves huTypeScore unset.
        result->Set("score", scores && scores->Count() > 0 ? (*scores)[0] : Value(0));
        if (scores && scores->Count() > 2) result->Set("huTypeScore", (*scores)[2]);
        result->Set("isWinner", IsWinner(winners, uid));
        PlayerSet(index, "score", scores && scores->Count() > 1 ? (*scores)[1] : Value(0));
        // Must run before the result is stored, because it moves the melds out of the result and
        // adds isZimo to it.
        ProcessResultMelds(index, result);
        PlayerSet(index, "result", result);
        PlayerSet(index, "winStreakCount", JsonUtil::GetInt(result, "winStreakCount", 0));
    }
    // Ranking and score changes read the seats, so they have to wait until the loop has stored all
    // scores and results.
    UpdateTableRank();
    JsonArrayPtr changes = GetChangeScoreData();
    bool quiet = Initial() || _skipping;
    switch (kind) {
        case 6:
            if (quiet) break;
            if (BoardInfo::GameType() == std::optional<std::string>(BoardInfo::SCMJ)) {
                DoEvent(PARTIAL_FINISHED, JsonUtil::Copy(Board()));
            } else {
                DoEvent(SCORE_CHANGED, changes);
            }
            break;
        case 5:
            // Called even when events are held back, because it also changes the hand and the
            // flower tiles; it makes the check itself before raising its event.
            ProcessFlower(finished, winners, changes);
            break;
        case 2:
            if (!quiet) DoEvent(SCORE_CHANGED, changes);
            break;
        // Covers types 0, 1 and 3 as well as unknown values.
        default:
            if (!quiet) DoEvent(FINISHED, JsonUtil::Copy(Board()));
            break;
    }
}

// Writes single fields instead of replacing the whole object, so what an earlier finish stored
// stays unless it is sent again. Type 2 keeps the stored type, and an expiredTimer of 0 keeps the
// stored timer.
void BoardController::ProcessFinishedInfo(const JsonObjectPtr& finished) {
    std::int32_t kind = JsonUtil::GetInt(finished, "type", 0);
    if (kind != 2) Set("board.finishedInfo.type", kind);
    Set("board.finishedInfo.skipSettlement", JsonUtil::GetInt(finished, "skipSettlement", 0) == 1);
    double expired = JsonUtil::GetDouble(finished, "expiredTimer", 0);
    if (expired != 0) Set("board.finishedInfo.expiredTimer", expired);
    // The details below belong to types 0, 1 and 3; with the rest, such as 5 and 6, earlier lists
    // stay as they are.
    if (kind != 0 && kind != 1 && kind != 3) return;
    Set("board.finishedInfo.isHuangZhuang", JsonUtil::GetInt(finished, "isHuangZhuang", 0));
    JsonArrayPtr winners = bj::Array(finished, "winners");
    if (JsonArrayPtr list = bj::Array(finished, "backTaxResults")) {
        Set("board.finishedInfo.backTaxResults", ProcessScore(list, winners));
    }
    if (JsonArrayPtr list = bj::Array(finished, "checkTingResults")) {
        Set("board.finishedInfo.checkTingResults", ProcessScore(list, winners));
    }
}

// Turns raw entries into the form stored in finishedInfo: scores [-4, 96] become deltaScore -4 and
// total 96. Entries whose uid isn't seated are kept, with a negative index.
JsonArrayPtr BoardController::ProcessScore(const JsonArrayPtr& list,
                                           const JsonArrayPtr& winners) const {
    JsonArrayPtr shaped = JsonArray::Create();
    for (const Value& item : *list) {
        if (!item.IsObject()) continue;
        JsonObjectPtr score = JsonUtil::Copy(item.AsObject());
        std::int64_t uid = bj::Uid(score);
        JsonArrayPtr scores = bj::Array(score, "scores");
        score->Remove("scores");
        score->Set("index", GetIndexWithUid(uid));
        score->Set("deltaScore", scores && scores->Count() > 0 ? (*scores)[0] : Value(0));
        score->Set("total", scores && scores->Count() > 1 ? (*scores)[1] : Value(0));
        score->Set("isWinner", IsWinner(winners, uid));
        shaped->Add(score);
    }
    return shaped;
}

// Hands the melds of a result to the seat. isZimo ends up true if at least one win has no sender
// or names the player as sender; it stays unset when the result has no "fixedCardGroups".
void BoardController::ProcessResultMelds(std::int32_t index, const JsonObjectPtr& result) {
    JsonArrayPtr groups = bj::Array(result, "fixedCardGroups");
    result->Remove("fixedCardGroups");
    if (!groups) return;
    bool zimo = false;
    for (const Value& item : *groups) {
        if (item.IsObject() && bj::IsWinType(JsonUtil::GetInt(item, "type", 0))) {
            zimo = !item.AsObject()->Contains("senderUid");
            break;
        }
    }
    std::int64_t uid = bj::Uid(result);
    for (const Value& item : *groups) {
        if (!item.IsObject()) continue;
        JsonObjectPtr group = JsonUtil::Copy(item.AsObject());
        std::int32_t type = JsonUtil::GetInt(group, "type", 0);
        if (bj::IsWinType(type)) {
            // The sender has to be read before ProcessMeld, which removes senderUid from the
            // group.
            bool fromOther = group->Contains("senderUid") && bj::Uid(group, "senderUid") != uid;
            if (!fromOther) zimo = true;
            ProcessMeld(index, group);
        } else if (type == 0) {
            // A group of type 0 is no meld but the remaining hand, and it replaces the stored one.
            PlayerSet(index, "cards", bj::CheckedTiles(group->Get("cards"), "cards"));
        } else {
            ProcessMeld(index, group);
        }
    }
    result->Set("isZimo", zimo);
}

// Returns a copy of each stored result with its score repeated as deltaScore. Seats without a
// result are left out, so positions in the list are not seat numbers; "index" in the entry is.
JsonArrayPtr BoardController::GetChangeScoreData() const {
    JsonArrayPtr changes = JsonArray::Create();
    JsonArrayPtr players = Players();
    if (!players) return changes;
    for (const Value& seat : *players) {
        JsonObjectPtr result = JsonUtil::GetJsonObject(seat, "result");
        if (!result) continue;
        JsonObjectPtr copy = JsonUtil::Copy(result);
        copy->Set("deltaScore", copy->Get("score"));
        changes->Add(copy);
    }
    return changes;
}

// Takes the flower tile of the first winner out of the hand and adds it to "gotHuaCards". All
// checks come before the first write, so a message that fails one changes no seat.
void BoardController::ProcessFlower(const JsonObjectPtr& finished, const JsonArrayPtr& winners,
                                    const JsonArrayPtr& scores) {
    Log::Information("补花！！  " + JsonLite::SerializeObject(scores));
    if (!winners || winners->Empty()) return;
    std::int64_t uid = static_cast<std::int64_t>((*winners)[0].NumberAsDouble());
    JsonObjectPtr flowerResult;
    if (JsonArrayPtr results = bj::Array(finished, "results")) {
        for (const Value& item : *results) {
            if (bj::Uid(item) == uid) {
                flowerResult = item.AsObject();
                break;
            }
        }
    }
    if (!flowerResult) return;
    std::int32_t index = GetIndexWithUid(uid);
    if (index < 0) return;
    std::int32_t flower = 0;
    if (!bj::IntInRange(flowerResult->Get("huaCard"), 0, 999, flower)) {
        Log::Error("Board: flower tile out of range ignored");
        return;
    }
    std::string prefix = fmt::format("board.players[{}]", index);
    if (JsonArrayPtr stored = GetArray(prefix + ".cards")) {
        JsonArrayPtr cards = JsonArray::Create(stored->begin(), stored->end());
        // In another player's hand the tile may not be found by value. One tile is dropped from
        // the front instead, so the count stays right: [0, 0, 0] becomes [0, 0]. The own hand is
        // left alone in that case.
        if (!bj::RemoveOne(*cards, Value(flower)) && index != BoardInfo::MySeatIndex() &&
            !cards->Empty()) {
            cards->RemoveAt(0);
        }
        PlayerSet(index, "cards", cards);
    }
    JsonArrayPtr stored = GetArray(prefix + ".gotHuaCards");
    JsonArrayPtr flowers =
        stored ? JsonArray::Create(stored->begin(), stored->end()) : JsonArray::Create();
    // The same flower is listed once, even if the message is applied again.
    if (!bj::Contains(*flowers, Value(flower))) flowers->Add(flower);
    PlayerSet(index, "gotHuaCards", flowers);
    if (Initial() || _skipping) return;
    JsonObjectPtr data = JsonObject::Create();
    data->Set("index", index);
    data->Set("card", flower);
    data->Set("players", JsonUtil::Copy(scores));
    DoEvent(BUHUA, data);
}

}  // namespace dova
