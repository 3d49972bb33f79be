#pragma once

#include <filesystem>
#include <string>

namespace dova {

class TemplateLibrary;

/// Adds the start-up scenes "Main" and "Init" to a template library from the packaged scene
/// bundles ("scenes/main", "scenes/init") of a platform folder. False, with `error` naming the
/// file and what is wrong, when a bundle is missing or holds no scene.
[[nodiscard]] bool AddShellScenes(TemplateLibrary& library,
                                  const std::filesystem::path& platformDir, std::string* error);

}  // namespace dova

namespace dova {

/// Lets a template library find every other scene in the scene bundles the asset manager loads
/// ("scenes/login" holds "Login"): the navigator asks the manager for the bundle first, and the
/// library then reads the scene asset from it. Unknown names find nothing.
void UseBundleScenes(TemplateLibrary& library);

}  // namespace dova
