/*
 * Checks that the installation id is drawn once, stored in the preferences and returned from there
 * afterwards, and that basic platform facts are present.
 */
#include "engine/platform/DeviceInfo.h"

#include <gtest/gtest.h>

#include "engine/platform/Preferences.h"
#include "tests/support/TestData.h"

namespace dova {
namespace {

TEST(DeviceInfoTest, InstallIdIsMadeOnceAndKept) {
    auto file = test::MakeTempDir("device") / "preferences.json";
    std::string id;
    {
        Preferences prefs(file);
        id = DeviceInfo::InstallId(prefs);
        // The id is 32 lowercase hexadecimal digits.
        EXPECT_EQ(id.size(), 32u);
        EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
        EXPECT_EQ(DeviceInfo::InstallId(prefs), id);
    }
    // A new object on the same file shows that the id came from disk, not from memory.
    Preferences again(file);
    EXPECT_EQ(DeviceInfo::InstallId(again), id);
    // Another installation draws another id.
    Preferences other(test::MakeTempDir("device") / "preferences.json");
    // Each MakeTempDir call must give a fresh folder, or this would read the first id.
    EXPECT_NE(DeviceInfo::InstallId(other), id);
}

TEST(DeviceInfoTest, PlatformFacts) {
    EXPECT_EQ(DeviceInfo::PlatformName(), "Linux");
    EXPECT_FALSE(DeviceInfo::DeviceModel().empty());
}

}  // namespace
}  // namespace dova
