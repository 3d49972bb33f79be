#pragma once

namespace dova {

/// The four sides of the table.
enum class TableDirection : int { East = 0, South = 1, West = 2, North = 3 };

}  // namespace dova
