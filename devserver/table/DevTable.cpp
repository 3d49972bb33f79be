#include "devserver/table/DevTable.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "json/JsonLite.h"
#include "core/JsonUtil.h"
#include "devserver/table/DevRobot.h"
#include "devserver/table/DevWall.h"
#include "rules/RuleFactory.h"
#include "rules/RuleUtil.h"

namespace dova {
namespace {

constexpr const char* kUpdated = "onGameRoomUpdated";
constexpr const char* kActed = "onGameRoomAction";
constexpr int kPung = 201, kConcealedKong = 301, kKong = 302, kAddedKong = 303;
constexpr int kWinOnDiscard = 401, kSelfDrawn = 402;

JsonObjectPtr Reply(int code, const char* message = nullptr) {
    auto reply = JsonObject::Create();
    reply->Set("code", code);
    if (message) reply->Set("msg", message);
    return reply;
}

JsonArrayPtr Ints(const std::vector<int>& values) {
    auto array = JsonArray::Create();
    for (int v : values) array->Add(v);
    return array;
}

std::vector<int> IntsOf(const Value& value) {
    std::vector<int> out;
    if (auto* array = value.ArrayPtr())
        for (const auto& item : *array)
            if (item.IsNumber()) out.push_back(static_cast<int>(item.NumberAsDouble()));
    return out;
}

std::set<int> IntSetOf(const JsonObjectPtr& json, const char* key) {
    auto values = IntsOf(json->Get(key));
    return {values.begin(), values.end()};
}

bool RemoveOne(std::vector<int>& tiles, int id) {
    auto found = std::find(tiles.begin(), tiles.end(), id);
    if (found == tiles.end()) return false;
    tiles.erase(found);
    return true;
}

int CountCode(const std::vector<int>& tiles, int code) {
    return static_cast<int>(
        std::count_if(tiles.begin(), tiles.end(), [code](int id) { return id / 10 == code; }));
}

CardType SuitOfTypeCode(int typeCode) {
    switch (typeCode / 10) {
        case 1:
            return CardType::Characters;
        case 2:
            return CardType::Dots;
        case 3:
            return CardType::Bamboo;
        default:
            return CardType::Unknown;
    }
}

CardList CardsOf(const std::vector<int>& ids) {
    CardList cards;
    cards.reserve(ids.size());
    for (int id : ids) cards.push_back(Card::Create(id));
    return cards;
}

}  // namespace

DevPushFaults DevPushFaults::FromJson(const JsonObjectPtr& json) {
    DevPushFaults faults;
    if (!json) return faults;
    faults.Drop = IntSetOf(json, "drop");
    faults.Repeat = IntSetOf(json, "repeat");
    faults.Reorder = IntSetOf(json, "reorder");
    return faults;
}

DevTableOptions DevTableOptions::FromJson(const JsonObjectPtr& json, DevTableOptions options) {
    if (!json) return options;
    const Value root(json);
    if (auto game = JsonUtil::GetString(root, "game"); game && !game->empty()) options.Game = *game;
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
    if (auto faults = json->Get("faults").AsObject())
        options.Faults = DevPushFaults::FromJson(faults);
    return options;
}

struct DevTable::SeatState {
    int Uid = 0;
    bool Robot = false;
    bool TakenOver = false;
    JsonObjectPtr Profile;
    std::vector<int> Hand, Played, Flowers, Give;
    std::vector<Meld> Melds, Wins;
    int Que = 0;
    bool Won = false;     // XueZhan: left the hand
    bool Locked = false;  // XueLiu: won once, plays on with a fixed hand
    bool Ready = false;
    int Score = 0, HandDelta = 0, Streak = 0, HuOrder = 0;
    std::vector<Decision> Open;
    bool Answered = false;
    int AnswerId = 0;
    std::unique_ptr<Rule> Rules;
    JsonObjectPtr Board = JsonObject::Create();
};

DevTable::DevTable(std::string id, DevTableOptions options, DevTablePusher& pusher, double now)
    : id_(std::move(id)), options_(std::move(options)), pusher_(pusher), now_(now) {
    if (options_.Seed == 0)
        options_.Seed = static_cast<std::uint64_t>(
            std::chrono::steady_clock::now().time_since_epoch().count() | 1);
}

DevTable::~DevTable() = default;

// ---- Seats --------------------------------------------------------------------------------

int DevTable::FindSeat(int uid) const {
    for (std::size_t i = 0; i < seats_.size(); ++i)
        if (seats_[i]->Uid == uid) return static_cast<int>(i);
    return -1;
}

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
    if (!wall_.empty())
        tiles.insert(tiles.end(), wall_.begin() + static_cast<std::ptrdiff_t>(head_),
                     wall_.end() - static_cast<std::ptrdiff_t>(tail_));
    return tiles;
}

int DevTable::ExcludedOf(int uid) const {
    int seat = FindSeat(uid);
    return seat < 0 ? 0 : seats_[seat]->Que;
}

bool DevTable::Seat(int uid, const JsonObjectPtr& profile, bool robot) {
    if (seats_.size() >= 4 || FindSeat(uid) >= 0 || state_ != kWaiting) return false;
    auto seat = std::make_unique<SeatState>();
    seat->Uid = uid;
    seat->Robot = robot;
    seat->Ready = true;
    seat->Profile = profile ? JsonUtil::Copy(profile) : JsonObject::Create();
    seat->Rules = RuleFactory::Create(options_.Game);
    JsonObjectPtr board = seat->Board;
    seat->Rules->SetBoardSource([board] { return board; });
    seats_.push_back(std::move(seat));
    const int index = static_cast<int>(seats_.size()) - 1;
    auto change = JsonObject::Create();
    change->Set("seats", JsonArray::Create({SeatJson(index)}));
    for (int i = 0; i < index; ++i)
        if (!seats_[i]->Robot) Deliver(seats_[i]->Uid, kUpdated, Personal(change, i));
    if (!robot) SendSnapshot(index);
    if (seats_.size() == 4) After(options_.StartSeconds, [this] { StartHand(); });
    return true;
}

