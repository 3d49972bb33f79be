/*
 * Exercises named documents in a store through temporary folders: presence, reading, writing,
 * removal, file modes and rejected names. The last test only compares paths, so it writes nothing
 * to the real config folder.
 */
#include "engine/platform/ProtectedStorage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/platform/Paths.h"
#include "tests/support/TestData.h"

namespace dova {
namespace {

unsigned ModeOf(const std::filesystem::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    // Masks off the file type bits, so a directory compares as plain 0700.
    return st.st_mode & 0777;
}

TEST(ProtectedStorageTest, DocumentsAreOwnerOnly) {
    // Only the parent is made here; "store" is left to the storage, so the 0700 checked below is
    // its own doing.
    auto dir = test::MakeTempDir("protected") / "store";
    ProtectedStorage storage(dir);
    EXPECT_FALSE(storage.Contains("Tokens"));
    EXPECT_FALSE(storage.Read("Tokens"));
    storage.Write("Tokens", R"({"token":"secret"})");
    EXPECT_TRUE(storage.Contains("Tokens"));
    EXPECT_EQ(storage.Read("Tokens"), R"({"token":"secret"})");
    EXPECT_EQ(ModeOf(dir), 0700u);
    EXPECT_EQ(ModeOf(dir / "Tokens"), 0600u);
    storage.Remove("Tokens");
    // Removing an absent document must be harmless.
    storage.Remove("Tokens");
    EXPECT_FALSE(storage.Contains("Tokens"));
    storage.Write("a", "1");
    storage.Write("b", "2");
    storage.RemoveAll();
    EXPECT_FALSE(storage.Contains("a"));
    EXPECT_FALSE(storage.Contains("b"));
}

TEST(ProtectedStorageTest, NamesCannotLeaveTheFolder) {
    ProtectedStorage storage(test::MakeTempDir("protected"));
    for (const char* name : {"../x", "a/b", "", "..", "."})
        EXPECT_THROW(storage.Write(name, "x"), std::invalid_argument) << name;
}

TEST(ProtectedStorageTest, DefaultLivesInTheConfigFolderNotTheCache) {
    auto folder = ProtectedStorage::Default().Folder();
    EXPECT_EQ(folder, Paths::ConfigDirectory() / "protected");
    auto cache = Paths::CacheDirectory().string();
    // rfind with position 0 matches only a prefix, so 0 would mean the folder lies under the cache
    // path.
    EXPECT_NE(folder.string().rfind(cache, 0), 0u);
}

}  // namespace
}  // namespace dova
