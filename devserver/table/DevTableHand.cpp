/*
 * Plays one hand of mahjong from the shuffled wall to the settlement, as a chain of phases linked
 * by timers and by the seats' answers. StartHand deals, two of the games then exchange three tiles
 * and exclude a suit, and BeginPlay opens the loop of Draw, PlayTile, OpenClaims and
 * ResolveClaims, which runs until Win or an empty wall leads to EndHand. Offers sit in a seat's
 * Open list and are answered by decision id, while claimTile_ and claimFrom_ name the contested
 * tile and its seat. Points move between seats as deltas that add up to zero. ContinueGame leads
 * back to BeginHand once all seats are ready.
 */
#include "devserver/table/DevTable.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>

#include "json/JsonLite.h"
#include "core/JsonUtil.h"
#include "devserver/table/DevRobot.h"
#include "devserver/table/DevTableSeat.h"
#include "devserver/table/DevWall.h"
#include "rules/RuleFactory.h"
#include "rules/RuleUtil.h"

namespace dova {

using namespace dev_table;

namespace {
// The hand type the result names, from the winning hand and its melds.
std::string HandType(const std::vector<int>& hand, std::size_t melds,
                     const std::vector<int>& meldTiles) {
    // A tile id carries its kind in the leading digits: id / 10 is the code and id / 100 the suit,
    // so 231 and 232 are two copies of code 23 in suit 2.
    std::vector<int> all = hand;
    all.insert(all.end(), meldTiles.begin(), meldTiles.end());
    bool oneSuit = !all.empty();
    for (int t : all) oneSuit = oneSuit && t / 100 == all.front() / 100;
    // Seven pairs needs all 14 tiles concealed, so a single meld rules it out.
    bool pairs = melds == 0 && hand.size() == 14;
    if (pairs) {
        std::map<int, int> codes;
        for (int t : hand) ++codes[t / 10];
        // An even count is enough, so four copies of one code pass as two pairs.
        for (const auto& [code, n] : codes) pairs = pairs && n % 2 == 0;
    }
    if (pairs) return oneSuit ? "清·七对" : "七对";
    return oneSuit ? "清一色" : "平胡";
}
int GenCount(const std::vector<int>& hand, const std::vector<int>& meldTiles) {
    std::map<int, int> codes;
    for (int t : hand) ++codes[t / 10];
    for (int t : meldTiles) ++codes[t / 10];
    // Counts the codes of which all four copies are present, in the hand and the melds together. A
    // pung of code 23 plus the fourth copy in the hand adds one, just as a kong does.
    int gen = 0;
    for (const auto& [code, n] : codes) gen += n >= 4;
    return gen;
}
}  // namespace

// Takes seat indices in `with` and stores them as uids. The score is signed from the view of
// `seat`, so a transfer is recorded twice, positive for the receiver and negative for the payer.
// The list grows until StartHand replaces it.
void DevTable::RecordEvent(int seat, const std::string& type, int score,
                           const std::vector<int>& with, int gen) {
    auto entry = JsonObject::Create();
    entry->Set("huTypeInfo", JsonArray::Create({Value(type)}));
    entry->Set("score", score);
    entry->Set("genCount", gen);
    entry->Set("isFengDing", 0);
    auto uids = JsonArray::Create();
    for (int i : with) uids->Add(seats_[i]->Uid);
    entry->Set("uidWith", uids);
    seats_[seat]->Details->Add(entry);
}

// ---- The hand -----------------------------------------------------------------------------

void DevTable::BeginHand() {
    // The table may have ended or still be held when a start timer fires, so the conditions are
    // tested here and not by the callers.
    if (seats_.size() < 4 || ended_ || held_) return;
    if (options_.AnnounceSeconds <= 0) {
        StartHand();
        return;
    }
    announcing_ = true;
    Send(JsonObject::Create());
    After(options_.AnnounceSeconds, [this] {
        announcing_ = false;
        StartHand();
    });
}

void DevTable::StartHand() {
    if (seats_.size() < 4 || ended_) return;
    // A new phase comes first, before any of the old hand's state is cleared.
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
        seat->Details = JsonArray::Create();
        seat->HuTypes.clear();
        seat->HuMethods.clear();
        seat->With.clear();
        seat->Gen = seat->HuScore = 0;
        seat->Ready = false;
        // The rule object outlives the hand, so the suit excluded last time has to be taken out of
        // it as well as out of Que.
        seat->Rules->ExcludeType = CardType::Unknown;
    }
    std::string why;
    // The fixed wall serves the first hand only, and only if it is legal for the game; otherwise a
    // shuffle takes its place without an error. Later hands shift the seed by the hands already
    // played, so seed 7 gives 7, 8, 9 and a run can be repeated.
    if (handsPlayed_ == 0 && !options_.Wall.empty() &&
        DevWall::IsLegal(options_.Game, options_.Wall, &why))
        wall_ = options_.Wall;
    else
        wall_ = DevWall::Shuffle(options_.Game,
                                 options_.Seed + static_cast<std::uint64_t>(handsPlayed_));
    // wall_ is not shortened by drawing. head_ counts the tiles taken from the front and tail_
    // those taken from the back, and the wall is empty when the two add up to its size.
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
    // Unsigned arithmetic wraps without harm here. A shift by 33 leaves at most 31 bits, so the
    // cast to int cannot turn negative and both dice fall in 1 to 6. The round in the mix gives
    // later hands other dice under the same seed.
    std::uint64_t mix = options_.Seed * 6364136223846793005ULL + static_cast<std::uint64_t>(round_);
    dice_ = {static_cast<int>(mix >> 33) % 6 + 1, static_cast<int>(mix >> 41) % 6 + 1};
    Deal();
}