void DevTable::FillWithRobots() {
    static const char* kNames[] = {"阿福", "小梅", "老王", "大雷", "春花", "铁柱"};
    int n = 0;
    while (seats_.size() < 4 && state_ == kWaiting) {
        int uid = 900000 + static_cast<int>(options_.Seed % 9000) * 10 + n;
        while (FindSeat(uid) >= 0) ++uid;
        auto profile = JsonObject::Create();
        profile->Set("nickname", kNames[(uid + n) % 6]);
        profile->Set("avatar", "avatar_" + std::to_string(uid % 6 + 1));
        profile->Set("headFrame", "");
        profile->Set("sex", uid % 2 + 1);
        Seat(uid, profile, true);
        ++n;
    }
}

void DevTable::Leave(int uid) {
    int seat = FindSeat(uid);
    if (seat < 0) return;
    if (state_ == kWaiting) {
        seats_.erase(seats_.begin() + seat);
        outboxes_.erase(uid);
        return;
    }
    seats_[seat]->Robot = true;
    seats_[seat]->Ready = true;
    outboxes_.erase(uid);
    if (state_ >= kOver && People().empty()) ended_ = true;
    if (state_ < kOver) After(options_.ThinkSeconds, [this, seat] { AutoMove(seat); });
}

bool DevTable::Plays(int seat) const {
    const auto& s = *seats_[seat];
    return s.Robot || s.TakenOver || s.Locked;
}

int DevTable::ActiveCount() const {
    return static_cast<int>(
        std::count_if(seats_.begin(), seats_.end(), [](const auto& s) { return !s->Won; }));
}

int DevTable::NextActive(int seat) const {
    for (int step = 1; step <= 4; ++step) {
        int next = (seat + step) % 4;
        if (!seats_[next]->Won) return next;
    }
    return seat;
}

// ---- Time ---------------------------------------------------------------------------------

void DevTable::After(double seconds, std::function<void()> run, bool phaseBound) {
    timers_.push_back(
        Timer{now_ + std::max(0.0, seconds), phaseBound ? generation_ : 0, std::move(run)});
}

void DevTable::NewPhase() {
    ++generation_;
}

void DevTable::Advance(double now) {
    now_ = std::max(now_, now);
    for (;;) {
        auto due = std::min_element(timers_.begin(), timers_.end(),
                                    [](const auto& a, const auto& b) { return a.Due < b.Due; });
        if (due == timers_.end() || due->Due > now_) break;
        Timer timer = std::move(*due);
        timers_.erase(due);
        if (timer.Generation != 0 && timer.Generation != generation_) continue;
        timer.Run();
    }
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
        if (timer.Generation != 0 && timer.Generation != generation_) continue;
        if (!next || timer.Due < *next) next = timer.Due;
    }
    return next;
}

// ---- The hand -----------------------------------------------------------------------------

void DevTable::StartHand() {
    if (seats_.size() < 4 || ended_) return;
    NewPhase();
    robbing_.reset();
    ++round_;
    for (auto& seat : seats_) {
        seat->Hand.clear();
        seat->Played.clear();
        seat->Flowers.clear();
        seat->Give.clear();
        seat->Melds.clear();
        seat->Wins.clear();
        seat->Open.clear();
        seat->Que = 0;
        seat->Won = seat->Locked = false;
        seat->HandDelta = 0;
        seat->HuOrder = 0;
        seat->Ready = false;
        seat->Rules->ExcludeType = CardType::Unknown;
    }
    std::string why;
    if (handsPlayed_ == 0 && !options_.Wall.empty() &&
        DevWall::IsLegal(options_.Game, options_.Wall, &why))
        wall_ = options_.Wall;
    else
        wall_ = DevWall::Shuffle(options_.Game,
                                 options_.Seed + static_cast<std::uint64_t>(handsPlayed_));
    dealtWall_ = wall_;
    head_ = tail_ = 0;
    huOrder_ = 0;
    claimTile_ = 0;
    claimFrom_ = -1;
    turnSeat_ = -1;
    mustDiscard_ = false;
    exchangeDone_ = false;
    exchangeDice_ = 0;
    handWinners_.clear();
    lastFinished_ = nullptr;
    std::uint64_t mix = options_.Seed * 6364136223846793005ULL + static_cast<std::uint64_t>(round_);
    dice_ = {static_cast<int>(mix >> 33) % 6 + 1, static_cast<int>(mix >> 41) % 6 + 1};
    Deal();
}

void DevTable::Deal() {
    state_ = kDealing;
    for (int round = 0; round < 13; ++round)
        for (int k = 0; k < 4; ++k) seats_[(dealer_ + k) % 4]->Hand.push_back(wall_[head_++]);
    seats_[dealer_]->Hand.push_back(wall_[head_++]);
    auto change = JsonObject::Create();
    auto seats = JsonArray::Create();
    auto players = JsonArray::Create();
    for (int i = 0; i < 4; ++i) {
        seats->Add(SeatJson(i));
        auto entry = JsonObject::Create();
        entry->Set("uid", seats_[i]->Uid);
        entry->Set("cards", Ints(seats_[i]->Hand));
        entry->Set("ready", true);
        players->Add(entry);
    }
    change->Set("seats", seats);
    change->Set("commons", CommonsJson());
    change->Set("config", ConfigText());
    change->Set("players", players);
    Send(change);
    // Bonus tiles are set aside one by one, each replaced from the tail.
    for (int k = 0; k < 4; ++k) {
        const int seat = (dealer_ + k) % 4;
        for (;;) {
            auto& hand = seats_[seat]->Hand;
            auto bonus = std::find_if(hand.begin(), hand.end(), DevWall::IsBonus);
            if (bonus == hand.end()) break;
            const int flower = *bonus;
            hand.erase(bonus);
            seats_[seat]->Flowers.push_back(flower);
            auto finished = JsonObject::Create();
            finished->Set("type", 5);
            finished->Set("winners", Ints({seats_[seat]->Uid}));
            auto result = JsonObject::Create();
            result->Set("uid", seats_[seat]->Uid);
            result->Set("scores", Ints({0, seats_[seat]->Score}));
            result->Set("huaCard", flower);
            finished->Set("results", JsonArray::Create({result}));
            auto message = JsonObject::Create();
            message->Set("finished", finished);
            Send(message);
            const int replacement = wall_[wall_.size() - 1 - tail_++];
            hand.push_back(replacement);
            auto entry = JsonObject::Create();
            entry->Set("uid", seats_[seat]->Uid);
            entry->Set("drawingCards", Ints({replacement}));
            auto draw = JsonObject::Create();
            draw->Set("players", JsonArray::Create({entry}));
            Send(draw);
        }
    }
    const bool choosing = options_.Game == "xzdd" || options_.Game == "xlmj";
    After(options_.StartSeconds, [this, choosing] {
        if (choosing)
            BeginExchange();
        else
            BeginPlay();
    });
}

