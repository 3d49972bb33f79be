/*
 * Checks which bundle names are accepted, since a name serves as a relative path.
 */
#include "engine/bundle/BundleName.h"

#include <gtest/gtest.h>

#include <string>

namespace dova {
namespace {

TEST(BundleNameTest, OnlySafeRelativeNamesPass) {
    for (const char* good : {"Android", "window/messagebox", "scenes/game_table-2", "a/b.c/d"}) {
        EXPECT_TRUE(IsValidBundleName(good)) << good;
    }
    for (const char* bad :
         {"", "/abs", "a//b", "a/", "..", "a/../b", "./a", "a\\b", "a b", "a:b", "\xe4\xb8\xad"}) {
        EXPECT_FALSE(IsValidBundleName(bad)) << bad;
    }
    // The explicit length keeps the zero byte; a plain literal would end at the first a and pass
    // as valid.
    EXPECT_FALSE(IsValidBundleName(std::string("a\0b", 3)));
    EXPECT_FALSE(IsValidBundleName(std::string(256, 'a')));
}

}  // namespace
}  // namespace dova
