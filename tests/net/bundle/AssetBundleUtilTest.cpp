/*
 * Checks the bundle folder name given for eight runtime platforms, and the character and length
 * limits that IsSafeName puts on a name.
 */
#include "net/bundle/AssetBundleUtil.h"

#include <gtest/gtest.h>

namespace dova {
namespace {

TEST(AssetBundleUtilTest, PlatformFolders) {
    // The name is optional: LinuxPlayer has no folder and must give nullopt, not an empty string.
    const std::vector<std::pair<RuntimePlatform, std::optional<std::string>>> cases = {
        {RuntimePlatform::OSXEditor, "OSX"},         {RuntimePlatform::OSXPlayer, "OSX"},
        {RuntimePlatform::WindowsEditor, "Windows"}, {RuntimePlatform::WindowsPlayer, "Windows"},
        {RuntimePlatform::IPhonePlayer, "iOS"},      {RuntimePlatform::Android, "Android"},
        {RuntimePlatform::WebGLPlayer, "WebGL"},     {RuntimePlatform::LinuxPlayer, std::nullopt},
    };
    for (const auto& [platform, name] : cases) {
        EXPECT_EQ(AssetBundleUtil::GetPlatformName(platform), name);
    }
    EXPECT_EQ(AssetBundleUtil::CurrentPlatformName(), "Android");
}

TEST(AssetBundleUtilTest, SafeNamesHoldOnlyLettersDigitsUnderscoreAndDash) {
    for (const char* good : {"GameTable", "scene_1", "a-b", "X"}) {
        EXPECT_TRUE(AssetBundleUtil::IsSafeName(good)) << good;
    }
    for (const char* bad : {"", "a/b", "..", "a.b", "a b", "a\\b", "\xe5\xa4\xa7"}) {
        EXPECT_FALSE(AssetBundleUtil::IsSafeName(bad)) << bad;
    }
    // The explicit length keeps the embedded NUL; without it the string would end after "a", a
    // single letter that passes.
    EXPECT_FALSE(AssetBundleUtil::IsSafeName(std::string("a\0b", 3)));
    // These are all letters, so the length of 65 is what gets the name refused.
    EXPECT_FALSE(AssetBundleUtil::IsSafeName(std::string(65, 'a')));
}

}  // namespace
}  // namespace dova