void DevTable::BeginExchange() {
    NewPhase();
    state_ = kExchanging;
    moveDeadline_ = now_ + options_.ChooseSeconds;
    auto change = JsonObject::Create();
    auto exchange = JsonObject::Create();
    exchange->Set("state", 1);  // choosing, from the first message on
    exchange->Set("dice", 0);
    exchange->Set("players", JsonArray::Create());
    exchange->Set("makingUid", 0);
    change->Set("changeCards", exchange);
    Send(change);
    for (int i = 0; i < 4; ++i) {
        if (Plays(i))
            After(options_.ThinkSeconds, [this, i] {
                if (seats_[i]->Give.empty()) GiveThree(i, DevRobot::PickExchange(seats_[i]->Hand));
            });
    }
    After(options_.ChooseSeconds, [this] {
        for (int i = 0; i < 4; ++i)
            if (state_ == kExchanging && seats_[i]->Give.empty())
                GiveThree(i, DevRobot::PickExchange(seats_[i]->Hand));
    });
}

void DevTable::GiveThree(int seat, const std::vector<int>& tiles) {
    auto& s = *seats_[seat];
    s.Give = tiles;
    auto change = JsonObject::Create();
    auto exchange = JsonObject::Create();
    exchange->Set("state", 1);
    exchange->Set("dice", 0);
    auto players = JsonArray::Create();
    for (const auto& other : seats_) {
        if (other->Give.empty()) continue;
        auto entry = JsonObject::Create();
        entry->Set("uid", other->Uid);
        entry->Set("cards", Ints(other->Give));
        players->Add(entry);
    }
    exchange->Set("players", players);
    exchange->Set("makingUid", s.Uid);
    change->Set("changeCards", exchange);
    Send(change);
    if (std::all_of(seats_.begin(), seats_.end(), [](const auto& o) { return !o->Give.empty(); }))
        FinishExchange();
}

void DevTable::FinishExchange() {
    NewPhase();
    std::uint64_t mix = options_.Seed * 2862933555777941757ULL + static_cast<std::uint64_t>(round_);
    exchangeDice_ = static_cast<int>((mix >> 35) % 6) + 1;
    const int from = (exchangeDice_ + 1) / 2;  // 1-2: next seat, 3-4: opposite, 5-6: previous
    for (auto& seat : seats_)
        for (int id : seat->Give) RemoveOne(seat->Hand, id);
    for (int i = 0; i < 4; ++i) {
        const auto& given = seats_[(i + from) % 4]->Give;
        seats_[i]->Hand.insert(seats_[i]->Hand.end(), given.begin(), given.end());
    }
    exchangeDone_ = true;
    auto change = JsonObject::Create();
    auto exchange = JsonObject::Create();
    exchange->Set("state", 2);
    exchange->Set("dice", exchangeDice_);
    auto players = JsonArray::Create();
    auto hands = JsonArray::Create();
    for (const auto& seat : seats_) {
        auto entry = JsonObject::Create();
        entry->Set("uid", seat->Uid);
        entry->Set("cards", Ints(seat->Give));
        players->Add(entry);
        auto hand = JsonObject::Create();
        hand->Set("uid", seat->Uid);
        hand->Set("cards", Ints(seat->Hand));
        hands->Add(hand);
    }
    exchange->Set("players", players);
    exchange->Set("makingUid", 0);
    change->Set("changeCards", exchange);
    change->Set("players", hands);
    Send(change);
    After(options_.StartSeconds, [this] { BeginExcluding(); });
}

void DevTable::BeginExcluding() {
    NewPhase();
    state_ = kExcluding;
    moveDeadline_ = now_ + options_.ChooseSeconds;
    Send(JsonObject::Create());
    for (int i = 0; i < 4; ++i)
        if (Plays(i))
            After(options_.ThinkSeconds, [this, i] {
                if (seats_[i]->Que == 0) Exclude(i, DevRobot::PickExcluded(seats_[i]->Hand));
            });
    After(options_.ChooseSeconds, [this] {
        for (int i = 0; i < 4; ++i)
            if (state_ == kExcluding && seats_[i]->Que == 0)
                Exclude(i, DevRobot::PickExcluded(seats_[i]->Hand));
    });
}

void DevTable::Exclude(int seat, int typeCode) {
    auto& s = *seats_[seat];
    s.Que = typeCode;
    s.Rules->ExcludeType = SuitOfTypeCode(typeCode);
    auto entry = JsonObject::Create();
    entry->Set("uid", s.Uid);
    entry->Set("typeCode", typeCode);
    auto change = JsonObject::Create();
    change->Set("players", JsonArray::Create({entry}));
    Send(change);
    if (std::all_of(seats_.begin(), seats_.end(), [](const auto& o) { return o->Que != 0; }))
        After(options_.StartSeconds, [this] { BeginPlay(); });
}

void DevTable::BeginPlay() {
    NewPhase();
    state_ = kPlaying;
    turnSeat_ = dealer_;
    mustDiscard_ = true;
    ++turn_;
    OfferSelf(dealer_);
    Send(JsonObject::Create());
    ScheduleTurn(dealer_);
}

