/*
 * Runs the hint searches shared by the rule sets: which tiles complete a hand, and which discards
 * leave it waiting. A search starts in BeginSearch, which reads the board once and lets the
 * PrepareWin and PreparePoints hooks store their facts in a RuleSearch. The loops then narrow the
 * deck with CandidateFaces, confirm each face with CandidateWins and price it with PointsOf. Deck,
 * counts and codes are filled by Init and must be in place before any search.
 */
#include "rules/Rule.h"

#include <algorithm>

#include "rules/RuleUtil.h"

namespace dova {

// Has to be called from the constructor of the concrete rule set, where the virtual calls reach
// that class's overrides; in Rule's own constructor InitMeldRules would still be pure. Call it
// once only: deckCodes_ is appended to, and a second run would break its match with the deck's
// entries.
void Rule::Init() {
    InitMeldRules();
    deck_ = InitDeck();
    for (const auto& [face, count] : deck_) {
        deckCounts_.at(face->Code()) = count;
        deckCodes_.push_back(face->Code());
        inDeck_.at(face->Code()) = true;
    }
}

CardDeck Rule::InitDeck() const {
    return RuleUtil::GetDeck();
}

CardList Rule::OrderCards(const CardList& cards) const {
    CardList ordered = cards;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const CardPtr& a, const CardPtr& b) { return a->Id() < b->Id(); });
    return ordered;
}

std::optional<Meld> Rule::ParseCards(const CardList& cards, MeldOrigin origin,
                                     const CardPtr& key) const {
    // Recognisers are tried in MeldType order because the map is sorted by key, so the lowest kind
    // that accepts the tiles wins.
    for (const auto& [type, rule] : MeldRules) {
        if (!rule) continue;
        if (auto meld = rule->ParseCards(cards, origin, key)) return meld;
    }
    return std::nullopt;
}

bool Rule::CanPlayCard(const CardPtr& card) const {
    return true;
}

int Rule::GetPoints(const CardList& handCards, const JsonArrayPtr& melds,
                    const CardPtr& tingCard) const {
    RuleSearch search;
    search.Melds = melds;
    // Only Melds is set at this point and the board is left unread, so a PreparePoints override
    // must not depend on search.Board.
    PreparePoints(search);
    // The face is -1 because handCards already includes tingCard; passing its code there would
    // count the tile twice.
    return PointsOf(search, HandCounts::Of(handCards, SearchWildCode()), -1,
                    tingCard ? tingCard->Code() : -1);
}

bool Rule::CanWin(const CardList& cards, const SortedCards& sortedCards) const {
    RuleSearch search;
    search.Board = ReadBoard();
    PrepareWin(search);
    return CanWinWith(search, HandCounts::Of(cards, SearchWildCode()), -1);
}

bool Rule::CanWinWith(const RuleSearch& search, const HandCounts& hand, int face) const {
    return hand.StandardWinWith(face);
}

int Rule::PointsOf(const RuleSearch& search, const HandCounts& hand, int face, int tingCode) const {
    return 0;
}

CardList Rule::GetUsedCards() const {
    CardList cards;
    for (int id : ReadBoard().SeenIds()) cards.push_back(Card::Create(id));
    return cards;
}

// Starts from the full copies and takes one off for each seen tile. The code is the id without its
// last digit, so id 213 lowers the count of code 21.
std::array<int, HandCounts::kCodes> Rule::RemainByCode(const BoardSnapshot& board) const {
    std::array<int, HandCounts::kCodes> remain = deckCounts_;
    for (int id : board.SeenIdsUnordered()) {
        Card::TypeOfId(id);  // rejects ids that name no face
        // A face the deck lacks (a bonus tile at a table without them) has no count to lower.
        if (inDeck_[id / 10]) --remain[id / 10];
    }
    return remain;
}

void Rule::UserdCardsAdd(std::set<int>& cards, int item) {
    if (item != 0) cards.insert(item);
}

CardDeck Rule::GetRemain() const {
    const auto remain = RemainByCode(ReadBoard());
    CardDeck deck;
    // Walks a fresh deck for the faces and their order, but takes the numbers from the counts by
    // code.
    for (const auto& [face, count] : InitDeck()) deck.Add(face, remain.at(face->Code()));
    return deck;
}

