/*
 * Checks that a file is replaced as a whole and that a missing file, an empty file and a failure
 * stay distinct.
 */
#include "engine/platform/AtomicFile.h"

#include <gtest/gtest.h>

#include "tests/support/TestData.h"

namespace dova {
namespace {

TEST(AtomicFileTest, WriteReplacesWholeAndReadReportsMissing) {
    auto dir = test::MakeTempDir("atomic");
    auto file = dir / "f.bin";
    // Missing gives no value, also when the folder is missing; an empty file below gives an empty
    // string.
    EXPECT_FALSE(AtomicFile::Read(file));
    EXPECT_FALSE(AtomicFile::Read(dir / "no" / "f.bin"));
    std::string data("a\0b", 3);
    AtomicFile::Write(file, data);
    EXPECT_EQ(AtomicFile::Read(file), data);
    AtomicFile::Write(file, "");
    EXPECT_EQ(AtomicFile::Read(file), "");
    EXPECT_THROW(AtomicFile::Read(dir), std::system_error);
    // Write does not create the parent folder.
    EXPECT_THROW(AtomicFile::Write(dir / "no" / "f.bin", "x"), std::system_error);
    // One entry means that no temporary file was left beside f.bin.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
}

}  // namespace
}  // namespace dova
