/*
 * Applies the "players" part of a board message to the seats stored under board.players.
 * ProcessPlayers writes the status fields first, then either loads a full table or applies a
 * change to the existing one. A change passes through draw, discard and meld handling seat by
 * seat, and these steps share the stored hand, so their order matters. Lists are copied before
 * they are edited and written back through PlayerSet. While _skipping is set the state is still
 * updated, but events such as DRAWN, DISCARDED and DECLARED are held back.
 */
#include <string>
#include <vector>

#include <fmt/format.h>

#include "board/BoardController.h"
#include "board/BoardJson.h"
#include "json/JsonLite.h"
#include "engine/runtime/Log.h"

namespace dova {

namespace bj = board_json;

namespace {

/// A new list with the stored tiles, or an empty one.
JsonArrayPtr CopyList(const JsonArrayPtr& list) {
    if (!list) return JsonArray::Create();
    return JsonArray::Create(list->begin(), list->end());
}

/// Removes from the list one "card" of the meld (when not 0) and every listed non-zero tile;
/// true when anything was removed.
bool RemoveMeldTiles(JsonArray& tiles, const JsonObjectPtr& meld) {
    bool removed = false;
    Value card = meld->Get("card");
    // 0 is the placeholder ProcessDiscard takes from a hand that lacks the real tile. Removing it
    // here would shrink hands that have nothing to do with this meld, hence the zero checks on
    // both "card" and "cards".
    if (card.IsNumber() && card.NumberAsDouble() != 0) removed |= bj::RemoveOne(tiles, card);
    if (JsonArrayPtr cards = bj::Array(meld, "cards")) {
        for (const Value& tile : *cards) {
            if (!tile.IsNumber() || tile.NumberAsDouble() == 0) continue;
            while (bj::RemoveOne(tiles, tile)) removed = true;
        }
    }
    // The result lets callers write a list back only when it really changed.
    return removed;
}

}  // namespace

// A message without a "players" list leaves the seats untouched. Statuses come first because both
// branches may raise events or store data that belong with them.
void BoardController::ProcessPlayers(const JsonObjectPtr& message) {
    JsonArrayPtr players = bj::Array(message, "players");
    if (!players) return;
    PlayersSetStatuses(players);
    if (Initial()) {
        ProcessPlayersInitial(message, players);
    } else {
        ProcessPlayersChange(message, players);
    }
}

// Fields missing from an entry keep their stored value, so a change message needs to carry only
// what differs. Seats are found by uid, not by the position in the list.
void BoardController::PlayersSetStatuses(const JsonArrayPtr& players) {
    bool initial = Initial();
    for (const Value& item : *players) {
        JsonObjectPtr entry = item.AsObject();
        if (!entry) continue;
        std::int64_t uid = bj::Uid(entry);
        std::int32_t index = GetIndexWithUid(uid);
        if (index < 0) {
            Log::Error(fmt::format("【UID:{0}】未找到!  【players:{1} {2} {3} {4}】", uid,
                                   GetUID(0), GetUID(1), GetUID(2), GetUID(3)));
            return;
        }
        if (entry->Contains("showHuaZhuTip")) {
            PlayerSet(index, "showHuaZhuTip", JsonUtil::GetInt(entry, "showHuaZhuTip"));
        }
        if (entry->Contains("huOrder")) {
            PlayerSet(index, "huOrder", JsonUtil::GetInt(entry, "huOrder"));
        }
        if (JsonObjectPtr prizes = bj::Object(entry, "gamePrizesCount")) {
            PlayerSet(index, "gamePrizesCount", prizes);
        }
        if (JsonArrayPtr weights = bj::Array(entry, "sortWeight")) {
            PlayerSet(index, "sortWeight", weights);
        }
        if (entry->Contains("ready")) PlayerSet(index, "ready", JsonUtil::GetBool(entry, "ready"));
        if (const Value* status = entry->Find("status")) PlayerSet(index, "status", *status);
        // On a full table "values" is written even when the entry has none, so nothing from an
        // earlier table survives; later it is written only when sent.
        if (initial || entry->Contains("values")) PlayerSet(index, "values", entry->Get("values"));
    }
}

// Works in two passes over the message. The first stamps the melds and takes their tiles out of
// the "playedCards" of all entries; the second stores the seats. They can't be merged, because a
// meld of a later entry may claim a tile from an earlier entry's discards.
void BoardController::ProcessPlayersInitial(const JsonObjectPtr& message,
                                            const JsonArrayPtr& players) {
    for (const Value& item : *players) {
        JsonObjectPtr entry = item.AsObject();
        if (!entry) continue;
        std::int32_t index = GetIndexWithUid(bj::Uid(entry));
        for (const char* key : {"fixedCardGroups", "huCards"}) {
            JsonArrayPtr melds = bj::Array(entry, key);
            if (!melds) continue;
            for (const Value& meld : *melds) {
                if (!meld.IsObject()) continue;
                MeldSetOriginIndex(index, meld.AsObject());
                PlayersDiscardsRemoveMeld(players, meld.AsObject());
            }
        }
    }
    JsonArrayPtr lastCards = bj::Array(bj::Object(message, "commons"), "lastCards");
    // A drawn tile anywhere at the table means play has moved on since the last discard, so this
    // is settled for the whole table before any seat is stored.
    bool drawing = false;
    for (const Value& item : *players) {
        if (item.IsObject() && item.AsObject()->Contains("drawingCards")) drawing = true;
    }
    for (const Value& item : *players) {
        JsonObjectPtr entry = item.AsObject();
        if (!entry) continue;
        std::int32_t index = GetIndexWithUid(bj::Uid(entry));
        if (index < 0) continue;
        JsonArrayPtr played = bj::CheckedTiles(entry->Get("playedCards"), "playedCards");
        // The hand is stored as sent: unlike in ProcessDrawn, the drawn tiles are not added to it.
        PlayerSet(index, "cards", bj::CheckedTiles(entry->Get("cards"), "cards"));
        PlayerSet(index, "melds", entry->Get("fixedCardGroups"));
        PlayerSet(index, "drawns", bj::CheckedTiles(entry->Get("drawingCards"), "drawingCards"));
        PlayerSet(index, "discards", played);
        // The seat that made the last discard is recognised by its tile. With lastCards [5] and
        // playedCards [3, 5], discardLast is true and lastDiscards becomes [5]; if any entry has
        // "drawingCards", discardLast stays true but lastDiscards is cleared. This relies on
        // "playedCards" having lost its claimed tiles in the first pass.
        bool discardLast =
            lastCards && played && !lastCards->Empty() && bj::Contains(*played, (*lastCards)[0]);
        PlayerSet(index, "discardLast", discardLast);
        PlayerSet(index, "lastDiscards",
                  discardLast && !drawing ? bj::CheckedTiles(Value(lastCards), "lastCards")
                                          : JsonArrayPtr());
        PlayerSet(index, "gotHuaCards", bj::CheckedTiles(entry->Get("gotHuaCards"), "gotHuaCards"));
        PlayerSet(index, "huCards", entry->Get("huCards"));
        PlayerSet(index, "gainsItems", bj::ParseObjectText(entry->Get("gainsItems"), "gainsItems"));
        if (entry->Contains("typeCode")) {
            Value typeCode = entry->Get("typeCode");
            Value stored = GetObject(fmt::format("board.players[{}].typeCode", index));
            if (!bj::SameNumber(typeCode, stored)) PlayerSet(index, "typeCode", typeCode);
        }
    }
}

// Walks the stored seats rather than the message, so that seats the message doesn't mention can be
// reset too. Losses are announced first, while the new wins are not yet stored.
void BoardController::ProcessPlayersChange(const JsonObjectPtr& message,
                                           const JsonArrayPtr& players) {
    ProcessLose(players);
    JsonArrayPtr seats = Players();
    std::size_t seatCount = seats ? seats->Count() : 0;
    JsonArrayPtr declared = JsonArray::Create();
    for (std::size_t i = 0; i < seatCount; ++i) {
        std::int32_t index = static_cast<std::int32_t>(i);
        std::int64_t uid = GetUID(index);
        JsonObjectPtr entry;
        for (const Value& item : *players) {
            // Uid 0 marks a seat without a player and must never match an entry whose uid also
            // reads as 0.
            if (item.IsObject() && uid != 0 && bj::Uid(item) == uid) {
                entry = item.AsObject();
                break;
            }
        }
        // These three fields describe the latest message alone. A seat without an entry neither
        // drew nor discarded, so its old values have to go.
        if (!entry) {
            PlayerSet(index, "drawns", nullptr);
            PlayerSet(index, "discardLast", false);
            PlayerSet(index, "lastDiscards", nullptr);
            continue;
        }
        if (entry->Contains("cards")) {
            PlayerSet(index, "cards", bj::CheckedTiles(entry->Get("cards"), "cards"));
        }
        if (JsonObjectPtr items = bj::ParseObjectText(entry->Get("gainsItems"), "gainsItems")) {
            PlayerSet(index, "gainsItems", items);
        }
        // The draw must come before the discard, so that a tile drawn and thrown in one message is
        // found in the hand: [1, 2] with drawingCards [9] and lastCards [9] becomes [1, 2, 9] and
        // then [1, 2]. A "cards" list in the entry has to be stored before both, or it would
        // overwrite their result.
        ProcessDrawn(index, entry, message);
        ProcessDiscard(index, entry);
        if (JsonArrayPtr melds = bj::Array(entry, "fixedCardGroups")) {
            for (const Value& item : *melds) {
                if (!item.IsObject()) continue;
                // ProcessMeld rewrites the meld in place and stores that very object, so it gets
                // its own copy of the message's data, and the event below gets another.
                JsonObjectPtr meld = JsonUtil::Copy(item.AsObject());
                ProcessMeld(index, meld);
                JsonObjectPtr change = JsonObject::Create();
                change->Set("index", index);
                change->Set("meld", JsonUtil::Copy(meld));
                declared->Add(change);
            }
        }
        if (entry->Contains("typeCode")) {
            Value typeCode = entry->Get("typeCode");
            Value stored = GetObject(fmt::format("board.players[{}].typeCode", index));
            // Repeating a typeCode that is already stored raises no second event.
            if (!bj::SameNumber(typeCode, stored)) {
                PlayerSet(index, "typeCode", typeCode);
                JsonObjectPtr data = JsonObject::Create();
                data->Set("index", index);
                data->Set("typeCode", typeCode);
                DoEvent(SELECTED_EXCLUDING, data);
            }
        }
    }
    // Melds of all seats are gathered and announced by one DECLARED event. The remaining tile
    // count and the playing seat are updated before it, so they already fit the new melds.
    if (_skipping || declared->Empty()) return;
    JsonObjectPtr controls = bj::Object(message, "controls");
    if (controls && controls->Contains("cardsLeft")) {
        Set("board.remain", JsonUtil::GetInt(controls, "cardsLeft", 0));
    }
    PlayersSetCanDiscardAndPlaying(bj::Uid(controls, "playingUid"));
    DoEvent(DECLARED, declared);
}

// An entry without drawn tiles clears "drawns" and leaves the hand alone; otherwise the tiles are
// appended to the hand in the order sent.
void BoardController::ProcessDrawn(std::int32_t index, const JsonObjectPtr& entry,
                                   const JsonObjectPtr& message) {
    JsonArrayPtr drawn = bj::CheckedTiles(entry->Get("drawingCards"), "drawingCards");
    PlayerSet(index, "drawns", drawn);
    if (!drawn) return;
    JsonArrayPtr cards = CopyList(GetArray(fmt::format("board.players[{}].cards", index)));
    for (const Value& tile : *drawn) cards->Add(tile);
    PlayerSet(index, "cards", cards);
    // True when the message reports more tails than the board has stored, say 1 against 0. It
    // therefore depends on Tails() still holding the earlier count at this point.
    bool docking = JsonUtil::GetInt(bj::Object(message, "controls"), "tails", 0) > Tails();
    if (_skipping) return;
    JsonObjectPtr data = JsonObject::Create();
    data->Set("index", index);
    data->Set("cards", JsonUtil::Copy(drawn));
    data->Set("docking", docking);
    DoEvent(DRAWN, data);
}

// Moves the thrown tiles from the hand to the discards. Without "lastCards" it just marks the seat
// as not having discarded last.
void BoardController::ProcessDiscard(std::int32_t index, const JsonObjectPtr& entry) {
    JsonArrayPtr tiles = bj::CheckedTiles(entry->Get("lastCards"), "lastCards");
    PlayerSet(index, "lastDiscards", tiles);
    PlayerSet(index, "discardLast", tiles != nullptr);
    if (!tiles) return;
    std::string prefix = fmt::format("board.players[{}]", index);
    JsonArrayPtr hand = CopyList(GetArray(prefix + ".cards"));
    for (const Value& tile : *tiles) {
        // If the tile isn't in the hand by value, one 0 placeholder goes in its place: a hand of
        // [0, 0, 0] that throws 7 becomes [0, 0]. With neither present the mismatch is logged, and
        // the tile still joins the discards.
        if (bj::RemoveOne(*hand, tile)) continue;
        if (bj::RemoveOne(*hand, Value(0))) continue;
        Log::Error(fmt::format("ProcessDiscard Error:{} does not exist! ---[{}]",
                               tile.NumberAsDouble(), index));
    }
    PlayerSet(index, "cards", hand);
    JsonArrayPtr stored = GetArray(prefix + ".discards");
    JsonArrayPtr pool = CopyList(stored);
    // A missing list, as opposed to an empty one, marks the first discard of the seat, which is
    // when its chosen typeCode is shown.
    if (!stored) {
        std::int32_t typeCode = GetInt(prefix + ".typeCode");
        if (typeCode > 0) {
            JsonObjectPtr data = JsonObject::Create();
            data->Set("index", index);
            data->Set("typeCode", typeCode);
            DoEvent(SHOW_EXCLUDING, data);
        }
    }
    for (const Value& tile : *tiles) pool->Add(tile);
    JsonObjectPtr successfully = JsonObject::Create();
    successfully->Set("index", index);
    // Raised before the new discards are stored, so a handler that reads them at once still sees
    // the list without these tiles.
    Do(DISCARDED_SUCCESSFULLY, successfully);
    PlayerSet(index, "discards", pool);
    if (_skipping) return;
    // A discard that HadPrediscard already knows for this seat and these tiles is stored but not
    // announced again.
    if (!HadPrediscard(index, tiles)) {
        JsonObjectPtr data = JsonObject::Create();
        data->Set("index", index);
        data->Set("cards", JsonUtil::Copy(tiles));
        DoEvent(DISCARDED, data);
    }
}

// Stores one meld for the seat, in "huCards" for win types and in "melds" for the rest. Used both
// for change messages and, through ProcessResultMelds, for final results, so it has to cope with a
// meld it has met before.
void BoardController::ProcessMeld(std::int32_t index, const JsonObjectPtr& meld) {
    MeldSetOriginIndex(index, meld);
    PlayersRemoveMeld(meld);
    std::string prefix = fmt::format("board.players[{}]", index);
    Value id = meld->Get("id");
    if (!bj::IsWinType(JsonUtil::GetInt(meld, "type", 0))) {
        JsonArrayPtr melds = CopyList(GetArray(prefix + ".melds"));
        bool replaced = false;
        // A meld with a known id takes the place of the old one and keeps its position, so a meld
        // that changes doesn't appear twice.
        for (Value& item : *melds) {
            if (item.IsObject() && bj::SameNumber(item.AsObject()->Get("id"), id)) {
                item = meld;
                replaced = true;
                break;
            }
        }
        if (!replaced) melds->Add(meld);
        PlayerSet(index, "melds", melds);
        return;
    }
    JsonArrayPtr wins = CopyList(GetArray(prefix + ".huCards"));
    // For wins the first record stays: the same id sent again, for instance with the results, is
    // dropped.
    for (const Value& item : *wins) {
        if (item.IsObject() && bj::SameNumber(item.AsObject()->Get("id"), id)) return;
    }
    wins->Add(meld);
    PlayerSet(index, "huCards", wins);
}

// Replaces the sender's uid by a seat index. If seat 2 takes a tile from the player in seat 0,
// index is 2 and originIndex is 0; without a sender both are 2. As senderUid is removed, a second
// call on the same object would name the meld's own seat, so code that needs the uid must read it
// earlier.
void BoardController::MeldSetOriginIndex(std::int32_t index, const JsonObjectPtr& meld) const {
    meld->Set("index", index);
    if (meld->Contains("senderUid")) {
        meld->Set("originIndex", GetIndexWithUid(bj::Uid(meld, "senderUid")));
        meld->Remove("senderUid");
    } else {
        meld->Set("originIndex", index);
    }
}

// All seats are searched, hands as well as discards, since a claimed tile may lie with another
// player than the one who melds.
void BoardController::PlayersRemoveMeld(const JsonObjectPtr& meld) {
    JsonArrayPtr players = Players();
    if (!players) return;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(players->Count()); ++i) {
        std::string prefix = fmt::format("board.players[{}]", i);
        for (const char* key : {"cards", "discards"}) {
            JsonArrayPtr stored = GetArray(prefix + "." + key);
            if (!stored) continue;
            JsonArrayPtr tiles = CopyList(stored);
            if (RemoveMeldTiles(*tiles, meld)) PlayerSet(i, key, tiles);
        }
    }
}

