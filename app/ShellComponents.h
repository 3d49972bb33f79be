#pragma once

namespace dova {

class ComponentRegistry;

/// Registers the start-up shell's scene components under their class names ("Main", "Init",
/// "SystemDateTimeInfo", "Delay"), and those of the login, lobby and table scenes it goes on to,
/// so scene templates can carry them.
void RegisterShellComponents(ComponentRegistry& registry);

}  // namespace dova
