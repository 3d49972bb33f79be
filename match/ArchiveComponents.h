#pragma once

namespace dova {

class ComponentRegistry;

/// Registers the components the archive and referral templates name ("UIKFileWindow", ...).
void RegisterArchiveComponents(ComponentRegistry& registry);

}  // namespace dova
