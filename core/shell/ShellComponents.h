#pragma once

namespace dova {

class ComponentRegistry;

/// Registers the start-up shell's scene components under their class names ("Main", "Init",
/// "SystemDateTimeInfo", "Delay"), so scene templates can carry them.
void RegisterShellComponents(ComponentRegistry& registry);

}  // namespace dova