void DevTable::Draw(int seat, bool fromTail) {
    NewPhase();
    claimTile_ = 0;
    claimFrom_ = -1;
    if (head_ + tail_ >= wall_.size()) {
        EndHand(true);
        return;
    }
    auto& s = *seats_[seat];
    const int tile = fromTail ? wall_[wall_.size() - 1 - tail_++] : wall_[head_++];
    turnSeat_ = seat;
    ++turn_;
    s.Hand.push_back(tile);
    auto entry = JsonObject::Create();
    entry->Set("uid", s.Uid);
    entry->Set("drawingCards", Ints({tile}));
    auto change = JsonObject::Create();
    change->Set("players", JsonArray::Create({entry}));
    if (DevWall::IsBonus(tile)) {
        mustDiscard_ = false;
        Send(change);
        RemoveOne(s.Hand, tile);
        s.Flowers.push_back(tile);
        auto finished = JsonObject::Create();
        finished->Set("type", 5);
        finished->Set("winners", Ints({s.Uid}));
        auto result = JsonObject::Create();
        result->Set("uid", s.Uid);
        result->Set("scores", Ints({0, s.Score}));
        result->Set("huaCard", tile);
        finished->Set("results", JsonArray::Create({result}));
        auto message = JsonObject::Create();
        message->Set("finished", finished);
        Send(message);
        Draw(seat, true);
        return;
    }
    mustDiscard_ = true;
    OfferSelf(seat);
    moveDeadline_ = now_ + options_.TurnSeconds;
    Send(change);
    ScheduleTurn(seat);
}

void DevTable::OfferSelf(int seat) {
    auto& s = *seats_[seat];
    s.Open.clear();
    if (CanWin(s.Uid, 0))
        s.Open.push_back({nextDecisionId_++, kSelfDrawn, s.Hand.back(), {s.Hand.back()}});
    if (s.Locked || head_ + tail_ >= wall_.size()) return;
    const int wild = s.Rules->LaiziCode;
    const int que = s.Que / 10;
    std::set<int> done;
    for (int id : s.Hand) {
        const int code = id / 10;
        if (done.count(code) || code == wild || (que && id / 100 == que)) continue;
        done.insert(code);
        if (CountCode(s.Hand, code) == 4) {
            std::vector<int> cards;
            for (int t : s.Hand)
                if (t / 10 == code) cards.push_back(t);
            s.Open.push_back({nextDecisionId_++, kConcealedKong, cards.front(), cards});
        }
    }
    for (const auto& meld : s.Melds) {
        if (meld.Type != kPung) continue;
        for (int id : s.Hand)
            if (id / 10 == meld.Card / 10) {
                auto cards = meld.Cards;
                cards.push_back(id);
                s.Open.push_back({nextDecisionId_++, kAddedKong, id, cards});
                break;
            }
    }
}

void DevTable::ScheduleTurn(int seat) {
    moveDeadline_ = now_ + options_.TurnSeconds;
    const double wait = Plays(seat) ? options_.ThinkSeconds : options_.TurnSeconds;
    After(wait, [this, seat] {
        if (state_ == kPlaying && turnSeat_ == seat && mustDiscard_) AutoMove(seat);
    });
}

void DevTable::AutoMove(int seat) {
    if (seat < 0 || seat >= SeatCount()) return;
    auto& s = *seats_[seat];
    if (state_ == kExchanging && s.Give.empty()) {
        GiveThree(seat, DevRobot::PickExchange(s.Hand));
    } else if (state_ == kExcluding && s.Que == 0) {
        Exclude(seat, DevRobot::PickExcluded(s.Hand));
    } else if (state_ == kPlaying && turnSeat_ == seat && mustDiscard_) {
        for (Decision decision : s.Open)
            if (decision.Type == kSelfDrawn) return SelfDecision(seat, decision);
        for (Decision decision : s.Open)
            if (decision.Type != kSelfDrawn) return SelfDecision(seat, decision);
        const int tile = s.Locked ? s.Hand.back()
                                  : DevRobot::PickDiscard(s.Hand, s.Que, s.Rules->LaiziCode,
                                                          *s.Rules, MeldsJson(seat));
        PlayTile(seat, tile);
    } else if (state_ == kPlaying && !s.Open.empty() && !s.Answered && claimTile_ != 0) {
        int choice = 0;
        for (const auto& decision : s.Open) {
            if (decision.Type == kWinOnDiscard) {
                choice = decision.Id;
                break;
            }
            if (decision.Type == kKong) choice = decision.Id;
            if (decision.Type == kPung && choice == 0 && DevRobot::WantsPung(s.Hand, decision.Card))
                choice = decision.Id;
        }
        Answer(seat, choice);
    }
}

void DevTable::PlayTile(int seat, int tile) {
    auto& s = *seats_[seat];
    RemoveOne(s.Hand, tile);
    s.Played.push_back(tile);
    s.Open.clear();
    mustDiscard_ = false;
    NewPhase();
    OpenClaims(seat, tile);
}

void DevTable::OpenClaims(int discarder, int tile) {
    claimTile_ = tile;
    claimFrom_ = discarder;
    turnSeat_ = -1;
    const bool wallLeft = head_ + tail_ < wall_.size();
    bool any = false;
    for (int i = 0; i < 4; ++i) {
        auto& s = *seats_[i];
        s.Open.clear();
        s.Answered = false;
        s.AnswerId = 0;
        if (i == discarder || s.Won) continue;
        if (CanWin(s.Uid, tile)) s.Open.push_back({nextDecisionId_++, kWinOnDiscard, tile, {tile}});
        const int code = tile / 10;
        const bool claimable = !s.Locked && code != s.Rules->LaiziCode &&
                               !(s.Que && tile / 100 == s.Que / 10) && !DevWall::IsBonus(tile);
        const int held = CountCode(s.Hand, code);
        if (claimable && held >= 3 && wallLeft) {
            std::vector<int> cards;
            for (int t : s.Hand)
                if (t / 10 == code) cards.push_back(t);
            cards.push_back(tile);
            s.Open.push_back({nextDecisionId_++, kKong, tile, cards});
        }
        if (claimable && held >= 2) {
            std::vector<int> cards;
            for (int t : s.Hand)
                if (t / 10 == code && cards.size() < 2) cards.push_back(t);
            cards.push_back(tile);
            s.Open.push_back({nextDecisionId_++, kPung, tile, cards});
        }
        any = any || !s.Open.empty();
    }
    auto entry = JsonObject::Create();
    entry->Set("uid", seats_[discarder]->Uid);
    entry->Set("lastCards", Ints({tile}));
    auto change = JsonObject::Create();
    change->Set("players", JsonArray::Create({entry}));
    if (!any) {
        Send(change);
        Draw(NextActive(discarder), false);
        return;
    }
    ++turn_;
    moveDeadline_ = now_ + options_.ClaimSeconds;
    Send(change);
    ScheduleClaimAnswers();
}

