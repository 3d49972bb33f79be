#pragma once

#include <string>

namespace dova {

/// The scene navigator as far as the server link uses it: the current scene's name and whether
/// a scene is loading. The navigator itself sets them.
class Navigation {
public:
    /// The scene shown or being loaded; "Main" until the first scene change.
    static const std::string& CurrentSceneName() { return currentSceneName_; }
    /// True while a scene is being loaded.
    static bool Loading() { return loading_; }

    /// Set by the navigator when a navigation starts and ends.
    static void SetCurrentSceneName(std::string name) { currentSceneName_ = std::move(name); }
    static void SetLoading(bool loading) { loading_ = loading; }

private:
    static inline std::string currentSceneName_ = "Main";
    static inline bool loading_ = false;
};

}  // namespace dova
