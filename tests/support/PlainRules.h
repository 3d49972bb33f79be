/*
 * Finds winning tiles and useful discards by brute force. `GetReadyCards` takes each tile out of
 * the hand in turn and passes the rest to `GetWinCards`, which adds each face of the remaining
 * deck, asks `CanWin` and scores a win with `GetPoints`. The hand and its grouping by face are
 * edited in place along the way, so both must change together and be restored after each trial.
 * What has been seen and which options apply is read from the board source on each call, without a
 * cache.
 */
#pragma once

// A plain, line-by-line implementation of the rule sets' search on tile lists: it tries every
// discard and every face with the recursive win test, grouping and copying lists as it goes.
// Tests hold the fast rule objects to it; the benchmark measures both.

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "rules/BoardSnapshot.h"
#include "rules/MeldCode.h"
#include "rules/ReadHand.h"
#include "rules/RuleUtil.h"

namespace dova::test {

// Selects the deck, the win test and the scoring, and whether a wild face is set at the start.
enum class PlainKind { XueZhan, Xueliu, Tuidaohu, Nanning };

class PlainRule {
public:
    PlainKind Kind;
    // The suit a winning hand may not contain. It is consulted for XueZhan and Xueliu; the other
    // two kinds ignore it.
    CardType ExcludeType = CardType::Unknown;
    // Code of the wild face, with 0 for none. Nanning passes 0 to the win test whatever is set
    // here.
    int LaiziCode = 0;
    BoardSource Source;

    explicit PlainRule(PlainKind kind, BoardSource source = {})
        : Kind(kind), Source(std::move(source)) {
        if (kind == PlainKind::Tuidaohu) LaiziCode = 45;
    }

    // The number of copies of each face before any tile has been seen. The default branch serves
    // XueZhan and Xueliu, which play with the three suits alone.
    CardDeck InitDeck() const {
        CardDeck deck;
        switch (Kind) {
            case PlainKind::Nanning:
                return RuleUtil::GetDeckWithoutFlowers();
            case PlainKind::Tuidaohu:
                RuleUtil::AddCharacters(deck, 4);
                RuleUtil::AddDots(deck, 4);
                RuleUtil::AddBamboos(deck, 4);
                RuleUtil::AddSeasons(deck, 1);
                RuleUtil::AddFlowers(deck, 1);
                deck.Add(RuleUtil::Static().Red, 4);
                return deck;
            default:
                RuleUtil::AddCharacters(deck, 4);
                RuleUtil::AddDots(deck, 4);
                RuleUtil::AddBamboos(deck, 4);
                return deck;
        }
    }

    // Reads the source again at each call, so a change of the board shows up in the very next
    // question.
    BoardSnapshot Board() const { return BoardSnapshot::Read(Source); }

    // Gathers ids in a set, so a tile listed in two places, say among the discards and again as a
    // winning card, is counted once. Id 0 stands for no known tile and is left out. Without
    // players the result is empty and the whole deck counts as remaining.
    CardList GetUsedCards() const {
        std::set<int> ids;
        JsonArrayPtr players = Board().Players();
        if (!players) return {};
        auto addIds = [&](const JsonArray* list) {
            if (!list) return;
            for (const auto& v : *list) {
                int id = BoardSnapshot::IdOf(v);
                if (id != 0) ids.insert(id);
            }
        };
        auto addMelds = [&](const JsonArray* melds) {
            if (!melds) return;
            for (const auto& m : *melds) {
                const JsonObject* meld = m.ObjectPtr();
                if (!meld) continue;
                // A win entry contributes its single "card"; other melds contribute their whole
                // "cards" list.
                if (MeldCode::IsWinEntry(BoardSnapshot::IntOf(*meld, "type"))) {
                    int id = static_cast<int>(BoardSnapshot::IntOf(*meld, "card"));
                    if (id != 0) ids.insert(id);
                } else {
                    addIds(BoardSnapshot::ArrayOf(*meld, "cards"));
                }
            }
        };
        for (const auto& p : *players) {
            const JsonObject* seat = p.ObjectPtr();
            if (!seat) continue;
            addIds(BoardSnapshot::ArrayOf(*seat, "cards"));
            addIds(BoardSnapshot::ArrayOf(*seat, "discards"));
            addMelds(BoardSnapshot::ArrayOf(*seat, "melds"));
            addMelds(BoardSnapshot::ArrayOf(*seat, "huCards"));
        }
        CardList cards;
        for (int id : ids) cards.push_back(Card::Create(id));
        return cards;
    }

