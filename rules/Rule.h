#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "json/JsonValue.h"
#include "rules/BoardSnapshot.h"
#include "rules/Card.h"
#include "rules/CardDeck.h"
#include "rules/HandCounts.h"
#include "rules/Meld.h"
#include "rules/ReadHand.h"
#include "rules/SortedCards.h"

namespace dova {

/// What one search reads once: the board and the meld facts a rule set's tests and points use.
/// Each rule set fills only the fields it needs.
struct RuleSearch {
    BoardSnapshot Board;
    /// The viewing player's meld array handed to the points estimate (may be null).
    JsonArrayPtr Melds;
    /// Type bits of the tiles of the viewing player's melds on the board (the pig test).
    unsigned PigMeldBits = 0;
    /// Thirteen orphans allowed by the table configuration.
    bool ThirteenOrphans = false;
    /// Kong melds among `Melds`.
    int MeldKongs = 0;
    /// Suit digits (card / 100) of the melds' "card": bits for 0..4 and a count of others.
    unsigned MeldSuitDigitBits = 0;
    int MeldOtherSuitDigits = 0;
    /// Kong points of `Melds` and whether they hold only groups of three and kongs.
    int KongPoints = 0;
    bool OnlyGroups = true;
    /// Type bits of every tile of `Melds`.
    unsigned MeldTypeBits = 0;
};

/// A rule set: wild tile, excluded suit, deck, and the win, ready-hand and points tests that the
/// table's hints use. One object per table scene, used on the main thread; it reads the table
/// through its board source (by default the process-wide one of `BoardSnapshot`).
class Rule {
public:
    virtual ~Rule() = default;
    Rule(const Rule&) = delete;
    Rule& operator=(const Rule&) = delete;

    /// The wild code, a count index of the recursive win test; 0 for no wild tile.
    int LaiziCode = 0;
    /// The suit the viewing player excluded; `Unknown` when none.
    CardType ExcludeType = CardType::Unknown;
    /// Meld recognisers by kind; the four rule sets register none.
    std::map<MeldType, std::unique_ptr<MeldRule>> MeldRules;

    /// The faces of the rule set with their copies, in insertion order.
    const CardDeck& Deck() const noexcept { return deck_; }

    /// A fresh deck of the rule set (base: all 144 tiles).
    virtual CardDeck InitDeck() const;
    /// The tiles sorted by id, ascending, ties in input order.
    virtual CardList OrderCards(const CardList& cards) const;
    /// The first meld a registered recogniser makes of the tiles, or none.
    virtual std::optional<Meld> ParseCards(const CardList& cards, MeldOrigin origin,
                                           const CardPtr& key) const;
    /// Whether a tile may be played: every tile may.
    virtual bool CanPlayCard(const CardPtr& card) const;
    /// For a full hand, the discards that leave a ready hand with what each waits for.
    virtual ReadyCards GetReadyCards(const CardList& hand, const JsonArrayPtr& melds) const;
    /// Points estimate of a winning hand (`handCards` includes `tingCard`); base 0.
    virtual int GetPoints(const CardList& handCards, const JsonArrayPtr& melds,
                          const CardPtr& tingCard) const;
    /// Win test on a whole concealed hand and its grouped form; base: standard, no wild.
    virtual bool CanWin(const CardList& cards, const SortedCards& sortedCards) const;

    /// Every tile face-up on the table, once per physical tile.
    CardList GetUsedCards() const;
    /// Adds `item` unless it is 0.
    static void UserdCardsAdd(std::set<int>& cards, int item);
    /// For each face of the rule set's deck, the copies the viewing player has not seen.
    CardDeck GetRemain() const;
    /// The waits of a hand: every face of the remaining deck that completes it.
    ReadHandInfo GetWinCards(const CardList& hand, const JsonArrayPtr& melds) const;
    /// The same search on a hand, its grouped form and a remaining deck; neither is changed.
    ReadHandInfo GetWinCards(const CardList& hand, const JsonArrayPtr& melds,
                             const SortedCards& sortedHand, const CardDeck& remain) const;

    /// Where this rule reads the table from; an empty source means the process-wide one.
    void SetBoardSource(BoardSource source) { source_ = std::move(source); }
    BoardSnapshot ReadBoard() const { return BoardSnapshot::Read(source_); }

protected:
    Rule() = default;
    /// Builds the meld rules and the deck with the rule set's own versions; every rule set's
    /// constructor calls it first.
    void Init();
    /// Registers the rule set's meld recognisers.
    virtual void InitMeldRules() = 0;

    /// Reads what the win test needs from the board, once per search.
    virtual void PrepareWin(RuleSearch& search) const {}
    /// Reads what the points estimate needs from `search.Melds`, once per search.
    virtual void PreparePoints(RuleSearch& search) const {}
    /// The win test on counts with one more tile of `face` (-1: none), with the facts read by
    /// `PrepareWin`; `hand` is not changed. Must agree with `CanWin`.
    virtual bool CanWinWith(const RuleSearch& search, const HandCounts& hand, int face) const;
    /// Codes that could win with one more tile (bit c for code c): a superset of those for
    /// which `CanWinWith` holds, so that the search tests only these. The base version fits rule
    /// sets that win by the standard test alone.
    virtual std::uint64_t CandidateFaces(const RuleSearch& search, const HandCounts& hand) const {
        return hand.StandardCandidates();
    }
    /// `CanWinWith` for a face among `CandidateFaces`: a rule set whose candidates already
    /// settle some of its tests exactly may skip them here.
    virtual bool CandidateWins(const RuleSearch& search, const HandCounts& hand, int face) const {
        return CanWinWith(search, hand, face);
    }
    /// The points estimate on counts with one more tile of `face` (-1: none); `tingCode` is the
    /// winning tile's code (-1 when none). Must agree with `GetPoints`.
    virtual int PointsOf(const RuleSearch& search, const HandCounts& hand, int face,
                         int tingCode) const;
    /// Tile code treated as wild by `CanWinWith` (-1: none).
    virtual int SearchWildCode() const { return -1; }

    /// A search over the board read now, with the points facts of `melds`.
    RuleSearch BeginSearch(const JsonArrayPtr& melds) const;
    /// Unseen copies by tile code of the faces of the deck, the table as `board` shows it.
    std::array<int, HandCounts::kCodes> RemainByCode(const BoardSnapshot& board) const;
    /// The search loop on counts: every face of `faces` tried with `hand`, in deck order, with
    /// the unseen copies `faces` gives.
    ReadHandInfo Search(const RuleSearch& search, const HandCounts& hand,
                        const CardDeck& faces) const;
    /// The same over the rule set's own deck, its codes known in advance, with the unseen
    /// copies by code.
    ReadHandInfo SearchDeck(const RuleSearch& search, const HandCounts& hand,
                            const std::array<int, HandCounts::kCodes>& remainByCode) const;

private:
    CardDeck deck_;
    std::array<int, HandCounts::kCodes> deckCounts_{};  // copies by code
    std::array<bool, HandCounts::kCodes> inDeck_{};
    std::vector<int> deckCodes_;  // codes of the deck's faces, in deck order
    BoardSource source_;
};

}  // namespace dova