void DevTable::ScheduleClaimAnswers() {
    for (int i = 0; i < 4; ++i)
        if (!seats_[i]->Open.empty() && Plays(i))
            After(options_.ThinkSeconds, [this, i] { AutoMove(i); });
    After(options_.ClaimSeconds, [this] {
        for (int i = 0; i < 4 && claimTile_ != 0; ++i)
            if (!seats_[i]->Open.empty() && !seats_[i]->Answered) Answer(i, 0);
    });
}

void DevTable::Answer(int seat, int decisionId) {
    auto& s = *seats_[seat];
    s.Answered = true;
    s.AnswerId = decisionId;
    for (const auto& other : seats_)
        if (!other->Open.empty() && !other->Answered) return;
    ResolveClaims();
}

void DevTable::ResolveClaims() {
    const int tile = claimTile_;
    const int discarder = claimFrom_;
    NewPhase();
    std::vector<int> winners;
    int melder = -1;
    Decision meld;
    for (int k = 1; k <= 3; ++k) {
        const int i = (discarder + k) % 4;
        auto& s = *seats_[i];
        for (const auto& decision : s.Open) {
            if (decision.Id != s.AnswerId || s.AnswerId == 0) continue;
            if (decision.Type == kWinOnDiscard)
                winners.push_back(i);
            else if (melder < 0) {
                melder = i;
                meld = decision;
            }
        }
    }
    for (auto& s : seats_) {
        s->Open.clear();
        s->Answered = false;
    }
    auto robbed = std::move(robbing_);
    robbing_.reset();
    if (!winners.empty()) {
        Win(winners, tile, discarder);
        return;
    }
    if (robbed) {
        // Nobody robbed the kong: it stands. The tile goes back for SelfDecision to take again.
        claimTile_ = 0;
        claimFrom_ = -1;
        seats_[discarder]->Hand.push_back(tile);
        SelfDecision(discarder, *robbed, true);
        return;
    }
    if (melder < 0) {
        Draw(NextActive(discarder), false);
        return;
    }
    auto& s = *seats_[melder];
    RemoveOne(seats_[discarder]->Played, tile);
    for (int id : meld.Cards)
        if (id != tile) RemoveOne(s.Hand, id);
    Meld made{nextMeldId_++, meld.Type, tile, meld.Cards, seats_[discarder]->Uid, {}};
    s.Melds.push_back(made);
    claimTile_ = 0;
    claimFrom_ = -1;
    turnSeat_ = melder;
    ++turn_;
    auto entry = JsonObject::Create();
    entry->Set("uid", s.Uid);
    entry->Set("cards", Ints(s.Hand));
    entry->Set("fixedCardGroups", JsonArray::Create({MeldJson(made)}));
    auto change = JsonObject::Create();
    change->Set("players", JsonArray::Create({entry}));
    if (meld.Type == kKong) {
        mustDiscard_ = false;
        Send(change);
        ScoreKong(melder, kKong, discarder);
        Draw(melder, true);
        return;
    }
    mustDiscard_ = true;
    moveDeadline_ = now_ + options_.TurnSeconds;
    Send(change);
    ScheduleTurn(melder);
}

void DevTable::SelfDecision(int seat, Decision decision, bool robbingDone) {
    auto& s = *seats_[seat];
    s.Open.clear();
    NewPhase();
    if (decision.Type == kSelfDrawn) {
        Win({seat}, decision.Card, -1);
        return;
    }
    auto entry = JsonObject::Create();
    entry->Set("uid", s.Uid);
    if (decision.Type == kConcealedKong) {
        for (int id : decision.Cards) RemoveOne(s.Hand, id);
        Meld made{nextMeldId_++, kConcealedKong, decision.Card, decision.Cards, 0, {}};
        s.Melds.push_back(made);
        entry->Set("fixedCardGroups", JsonArray::Create({MeldJson(made)}));
    } else {
        RemoveOne(s.Hand, decision.Card);
        if (!robbingDone && OfferRobbing(seat, decision)) return;
        for (auto& meld : s.Melds)
            if (meld.Type == kPung && meld.Card / 10 == decision.Card / 10) {
                meld.Type = kAddedKong;
                meld.Cards = decision.Cards;
                entry->Set("fixedCardGroups", JsonArray::Create({MeldJson(meld)}));
                break;
            }
    }
    entry->Set("cards", Ints(s.Hand));
    auto change = JsonObject::Create();
    change->Set("players", JsonArray::Create({entry}));
    mustDiscard_ = false;
    Send(change);
    ScoreKong(seat, decision.Type, -1);
    Draw(seat, true);
}

bool DevTable::OfferRobbing(int seat, const Decision& kong) {
    bool any = false;
    for (int i = 0; i < SeatCount(); ++i) {
        auto& other = *seats_[i];
        other.Open.clear();
        other.Answered = false;
        other.AnswerId = 0;
        if (i == seat || other.Won || !CanWin(other.Uid, kong.Card)) continue;
        other.Open.push_back({nextDecisionId_++, kWinOnDiscard, kong.Card, {kong.Card}});
        any = true;
    }
    if (!any) return false;
    // The tile added to the group of three may be won before the kong stands.
    robbing_ = kong;
    claimTile_ = kong.Card;
    claimFrom_ = seat;
    turnSeat_ = -1;
    mustDiscard_ = false;
    ++turn_;
    moveDeadline_ = now_ + options_.ClaimSeconds;
    auto entry = JsonObject::Create();
    entry->Set("uid", seats_[seat]->Uid);
    entry->Set("cards", Ints(seats_[seat]->Hand));
    auto change = JsonObject::Create();
    change->Set("players", JsonArray::Create({entry}));
    Send(change);
    ScheduleClaimAnswers();
    return true;
}