    // Subtracts the seen tiles from the full deck. A face that is used up stays in the deck with a
    // count of 0, and a seen tile whose face this deck lacks is ignored.
    CardDeck GetRemain() const {
        CardDeck deck = InitDeck();
        for (const auto& card : GetUsedCards()) {
            if (int* n = deck.Find(RuleUtil::GetStatic(*card).get())) --*n;
        }
        return deck;
    }

    // True when hand and melds together hold the excluded suit or more than two types. For
    // example, a hand of two suits with a meld in a third has three types and cannot win. Win
    // entries are skipped because they are not part of the hand.
    bool CheckPig(const CardList& hand) const {
        std::vector<CardPtr> list(hand.begin(), hand.end());
        JsonArrayPtr melds = Board().MyMelds();
        if (melds) {
            for (const auto& m : *melds) {
                const JsonObject* meld = m.ObjectPtr();
                if (!meld || MeldCode::IsWinEntry(BoardSnapshot::IntOf(*meld, "type"))) continue;
                if (const JsonArray* ids = BoardSnapshot::ArrayOf(*meld, "cards")) {
                    for (const auto& id : *ids)
                        list.push_back(Card::Create(BoardSnapshot::IdOf(id)));
                }
            }
        }
        for (const auto& c : list) {
            if (c->Type() == ExcludeType) return true;
        }
        std::set<CardType> types;
        for (const auto& c : list) types.insert(c->Type());
        return types.size() > 2;
    }

    // Four equal tiles pass as two pairs, so one four and five pairs (4 + 10 = 14) are accepted,
    // while a face held once or three times rules the hand out.
    static bool SevenPairsByCode(const CardList& cards) {
        std::map<int, int> groups;
        for (const auto& c : cards) ++groups[c->Code()];
        for (const auto& [code, n] : groups) {
            if (n == 1 || n == 3) return false;
        }
        return cards.size() == 14;
    }

    bool ThirteenOrphansAllowed() const { return Board().ConfigInt("ssy") != 0; }

    // `cards` already includes the tile being tried. `sorted` must group exactly the same tiles;
    // Nanning is the one kind that reads it.
    bool CanWin(const CardList& cards, const SortedCards& sorted) const {
        switch (Kind) {
            case PlainKind::XueZhan:
                // `CheckPig` would refuse these hands too, but it reads the board and the melds
                // first; this loop settles the matter from the hand alone.
                for (const auto& c : cards) {
                    if (c->Type() == ExcludeType) return false;
                }
                if (CheckPig(cards)) return false;
                if (SevenPairsByCode(cards)) return true;
                return RuleUtil::CanWin(cards, LaiziCode);
            case PlainKind::Xueliu:
                if (CheckPig(cards)) return false;
                return RuleUtil::CanWin(cards, LaiziCode);
            case PlainKind::Tuidaohu: {
                int wild = 0;
                for (const auto& c : cards) wild += c->Code() == LaiziCode ? 1 : 0;
                // A hand with all four wild tiles is not accepted as a win, whatever the rest
                // looks like.
                if (wild == 4) return false;
                return RuleUtil::CanWin(cards, LaiziCode);
            }
            case PlainKind::Nanning: {
                // All thirteen codes must be present and one of them twice. With thirteen found
                // among 14 tiles, one tile is left over: a second 21 completes the hand, while a
                // 22 leaves `pair` false.
                static const int orphans[] = {21, 29, 31, 39, 11, 19, 41, 42, 43, 44, 45, 46, 47};
                if (ThirteenOrphansAllowed() && cards.size() == 14) {
                    bool all = true, pair = false;
                    for (int code : orphans) {
                        const CardList* tiles = sorted.Find(RuleUtil::ByCode(code).get());
                        if (!tiles) {
                            all = false;
                            break;
                        }
                        pair = pair || tiles->size() == 2;
                    }
                    if (all && pair) return true;
                }
                // With 14 tiles and each face held an even number of times, the hand splits into
                // seven pairs, four equal tiles again counting as two.
                if (cards.size() == 14) {
                    bool even = true;
                    for (const auto& [face, tiles] : sorted) even = even && tiles.size() % 2 == 0;
                    if (even) return true;
                }
                return RuleUtil::CanWin(cards, 0);
            }
        }
        return false;
    }

