/*
 * Exercises hashing, text and byte file access, folder creation and tree copying on real files
 * below folders from test::MakeTempDir. Put prepares most input files with std::ofstream, so the
 * hash and copy checks do not depend on the writers under test. The cases also fix how failure is
 * reported: a missing file reads as std::nullopt, a path of the wrong kind throws, and a copy that
 * hits an existing file returns false.
 */
#include "core/FileUtil.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "core/Md5.h"
#include "tests/support/TestData.h"

namespace dova::CommonUitl {
namespace {

namespace fs = std::filesystem;

// The parent folders come first because std::ofstream does not create them and would drop the text
// without an error. An existing file is truncated, which lets a test change a source file between
// two copies.
void Put(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

TEST(FileUtilTest, Md5OfBytesAndFiles) {
    EXPECT_EQ(FileUtil::GetMD5Hash(ToBytes("abc")), "900150983cd24fb0d6963f7d28e17f72");
    // Empty input still has a digest, so it stays distinct from a missing file, which gives
    // std::nullopt.
    EXPECT_EQ(FileUtil::GetMD5Hash(Bytes{}), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5::Hex("abc", true), "900150983CD24FB0D6963F7D28E17F72");
    auto dir = test::MakeTempDir("md5");
    EXPECT_EQ(FileUtil::GetMD5Hash((dir / "missing").string()), std::nullopt);
    Put(dir / "abc", "abc");
    EXPECT_EQ(FileUtil::GetMD5Hash((dir / "abc").string()), "900150983cd24fb0d6963f7d28e17f72");
    // Larger than one read buffer.
    std::string big(200000, 'z');
    Put(dir / "big", big);
    EXPECT_EQ(FileUtil::GetMD5Hash((dir / "big").string()), Md5::Hex(big));
    // A directory exists but cannot be hashed, so it throws instead of passing for a missing file.
    EXPECT_THROW((void)FileUtil::GetMD5Hash(dir.string()), fs::filesystem_error);
}

TEST(FileUtilTest, StringsCarryAByteOrderMarkOnDisk) {
    auto path = (test::MakeTempDir("bom") / "a" / "b" / "t.txt").string();
    std::string text = "麻将 mahjong\n";
    FileUtil::WriteString(path, text);
    // The mark is the three bytes EF BB BF. In UTF-8 the text takes 15 bytes, 6 of them for the
    // two Chinese characters, so the file holds 18.
    EXPECT_EQ(fs::file_size(path), text.size() + 3);
    EXPECT_EQ(FileUtil::ReadString(path), text);
    // ReadBytes returns the mark as data, while ReadString strips it.
    auto bytes = FileUtil::ReadBytes(path);
    ASSERT_TRUE(bytes);
    EXPECT_EQ((*bytes)[0], 0xEF);
    // Text without a mark reads unchanged; a missing file reads as nothing.
    FileUtil::WriteBytes(path, ToBytes(text));
    EXPECT_EQ(FileUtil::ReadString(path), text);
    EXPECT_EQ(FileUtil::ReadString(path + ".missing"), std::nullopt);
    EXPECT_EQ(FileUtil::ReadBytes(path + ".missing"), std::nullopt);
}

TEST(FileUtilTest, WritesMakeFoldersReadsDoNot) {
    auto dir = test::MakeTempDir("dirs");
    // The explicit length 2 keeps the leading zero byte; a plain C string would end there and be
    // empty.
    FileUtil::WriteBytes((dir / "x" / "y" / "f.bin").string(), ToBytes(std::string("\0\1", 2)));
    EXPECT_EQ(FileUtil::ReadBytes((dir / "x" / "y" / "f.bin").string()),
              ToBytes(std::string("\0\1", 2)));
    EXPECT_EQ(FileUtil::ReadBytes((dir / "r" / "f.bin").string()), std::nullopt);
    EXPECT_FALSE(fs::exists(dir / "r"));
    EXPECT_THROW(FileUtil::ReadBytes(dir.string()), std::system_error);
    EXPECT_THROW(FileUtil::WriteBytes(dir.string(), Bytes{1}), std::system_error);
}

TEST(FileUtilTest, MakeDirs) {
    auto dir = test::MakeTempDir("make");
    // With true the last part is taken as a file name and only its parents are created; with false
    // the whole path becomes folders.
    FileUtil::MakeDirs((dir / "a" / "b" / "c.txt").string(), true);
    EXPECT_TRUE(fs::is_directory(dir / "a" / "b"));
    EXPECT_FALSE(fs::exists(dir / "a" / "b" / "c.txt"));
    FileUtil::MakeDirs((dir / "a" / "b" / "c.txt").string(), false);
    EXPECT_TRUE(fs::is_directory(dir / "a" / "b" / "c.txt"));
    FileUtil::MakeDirs((dir / "a").string(), false);  // exists already
    Put(dir / "file", "x");
    EXPECT_THROW(FileUtil::MakeDirs((dir / "file" / "sub").string(), false), fs::filesystem_error);
}

// GoogleTest builds a new fixture object for each test. Members initialise in declaration order,
// so root_ must stay ahead of the two paths derived from it. SetUp fills the source only; the
// destination does not exist until a test or a copy makes it.
class CopyDirectoryTest : public ::testing::Test {
protected:
    fs::path root_ = test::MakeTempDir("copy");
    fs::path src_ = root_ / "src";
    fs::path dst_ = root_ / "dst";
    void SetUp() override {
        Put(src_ / "a.txt", "A");
        Put(src_ / "sub" / "b.txt", "B");
        Put(src_ / "sub" / "deep" / "c.txt", "C");
        Put(src_ / "other" / "d.txt", "D");
    }
};

TEST_F(CopyDirectoryTest, CopiesTheTree) {
    EXPECT_TRUE(FileUtil::CopyDirectory(src_.string(), dst_.string(), false));
    EXPECT_EQ(test::ReadFile(dst_ / "a.txt"), "A");
    EXPECT_EQ(test::ReadFile(dst_ / "sub" / "deep" / "c.txt"), "C");
    EXPECT_EQ(test::ReadFile(dst_ / "other" / "d.txt"), "D");
    Put(src_ / "a.txt", "A2");
    // Trailing slashes must not shift the relative paths, and the overwrite flag now lets "A2"
    // replace "A".
    EXPECT_TRUE(FileUtil::CopyDirectory(src_.string() + "/", dst_.string() + "/", true));
    EXPECT_EQ(test::ReadFile(dst_ / "a.txt"), "A2");
}

TEST_F(CopyDirectoryTest, MissingSourceCopiesNothing) {
    // A missing source counts as success and must not leave an empty destination behind.
    EXPECT_TRUE(FileUtil::CopyDirectory((root_ / "none").string(), dst_.string(), false));
    EXPECT_FALSE(fs::exists(dst_));
}

TEST_F(CopyDirectoryTest, ExistingFileWithoutOverwriteFails) {
    Put(dst_ / "a.txt", "old");
    EXPECT_FALSE(FileUtil::CopyDirectory(src_.string(), dst_.string(), false));
    EXPECT_EQ(test::ReadFile(dst_ / "a.txt"), "old");
}

// A failure deep in the tree reaches the caller; the other branches are still copied.
TEST_F(CopyDirectoryTest, FailureInASubfolderIsReported) {
    Put(dst_ / "sub" / "deep" / "c.txt", "old");
    EXPECT_FALSE(FileUtil::CopyDirectory(src_.string(), dst_.string(), false));
    EXPECT_EQ(test::ReadFile(dst_ / "a.txt"), "A");
    EXPECT_EQ(test::ReadFile(dst_ / "sub" / "b.txt"), "B");
    EXPECT_EQ(test::ReadFile(dst_ / "other" / "d.txt"), "D");
    // The refused file keeps its content, so it must not be truncated before the clash is noticed.
    EXPECT_EQ(test::ReadFile(dst_ / "sub" / "deep" / "c.txt"), "old");
}

}  // namespace
}  // namespace dova::CommonUitl