// Hands out tiles one at a time from the dealer, 13 to each seat and a 14th to the dealer, which
// uses 53 tiles from the front. The dealer therefore starts play without drawing.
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
        // The blood-battle games warn a player whose hand is a flower pig.
        entry->Set("showHuaZhuTip", options_.Game == "xlmj" || options_.Game == "xzdd" ? 1 : 0);
        players->Add(entry);
    }
    change->Set("seats", seats);
    change->Set("commons", CommonsJson());
    change->Set("config", ConfigText());
    change->Set("players", players);
    // The message holds the real tiles of all four seats; Send masks them per receiver.
    Send(change);
    // Bonus tiles are set aside one by one, each replaced from the tail.
    for (int k = 0; k < 4; ++k) {
        const int seat = (dealer_ + k) % 4;
        // The search starts afresh after each replacement, because the new tile can be a bonus
        // tile too. The loop ends when the hand holds none, so play starts with full hands.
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
            // The pair is the change and the running score. A bonus tile moves no points, so the
            // change is 0.
            result->Set("scores", Ints({0, seats_[seat]->Score}));
            result->Set("huaCard", flower);
            finished->Set("results", JsonArray::Create({result}));
            auto message = JsonObject::Create();
            message->Set("finished", finished);
            Send(message);
            // tail_ steps backwards from the end: in a wall of 136 tiles the first replacement is
            // index 135 and the next 134.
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

// Collects three tiles from each seat. Robot seats choose after the thinking pause, and when the
// choosing time is up the table picks for whoever has not. An empty Give means not chosen yet,
// which keeps a seat from giving twice.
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
    // The last GiveThree of this loop runs FinishExchange before it returns, so the state and the
    // seat's Give are tested anew at each step.
    After(options_.ChooseSeconds, [this] {
        for (int i = 0; i < 4; ++i)
            if (state_ == kExchanging && seats_[i]->Give.empty())
                GiveThree(i, DevRobot::PickExchange(seats_[i]->Hand));
    });
}

// Records the choice without touching the hand; the tiles leave it in FinishExchange, so until
// then the hand still counts them. The message lists all seats that have chosen so far, and the
// last one to choose triggers the swap.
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
    // Derived from the seed and the round, as the dealing dice are but with another multiplier, so
    // the direction of the exchange repeats with the seed too.
    std::uint64_t mix = options_.Seed * 2862933555777941757ULL + static_cast<std::uint64_t>(round_);
    exchangeDice_ = static_cast<int>((mix >> 35) % 6) + 1;
    const int from = (exchangeDice_ + 1) / 2;  // 1-2: next seat, 3-4: opposite, 5-6: previous
    for (auto& seat : seats_)
        for (int id : seat->Give) RemoveOne(seat->Hand, id);
    // Seat i takes from seat (i + from) % 4. With a die of 4, from is 2: seat 0 takes the tiles of
    // seat 2, and seat 3 those of seat 1. Three go out and three come in, so hand sizes stay as
    // dealt. Give is copied, not emptied, because the message below still lists it.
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
                // A Que of 0 means no suit chosen. The test spares a seat that has chosen during
                // the pause.
                if (seats_[i]->Que == 0) Exclude(i, DevRobot::PickExcluded(seats_[i]->Hand));
            });
    After(options_.ChooseSeconds, [this] {
        for (int i = 0; i < 4; ++i)
            if (state_ == kExcluding && seats_[i]->Que == 0)
                Exclude(i, DevRobot::PickExcluded(seats_[i]->Hand));
    });
}

