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