    // Scores a hand that has already passed `CanWin`, with the winning tile `ting` included in
    // `hand`. `melds` may be null.
    int GetPoints(const CardList& hand, const JsonArrayPtr& melds, const CardPtr& ting) const {
        switch (Kind) {
            case PlainKind::XueZhan: {
                // Indexed by tile code, so codes have to stay below 48.
                int counts[48] = {};
                std::set<int> suits;
                for (const auto& c : hand) {
                    ++counts[c->Code()];
                    suits.insert(c->Id() / 100);
                }
                // The numbers of faces held once, twice, three times and four times.
                int a = 0, b = 0, c3 = 0, d = 0;
                for (int n : counts) {
                    a += n == 1, b += n == 2, c3 += n == 3, d += n == 4;
                }
                // Four equal tiles in the hand count like a declared kong.
                int kongs = d;
                if (melds) {
                    for (const auto& m : *melds) {
                        const JsonObject* meld = m.ObjectPtr();
                        if (!meld) continue;
                        if (MeldCode::IsKong(BoardSnapshot::IntOf(*meld, "type"))) ++kongs;
                        suits.insert(static_cast<int>(BoardSnapshot::IntOf(*meld, "card") / 100));
                    }
                }
                long long points = 1;
                if (a == 0 && c3 == 0 && hand.size() == 14) points *= 4;
                // Exactly one pair and otherwise triples. The melds are not looked at here.
                bool allGroups = a == 0 && d == 0 && b == 1;
                if (allGroups) points *= 2;
                // When just the pair is left in hand and both tiles match the winning one,
                // everything else lies in melds, and the score doubles again.
                if (allGroups && hand.size() == 2 && ting && hand[0]->Code() == ting->Code() &&
                    hand[1]->Code() == ting->Code()) {
                    points *= 2;
                }
                if (suits.size() == 1) points *= 4;
                // The score is a power of two, so doubling stops exactly at 16. One suit (4) with
                // all groups (2) makes 8; the first kong brings 16 and a second adds nothing.
                for (int k = 0; k < kongs && points < 16; ++k) points *= 2;
                return static_cast<int>(std::min<long long>(points, 16));
            }
            case PlainKind::Xueliu: {
                std::map<int, int> groups;
                for (const auto& c : hand) ++groups[c->Code()];
                int singles = 0, pairs = 0;
                for (const auto& [code, n] : groups) singles += n == 1, pairs += n == 2;
                // Hand and meld tiles together, needed for the one-suit test; the pair and single
                // counts above use the hand alone.
                CardList all = hand;
                int kongPoints = 0;
                bool onlyGroups = true;
                if (melds) {
                    for (const auto& m : *melds) {
                        const JsonObject* meld = m.ObjectPtr();
                        if (!meld) continue;
                        if (const JsonArray* ids = BoardSnapshot::ArrayOf(*meld, "cards")) {
                            for (const auto& id : *ids) {
                                all.push_back(Card::Create(BoardSnapshot::IdOf(id)));
                            }
                        }
                        long long type = BoardSnapshot::IntOf(*meld, "type");
                        // Types 200 to 299 bring no points and leave the all-groups hand intact.
                        // Types 300 to 399 add points, and a type outside both ranges breaks it.
                        // The tiles were added before this, so a skipped meld still counts towards
                        // the suits.
                        if (type >= 200 && type <= 299) continue;
                        if (type >= 300 && type <= 399) {
                            kongPoints += type == 301 ? 2 : 1;
                        } else {
                            onlyGroups = false;
                        }
                    }
                }
                bool allGroups = singles == 0 && pairs == 1 && onlyGroups;
                std::set<CardType> types;
                for (const auto& c : all) types.insert(c->Type());
                bool oneSuit = types.size() == 1;
                // The larger combination is tested first. One suit with all groups and a meld of
                // type 301 gives 14 + 2 = 16; a plain hand without melds gives 3.
                int base = oneSuit && allGroups ? 14 : oneSuit ? 8 : allGroups ? 6 : 3;
                return kongPoints + base;
            }
            case PlainKind::Tuidaohu:
                return 3;
            case PlainKind::Nanning:
                return 0;
        }
        return 0;
    }

