/*
 * Turns the table's state into the JSON messages that clients get and pushes them out. Small
 * builders make fragments from seats_ and options_, and Snapshot joins them into the whole picture
 * of a table. Snapshots and the changes given to Send both pass through Personal, which hides
 * tiles the receiver may not see. Deliver is the last step for every message: it numbers it per
 * uid, logs it in the uid's outbox and plays out the configured delivery faults. Robot seats are
 * skipped before that point.
 */
#include "devserver/table/DevTable.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "json/JsonLite.h"
#include "core/JsonUtil.h"
#include "devserver/table/DevRobot.h"
#include "devserver/table/DevTableSeat.h"
#include "devserver/table/DevWall.h"
#include "rules/RuleFactory.h"
#include "rules/RuleUtil.h"

namespace dova {

using namespace dev_table;

// ---- Messages -----------------------------------------------------------------------------

JsonObjectPtr DevTable::MeldJson(const Meld& meld) {
    auto json = JsonObject::Create();
    json->Set("id", meld.Id);
    json->Set("type", meld.Type);
    json->Set("card", meld.Card);
    json->Set("cards", Ints(meld.Cards));
    // Zero sender and empty types leave their keys out altogether instead of sending empty values.
    if (meld.SenderUid != 0) json->Set("senderUid", meld.SenderUid);
    if (!meld.Types.empty()) json->Set("types", Ints(meld.Types));
    return json;
}

JsonArrayPtr DevTable::MeldsJson(int seat) const {
    auto array = JsonArray::Create();
    for (const auto& meld : seats_[seat]->Melds) array->Add(MeldJson(meld));
    return array;
}

JsonObjectPtr DevTable::SeatJson(int seat) const {
    const auto& s = *seats_[seat];
    // The profile is copied first and the table's values are set over it, so a profile key named
    // like one of these loses and the stored profile stays as it was.
    auto json = JsonUtil::Copy(s.Profile);
    // Seat ids in messages count from 1, while seat indexes in the code count from 0.
    json->Set("id", seat + 1);
    json->Set("uid", s.Uid);
    json->Set("score", s.Score);
    json->Set("winAndLeave", s.Won ? 1 : 0);
    if (!json->Find("location")) json->Set("location", JsonObject::Create());
    json->Set("tableRank", 0);  // places are given at competition tables only
    // Hands played towards each prize of the room and the amount each gives.
    auto progress = JsonObject::Create();
    if (options_.GamePrizes)
        for (const Value& prize : *options_.GamePrizes) {
            // Only the first gain of a prize counts; a prize with no gains, or whose first gain
            // has no key, is left out.
            JsonArrayPtr gains = JsonUtil::GetArray(prize, "gains");
            if (!gains || gains->Count() == 0) continue;
            const std::string key = JsonUtil::GetString((*gains)[0], "key").value_or("");
            if (key.empty()) continue;
            const int needed = JsonUtil::GetInt(prize, "count");
            // With 12 hands played, a seat mark of 4 and 5 needed, 8 is capped to 5. A negative
            // count is raised to 0 first, because std::clamp needs an upper bound that is not
            // below the lower one.
            progress->Set(key, std::clamp(handsPlayed_ - s.HandsAtSeat, 0, std::max(needed, 0)));
            progress->Set(key + "_count", JsonUtil::GetInt((*gains)[0], "amount"));
        }
    json->Set("gamePrizesCount", progress);
    return json;
}

JsonObjectPtr DevTable::CommonsJson() const {
    auto json = JsonObject::Create();
    json->Set("round", round_);
    json->Set("maxRound", options_.MaxRound);
    json->Set("time", "");
    json->Set("maxCards", static_cast<int>(DevWall::Deck(options_.Game).size()));
    json->Set("recordId", id_ + "-" + std::to_string(round_));
    json->Set("ownerUid", seats_.empty() ? 0 : seats_.front()->Uid);
    // The dealer is named only when four seats exist, so dealer_ is not used as an index on a
    // table still filling up; until then the uid is 0.
    json->Set("dealerUid", seats_.size() == 4 ? seats_[dealer_]->Uid : 0);
    json->Set("dices", Ints(dice_));
    if (claimTile_ != 0) json->Set("lastCards", Ints({claimTile_}));
    return json;
}

JsonObjectPtr DevTable::ControlsJson() const {
    auto json = JsonObject::Create();
    // A held table is still in the competition's waiting room; an announced hand shows its
    // format first.
    json->Set("playingState", held_ ? 0 : announcing_ ? 15 : state_);
    json->Set("turn", turn_);
    // Rounded up, so 2.3 seconds left shows as 3 and 0 appears only once the deadline is reached;
    // a deadline in the past also gives 0.
    json->Set("playingTimeLeft", static_cast<int>(std::max(0.0, std::ceil(moveDeadline_ - now_))));
    json->Set("tails", static_cast<int>(tail_));
    // With no wall built yet, the full deck size stands in. Otherwise tiles taken from the front
    // and from the end are both subtracted: 108 tiles with head_ 53 and tail_ 1 leave 54.
    const int left = wall_.empty() ? static_cast<int>(DevWall::Deck(options_.Game).size())
                                   : static_cast<int>(wall_.size() - head_ - tail_);
    json->Set("cardsLeft", left);
    json->Set("playingUid", state_ == kPlaying && turnSeat_ >= 0 ? seats_[turnSeat_]->Uid : 0);
    return json;
}

// Returns serialized text, not an object, so a snapshot carries its config as a string inside the
// JSON.
std::string DevTable::ConfigText() const {
    auto config = JsonObject::Create();
    config->Set("gameType", options_.Game);
    config->Set("game", options_.Game);
    config->Set("roomType", options_.RoomType);
    config->Set("configId", options_.ConfigId);
    config->Set("maxPlayers", 4);
    config->Set("maxRound", options_.MaxRound);
    config->Set("paymentType", "normal");
    config->Set("baseScore", options_.BaseScore);
    config->Set("name", options_.Name);
    config->Set("tableViewIndex", options_.TableViewIndex);
    config->Set("gamePrizes", options_.GamePrizes ? JsonUtil::Copy(options_.GamePrizes) : JsonArray::Create());
    if (options_.Game == "nnmj")
        JsonUtil::AddDicValue(config, "ssy", std::int32_t{options_.ThirteenOrphans ? 1 : 0});
    // Extra entries go in last, so one that shares a name with a key above replaces it.
    if (options_.ExtraConfig)
        for (const auto& [key, value] : *options_.ExtraConfig) config->Set(key, value);
    return JsonLite::SerializeObject(Value(config));
}

// deltas is indexed by seat and needs an entry for each one. Detail grows with the call: uid,
// scores and streak are always there, the win description is added for a final result or type 6,
// and the tiles for a final result only.
JsonObjectPtr DevTable::ResultsJson(int type, const std::vector<int>& winners, bool final,
                                    const std::vector<int>& deltas) const {
    auto finished = JsonObject::Create();
    finished->Set("type", type);
    finished->Set("winners", Ints(winners));
    auto results = JsonArray::Create();
    for (int i = 0; i < SeatCount(); ++i) {
        const auto& s = *seats_[i];
        auto result = JsonObject::Create();
        result->Set("uid", s.Uid);
        result->Set("scores", Ints({deltas[i], s.Score, s.HuScore}));
        result->Set("winStreakCount", s.Streak);
        if (final || type == 6) {
            // What the result windows show of the hand: type, method, the other side, 根.
            const bool won = !s.HuTypes.empty() && s.HuScore > 0;
            auto types = JsonArray::Create();
            for (const auto& t : s.HuTypes) types->Add(t);
            // The list is never sent empty; a seat without win types gets this single text.
            if (types->Empty()) types->Add("未胡");
            result->Set("huTypeInfo", types);
            auto methods = JsonArray::Create();
            for (const auto& m : s.HuMethods) methods->Add(m);
            result->Set("huMethod", methods);
            // With holds seat indexes, which are turned into uids here.
            auto with = JsonArray::Create();
            for (int k : s.With) with->Add(seats_[k]->Uid);
            result->Set("uidWith", with);
            result->Set("genCount", s.Gen);
            result->Set("isFengDing", 0);
            result->Set("isPosition", 0);
            // won implies that HuTypes has an entry, so front() has something to read. A first
            // type "X" with score 8 and Gen 2 gives "X 8 + 2根"; with Gen 0 the second part is
            // dropped.
            if (won)
                result->Set("totalHuScoreStr", s.HuTypes.front() + " " + std::to_string(s.HuScore) +
                                                   (s.Gen > 0 ? " + " + std::to_string(s.Gen) + "根" : ""));
            if (final && options_.Game == "dztdh" && won) {
                // Bonus tiles from the wall's end: ones, fives, nines and red dragons hit.
                auto bonuses = JsonArray::Create();
                // Walks backwards from the last tile of dealtWall_, taking four tiles or as many
                // as there are.
                for (std::size_t k = 0; k < 4 && k < dealtWall_.size(); ++k) {
                    const int tile = dealtWall_[dealtWall_.size() - 1 - k];
                    // The tens digit is the tile's number: 251 / 10 is 25, and 25 % 10 is 5, which
                    // is a hit. A hundreds digit of 5 is a hit whatever the number, while 331 is
                    // neither.
                    const int number = tile / 10 % 10;
                    auto bonus = JsonObject::Create();
                    bonus->Set("card", tile);
                    bonus->Set("type", number == 1 || number == 5 || number == 9 || tile / 100 == 5 ? 1 : 0);
                    bonuses->Add(bonus);
                }
                result->Set("bonuses", bonuses);
            }
            if (final && options_.RoomType == 5) {
                // The seat that lost most this hand is hunted out; ranks follow the hand's deltas.
                int worst = 0, rank = 1, kills = 0;
                // worst starts at 0, so it stays there when nobody lost. Rank is one plus the
                // number of higher deltas, so equal deltas share a rank: 20, 20, -20, -20 rank 1,
                // 1, 3, 3.
                for (int k = 0; k < SeatCount(); ++k) {
                    worst = std::min(worst, deltas[k]);
                    if (deltas[k] > deltas[i]) ++rank;
                }
                // Needs its own pass, since worst is known only after the first. Seats tied for
                // the largest loss all count, and each seat that gained is credited with the full
                // number: in the example above both winners get 2.
                for (int k = 0; k < SeatCount(); ++k) kills += deltas[k] < 0 && deltas[k] == worst;
                auto hunt = JsonObject::Create();
                hunt->Set("killed", deltas[i] < 0 && deltas[i] == worst ? 1 : 0);
                hunt->Set("killCount", deltas[i] > 0 ? kills : 0);
                hunt->Set("rank", rank);
                result->Set("huntInfo", hunt);
            }
        }
        if (final) {
            auto groups = JsonArray::Create();
            for (const auto& meld : s.Melds) groups->Add(MeldJson(meld));
            for (const auto& win : s.Wins) groups->Add(MeldJson(win));
            // The concealed hand follows the melds and wins as a last group, with id, type and
            // card all 0.
            auto hand = JsonObject::Create();
            hand->Set("id", 0);
            hand->Set("type", 0);
            hand->Set("card", 0);
            hand->Set("cards", Ints(s.Hand));
            groups->Add(hand);
            result->Set("fixedCardGroups", groups);
        }
        results->Add(result);
    }
    finished->Set("results", results);
    return finished;
}

JsonArrayPtr DevTable::GainsJson() const {
    auto entries = JsonArray::Create();
    for (const auto& s : seats_) {
        auto box = JsonArray::Create();
        // A streak pays from its second win on, 5 for each win in it: 2 gives 10, 3 gives 15.
        if (s->Streak >= 2) {
            auto award = JsonObject::Create();
            award->Set("key", "masterScore");
            award->Set("amount", 5 * s->Streak);
            box->Add(award);
        }
        auto room = JsonArray::Create();
        if (options_.RoomType == 5 && s->HandDelta > 0) {
            auto gain = JsonObject::Create();
            gain->Set("key", "cash");
            gain->Set("amount", s->HandDelta);
            room->Add(gain);
        }
        // Seats with nothing to receive get no entry, and when no seat has one the method returns
        // null, not an empty array.
        if (box->Empty() && room->Empty()) continue;
        auto gains = JsonObject::Create();
        gains->Set("box", box);
        if (options_.RoomType == 5) gains->Set("room", room);
        auto entry = JsonObject::Create();
        entry->Set("uid", s->Uid);
        // The gains travel as serialized text inside the entry.
        entry->Set("gainsItems", JsonLite::SerializeObject(Value(gains)));
        entries->Add(entry);
    }
    return entries->Empty() ? nullptr : entries;
}

// Null means that the uid has no seat here; otherwise the caller gets a copy of the seat's
// details.
JsonArrayPtr DevTable::DetailsOf(int uid) const {
    const int seat = FindSeat(uid);
    return seat < 0 ? nullptr : JsonUtil::Copy(seats_[seat]->Details);
}

JsonObjectPtr DevTable::Personal(const JsonObjectPtr& change, int receiver) const {
    // Send passes the same change for every receiver, so the masking below must work on a copy;
    // otherwise one receiver's hidden tiles would be zeroed for the next.
    auto message = JsonUtil::Copy(change);
    const int me = seats_[receiver]->Uid;
    // Relies on the order of the state values: kOver and all states after it show every hand.
    const bool reveal = state_ >= kOver;
    auto mask = [](JsonObject& entry, const char* key) {
        // Tiles become 0 but the array keeps its length, so the receiver still learns how many
        // tiles there are.
        if (auto* tiles = entry.Get(key).ArrayPtr())
            for (auto& tile : *tiles) tile = 0;
    };
    if (auto* players = message->Get("players").ArrayPtr()) {
        for (auto& item : *players) {
            auto* entry = item.ObjectPtr();
            if (!entry || reveal || JsonUtil::GetInt(item, "uid") == me) continue;
            mask(*entry, "cards");
            mask(*entry, "drawingCards");
        }
    }
    if (auto exchange = message->Get("changeCards").AsObject()) {
        // The dice picks how many seats on the giver sits: 1 or 2 gives 1, 3 or 4 gives 2, 5 or 6
        // gives 3. For receiver 3 and dice 4 the giver is seat (3 + 2) % 4 = 1. Until the exchange
        // is done, the giver is the receiver itself.
        const int from = exchangeDone_ ? (exchangeDice_ + 1) / 2 : 0;
        const int giver = exchangeDone_ ? seats_[(receiver + from) % 4]->Uid : me;
        if (auto* players = exchange->Get("players").ArrayPtr())
            for (auto& item : *players) {
                const int uid = JsonUtil::GetInt(item, "uid");
                // The receiver sees its own given tiles and, after the exchange, those it was
                // given. This ignores reveal.
                if (uid != me && uid != giver) mask(*item.ObjectPtr(), "cards");
            }
        // The suggestion goes into the receiver's own entry, which the client reads as its own.
        if (!exchangeDone_ && seats_[receiver]->Give.empty()) {
            auto* players = exchange->Get("players").ArrayPtr();
            if (!players) {
                exchange->Set("players", JsonArray::Create());
                // Fetched again so that the pointer refers to the array now stored in exchange.
                players = exchange->Get("players").ArrayPtr();
            }
            JsonObject* mine = nullptr;
            for (auto& item : *players)
                if (JsonUtil::GetInt(item, "uid") == me) mine = item.ObjectPtr();
            if (!mine) {
                auto entry = JsonObject::Create();
                entry->Set("uid", me);
                players->Add(entry);
                // Taken from the array after the add, so the suggestion is written to the element
                // that will be sent.
                mine = (*players)[players->Count() - 1].ObjectPtr();
            }
            mine->Set("defaultPickCards", Ints(DevRobot::PickExchange(seats_[receiver]->Hand)));
        }
    }
    message->Set("id", id_);
    // now_ is in seconds and EpochMs in milliseconds: a now_ of 2.5 adds 2500.
    message->Set("timestamp", std::floor(options_.EpochMs + now_ * 1000.0));
    // A change that brings its own controls keeps them; the others, snapshots included, get the
    // current ones.
    if (!message->Contains("controls")) message->Set("controls", ControlsJson());
    const auto& open = seats_[receiver]->Open;
    // Unanswered decisions go along with each update or snapshot for this receiver, so a client
    // that joins again still gets them.
    if (!open.empty() && !seats_[receiver]->Answered) {
        auto decisions = JsonArray::Create();
        for (const auto& d : open) {
            auto json = JsonObject::Create();
            json->Set("uid", me);
            json->Set("id", d.Id);
            json->Set("type", d.Type);
            json->Set("card", d.Card);
            json->Set("cards", Ints(d.Cards));
            decisions->Add(json);
        }
        message->Set("decisions", decisions);
    }
    return message;
}

// Collects the real tiles of every seat and leaves hiding them to the Personal call at the end. A
// new field that holds concealed tiles therefore needs masking there too.
JsonObjectPtr DevTable::Snapshot(int receiver) const {
    auto change = JsonObject::Create();
    change->Set("init", true);
    auto seats = JsonArray::Create();
    for (int i = 0; i < SeatCount(); ++i) seats->Add(SeatJson(i));
    change->Set("seats", seats);
    change->Set("commons", CommonsJson());
    change->Set("config", ConfigText());
    auto players = JsonArray::Create();
    for (const auto& s : seats_) {
        auto entry = JsonObject::Create();
        entry->Set("uid", s->Uid);
        entry->Set("cards", Ints(s->Hand));
        auto melds = JsonArray::Create();
        for (const auto& meld : s->Melds) melds->Add(MeldJson(meld));
        entry->Set("fixedCardGroups", melds);
        auto wins = JsonArray::Create();
        for (const auto& win : s->Wins) wins->Add(MeldJson(win));
        entry->Set("huCards", wins);
        entry->Set("playedCards", Ints(s->Played));
        entry->Set("gotHuaCards", Ints(s->Flowers));
        entry->Set("typeCode", s->Que);
        entry->Set("ready", s->Ready);
        entry->Set("huOrder", s->HuOrder);
        // The blood-battle games warn a player whose hand is a flower pig.
        entry->Set("showHuaZhuTip", options_.Game == "xlmj" || options_.Game == "xzdd" ? 1 : 0);
        auto status = JsonObject::Create();
        status->Set("takenOver", s->TakenOver ? 1 : 0);
        entry->Set("status", status);
        players->Add(entry);
    }
    change->Set("players", players);
    if (state_ == kExchanging) {
        auto exchange = JsonObject::Create();
        exchange->Set("state", 1);
        exchange->Set("dice", 0);
        auto given = JsonArray::Create();
        for (const auto& s : seats_) {
            // Seats that have not given yet are absent from the list; Personal adds the receiver's
            // own entry when it needs one for the suggestion.
            if (s->Give.empty()) continue;
            auto entry = JsonObject::Create();
            entry->Set("uid", s->Uid);
            entry->Set("cards", Ints(s->Give));
            given->Add(entry);
        }
        exchange->Set("players", given);
        exchange->Set("makingUid", 0);
        change->Set("changeCards", exchange);
    }
    if (state_ >= kOver && lastFinished_) change->Set("finished", JsonUtil::Copy(lastFinished_));
    return Personal(change, receiver);
}

void DevTable::SendSnapshot(int seat) {
    // A negative seat, which is what FindSeat gives for an unknown uid, is ignored.
    if (seat < 0 || seats_[seat]->Robot) return;
    Deliver(seats_[seat]->Uid, kUpdated, Snapshot(seat), true);
}

void DevTable::Send(const JsonObjectPtr& change) {
    for (int i = 0; i < SeatCount(); ++i)
        if (!seats_[i]->Robot) Deliver(seats_[i]->Uid, kUpdated, Personal(change, i));
}

// body must belong to this receiver alone, because pushCounts is written into it and the outbox
// keeps it.
void DevTable::Deliver(int uid, const std::string& route, JsonObjectPtr body, bool initial) {
    auto& box = outboxes_[uid];
    const int current = ++box.Count;
    auto entry = JsonObject::Create();
    entry->Set("uid", uid);
    entry->Set("current", current);
    // Each message names its predecessor's number, so a receiver can spot a gap or a wrong order.
    entry->Set("last", current - 1);
    body->Set("pushCounts", JsonArray::Create({entry}));
    // Logged before any fault applies, so dropped and held messages are in Sent as well.
    box.Sent.emplace_back(route, body);
    (void)initial;
    const auto& faults = options_.Faults;
    // A dropped message has already used up its number, so the next one points back to a number
    // that never arrived.
    if (faults.Drop.count(current)) return;
    // One message at most is held per uid. If another one is due for reordering meanwhile, it is
    // pushed normally and releases the first.
    if (faults.Reorder.count(current) && !box.Held) {
        box.Held.emplace(route, body);
        return;
    }
    pusher_.Push(uid, route, body);
    if (faults.Repeat.count(current)) pusher_.Push(uid, route, body);
    // The held message follows the next one that is really pushed; a drop returns earlier and
    // releases nothing. With 3 held and 4 set to repeat, the order is 4, 4, 3.
    if (box.Held) {
        auto held = std::move(*box.Held);
        box.Held.reset();
        pusher_.Push(uid, held.first, held.second);
    }
}

// Skips Personal, so nothing is masked and the action must hold only what every player may see.
void DevTable::SendActed(const JsonObjectPtr& action) {
    for (const auto& s : seats_) {
        if (s->Robot) continue;
        auto body = JsonObject::Create();
        body->Set("id", id_);
        // Copied for each receiver, so the logged bodies do not share one action object.
        body->Set("action", JsonUtil::Copy(action));
        Deliver(s->Uid, kActed, body);
    }
}

}  // namespace dova
