#pragma once

namespace dova {

class ComponentRegistry;

/// Registers the components that the table scene templates name ("GameTableController",
/// "MahjongTableBuilder", "MahjongTableView", "MahjongCreater" and the table's parts).
void RegisterTableComponents(ComponentRegistry& registry);

}  // namespace dova