    // Tries each face of `remain` as the next tile. `hand` and `sorted` serve as working space and
    // are back in their old state on return.
    ReadHandInfo GetWinCards(CardList& hand, const JsonArrayPtr& melds, SortedCards& sorted,
                             const CardDeck& remain) const {
        ReadHandInfo info;
        for (const auto& [face, n] : remain) {
            hand.push_back(face);
            RuleUtil::SortedCardsOfSortBySameAdd(sorted, face);
            bool won = CanWin(hand, sorted);
            // Scored before the tile is taken out again, since `GetPoints` expects the complete
            // hand.
            int points = won ? GetPoints(hand, melds, face) : 0;
            RuleUtil::SortedCardsOfSortBySameRemove(sorted, face);
            hand.pop_back();
            if (won) {
                info.ReadHandList.push_back({face, n, points});
                // The wild face is listed as a winning tile but left out of the total. Wins on two
                // plain faces with 3 and 1 copies left and on the wild face with 2 give a total of
                // 4. A face with 0 left is still listed.
                if (face->Code() != LaiziCode) info.Total += n;
            }
        }
        return info;
    }

    // Works on a copy because the search edits its hand.
    ReadHandInfo GetWinCards(const CardList& hand, const JsonArrayPtr& melds) const {
        CardList copy = hand;
        SortedCards sorted = RuleUtil::SortBySame(copy);
        return GetWinCards(copy, melds, sorted, GetRemain());
    }

    // Lists each tile whose discard leaves at least one winning face. Equal tiles get an entry
    // each and share one result.
    ReadyCards GetReadyCards(const CardList& hand, const JsonArrayPtr& melds) const {
        ReadyCards result;
        CardList copy = hand;
        SortedCards sorted = RuleUtil::SortBySame(copy);
        // Computed once for all discards: taking a tile out of the copy does not change the board
        // it is counted from.
        CardDeck remain = GetRemain();
        for (std::size_t i = 0; i < copy.size(); ++i) {
            CardPtr t = copy[i];
            std::shared_ptr<const ReadHandInfo> info;
            // Reuses the result of an equal tile found earlier. A tile whose discard led nowhere
            // has no entry, so its twin is searched again.
            for (const auto& r : result) {
                if (r.Tile->Same(t)) info = r.Info;
            }
            if (!info) {
                copy.erase(copy.begin() + static_cast<std::ptrdiff_t>(i));
                RuleUtil::SortedCardsOfSortBySameRemove(sorted, t);
                info =
                    std::make_shared<const ReadHandInfo>(GetWinCards(copy, melds, sorted, remain));
                RuleUtil::SortedCardsOfSortBySameAdd(sorted, t);
                // Goes back to its old position, so the index still walks over each tile once and
                // the next trial starts from the full hand.
                copy.insert(copy.begin() + static_cast<std::ptrdiff_t>(i), t);
            }
            if (!info->ReadHandList.empty()) result.push_back({t, info});
        }
        return result;
    }
};

}  // namespace dova::test