RuleSearch Rule::BeginSearch(const JsonArrayPtr& melds) const {
    RuleSearch search;
    // The board must be read before PrepareWin, which may take its facts from search.Board;
    // likewise Melds is set before PreparePoints.
    search.Board = ReadBoard();
    search.Melds = melds;
    PrepareWin(search);
    PreparePoints(search);
    return search;
}

ReadHandInfo Rule::Search(const RuleSearch& search, const HandCounts& hand,
                          const CardDeck& faces) const {
    ReadHandInfo info;
    const std::uint64_t candidates = CandidateFaces(search, hand);
    for (const auto& [face, unseen] : faces) {
        const int code = face->Code();
        // The bit test is cheap and drops most work before the win test. It loses no wait only as
        // long as CandidateFaces returns a superset of the winning codes.
        if (!((candidates >> code) & 1u) || !CandidateWins(search, hand, code)) continue;
        // A wait with no unseen copies is still listed, with Remain 0.
        info.ReadHandList.push_back({face, unseen, PointsOf(search, hand, code, code)});
        if (code != LaiziCode) info.Total += unseen;
    }
    return info;
}

ReadHandInfo Rule::SearchDeck(const RuleSearch& search, const HandCounts& hand,
                              const std::array<int, HandCounts::kCodes>& remainByCode) const {
    ReadHandInfo info;
    const auto& entries = deck_.Entries();
    const std::uint64_t candidates = CandidateFaces(search, hand);
    // deckCodes_[i] and entries[i] describe the same face, so the index must step through both
    // together.
    for (std::size_t i = 0; i < deckCodes_.size(); ++i) {
        const int code = deckCodes_[i];
        if (!((candidates >> code) & 1u) || !CandidateWins(search, hand, code)) continue;
        const int unseen = remainByCode.at(code);
        info.ReadHandList.push_back({entries[i].first, unseen, PointsOf(search, hand, code, code)});
        if (code != LaiziCode) info.Total += unseen;
    }
    return info;
}

ReadHandInfo Rule::GetWinCards(const CardList& hand, const JsonArrayPtr& melds) const {
    RuleSearch search = BeginSearch(melds);
    const auto remain = RemainByCode(search.Board);
    HandCounts counts = HandCounts::Of(hand, SearchWildCode());
    return SearchDeck(search, counts, remain);
}

ReadHandInfo Rule::GetWinCards(const CardList& hand, const JsonArrayPtr& melds,
                               const SortedCards& sortedHand, const CardDeck& remain) const {
    RuleSearch search = BeginSearch(melds);
    return Search(search, HandCounts::Of(hand, SearchWildCode()), remain);
}

// Tries each discard by taking it out of one shared count table, searching, and putting it back.
// Later copies of a face reuse the first result, so a hand with three equal discards costs one
// search and yields three entries.
ReadyCards Rule::GetReadyCards(const CardList& hand, const JsonArrayPtr& melds) const {
    ReadyCards result;
    RuleSearch search = BeginSearch(melds);
    const auto remain = RemainByCode(search.Board);
    HandCounts counts = HandCounts::Of(hand, SearchWildCode());
    std::uint64_t noWait = 0;  // codes whose discard was searched and left no wait
    for (const auto& tile : hand) {
        const int code = tile->Code();
        auto known = std::find_if(result.begin(), result.end(),
                                  [&](const ReadyCard& r) { return r.Tile->Same(tile); });
        if (known != result.end()) {
            result.push_back({tile, known->Info});
            continue;
        }
        // Searching another copy of such a face again would give the same empty answer.
        if (noWait & (std::uint64_t{1} << code)) continue;
        counts.Remove(code);
        auto info = std::make_shared<const ReadHandInfo>(SearchDeck(search, counts, remain));
        // Must be undone before any continue, or the next discard would be tested on a hand one
        // tile short.
        counts.Add(code);
        if (info->ReadHandList.empty()) {
            noWait |= std::uint64_t{1} << code;
            continue;
        }
        result.push_back({tile, std::move(info)});
    }
    return result;
}

}  // namespace dova
