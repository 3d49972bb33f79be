/*
 * Turns the timestamp, seats, commons, config and controls of a table message into board values
 * and fields of each player. Seats have to be applied first: they fix which player has which
 * index, with the target player turned to index 0 when seated, and the other sections find their
 * players by uid through that index. Owner, banker and playing marks are written for every seat,
 * so a mark that moves is also taken from its former holder. A section that is missing from the
 * message leaves its values as they were.
 */
#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "board/BoardController.h"
#include "board/BoardJson.h"
#include "engine/runtime/Log.h"

namespace dova {

namespace bj = board_json;

void BoardController::ProcessTimestamp(const JsonObjectPtr& message) {
    const Value* timestamp = message->Find("timestamp");
    if (timestamp && timestamp->IsNumber()) Set("board.timestamp", timestamp->NumberAsDouble());
}

void BoardController::ProcessSeats(const JsonObjectPtr& message) {
    JsonArrayPtr seats = bj::Array(message, "seats");
    if (!seats) return;
    JsonObjectPtr controls = bj::Object(message, "controls");
    // An initial message, or one in state 20, seats the table anew; others update the players
    // already there. The state is read from the message because board.state is set only later, by
    // ProcessControls.
    if (Initial() || JsonUtil::GetInt(controls, "playingState", 0) == 20) {
        Unset("board.players");
        // The message's own seats stay as sent (a replay applies them again).
        seats = JsonUtil::Copy(seats);
        // Must come before the turning: orientation records the place in the order sent, which
        // UpdateTableRank needs to break ties.
        SeatsSetOrientation(seats);
        OrderByTargetPlayer(seats);
        // The loop below looks each seat up among the players, so their ids have to be in place
        // first.
        InitPlayersSeat(seats);
    }
    for (const Value& item : *seats) {
        JsonObjectPtr seat = item.AsObject();
        if (!seat) continue;
        std::int32_t index = GetIndexWithSeat(seat);
        if (index < 0) {
            Log::Error(fmt::format("Board: seat {} is not at the table",
                                   JsonUtil::GetLong(seat, "id", 0)));
            continue;
        }
        std::string prefix = fmt::format("board.players[{}]", index);
        if (seat->Contains("uid")) {
            Set(seat, prefix);
        } else {
            Set(prefix, seat);
        }
    }
    // Ranks compare the scores of all seats, so they wait until the last seat is in.
    UpdateTableRank();
}

void BoardController::SeatsSetOrientation(const JsonArrayPtr& seats) {
    for (std::size_t i = 0; i < seats->Count(); ++i) {
        if (JsonObject* seat = (*seats)[i].ObjectPtr()) {
            seat->Set("orientation", static_cast<std::int32_t>(i));
        }
    }
}

// Turns the list until the target's seat is first and keeps the order around the table. With uids
// 11, 12, 13, 14 and target 13, two turns give 13, 14, 11, 12.
void BoardController::OrderByTargetPlayer(const JsonArrayPtr& seats) {
    // Without a target, the first occupied seat becomes it. If all seats are empty the target
    // stays 0, which the front seat matches at once, so nothing is turned.
    if (TargetUid() == 0) {
        std::int64_t first = 0;
        for (const Value& seat : *seats) {
            if (std::int64_t uid = bj::Uid(seat); uid != 0) {
                first = uid;
                break;
            }
        }
        Set("board.targetUid", first);
    }
    std::int64_t target = TargetUid();
    std::vector<Value> items(seats->begin(), seats->end());
    // The bound ends the search for a target who is not seated: after a full round the list is
    // back in the order sent. It also keeps front() from being called on an empty list.
    for (std::size_t turn = 0; turn < items.size(); ++turn) {
        if (bj::Uid(items.front()) == target) break;
        std::rotate(items.begin(), items.begin() + 1, items.end());
    }
    for (std::size_t i = 0; i < items.size(); ++i) (*seats)[i] = items[i];
}

void BoardController::InitPlayersSeat(const JsonArrayPtr& seats) {
    for (std::size_t i = 0; i < seats->Count(); ++i) {
        Set(fmt::format("board.players[{}].id", i), JsonUtil::GetObject((*seats)[i], "id"));
    }
    // Surplus places go from the end, and the list is read again after each removal. With 4
    // players and 3 seats, only players[3] is removed.
    for (JsonArrayPtr players = Players(); players && players->Count() > seats->Count();
         players = Players()) {
        std::string last = fmt::format("board.players[{}]", players->Count() - 1);
        Set(last, nullptr);
        Unset(last);
    }
}

void BoardController::UpdateTableRank() {
    JsonArrayPtr players = Players();
    if (!players) return;
    bool seatEmpty = false;
    for (const Value& seat : *players) {
        if (bj::Uid(seat) == 0) seatEmpty = true;
    }
    // One empty seat is enough to set all ranks to 0; standings are counted only at a full table.
    if (seatEmpty) {
        for (std::size_t i = 0; i < players->Count(); ++i) {
            PlayerSet(static_cast<std::int32_t>(i), "tableRank", 0);
        }
        return;
    }
    struct Entry {
        std::int64_t uid;
        double score;
        double orientation;
    };
    std::vector<Entry> entries;
    for (const Value& seat : *players) {
        entries.push_back({bj::Uid(seat), JsonUtil::GetDouble(seat, "score", 0),
                           JsonUtil::GetDouble(seat, "orientation", 0)});
    }
    // Higher score first, and on a tie the higher orientation. Scores 5, 8, 5 at orientations 0,
    // 1, 2 give ranks 3, 1, 2.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.score != b.score) return a.score > b.score;
        return a.orientation > b.orientation;
    });
    std::int32_t rank = 1;
    for (const Entry& entry : entries) {
        // The sorted entries are copies, so the players keep their seat order and each rank finds
        // its seat by uid. A uid without a seat uses up no rank.
        std::int32_t index = GetIndexWithUid(entry.uid);
        if (index < 0) continue;
        PlayerSet(index, "tableRank", rank++);
    }
}