void DevTable::ScoreKong(int seat, int type, int discarder) {
    std::vector<int> deltas(4, 0);
    const int base = options_.BaseScore;
    if (type == kKong && discarder >= 0) {
        deltas[discarder] -= 2 * base;
        deltas[seat] += 2 * base;
    } else {
        const int each = type == kConcealedKong ? 2 * base : base;
        for (int i = 0; i < 4; ++i)
            if (i != seat && !seats_[i]->Won) {
                deltas[i] -= each;
                deltas[seat] += each;
            }
    }
    for (int i = 0; i < 4; ++i) {
        seats_[i]->Score += deltas[i];
        seats_[i]->HandDelta += deltas[i];
    }
    auto change = JsonObject::Create();
    change->Set("finished", ResultsJson(2, {}, false, deltas));
    Send(change);
}

void DevTable::Win(const std::vector<int>& winners, int tile, int discarder) {
    const bool selfDrawn = discarder < 0;
    std::vector<int> deltas(4, 0);
    auto players = JsonArray::Create();
    auto winnerUids = JsonArray::Create();
    auto seatChanges = JsonArray::Create();
    for (int w : winners) {
        auto& s = *seats_[w];
        std::vector<int> full = s.Hand;
        if (!selfDrawn) full.push_back(tile);
        UpdateRule(w);
        int points = 1;
        try {
            points = s.Rules->GetPoints(CardsOf(full), MeldsJson(w), Card::Create(tile));
        } catch (const std::exception&) {
            points = 1;
        }
        points = std::max(1, points);
        const int amount = points * options_.BaseScore;
        if (selfDrawn) {
            for (int i = 0; i < 4; ++i)
                if (i != w && !seats_[i]->Won) {
                    deltas[i] -= amount;
                    deltas[w] += amount;
                }
            RemoveOne(s.Hand, tile);
        } else {
            deltas[discarder] -= amount;
            deltas[w] += amount;
        }
        Meld win{nextMeldId_++, selfDrawn ? kSelfDrawn : kWinOnDiscard, tile,
                 {tile},        selfDrawn ? 0 : seats_[discarder]->Uid, {points}};
        s.Wins.push_back(win);
        s.HuOrder = ++huOrder_;
        if (std::find(handWinners_.begin(), handWinners_.end(), s.Uid) == handWinners_.end())
            handWinners_.push_back(s.Uid);
        winnerUids->Add(s.Uid);
        auto entry = JsonObject::Create();
        entry->Set("uid", s.Uid);
        entry->Set("cards", Ints(s.Hand));
        entry->Set("fixedCardGroups", JsonArray::Create({MeldJson(win)}));
        entry->Set("huOrder", s.HuOrder);
        players->Add(entry);
    }
    if (!selfDrawn) RemoveOne(seats_[discarder]->Played, tile);
    // Mark the winners before the message so that it already shows who left.
    for (int w : winners) {
        if (options_.Game == "xzdd") seats_[w]->Won = true;
        if (options_.Game == "xlmj") seats_[w]->Locked = true;
        if (options_.Game == "xzdd") seatChanges->Add(SeatJson(w));
    }
    for (int i = 0; i < 4; ++i) {
        seats_[i]->Score += deltas[i];
        seats_[i]->HandDelta += deltas[i];
    }
    claimTile_ = 0;
    claimFrom_ = -1;
    turnSeat_ = -1;
    mustDiscard_ = false;
    const bool handGoesOn =
        (options_.Game == "xzdd" && ActiveCount() > 1) || options_.Game == "xlmj";
    auto change = JsonObject::Create();
    change->Set("players", players);
    if (seatChanges->Count() > 0) change->Set("seats", seatChanges);
    std::vector<int> winnerList;
    for (int w : winners) winnerList.push_back(seats_[w]->Uid);
    if (options_.Game == "xzdd" || options_.Game == "xlmj")
        change->Set("finished", ResultsJson(6, winnerList, false, deltas));
    Send(change);
    if (!handGoesOn) {
        EndHand(false);
        return;
    }
    const int last = winners.back();
    Draw(NextActive(last), false);
}

void DevTable::EndHand(bool exhausted) {
    NewPhase();
    state_ = kOver;
    ++handsPlayed_;
    turnSeat_ = -1;
    claimTile_ = 0;
    mustDiscard_ = false;
    for (auto& s : seats_) {
        s->Open.clear();
        const bool won =
            std::find(handWinners_.begin(), handWinners_.end(), s->Uid) != handWinners_.end();
        s->Streak = won ? s->Streak + 1 : 0;
        s->Ready = s->Robot;
    }
    const bool gameOver = options_.MaxRound > 0 && round_ >= options_.MaxRound;
    JsonArrayPtr checks = exhausted ? CheckReadyHands() : nullptr;
    std::vector<int> deltas;
    for (const auto& s : seats_) deltas.push_back(s->HandDelta);
    auto finished = ResultsJson(gameOver ? 1 : 0, handWinners_, true, deltas);
    finished->Set("isHuangZhuang", exhausted && handWinners_.empty() ? 1 : 0);
    finished->Set("expiredTimer", 0);
    if (checks) finished->Set("checkTingResults", checks);
    lastFinished_ = finished;
    int next = dealer_;
    if (!handWinners_.empty())
        next = FindSeat(handWinners_.front());
    else
        next = (dealer_ + 1) % 4;
    dealer_ = next;
    auto change = JsonObject::Create();
    auto seats = JsonArray::Create();
    for (int i = 0; i < 4; ++i) seats->Add(SeatJson(i));
    change->Set("seats", seats);
    change->Set("finished", finished);
    Send(change);
    if (gameOver) ended_ = true;
}

