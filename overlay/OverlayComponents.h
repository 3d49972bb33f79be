#pragma once

namespace dova {

class ComponentRegistry;

/// Registers the components that the table overlay's templates name ("UIMahjongTable",
/// "UIPlayerInfo", "UIMeldButtonBoard", "UIMeldButton", "UIMeldChildrenButton",
/// "UIExcludeButtons", "UIMahjong", "UIMahjongList").
void RegisterOverlayComponents(ComponentRegistry& registry);

}  // namespace dova
