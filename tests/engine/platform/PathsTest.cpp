/*
 * Checks how the data, cache and config folders follow from the XDG variables, with fallbacks
 * under HOME. ScopedEnv sets the variables and restores them in reverse order, so the inner block
 * ends before the fallback values are set.
 */
#include "engine/platform/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace dova {
namespace {

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    // A null value unsets the variable. The name is kept as a pointer and must outlive the object,
    // as the literals here do.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied because setenv may invalidate the pointer. No value in old_
        // means the variable was unset, which differs from empty.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PathsTest, FollowsTheBaseDirectoryRules) {
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv data("XDG_DATA_HOME", "/srv/data");
        ScopedEnv cache("XDG_CACHE_HOME", "/srv/cache");
        ScopedEnv config("XDG_CONFIG_HOME", "/srv/config");
        EXPECT_EQ(Paths::DataDirectory(), "/srv/data/dova");
        EXPECT_EQ(Paths::CacheDirectory(), "/srv/cache/dova");
        EXPECT_EQ(Paths::ConfigDirectory(), "/srv/config/dova");
    }
    // A relative path, an unset variable and an empty one each lead to the fallback under HOME.
    ScopedEnv data("XDG_DATA_HOME", "relative/path");  // ignored
    ScopedEnv cache("XDG_CACHE_HOME", nullptr);
    ScopedEnv config("XDG_CONFIG_HOME", "");
    EXPECT_EQ(Paths::DataDirectory(), "/home/player/.local/share/dova");
    EXPECT_EQ(Paths::CacheDirectory(), "/home/player/.cache/dova");
    EXPECT_EQ(Paths::ConfigDirectory(), "/home/player/.config/dova");
}

}  // namespace
}  // namespace dova