// Stores the suit twice: as a type code in Que for the checks of this file, and as a suit in the
// rule object for the win test. CanWin refuses a seat of these two games while Que is 0.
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
    // The choice timers may still fire before BeginPlay starts a new phase; they then find every
    // Que set and do nothing.
    if (std::all_of(seats_.begin(), seats_.end(), [](const auto& o) { return o->Que != 0; }))
        After(options_.StartSeconds, [this] { BeginPlay(); });
}

void DevTable::BeginPlay() {
    NewPhase();
    state_ = kPlaying;
    turnSeat_ = dealer_;
    // The dealer already holds the extra tile from the deal, so play opens with a discard and not
    // with a draw.
    mustDiscard_ = true;
    ++turn_;
    OfferSelf(dealer_);
    Send(JsonObject::Create());
    ScheduleTurn(dealer_);
}

// Gives the seat its next tile, from the front on a normal turn and from the tail after a kong or
// a bonus tile. An empty wall ends the hand as drawn, so callers need not test for it.
void DevTable::Draw(int seat, bool fromTail) {
    NewPhase();
    // Clearing the claim here also settles a discard nobody wanted: it stays in the discarder's
    // Played list.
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
        // Sent while the bonus tile is still in the hand, so the receivers see the draw before the
        // tile is set aside.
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
        // Calls itself for the replacement, which may be a bonus tile again. Each call uses up a
        // tile, so the recursion ends at the latest when the wall runs out.
        Draw(seat, true);
        return;
    }
    mustDiscard_ = true;
    // Offers are worked out before the message goes out, so the state it is built from already
    // includes them.
    OfferSelf(seat);
    moveDeadline_ = now_ + options_.TurnSeconds;
    Send(change);
    ScheduleTurn(seat);
}

