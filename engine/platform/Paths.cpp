/*
 * Works out the application's folders from the environment, falling back to fixed places below the
 * home folder.
 */
#include "engine/platform/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace dova {

namespace {

// An empty HOME counts as unset; the user database is asked next, and the temporary folder is the
// last resort.
std::filesystem::path Home() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return std::filesystem::temp_directory_path();
}

// Relative values are ignored, as the base directory rules ask.
std::filesystem::path Base(const char* variable, const char* fallback) {
    // An empty value fails the '/' test as well. With XDG_CACHE_HOME set to "cache" the result is
    // still .cache below the home folder.
    if (const char* value = std::getenv(variable); value && value[0] == '/') return value;
    return Home() / fallback;
}

}  // namespace

std::filesystem::path Paths::DataDirectory() {
    return Base("XDG_DATA_HOME", ".local/share") / kAppFolder;
}

std::filesystem::path Paths::CacheDirectory() {
    return Base("XDG_CACHE_HOME", ".cache") / kAppFolder;
}

std::filesystem::path Paths::ConfigDirectory() {
    return Base("XDG_CONFIG_HOME", ".config") / kAppFolder;
}

}  // namespace dova