JsonArrayPtr DevTable::CheckReadyHands() {
    if (options_.Game != "xzdd" && options_.Game != "xlmj") return nullptr;
    // A drawn wall: each player still in the hand without a ready hand pays every ready one
    // the best points it waits for.
    std::vector<int> best(4, 0);
    std::vector<bool> playing(4, false);
    for (int i = 0; i < SeatCount(); ++i) {
        auto& s = *seats_[i];
        if (s.Won || s.Locked) continue;
        playing[i] = true;
        UpdateRule(i);
        try {
            auto info = s.Rules->GetWinCards(CardsOf(s.Hand), MeldsJson(i));
            for (const auto& wait : info.ReadHandList)
                best[i] = std::max({best[i], 1, wait.BasePoints});
        } catch (const std::exception&) {
            best[i] = 0;
        }
    }
    std::vector<int> deltas(4, 0);
    for (int i = 0; i < SeatCount(); ++i) {
        if (!playing[i] || best[i] > 0) continue;
        for (int j = 0; j < SeatCount(); ++j) {
            if (!playing[j] || best[j] == 0) continue;
            const int amount = best[j] * options_.BaseScore;
            deltas[i] -= amount;
            deltas[j] += amount;
        }
    }
    auto checks = JsonArray::Create();
    for (int i = 0; i < SeatCount(); ++i) {
        seats_[i]->Score += deltas[i];
        seats_[i]->HandDelta += deltas[i];
        auto entry = JsonObject::Create();
        entry->Set("uid", seats_[i]->Uid);
        entry->Set("scores", Ints({deltas[i], seats_[i]->Score}));
        checks->Add(entry);
    }
    return checks;
}

void DevTable::ContinueGame(int uid) {
    int seat = FindSeat(uid);
    if (seat < 0 || state_ < kOver || ended_) return;
    seats_[seat]->Ready = true;
    auto entry = JsonObject::Create();
    entry->Set("uid", uid);
    entry->Set("ready", true);
    auto change = JsonObject::Create();
    change->Set("players", JsonArray::Create({entry}));
    Send(change);
    if (std::all_of(seats_.begin(), seats_.end(), [](const auto& s) { return s->Ready; })) {
        state_ = kWaiting;
        for (int i = 0; i < 4; ++i)
            if (!seats_[i]->Robot) SendSnapshot(i);
        After(options_.StartSeconds, [this] { StartHand(); });
    }
}

// ---- Rules --------------------------------------------------------------------------------

void DevTable::UpdateRule(int seat) const {
    const auto& s = *seats_[seat];
    auto& board = *s.Board;
    board.Clear();
    auto me = JsonObject::Create();
    me->Set("cards", Ints(s.Hand));
    me->Set("melds", MeldsJson(seat));
    board.Set("players", JsonArray::Create({me}));
    auto config = JsonObject::Create();
    JsonUtil::AddDicValue(config, "ssy", std::int32_t{options_.ThirteenOrphans ? 1 : 0});
    board.Set("config", config);
}

bool DevTable::CanWin(int uid, int tile) const {
    const int seat = FindSeat(uid);
    if (seat < 0) return false;
    const auto& s = *seats_[seat];
    if ((options_.Game == "xzdd" || options_.Game == "xlmj") && s.Que == 0) return false;
    std::vector<int> hand = s.Hand;
    if (tile != 0) hand.push_back(tile);
    if (hand.size() % 3 != 2) return false;
    UpdateRule(seat);
    try {
        auto cards = CardsOf(hand);
        return s.Rules->CanWin(cards, RuleUtil::SortBySame(cards));
    } catch (const std::exception&) {
        return false;
    }
}

// ---- Messages -----------------------------------------------------------------------------

JsonObjectPtr DevTable::MeldJson(const Meld& meld) {
    auto json = JsonObject::Create();
    json->Set("id", meld.Id);
    json->Set("type", meld.Type);
    json->Set("card", meld.Card);
    json->Set("cards", Ints(meld.Cards));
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
    auto json = JsonUtil::Copy(s.Profile);
    json->Set("id", seat + 1);
    json->Set("uid", s.Uid);
    json->Set("score", s.Score);
    json->Set("winAndLeave", s.Won ? 1 : 0);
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
    json->Set("dealerUid", seats_.size() == 4 ? seats_[dealer_]->Uid : 0);
    json->Set("dices", Ints(dice_));
    if (claimTile_ != 0) json->Set("lastCards", Ints({claimTile_}));
    return json;
}

