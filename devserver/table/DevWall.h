#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dova {

/// The walls of the stand-in table: which tiles a game type plays with, a shuffled wall from a
/// seed, and the check that a wall holds each tile of the set exactly once.
struct DevWall {
    /// Every tile id of the game type's set, ascending: "xzdd"/"xlmj" 108 (three suits),
    /// "nnmj" 136 (suits, winds, dragons), any other type 120 (TuiDaoHu: suits, one copy of each
    /// season and flower, four red dragons).
    static std::vector<int> Deck(const std::string& game);
    /// The deck shuffled by a seeded generator; one seed always gives one wall.
    static std::vector<int> Shuffle(const std::string& game, std::uint64_t seed);
    /// True when `wall` is a permutation of the game type's deck; otherwise false with the reason.
    static bool IsLegal(const std::string& game, const std::vector<int>& wall,
                        std::string* why = nullptr);
    /// True for a season or flower tile (ids 10..89), which is set aside and replaced.
    static bool IsBonus(int id) noexcept { return id >= 10 && id < 100; }
};

}  // namespace dova