void BoardController::ProcessCommon(const JsonObjectPtr& message) {
    JsonObjectPtr commons = bj::Object(message, "commons");
    if (!commons) return;
    Set("board.round", JsonUtil::GetInt(commons, "round", 0));
    Set("board.totalRound", JsonUtil::GetInt(commons, "maxRound", 0));
    // A time that is not a string clears the stored one instead of keeping the date of an earlier
    // record; recordId works the same way.
    Set("board.createDate", commons->Get("time").IsString() ? commons->Get("time") : Value());
    Set("board.total", JsonUtil::GetInt(commons, "maxCards", 0));
    Set("board.recordId", commons->Get("recordId").IsString() ? commons->Get("recordId") : Value());
    // An owner who is not at the table gives a negative index. That matches no seat, so every
    // isOwner becomes false; the banker's mark behaves alike.
    PlayersSetOwner(GetIndexWithUid(bj::Uid(commons, "ownerUid")));
    std::int32_t banker = GetIndexWithUid(bj::Uid(commons, "dealerUid"));
    Set("board.bankerIndex", banker);
    PlayersSetBanker(banker, bj::Array(commons, "dices"));
}

void BoardController::PlayersSetOwner(std::int32_t ownerIndex) {
    JsonArrayPtr players = Players();
    if (!players) return;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(players->Count()); ++i) {
        PlayerSet(i, "isOwner", i == ownerIndex);
    }
}

void BoardController::PlayersSetBanker(std::int32_t bankerIndex, const JsonArrayPtr& dices) {
    JsonArrayPtr players = Players();
    if (!players) return;
    JsonArrayPtr checked;
    if (dices) {
        checked = JsonArray::Create();
        for (const Value& die : *dices) {
            std::int32_t face = 0;
            // One bad die discards the whole set: 3 and 7 give no dice, not a lone 3.
            if (!bj::IntInRange(die, 1, 6, face)) {
                Log::Error("Board: dice out of range ignored");
                checked = nullptr;
                break;
            }
            checked->Add(face);
        }
    }
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(players->Count()); ++i) {
        PlayerSet(i, "isBanker", i == bankerIndex);
        // Seats other than the banker's get an empty value, so the dice of a former banker do not
        // linger.
        PlayerSet(i, "dices", i == bankerIndex ? Value(checked) : Value());
    }
}

void BoardController::ProcessConfig(const JsonObjectPtr& message) {
    const Value* text = message->Find("config");
    if (!text) return;
    JsonObjectPtr config = bj::ParseObjectText(*text, "config");
    // Text that yields no object leaves both the former type and the former config, so the two
    // stay a pair.
    if (!config) return;
    Set("board.type", config->Get("gameType"));
    Set("board.config", config);
}

void BoardController::ProcessControls(const JsonObjectPtr& message) {
    JsonObjectPtr controls = bj::Object(message, "controls");
    if (!controls) return;
    Set("board.state", JsonUtil::GetInt(controls, "playingState", 0));
    Set("board.turn", JsonUtil::GetInt(controls, "turn", 0));
    Set("board.countdown", JsonUtil::GetDouble(controls, "playingTimeLeft", 0));
    Set("board.tails", JsonUtil::GetInt(controls, "tails", 0));
    // Unlike the values above, which fall back to 0, the remaining count is kept when the message
    // does not give it.
    if (controls->Contains("cardsLeft")) {
        Set("board.remain", JsonUtil::GetInt(controls, "cardsLeft", 0));
    }
    // Has to follow the state set above, because the marks depend on it.
    PlayersSetCanDiscardAndPlaying(bj::Uid(controls, "playingUid"));
}

void BoardController::PlayersSetCanDiscardAndPlaying(std::int64_t playingUid) {
    JsonArrayPtr players = Players();
    if (!players) return;
    std::int32_t state = State();
    std::int32_t playing = GetIndexWithUid(playingUid);
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(players->Count()); ++i) {
        bool canDiscard = false;
        bool isPlaying = false;
        const Value& seat = (*players)[static_cast<std::size_t>(i)];
        // With a playingUid in state 30, only that seat is playing, and it may discard only while
        // it has no huCards. With uid 0, the seats marked discardLast are playing and none may
        // discard. In other states both marks are false.
        if (state == 30 && playingUid != 0) {
            JsonArrayPtr huCards = JsonUtil::GetArray(seat, "huCards");
            isPlaying = i == playing;
            canDiscard = isPlaying && (!huCards || huCards->Empty());
        } else if (state == 30) {
            isPlaying = JsonUtil::GetBool(seat, "discardLast");
        }
        PlayerSet(i, "canDiscard", canDiscard);
        PlayerSet(i, "playing", isPlaying);
    }
}

}  // namespace dova