JsonObjectPtr DevTable::ControlsJson() const {
    auto json = JsonObject::Create();
    json->Set("playingState", state_);
    json->Set("turn", turn_);
    json->Set("playingTimeLeft", static_cast<int>(std::max(0.0, std::ceil(moveDeadline_ - now_))));
    json->Set("tails", static_cast<int>(tail_));
    const int left = wall_.empty() ? static_cast<int>(DevWall::Deck(options_.Game).size())
                                   : static_cast<int>(wall_.size() - head_ - tail_);
    json->Set("cardsLeft", left);
    json->Set("playingUid", state_ == kPlaying && turnSeat_ >= 0 ? seats_[turnSeat_]->Uid : 0);
    return json;
}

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
    if (options_.Game == "nnmj")
        JsonUtil::AddDicValue(config, "ssy", std::int32_t{options_.ThirteenOrphans ? 1 : 0});
    return JsonLite::SerializeObject(Value(config));
}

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
        result->Set("scores", Ints({deltas[i], s.Score}));
        result->Set("winStreakCount", s.Streak);
        if (final) {
            auto groups = JsonArray::Create();
            for (const auto& meld : s.Melds) groups->Add(MeldJson(meld));
            for (const auto& win : s.Wins) groups->Add(MeldJson(win));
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

JsonObjectPtr DevTable::Personal(const JsonObjectPtr& change, int receiver) const {
    auto message = JsonUtil::Copy(change);
    const int me = seats_[receiver]->Uid;
    const bool reveal = state_ >= kOver;
    auto mask = [](JsonObject& entry, const char* key) {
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
        const int from = exchangeDone_ ? (exchangeDice_ + 1) / 2 : 0;
        const int giver = exchangeDone_ ? seats_[(receiver + from) % 4]->Uid : me;
        if (auto* players = exchange->Get("players").ArrayPtr())
            for (auto& item : *players) {
                const int uid = JsonUtil::GetInt(item, "uid");
                if (uid != me && uid != giver) mask(*item.ObjectPtr(), "cards");
            }
        // The suggestion goes into the receiver's own entry, which the client reads as its own.
        if (!exchangeDone_ && seats_[receiver]->Give.empty()) {
            auto* players = exchange->Get("players").ArrayPtr();
            if (!players) {
                exchange->Set("players", JsonArray::Create());
                players = exchange->Get("players").ArrayPtr();
            }
            JsonObject* mine = nullptr;
            for (auto& item : *players)
                if (JsonUtil::GetInt(item, "uid") == me) mine = item.ObjectPtr();
            if (!mine) {
                auto entry = JsonObject::Create();
                entry->Set("uid", me);
                players->Add(entry);
                mine = (*players)[players->Count() - 1].ObjectPtr();
            }
            mine->Set("defaultPickCards", Ints(DevRobot::PickExchange(seats_[receiver]->Hand)));
        }
    }
    message->Set("id", id_);
    message->Set("timestamp", now_ * 1000.0);
    if (!message->Contains("controls")) message->Set("controls", ControlsJson());
    const auto& open = seats_[receiver]->Open;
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
    if (seat < 0 || seats_[seat]->Robot) return;
    Deliver(seats_[seat]->Uid, kUpdated, Snapshot(seat), true);
}

void DevTable::Send(const JsonObjectPtr& change) {
    for (int i = 0; i < SeatCount(); ++i)
        if (!seats_[i]->Robot) Deliver(seats_[i]->Uid, kUpdated, Personal(change, i));
}

void DevTable::Deliver(int uid, const std::string& route, JsonObjectPtr body, bool initial) {
    auto& box = outboxes_[uid];
    const int current = ++box.Count;
    auto entry = JsonObject::Create();
    entry->Set("uid", uid);
    entry->Set("current", current);
    entry->Set("last", current - 1);
    body->Set("pushCounts", JsonArray::Create({entry}));
    box.Sent.emplace_back(route, body);
    (void)initial;
    const auto& faults = options_.Faults;
    if (faults.Drop.count(current)) return;
    if (faults.Reorder.count(current) && !box.Held) {
        box.Held.emplace(route, body);
        return;
    }
    pusher_.Push(uid, route, body);
    if (faults.Repeat.count(current)) pusher_.Push(uid, route, body);
    if (box.Held) {
        auto held = std::move(*box.Held);
        box.Held.reset();
        pusher_.Push(uid, held.first, held.second);
    }
}

void DevTable::SendActed(const JsonObjectPtr& action) {
    for (const auto& s : seats_) {
        if (s->Robot) continue;
        auto body = JsonObject::Create();
        body->Set("id", id_);
        body->Set("action", JsonUtil::Copy(action));
        Deliver(s->Uid, kActed, body);
    }
}

// ---- Actions ------------------------------------------------------------------------------

JsonObjectPtr DevTable::Act(int uid, const std::string& type, const JsonObjectPtr& actionIn) {
    const int seat = FindSeat(uid);
    if (seat < 0) return Reply(404, "not seated at this table");
    auto action = actionIn ? actionIn : JsonObject::Create();
    const Value args(action);
    auto& s = *seats_[seat];
    if (type == "sync") {
        const bool inited = JsonUtil::GetBool(args, "inited");
        const int from = JsonUtil::GetInt(args, "pushCount");
        auto& box = outboxes_[uid];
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
        if (state_ != kPlaying || turnSeat_ != seat || !mustDiscard_ || claimTile_ != 0)
            return Reply(403, "not your turn");
        if (cards.size() != 1 || std::find(s.Hand.begin(), s.Hand.end(), cards[0]) == s.Hand.end())
            return Reply(400, "tile not in hand");
        if (s.Locked) return Reply(403, "the hand is fixed after a win");
        const int que = s.Que / 10;
        if (que && cards[0] / 100 != que &&
            std::any_of(s.Hand.begin(), s.Hand.end(), [que](int id) { return id / 100 == que; }))
            return Reply(403, "discard the excluded suit first");
        PlayTile(seat, cards[0]);
        return Reply(200);
    }
    if (type == "make") {
        const int id = JsonUtil::GetInt(args, "id");
        if (JsonUtil::Exists(args, "turn") && JsonUtil::GetInt(args, "turn") != turn_)
            return Reply(409, "stale decision");
        if (s.Open.empty() || s.Answered) return Reply(403, "nothing to decide");
        const bool claim = claimTile_ != 0;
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
        if (claim)
            Answer(seat, id);
        else
            SelfDecision(seat, Decision(*found));
        return Reply(200);
    }
    if (type == "changeCards") {
        auto cards = IntsOf(action->Get("cards"));
        if (state_ != kExchanging || !s.Give.empty()) return Reply(403, "no exchange now");
        auto hand = s.Hand;
        bool held = cards.size() == 3;
        for (int id : cards) held = held && RemoveOne(hand, id);
        if (!held || cards[0] / 100 != cards[1] / 100 || cards[0] / 100 != cards[2] / 100)
            return Reply(400, "three tiles of one suit from the hand");
        GiveThree(seat, cards);
        return Reply(200);
    }
    if (type == "makeQue") {
        const int code = JsonUtil::GetInt(args, "typeCode");
        if (state_ != kExcluding || s.Que != 0) return Reply(403, "no suit to exclude now");
        if (code != 10 && code != 20 && code != 30) return Reply(400, "unknown suit");
        Exclude(seat, code);
        return Reply(200);
    }
    if (type == "takeOver" || type == "cancelTakenOver") {
        if (state_ < kDealing || state_ >= kOver) return Reply(404, "the hand is over");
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
        if (state_ == kWaiting) return Reply(200);
        return Reply(403, "the hand is on");
    }
    if (type == "leave") {
        if (state_ != kWaiting && state_ < kOver && !s.Won) return Reply(403, "游戏中不能离开");
        Leave(uid);
        return Reply(200);
    }
    if (type == "chat") {
        auto entry = JsonObject::Create();
        entry->Set("uid", uid);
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
    if (type == "focus" || type == "call") return Reply(200);
    if (type == "addRobot" || type == "start" || type == "quickStart") {
        if (state_ != kWaiting || options_.RoomType != 1 || seat != 0)
            return Reply(403, "not allowed at this table");
        FillWithRobots();
        return Reply(200);
    }
    if (type == "kick" || type == "vote" || type == "continue" || type == "updateRobot" ||
        type == "rematch" || type == "scrambleForDealer" || type == "bet")
        return Reply(403, "not allowed at this table");
    return Reply(400, "unknown action");
}

}  // namespace dova
