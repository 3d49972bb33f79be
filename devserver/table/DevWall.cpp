/*
 * Builds the ascending tile set of a game type; the seeded shuffle and the legality check both
 * start from it, so a shuffled wall passes the check for the same game type.
 */
#include "devserver/table/DevWall.h"

#include <algorithm>
#include <random>

namespace dova {
namespace {

// An id is suit * 100 + face * 10 + copy: suit 2, face 5, copy 3 gives 253, and dividing by 10
// drops the copy.
void AddSuits(std::vector<int>& deck) {
    for (int suit = 1; suit <= 3; ++suit)
        for (int face = 1; face <= 9; ++face)
            for (int copy = 0; copy < 4; ++copy) deck.push_back(suit * 100 + face * 10 + copy);
}

}  // namespace

std::vector<int> DevWall::Deck(const std::string& game) {
    std::vector<int> deck;
    AddSuits(deck);
    if (game == "xzdd" || game == "xlmj") return deck;
    if (game == "nnmj") {
        for (int face = 1; face <= 7; ++face)
            for (int copy = 0; copy < 4; ++copy) deck.push_back(400 + face * 10 + copy);
        return deck;
    }
    for (int code = 1; code <= 8; ++code) deck.push_back(code * 10);  // seasons and flowers
    for (int copy = 0; copy < 4; ++copy) deck.push_back(450 + copy);  // red dragons, the wilds
    // Ids 10 to 80 were appended after the suits, while IsLegal compares position by position and
    // needs ascending order.
    std::sort(deck.begin(), deck.end());
    return deck;
}

std::vector<int> DevWall::Shuffle(const std::string& game, std::uint64_t seed) {
    auto wall = Deck(game);
    std::mt19937_64 random(seed);
    // Fisher-Yates by hand: std::shuffle's use of the generator differs between libraries.
    for (std::size_t i = wall.size(); i > 1; --i) {
        std::size_t j = static_cast<std::size_t>(random() % i);
        std::swap(wall[i - 1], wall[j]);
    }
    return wall;
}

bool DevWall::IsLegal(const std::string& game, const std::vector<int>& wall, std::string* why) {
    auto deck = Deck(game);
    if (wall.size() != deck.size()) {
        if (why)
            *why = "the wall has " + std::to_string(wall.size()) + " tiles, the set " +
                   std::to_string(deck.size());
        return false;
    }
    auto sorted = wall;
    std::sort(sorted.begin(), sorted.end());
    // The size check above keeps this from reading past the deck. With 110 twice and 111 absent,
    // index 1 holds 110 against 111, so 110 is reported.
    auto mismatch = std::mismatch(sorted.begin(), sorted.end(), deck.begin());
    if (mismatch.first != sorted.end()) {
        if (why) *why = "tile " + std::to_string(*mismatch.first) + " is not once in the wall";
        return false;
    }
    return true;
}

}  // namespace dova
