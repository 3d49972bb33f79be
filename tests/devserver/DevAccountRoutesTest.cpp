#include "devserver/DevAccountRoutes.h"

#include <gtest/gtest.h>

#include "devserver/DevPlayers.h"

namespace dova {
namespace {

TEST(DevVerifyCodesTest, OneFourDigitCodePerPhoneNotResentWithinTwoMinutes) {
    DevPlayers players;
    DevVerifyCodes codes(players);
    auto first = codes.Issue("13800000000", 1000);
    ASSERT_TRUE(first);
    ASSERT_EQ(first->size(), 4u);
    for (char c : *first) EXPECT_TRUE(c >= '0' && c <= '9');
    EXPECT_EQ(codes.Current("13800000000"), first);
    EXPECT_FALSE(codes.Issue("13800000000", 1119));
    // Another number has its own.
    EXPECT_TRUE(codes.Issue("13900000000", 1119));
    auto second = codes.Issue("13800000000", 1120);
    ASSERT_TRUE(second);

    // A code logs in once; the old one, a wrong one and six digits never.
    EXPECT_FALSE(codes.Consume("13800000000", "123456"));
    if (*first != *second) EXPECT_FALSE(codes.Consume("13800000000", *first));
    EXPECT_TRUE(codes.Consume("13800000000", *second));
    EXPECT_FALSE(codes.Consume("13800000000", *second));
    EXPECT_FALSE(codes.Current("13800000000"));
}

}  // namespace
}  // namespace dova