// Lists what the seat may do with its own hand instead of discarding: a self-drawn win, concealed
// kongs, and kongs added to a pung. It relies on the drawn tile being last in Hand.
void DevTable::OfferSelf(int seat) {
    auto& s = *seats_[seat];
    s.Open.clear();
    if (CanWin(s.Uid, 0))
        s.Open.push_back({nextDecisionId_++, kSelfDrawn, s.Hand.back(), {s.Hand.back()}});
    // A kong needs a replacement tile, so none is offered on an empty wall. A locked hand may
    // still win but must not change its shape.
    if (s.Locked || head_ + tail_ >= wall_.size()) return;
    const int wild = s.Rules->LaiziCode;
    // A type code divided by 10 is the suit digit: a Que of 20 gives 2 and matches the ids 200 to
    // 299. With no excluded suit it is 0, and the test below is skipped.
    const int que = s.Que / 10;
    std::set<int> done;
    for (int id : s.Hand) {
        // done keeps the four copies of one code from being offered as four separate kongs.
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
        // The wild code and the excluded suit need no test here, since OpenClaims offers no pung
        // in either.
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

// Robots and people share one timer and one fallback; only the wait differs. A person who lets the
// time run out gets the move a robot would make, a win or a kong included.
void DevTable::ScheduleTurn(int seat) {
    moveDeadline_ = now_ + options_.TurnSeconds;
    const double wait = Plays(seat) ? options_.ThinkSeconds : options_.TurnSeconds;
    After(wait, [this, seat] {
        if (state_ == kPlaying && turnSeat_ == seat && mustDiscard_) AutoMove(seat);
    });
}

// Makes the move a robot would make in the current state, and does nothing when the seat has
// nothing to decide.
void DevTable::AutoMove(int seat) {
    if (seat < 0 || seat >= SeatCount()) return;
    auto& s = *seats_[seat];
    if (state_ == kExchanging && s.Give.empty()) {
        GiveThree(seat, DevRobot::PickExchange(s.Hand));
    } else if (state_ == kExcluding && s.Que == 0) {
        Exclude(seat, DevRobot::PickExcluded(s.Hand));
    } else if (state_ == kPlaying && turnSeat_ == seat && mustDiscard_) {
        // A win goes before any kong. The decision is copied because SelfDecision clears the Open
        // list it comes from.
        for (Decision decision : s.Open)
            if (decision.Type == kSelfDrawn) return SelfDecision(seat, decision);
        for (Decision decision : s.Open)
            if (decision.Type != kSelfDrawn) return SelfDecision(seat, decision);
        // A locked hand must keep its waiting shape, so it throws the tile it has just drawn, the
        // last one in Hand.
        const int tile = s.Locked ? s.Hand.back()
                                  : DevRobot::PickDiscard(s.Hand, s.Que, s.Rules->LaiziCode,
                                                          *s.Rules, MeldsJson(seat));
        PlayTile(seat, tile);
    } else if (state_ == kPlaying && !s.Open.empty() && !s.Answered && claimTile_ != 0) {
        // 0 is a pass. A win ends the search. A kong is listed before the pung of the same tile,
        // and the test for 0 keeps that pung from replacing it.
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

// Moves the tile from the hand to the discards and offers it to the others. The new phase starts
// before the claims open, so that the claim timers belong to it and not to the finished turn.
void DevTable::PlayTile(int seat, int tile) {
    auto& s = *seats_[seat];
    RemoveOne(s.Hand, tile);
    s.Played.push_back(tile);
    s.Open.clear();
    mustDiscard_ = false;
    NewPhase();
    OpenClaims(seat, tile);
}

// Works out which seats may take the discard. With no offer at all the next seat draws at once;
// otherwise the table waits for the answers.
void DevTable::OpenClaims(int discarder, int tile) {
    claimTile_ = tile;
    claimFrom_ = discarder;
    turnSeat_ = -1;
    const bool wallLeft = head_ + tail_ < wall_.size();
    bool any = false;
    for (int i = 0; i < 4; ++i) {
        auto& s = *seats_[i];
        // Cleared for all four seats before any is skipped, so no answer from an earlier round
        // counts in this one.
        s.Open.clear();
        s.Answered = false;
        s.AnswerId = 0;
        if (i == discarder || s.Won) continue;
        // Tested apart from `claimable`: a locked seat can go on winning from discards although it
        // may no longer form melds.
        if (CanWin(s.Uid, tile)) s.Open.push_back({nextDecisionId_++, kWinOnDiscard, tile, {tile}});
        const int code = tile / 10;
        const bool claimable = !s.Locked && code != s.Rules->LaiziCode &&
                               !(s.Que && tile / 100 == s.Que / 10) && !DevWall::IsBonus(tile);
        const int held = CountCode(s.Hand, code);
        // A kong is followed by a draw, hence the tile left in the wall. With three copies held
        // the seat is offered both the kong and the pung.
        if (claimable && held >= 3 && wallLeft) {
            std::vector<int> cards;
            for (int t : s.Hand)
                if (t / 10 == code) cards.push_back(t);
            cards.push_back(tile);
            s.Open.push_back({nextDecisionId_++, kKong, tile, cards});
        }
        if (claimable && held >= 2) {
            std::vector<int> cards;
            // Only two copies go into the pung; a third one stays in the hand and can make an
            // added kong later.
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
    // Silence counts as a pass here, even on a win, unlike a turn that runs out.
    After(options_.ClaimSeconds, [this] {
        // The last Answer resolves the claims inside this loop, and the Draw that may follow can
        // give a seat new offers of its own. claimTile_ is 0 by then, which stops the loop before
        // it passes on those.
        for (int i = 0; i < 4 && claimTile_ != 0; ++i)
            if (!seats_[i]->Open.empty() && !seats_[i]->Answered) Answer(i, 0);
    });
}

void DevTable::Answer(int seat, int decisionId) {
    auto& s = *seats_[seat];
    s.Answered = true;
    s.AnswerId = decisionId;
    // Even a win does not settle the claim early, because several seats may win on the same tile.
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
    // Goes round in turn order from the seat after the discarder: for seat 2 that is 3, 0, 1. All
    // winners are collected in this order, and Win relies on it. Two seats cannot both meld, as
    // that would take five copies of a code.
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
    // Moving from an optional leaves it engaged, so it has to be reset for the kong not to be seen
    // again at the next claim.
    robbing_.reset();
    // A win beats a meld on the same tile, and it also cancels the waiting kong.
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
    // The meld's list includes the claimed tile, which was never in this hand.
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
    // OfferSelf is not called after a pung, so the seat has no offers and its only move is a
    // discard.
    mustDiscard_ = true;
    moveDeadline_ = now_ + options_.TurnSeconds;
    Send(change);
    ScheduleTurn(melder);
}

// Carries out an offer of the seat's own turn. An added kong can pass through twice: first to
// offer the robbery, then with `robbingDone` set once nobody took the tile.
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
        // The kong now waits in robbing_. Either ResolveClaims calls back here, or Win takes the
        // tile and the group stays a pung.
        if (!robbingDone && OfferRobbing(seat, decision)) return;
        for (auto& meld : s.Melds)
            if (meld.Type == kPung && meld.Card / 10 == decision.Card / 10) {
                // The pung is upgraded in place, so it keeps its id and the uid it was claimed
                // from.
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
    // All kinds of kong are followed by a tile from the tail, which makes up for the fourth tile
    // in the meld.
    Draw(seat, true);
}

// Treats the added tile like a discard of the kong's owner, so the usual answers and Win handle
// the robbery, and the owner pays as a discarder would. Returns false without touching the claim
// fields when nobody can win.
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

// Pays a kong at once. From a discard the discarder alone pays 2 x base; a concealed kong costs
// each seat still in the hand 2 x base, an added one 1 x base. With a base of 5 and one seat
// already out, a concealed kong takes 10 from each of two seats and brings 20.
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
    // `discarder` is negative for both kongs made on the seat's own turn, so the type must be
    // tested first.
    const char* name = type == kConcealedKong ? "暗杠" : discarder >= 0 ? "明杠" : "补杠";
    std::vector<int> payers;
    for (int i = 0; i < 4; ++i)
        if (i != seat && deltas[i] < 0) payers.push_back(i);
    RecordEvent(seat, name, deltas[seat], payers);
    for (int p : payers) RecordEvent(p, name, deltas[p], {seat});
    for (int i = 0; i < 4; ++i) {
        seats_[i]->Score += deltas[i];
        seats_[i]->HandDelta += deltas[i];
    }
    auto change = JsonObject::Create();
    change->Set("finished", ResultsJson(2, {}, false, deltas));
    Send(change);
}

// Settles one or more wins on one tile; `winners` holds seat indices in turn order, and a negative
// `discarder` means self-drawn. Winners are paid separately: with base 1 and hands of 4 and 2
// points, the discarder loses 6.
void DevTable::Win(const std::vector<int>& winners, int tile, int discarder) {
    const bool selfDrawn = discarder < 0;
    std::vector<int> deltas(4, 0);
    auto players = JsonArray::Create();
    auto winnerUids = JsonArray::Create();
    auto seatChanges = JsonArray::Create();
    for (int w : winners) {
        auto& s = *seats_[w];
        std::vector<int> full = s.Hand;
        // A drawn tile is already in the hand; a claimed one has to be added for the scoring.
        if (!selfDrawn) full.push_back(tile);
        UpdateRule(w);
        int points = 1;
        try {
            points = s.Rules->GetPoints(CardsOf(full), MeldsJson(w), Card::Create(tile));
        } catch (const std::exception&) {
            points = 1;
        }
        // A win is worth at least one point, also when the rule set throws or answers zero.
        points = std::max(1, points);
        const int amount = points * options_.BaseScore;
        if (selfDrawn) {
            for (int i = 0; i < 4; ++i)
                if (i != w && !seats_[i]->Won) {
                    deltas[i] -= amount;
                    deltas[w] += amount;
                }
            // The winning tile moves to Wins, which leaves the hand as it was before the draw,
            // ready to win again where the game goes on.
            RemoveOne(s.Hand, tile);
        } else {
            deltas[discarder] -= amount;
            deltas[w] += amount;
        }
        {
            std::vector<int> payers;
            for (int i = 0; i < 4; ++i)
                if (selfDrawn ? i != w && !seats_[i]->Won : i == discarder) payers.push_back(i);
            std::vector<int> meldTiles;
            for (const auto& m : s.Melds) meldTiles.insert(meldTiles.end(), m.Cards.begin(), m.Cards.end());
            const std::string type = HandType(full, s.Melds.size(), meldTiles);
            const int gen = GenCount(full, meldTiles);
            RecordEvent(w, type, amount * static_cast<int>(payers.size()), payers, gen);
            s.HuTypes = {type};
            s.HuMethods = {selfDrawn ? "自摸" : "接炮"};
            s.With = payers;
            // A locked seat can win several times in a hand: the scores add up and the highest gen
            // is kept, while the hand type is that of the latest win.
            s.Gen = std::max(s.Gen, gen);
            s.HuScore += amount * static_cast<int>(payers.size());
            for (int p : payers) {
                RecordEvent(p, type, -amount, {w}, gen);
                auto& payer = *seats_[p];
                payer.HuMethods = {selfDrawn ? "被自摸" : "点炮"};
                if (std::find(payer.With.begin(), payer.With.end(), w) == payer.With.end())
                    payer.With.push_back(w);
            }
        }
        // The win is stored in the form of a meld, with its points in Types.
        Meld win{nextMeldId_++, selfDrawn ? kSelfDrawn : kWinOnDiscard, tile,
                 {tile},        selfDrawn ? 0 : seats_[discarder]->Uid, {points}};
        s.Wins.push_back(win);
        s.HuOrder = ++huOrder_;
        // A repeated winner is listed once, so the front stays the first winner, who deals the
        // next hand.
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
    // Done after the loop, because several winners share the one discard.
    if (!selfDrawn) RemoveOne(seats_[discarder]->Played, tile);
    // Mark the winners before the message so that it already shows who left.
    for (int w : winners) {
        // In xzdd a winner leaves the hand and pays no more; in xlmj the winner stays, keeps
        // paying, and plays on with a locked hand.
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
    // Counted after the winners are marked: xzdd stops once a single seat is left, xlmj runs until
    // the wall is empty, and the other games end with the first win.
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
    // The winners are in turn order, so the last is the farthest from the discarder. If seat 0
    // discards and seats 1 and 3 win, play goes on after seat 3.
    const int last = winners.back();
    Draw(NextActive(last), false);
}

void DevTable::EndHand(bool exhausted) {
    NewPhase();
    state_ = kOver;
    // This count moves the seed of the next wall and retires the fixed wall of the first hand.
    ++handsPlayed_;
    turnSeat_ = -1;
    claimTile_ = 0;
    mustDiscard_ = false;
    for (auto& s : seats_) {
        s->Open.clear();
        const bool won =
            std::find(handWinners_.begin(), handWinners_.end(), s->Uid) != handWinners_.end();
        s->Streak = won ? s->Streak + 1 : 0;
        // Robots are ready at once, so the next hand waits only for the people.
        s->Ready = s->Robot;
    }
    const bool gameOver = options_.MaxRound > 0 && round_ >= options_.MaxRound;
    // Must run before the deltas are collected, since it changes HandDelta itself.
    JsonArrayPtr checks = exhausted ? CheckReadyHands() : nullptr;
    std::vector<int> deltas;
    for (const auto& s : seats_) deltas.push_back(s->HandDelta);
    auto finished = ResultsJson(gameOver ? 1 : 0, handWinners_, true, deltas);
    // Counts as a draw only if nobody has won: an exhausted wall after an earlier win gives 0.
    finished->Set("isHuangZhuang", exhausted && handWinners_.empty() ? 1 : 0);
    // The moment (Unix ms) the time to play on runs out, on the same clock as "timestamp".
    const bool limited = options_.PlayOnSeconds > 0 && (options_.RoomType == 2 || options_.RoomType == 5);
    finished->Set("expiredTimer",
                  limited ? std::floor(options_.EpochMs + (now_ + options_.PlayOnSeconds) * 1000.0) : 0.0);
    if (checks) finished->Set("checkTingResults", checks);
    lastFinished_ = finished;
    int next = dealer_;
    // The first winner deals next; without one the deal passes on, from seat 3 to seat 0. This is
    // set before the seats are written into the message.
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
    if (auto gains = GainsJson()) change->Set("players", gains);
    // The hook may still edit both objects. ended_ is not set yet, so the hook learns of the
    // table's last hand from the argument.
    if (options_.OnHandEnd) options_.OnHandEnd(*this, *finished, *change, gameOver);
    Send(change);
    if (gameOver) ended_ = true;
    if (!gameOver && options_.AutoNextSeconds > 0)
        After(options_.AutoNextSeconds, [this] {
            for (const auto& seat : seats_)
                if (!seat->Ready) ContinueGame(seat->Uid);
        });
}

JsonArrayPtr DevTable::CheckReadyHands() {
    if (options_.Game != "xzdd" && options_.Game != "xlmj") return nullptr;
    // A drawn wall: each player still in the hand without a ready hand pays every ready one
    // the best points it waits for.
    std::vector<int> best(4, 0);
    std::vector<bool> playing(4, false);
    for (int i = 0; i < SeatCount(); ++i) {
        auto& s = *seats_[i];
        // Seats that have won already neither pay nor collect.
        if (s.Won || s.Locked) continue;
        playing[i] = true;
        UpdateRule(i);
        try {
            auto info = s.Rules->GetWinCards(CardsOf(s.Hand), MeldsJson(i));
            // The floor of 1 keeps a ready hand worth no points apart from 0, which stands for not
            // ready.
            for (const auto& wait : info.ReadHandList)
                best[i] = std::max({best[i], 1, wait.BasePoints});
        } catch (const std::exception&) {
            best[i] = 0;
        }
    }
    std::vector<int> deltas(4, 0);
    for (int i = 0; i < SeatCount(); ++i) {
        // With base 1 and best values of 0, 4, 2 and 0, seats 0 and 3 pay 6 each, seat 1 gets 8
        // and seat 2 gets 4. If all are ready, or none is, nothing moves.
        if (!playing[i] || best[i] > 0) continue;
        for (int j = 0; j < SeatCount(); ++j) {
            if (!playing[j] || best[j] == 0) continue;
            const int amount = best[j] * options_.BaseScore;
            deltas[i] -= amount;
            deltas[j] += amount;
            RecordEvent(j, "查大叫", amount, {i});
            RecordEvent(i, "未听", -amount, {j});
            seats_[j]->HuMethods = {"查大叫"};
            seats_[i]->HuMethods = {"被查大叫"};
            seats_[i]->HuTypes = {"未听"};
            seats_[j]->With.push_back(i);
            seats_[i]->With.push_back(j);
        }
    }
    auto checks = JsonArray::Create();
    // All seats get an entry, also those whose change is 0.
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

// Marks the seat ready and starts the next hand when the last one is. Calls during a hand, after
// the table has ended or from an unknown uid are ignored.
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
        // Leaving kOver makes further calls return at the top, so the start is scheduled once.
        state_ = kWaiting;
        for (int i = 0; i < 4; ++i)
            if (!seats_[i]->Robot) SendSnapshot(i);
        After(options_.StartSeconds, [this] { BeginHand(); });
    }
}

// ---- Rules --------------------------------------------------------------------------------

void DevTable::UpdateRule(int seat) const {
    const auto& s = *seats_[seat];
    auto& board = *s.Board;
    // The board is emptied and refilled with the seat's current hand and melds before each use of
    // the rules. The method can be const because it changes only what the seat points to.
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
    // These two games allow no win before the excluded suit is chosen.
    if ((options_.Game == "xzdd" || options_.Game == "xlmj") && s.Que == 0) return false;
    std::vector<int> hand = s.Hand;
    if (tile != 0) hand.push_back(tile);
    // A complete hand is groups of three plus a pair, so 14, 11, 8, 5 or 2 tiles. After one pung
    // ten tiles are held, and only the eleventh can win.
    if (hand.size() % 3 != 2) return false;
    UpdateRule(seat);
    try {
        auto cards = CardsOf(hand);
        return s.Rules->CanWin(cards, RuleUtil::SortBySame(cards));
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace dova
