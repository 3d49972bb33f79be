/*
 * Checks the naming pattern of temporary files and the preparation of the data, cache and config
 * folders. The second test points the XDG variables at a folder of its own, fills it with old and
 * current files, runs Prepare, and then restores the environment. Because it changes process-wide
 * state, its checks are EXPECT, so a failed one does not skip the restoring.
 */
#include "engine/platform/DataFolders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace dova {
namespace {

namespace fs = std::filesystem;

TEST(DataFoldersTest, TemporaryNames) {
    long pid = 0;
    EXPECT_TRUE(DataFolders::IsTemporaryName("version.txt.tmp-123-4", pid));
    EXPECT_EQ(pid, 123);
    EXPECT_TRUE(DataFolders::IsTemporaryName("Tokens.tmp-9-0", pid));
    // The pattern is a non-empty name, .tmp-, the process id, a dash and a number up to the end.
    // Each entry here lacks one part or has a character that is not a digit.
    for (const char* name : {"version.txt", ".tmp-1-2", "a.tmp-1", "a.tmp-x-1", "a.tmp-1-",
                             "a.tmp-1-2b", "a.tmp--2"})
        EXPECT_FALSE(DataFolders::IsTemporaryName(name, pid)) << name;
}

TEST(DataFoldersTest, PrepareMakesPrivateFoldersAndRemovesStaleTemporaries) {
    // The process id in the name keeps test runs at the same time apart.
    const fs::path root = fs::temp_directory_path() / ("dova-folders-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const auto set = [](const char* name, const fs::path& value) {
        ::setenv(name, value.c_str(), 1);
    };
    const char* saved[] = {std::getenv("XDG_DATA_HOME"), std::getenv("XDG_CACHE_HOME"),
                           std::getenv("XDG_CONFIG_HOME")};
    // setenv may invalidate the pointers from getenv, so the values are copied first. Afterwards
    // the pointers serve just to tell whether a variable was set.
    const std::string keep[] = {saved[0] ? saved[0] : "", saved[1] ? saved[1] : "",
                                saved[2] ? saved[2] : ""};
    set("XDG_DATA_HOME", root / "data");
    set("XDG_CACHE_HOME", root / "cache");
    set("XDG_CONFIG_HOME", root / "config");

    // A pid far above any running process stands for a killed writer.
    const std::string dead = ".tmp-99999999-0";
    // The parent process is running while this test runs, so its temporary file counts as still
    // being written and must stay.
    const std::string alive = ".tmp-" + std::to_string(::getppid()) + "-0";
    fs::create_directories(root / "data" / "dova" / "Android");
    fs::create_directories(root / "config" / "dova" / "protected");
    // The stale files lie at different depths, so Prepare has to look into subfolders too.
    const fs::path stale[] = {root / "data" / "dova" / "Android" / ("version.txt" + dead),
                              root / "config" / "dova" / "protected" / ("Tokens" + dead),
                              root / "data" / "dova" / ("preferences.json" + dead)};
    const fs::path kept[] = {root / "data" / "dova" / "Android" / "version.txt",
                             root / "data" / "dova" / ("preferences.json" + alive)};
    for (const auto& path : stale) std::ofstream(path) << "x";
    for (const auto& path : kept) std::ofstream(path) << "x";
    ::chmod((root / "data" / "dova").c_str(), 0777);

    // With no umask, the permissions come from Prepare alone and not from the user's settings.
    const mode_t old = ::umask(0);
    DataFolders::Prepare();
    ::umask(old);
    for (const auto& path : stale) EXPECT_FALSE(fs::exists(path)) << path;
    for (const auto& path : kept) EXPECT_TRUE(fs::exists(path)) << path;
    // The three folders start differently: data is open to everyone, config exists with default
    // permissions, and cache has to be created. All must end as owner only.
    for (const char* base : {"data", "cache", "config"})
        EXPECT_EQ(fs::status(root / base / "dova").permissions() & fs::perms::all,
                  fs::perms::owner_all)
            << base;

    const char* names[] = {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"};
    // A variable that was unset is removed again, since an empty value is not the same as no
    // value.
    for (int i = 0; i < 3; ++i) {
        if (saved[i])
            ::setenv(names[i], keep[i].c_str(), 1);
        else
            ::unsetenv(names[i]);
    }
    fs::remove_all(root);
}

}  // namespace
}  // namespace dova
