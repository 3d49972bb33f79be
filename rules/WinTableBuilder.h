#pragma once

#include <cstdint>
#include <vector>

namespace dova {

/// Runs the recursive win test once over every suit key and packs the answers as `WinTable`
/// keeps them (Groups in the low, WithPair in the high nibble). The build runs it to generate the
/// table the client ships with; tests run it to check that table.
std::vector<std::uint8_t> BuildWinTable();

}  // namespace dova