// Counterpart of PlayersRemoveMeld for a full table: it edits the entries of the message, because
// the seats are not filled yet.
void BoardController::PlayersDiscardsRemoveMeld(const JsonArrayPtr& players,
                                                const JsonObjectPtr& meld) {
    for (const Value& item : *players) {
        JsonObjectPtr entry = item.AsObject();
        if (!entry) continue;
        JsonArrayPtr played = bj::Array(entry, "playedCards");
        if (!played) continue;
        JsonArrayPtr tiles = CopyList(played);
        if (RemoveMeldTiles(*tiles, meld)) entry->Set("playedCards", tiles);
    }
}

// Raises one LOST event for all wins taken from another player's tile. Two win melds that name the
// uid of seat 3 give index 3 and winnerCount 2. Wins without senderUid are left out, as nobody
// supplied the tile.
void BoardController::ProcessLose(const JsonArrayPtr& players) {
    std::int32_t loser = -1;
    std::int32_t count = 0;
    JsonArrayPtr types = JsonArray::Create();
    auto addType = [&types](const Value& type) {
        if (!type.IsNumber()) return;
        // Keeps the list free of duplicates, since "type" may be repeated in "types" or shared by
        // several winners.
        if (!bj::Contains(*types, type))
            types->Add(static_cast<std::int32_t>(type.NumberAsDouble()));
    };
    for (const Value& item : *players) {
        JsonArrayPtr melds = JsonUtil::GetArray(item, "fixedCardGroups");
        if (!melds) continue;
        for (const Value& meld : *melds) {
            if (!meld.IsObject() || !bj::IsWinType(JsonUtil::GetInt(meld, "type", 0)) ||
                !meld.AsObject()->Contains("senderUid")) {
                continue;
            }
            // Each match overwrites the loser, so the last one counts; the event has room for a
            // single seat.
            loser = GetIndexWithUid(bj::Uid(meld, "senderUid"));
            ++count;
            addType(meld.AsObject()->Get("type"));
            if (JsonArrayPtr more = JsonUtil::GetArray(meld, "types")) {
                for (const Value& type : *more) addType(type);
            }
        }
    }
    if (count == 0) return;
    JsonObjectPtr data = JsonObject::Create();
    data->Set("index", loser);
    data->Set("winnerCount", count);
    data->Set("lostTypes", types);
    DoEvent(LOST, data);
}

}  // namespace dova
