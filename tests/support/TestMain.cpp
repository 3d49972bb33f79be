// Test entry point: every test process gets its own XDG folders, so no test reads or writes the
// user's real preferences, caches or tokens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    auto root = fs::temp_directory_path() / ("dova-test-" + std::to_string(::getpid()));
    fs::remove_all(root);
    for (const char* name : {"data", "cache", "config", "state"}) fs::create_directories(root / name);
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("XDG_STATE_HOME", (root / "state").c_str(), 1);
    setenv("DOVA_TEST_TMP", root.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    int rc = RUN_ALL_TESTS();
    std::error_code ec;
    fs::remove_all(root, ec);
    return rc;
}
