#pragma once

namespace dova {

class ComponentRegistry;

/// Registers the window framework's components under their class names, so window and scene
/// templates can carry them ("UIWindow", "UIWindowController", "UIMessageBox", ...).
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace dova
