#pragma once

namespace dova {

class ComponentRegistry;

/// Registers the social views so templates can name them.
void RegisterSocialComponents(ComponentRegistry& registry);

}  // namespace dova
