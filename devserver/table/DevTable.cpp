/*
 * Runs one table of four seats: who sits there, what happens when, and which player requests are
 * accepted. Act finds the caller's seat, checks the request against the phase and the hand, and
 * only then calls the step that changes the table. Nothing blocks: delays are queued as timers
 * that run inside Advance, and NextDue tells the owner when to call it next. Entering a new phase
 * cancels the timers bound to the previous one. Seats are addressed by their index, which timers
 * capture too, so once play has begun a leaving person's seat is turned into a robot instead of
 * being removed.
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

DevPushFaults DevPushFaults::FromJson(const JsonObjectPtr& json) {
    DevPushFaults faults;
    if (!json) return faults;
    faults.Drop = IntSetOf(json, "drop");
    faults.Repeat = IntSetOf(json, "repeat");
    faults.Reorder = IntSetOf(json, "reorder");
    return faults;
}

// Keys missing from the JSON keep the value of the `options` passed in; null JSON returns them
// unchanged.
DevTableOptions DevTableOptions::FromJson(const JsonObjectPtr& json, DevTableOptions options) {
    if (!json) return options;
    const Value root(json);
    if (auto game = JsonUtil::GetString(root, "game"); game && !game->empty()) options.Game = *game;
    // An explicit 0 is accepted, but the constructor reads 0 as a request for a seed from the
    // clock.
    if (JsonUtil::Exists(root, "seed"))
        options.Seed = static_cast<std::uint64_t>(JsonUtil::GetLong(root, "seed"));
    if (JsonUtil::Exists(root, "wall")) options.Wall = IntsOf(json->Get("wall"));
    options.ThinkSeconds = JsonUtil::GetDouble(root, "think", options.ThinkSeconds);
    options.TurnSeconds = JsonUtil::GetDouble(root, "turn", options.TurnSeconds);
    options.ClaimSeconds = JsonUtil::GetDouble(root, "claim", options.ClaimSeconds);
    options.ChooseSeconds = JsonUtil::GetDouble(root, "choose", options.ChooseSeconds);
    options.StartSeconds = JsonUtil::GetDouble(root, "start", options.StartSeconds);
    options.BaseScore = JsonUtil::GetInt(root, "baseScore", options.BaseScore);
    options.ThirteenOrphans = JsonUtil::GetBool(root, "ssy", options.ThirteenOrphans);
    // A "faults" object replaces the earlier faults as a whole; the two aren't merged.
    if (auto faults = json->Get("faults").AsObject())
        options.Faults = DevPushFaults::FromJson(faults);
    return options;
}

DevTable::DevTable(std::string id, DevTableOptions options, DevTablePusher& pusher, double now)
    : id_(std::move(id)), options_(std::move(options)), pusher_(pusher), now_(now) {
    // The lowest bit is set so that the chosen seed can't be 0, the value that means no seed. It
    // is stored in the options, where the robots' uids are derived from it too.
    if (options_.Seed == 0)
        options_.Seed = static_cast<std::uint64_t>(
            std::chrono::steady_clock::now().time_since_epoch().count() | 1);
    held_ = options_.HoldStart;
}

DevTable::~DevTable() = default;

// ---- Seats --------------------------------------------------------------------------------

int DevTable::FindSeat(int uid) const {
    // Returns the index, or -1 when the uid has no seat; callers test for a negative value before
    // indexing.
    for (std::size_t i = 0; i < seats_.size(); ++i)
        if (seats_[i]->Uid == uid) return static_cast<int>(i);
    return -1;
}

// A person who left in mid-hand no longer counts, since his seat is now a robot's. One who is only
// taken over still does.
std::vector<int> DevTable::People() const {
    std::vector<int> out;
    for (const auto& seat : seats_)
        if (!seat->Robot) out.push_back(seat->Uid);
    return out;
}

std::vector<int> DevTable::Uids() const {
    std::vector<int> out;
    for (const auto& seat : seats_) out.push_back(seat->Uid);
    return out;
}

std::vector<int> DevTable::HandOf(int uid) const {
    int seat = FindSeat(uid);
    return seat < 0 ? std::vector<int>{} : seats_[seat]->Hand;
}

int DevTable::ScoreOf(int uid) const {
    int seat = FindSeat(uid);
    return seat < 0 ? 0 : seats_[seat]->Score;
}

// Gathers the tiles from hands, discards, flowers, melds, wins and the rest of the wall, counting
// a tile won by several players once.
std::vector<int> DevTable::AllTiles() const {
    std::vector<int> tiles;
    std::set<int> wonOnDiscards;  // one discard may be won by several players
    for (const auto& s : seats_) {
        tiles.insert(tiles.end(), s->Hand.begin(), s->Hand.end());
        tiles.insert(tiles.end(), s->Played.begin(), s->Played.end());
        tiles.insert(tiles.end(), s->Flowers.begin(), s->Flowers.end());
        for (const auto& meld : s->Melds)
            tiles.insert(tiles.end(), meld.Cards.begin(), meld.Cards.end());
        for (const auto& win : s->Wins)
            if (win.Type != kWinOnDiscard)
                tiles.push_back(win.Card);
            else
                wonOnDiscards.insert(win.Card);
    }
    tiles.insert(tiles.end(), wonOnDiscards.begin(), wonOnDiscards.end());
    if (robbing_) tiles.push_back(robbing_->Card);  // between the group of three and a kong
    // What is left of the wall lies between the tiles drawn from the front and those taken from
    // the back. With 108 tiles, head_ 53 and tail_ 2, that is indexes 53 to 105, or 53 tiles.
    if (!wall_.empty())
        tiles.insert(tiles.end(), wall_.begin() + static_cast<std::ptrdiff_t>(head_),
                     wall_.end() - static_cast<std::ptrdiff_t>(tail_));
    return tiles;
}

// 0 means either that no suit is excluded yet or that the uid has no seat.
int DevTable::ExcludedOf(int uid) const {
    int seat = FindSeat(uid);
    return seat < 0 ? 0 : seats_[seat]->Que;
}

// Refused when the table is full, the uid already sits here or the table isn't waiting; nothing
// has changed in that case.
bool DevTable::Seat(int uid, const JsonObjectPtr& profile, bool robot) {
    if (seats_.size() >= 4 || FindSeat(uid) >= 0 || state_ != kWaiting) return false;
    auto seat = std::make_unique<SeatState>();
    seat->Uid = uid;
    seat->Robot = robot;
    seat->Ready = true;
    seat->Profile = profile ? JsonUtil::Copy(profile) : JsonObject::Create();
    seat->HandsAtSeat = handsPlayed_;
    seat->Rules = RuleFactory::Create(options_.Game);
    // The rule holds the board pointer, not the seat. The board must therefore be changed in
    // place: assigning a new object to the seat would leave the rule reading the old one.
    JsonObjectPtr board = seat->Board;
    seat->Rules->SetBoardSource([board] { return board; });
    seats_.push_back(std::move(seat));
    const int index = static_cast<int>(seats_.size()) - 1;
    auto change = JsonObject::Create();
    change->Set("seats", JsonArray::Create({SeatJson(index)}));
    // People already seated get only the new seat; the newcomer gets the whole table as a snapshot
    // instead.
    for (int i = 0; i < index; ++i)
        if (!seats_[i]->Robot) Deliver(seats_[i]->Uid, kUpdated, Personal(change, i));
    if (!robot) SendSnapshot(index);
    // The fourth seat starts the countdown to the deal. At a held table Release does it.
    if (seats_.size() == 4 && !held_) After(options_.StartSeconds, [this] { BeginHand(); });
    return true;
}

// A second call does nothing, so the start isn't scheduled twice. If seats are still free, the
// fourth player to sit down starts the countdown instead.
void DevTable::Release() {
    if (!held_) return;
    held_ = false;
    // Everyone sees the table leave the waiting room before the first deal.
    Send(JsonObject::Create());
    if (seats_.size() == 4) After(options_.StartSeconds, [this] { BeginHand(); });
}

void DevTable::FillWithRobots() {
    static const char* kNames[] = {"阿福", "小梅", "老王", "大雷", "春花", "铁柱"};
    int n = 0;
    while (seats_.size() < 4 && state_ == kWaiting) {
        // Follows from the seed, so a fixed seed brings the same robots: 12345 % 9000 is 3345,
        // which gives 933450 for the first one. The loop below steps past a uid that is already
        // seated.
        int uid = 900000 + static_cast<int>(options_.Seed % 9000) * 10 + n;
        while (FindSeat(uid) >= 0) ++uid;
        auto profile = JsonObject::Create();
        // Both uid and n grow by one per robot, so the index moves by two: 933450, 933451 and
        // 933452 take names 0, 2 and 4.
        profile->Set("nickname", kNames[(uid + n) % 6]);
        profile->Set("avatar", "avatar_" + std::to_string(uid % 6 + 1));
        profile->Set("headFrame", "");
        profile->Set("sex", uid % 2 + 1);
        static const char* kCities[][2] = {{"四川省", "成都市"}, {"广东省", "广州市"}, {"浙江省", "杭州市"}};
        auto location = JsonObject::Create();
        location->Set("province", kCities[uid % 3][0]);
        location->Set("city", kCities[uid % 3][1]);
        profile->Set("location", location);
        Seat(uid, profile, true);
        ++n;
    }
}

void DevTable::Leave(int uid) {
    int seat = FindSeat(uid);
    if (seat < 0) return;
    // Before play the seat is really removed, and the seats after it move down by one.
    if (state_ == kWaiting) {
        seats_.erase(seats_.begin() + seat);
        outboxes_.erase(uid);
        return;
    }
    // From the deal on, the seat keeps its index, hand and score, and the table plays it.
    seats_[seat]->Robot = true;
    seats_[seat]->Ready = true;
    outboxes_.erase(uid);
    // With no person left after a hand, nobody would ask for another one, so the game ends.
    if (state_ >= kOver && People().empty()) ended_ = true;
    // The person may have left on his own turn; without this move the others could wait for it.
    if (state_ < kOver) After(options_.ThinkSeconds, [this, seat] { AutoMove(seat); });
}

// True when the table moves for the seat. A locked hand is included, as its owner has no free
// choice of discard any more.
bool DevTable::Plays(int seat) const {
    const auto& s = *seats_[seat];
    return s.Robot || s.TakenOver || s.Locked;
}

int DevTable::ActiveCount() const {
    return static_cast<int>(
        std::count_if(seats_.begin(), seats_.end(), [](const auto& s) { return !s->Won; }));
}

// Passes over players who have won. From seat 2 with seat 3 out, the result is seat 0. The fourth
// step reaches the starting seat itself, so a lone remaining player follows himself.
int DevTable::NextActive(int seat) const {
    for (int step = 1; step <= 4; ++step) {
        int next = (seat + step) % 4;
        if (!seats_[next]->Won) return next;
    }
    return seat;
}

// ---- Time ---------------------------------------------------------------------------------

void DevTable::After(double seconds, std::function<void()> run, bool phaseBound) {
    // Generation 0 marks a timer that survives phase changes; others carry the current generation.
    // A negative delay counts as 0.
    timers_.push_back(
        Timer{now_ + std::max(0.0, seconds), phaseBound ? generation_ : 0, std::move(run)});
}

void DevTable::NewPhase() {
    // Timers of the old phase stay queued but no longer match, so they are thrown away when they
    // come due.
    ++generation_;
}

void DevTable::Advance(double now) {
    // Time doesn't run backwards here, even if a caller passes an older moment.
    now_ = std::max(now_, now);
    for (;;) {
        // The search starts over after each timer, because running one may queue others that are
        // already due. On equal times the one queued first runs first.
        auto due = std::min_element(timers_.begin(), timers_.end(),
                                    [](const auto& a, const auto& b) { return a.Due < b.Due; });
        if (due == timers_.end() || due->Due > now_) break;
        // Moved out and erased before it runs, since its function may add timers and so invalidate
        // the iterator.
        Timer timer = std::move(*due);
        timers_.erase(due);
        if (timer.Generation != 0 && timer.Generation != generation_) continue;
        timer.Run();
    }
    // Messages still held back in an outbox go out at the end of each Advance, so none waits
    // longer than until the next one.
    for (auto& [uid, box] : outboxes_) {
        if (box.Held) {
            auto held = std::move(*box.Held);
            box.Held.reset();
            pusher_.Push(uid, held.first, held.second);
        }
    }
}

std::optional<double> DevTable::NextDue() const {
    std::optional<double> next;
    for (const auto& timer : timers_) {
        // Cancelled timers are skipped, so the owner isn't woken for something that won't run.
        if (timer.Generation != 0 && timer.Generation != generation_) continue;
        if (!next || timer.Due < *next) next = timer.Due;
    }
    return next;
}

// ---- Actions ------------------------------------------------------------------------------

JsonObjectPtr DevTable::Act(int uid, const std::string& type, const JsonObjectPtr& actionIn) {
    const int seat = FindSeat(uid);
    if (seat < 0) return Reply(404, "not seated at this table");
    // A request without an action object is treated as an empty one, so the branches below can
    // read from it.
    auto action = actionIn ? actionIn : JsonObject::Create();
    const Value args(action);
    auto& s = *seats_[seat];
    if (type == "sync") {
        const bool inited = JsonUtil::GetBool(args, "inited");
        const int from = JsonUtil::GetInt(args, "pushCount");
        auto& box = outboxes_[uid];
        // "pushCount" is how many messages the client already has. With 3 of 5 received, those at
        // indexes 3 and 4 are sent again. A client that isn't set up yet, or a count out of range,
        // gets a full snapshot.
        if (inited && from > 0 && from <= box.Count) {
            for (std::size_t i = static_cast<std::size_t>(from); i < box.Sent.size(); ++i)
                pusher_.Push(uid, box.Sent[i].first, box.Sent[i].second);
        } else {
            SendSnapshot(seat);
        }
        return Reply(200);
    }
    if (type == "play") {
        auto cards = IntsOf(action->Get("cards"));
        // While a discard is open to claims claimTile_ is set, and nobody may discard until the
        // claims are settled.
        if (state_ != kPlaying || turnSeat_ != seat || !mustDiscard_ || claimTile_ != 0)
            return Reply(403, "not your turn");
        if (cards.size() != 1 || std::find(s.Hand.begin(), s.Hand.end(), cards[0]) == s.Hand.end())
            return Reply(400, "tile not in hand");
        if (s.Locked) return Reply(403, "the hand is fixed after a win");
        // Que holds the suit in its tens digit, a tile id in its hundreds. With Que 20, tile 105
        // is refused as long as a tile from 200 to 299 is in the hand; with Que 0 there is no
        // limit.
        const int que = s.Que / 10;
        if (que && cards[0] / 100 != que &&
            std::any_of(s.Hand.begin(), s.Hand.end(), [que](int id) { return id / 100 == que; }))
            return Reply(403, "discard the excluded suit first");
        PlayTile(seat, cards[0]);
        return Reply(200);
    }
    if (type == "make") {
        const int id = JsonUtil::GetInt(args, "id");
        // The turn number is optional; when sent, it stops a late click from answering a newer
        // decision.
        if (JsonUtil::Exists(args, "turn") && JsonUtil::GetInt(args, "turn") != turn_)
            return Reply(409, "stale decision");
        if (s.Open.empty() || s.Answered) return Reply(403, "nothing to decide");
        // A claim on someone's discard is handed to Answer, since other players may be deciding on
        // the same tile. A decision in one's own turn takes effect directly.
        const bool claim = claimTile_ != 0;
        // Id 0 means pass. In one's own turn that only clears the offers, and the turn goes on.
        if (id == 0) {
            if (claim) {
                Answer(seat, 0);
            } else {
                s.Open.clear();
                Send(JsonObject::Create());
            }
            return Reply(200);
        }
        auto found =
            std::find_if(s.Open.begin(), s.Open.end(), [id](const auto& d) { return d.Id == id; });
        if (found == s.Open.end()) return Reply(404, "no such decision");
        // The own-turn decision is passed as a copy, so it stays valid if the step changes s.Open,
        // where `found` points.
        if (claim)
            Answer(seat, id);
        else
            SelfDecision(seat, Decision(*found));
        return Reply(200);
    }
    if (type == "changeCards") {
        auto cards = IntsOf(action->Get("cards"));
        // A filled Give means the three tiles were already chosen; the choice can't be changed.
        if (state_ != kExchanging || !s.Give.empty()) return Reply(403, "no exchange now");
        // Tiles are removed from a copy, so one tile named twice must be in the hand twice, and a
        // refusal leaves the real hand alone.
        auto hand = s.Hand;
        bool held = cards.size() == 3;
        for (int id : cards) held = held && RemoveOne(hand, id);
        // `held` is tested first: it is true only for exactly three tiles, which makes the
        // indexing valid.
        if (!held || cards[0] / 100 != cards[1] / 100 || cards[0] / 100 != cards[2] / 100)
            return Reply(400, "three tiles of one suit from the hand");
        GiveThree(seat, cards);
        return Reply(200);
    }
    if (type == "makeQue") {
        // The buttons send the suit digit; the table messages carry it as the tens digit.
        int code = JsonUtil::GetInt(args, "typeCode");
        // Both forms end up alike: 2 becomes 20, and 20 stays 20.
        if (code >= 1 && code <= 3) code *= 10;
        if (state_ != kExcluding || s.Que != 0) return Reply(403, "no suit to exclude now");
        if (code != 10 && code != 20 && code != 30) return Reply(400, "unknown suit");
        Exclude(seat, code);
        return Reply(200);
    }
    if (type == "takeOver" || type == "cancelTakenOver") {
        if (state_ < kDealing || state_ >= kOver) return Reply(404, "the hand is over");
        // Both requests share this branch; the new status goes to the table either way, and only
        // taking over schedules a move.
        s.TakenOver = type == "takeOver";
        auto entry = JsonObject::Create();
        entry->Set("uid", uid);
        auto status = JsonObject::Create();
        status->Set("takenOver", s.TakenOver ? 1 : 0);
        entry->Set("status", status);
        auto change = JsonObject::Create();
        change->Set("players", JsonArray::Create({entry}));
        Send(change);
        if (s.TakenOver) After(options_.ThinkSeconds, [this, seat] { AutoMove(seat); });
        return Reply(200);
    }
    if (type == "ready") {
        if (state_ >= kOver) {
            if (ended_) return Reply(403, "the game is over");
            ContinueGame(uid);
            return Reply(200);
        }
        // Seat has already marked everyone ready, so there is nothing to do before the first deal.
        if (state_ == kWaiting) return Reply(200);
        return Reply(403, "the hand is on");
    }
    if (type == "leave") {
        // A player who has won may go while the others play on; anyone else must wait for the end
        // of the hand.
        if (state_ != kWaiting && state_ < kOver && !s.Won) return Reply(403, "游戏中不能离开");
        Leave(uid);
        return Reply(200);
    }
    if (type == "chat") {
        auto entry = JsonObject::Create();
        entry->Set("uid", uid);
        // Text fields are passed on as they are, and "duration" is the one number let through;
        // other fields are dropped.
        for (const auto& [key, value] : *action) {
            if (value.IsString())
                JsonUtil::AddDicValue(entry, key, value);
            else if (value.IsNumber() && key == "duration")
                JsonUtil::AddDicValue(entry, key, value.NumberAsDouble());
        }
        auto acted = JsonObject::Create();
        acted->Set("type", "chat");
        acted->Set("players", JsonArray::Create({entry}));
        SendActed(acted);
        return Reply(200);
    }
    if (type == "emoji") {
        auto acted = JsonUtil::CreateDic("emoji");
        JsonUtil::AddDicValue(acted, "type", JsonUtil::GetString(args, "type").value_or(""));
        JsonUtil::AddDicValue(acted, "source", std::int32_t{uid});
        JsonUtil::AddDicValue(acted, "target", std::int32_t{JsonUtil::GetInt(args, "target")});
        SendActed(acted);
        return Reply(200);
    }
    // Acknowledged without any effect on the table.
    if (type == "focus" || type == "call") return Reply(200);
    if (type == "addRobot" || type == "start" || type == "quickStart") {
        // Only the person in the first seat of a private room may do this, and only before play.
        // All three requests do the same: fill the free seats, which starts the countdown.
        if (state_ != kWaiting || options_.RoomType != 1 || seat != 0)
            return Reply(403, "not allowed at this table");
        FillWithRobots();
        return Reply(200);
    }
    // Known requests that this table doesn't offer answer 403, which tells them apart from the 400
    // for unknown types.
    if (type == "kick" || type == "vote" || type == "continue" || type == "updateRobot" ||
        type == "rematch" || type == "scrambleForDealer" || type == "bet")
        return Reply(403, "not allowed at this table");
    return Reply(400, "unknown action");
}

}  // namespace dova
