/*
 * Checks that one holder at a time can lock a home folder, within a process and across processes,
 * and that the folder is private. The lock lasts as long as the object returned by Acquire.
 */
#include "engine/platform/HomeLock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace dova {
namespace {

namespace fs = std::filesystem;

class HomeLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The parent folder is removed as well, so Acquire has to create both levels.
        folder = fs::temp_directory_path() / ("dova-lock-" + std::to_string(::getpid())) / "dova";
        fs::remove_all(folder.parent_path());
    }
    void TearDown() override { fs::remove_all(folder.parent_path()); }
    fs::path folder;
};

TEST_F(HomeLockTest, OneHolderAtATimeAndFreedWithItsHolder) {
    std::string error;
    auto first = HomeLock::Acquire(folder, &error);
    ASSERT_TRUE(first) << error;
    // A second attempt in the same process must fail too, which locks owned by a process as a
    // whole would not ensure.
    EXPECT_FALSE(HomeLock::Acquire(folder, &error));
    EXPECT_NE(error.find("another client runs on this home"), std::string::npos) << error;
    // Another process sees it held too, and gets it once the holder lets go.
    const pid_t child = ::fork();
    // The child reports through its exit code, 1 if it got the lock. _exit leaves without running
    // destructors or exit handlers copied from the test process.
    if (child == 0) ::_exit(HomeLock::Acquire(folder) ? 1 : 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    first.reset();
    EXPECT_TRUE(HomeLock::Acquire(folder, &error)) << error;
}

TEST_F(HomeLockTest, TheFolderIsMadePrivateWhateverTheUmask) {
    // With no umask, owner-only permissions can come just from Acquire itself.
    const mode_t old = ::umask(0);
    auto lock = HomeLock::Acquire(folder);
    ::umask(old);
    ASSERT_TRUE(lock);
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
}

}  // namespace
}  // namespace dova
