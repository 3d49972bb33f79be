/*
 * Checks the identity number that pairs a request with its answer, and the reply codes; both are
 * plain members of a JSON object. Zero means "no identity": GetIdentity gives it for a null object
 * and for a missing or non-numeric member, so generated numbers must differ from zero.
 */
#include <gtest/gtest.h>

#include "core/JsonUtil.h"
#include "tests/core/JsonTestHelpers.h"

namespace dova {
namespace {

using test::ExpectError;
using test::Obj;
using test::Text;

constexpr const char* kOriginError = "Origin must be non-null JsonObject or JsonArray.";

TEST(JsonUtilIdentityTest, CreatedIdentitiesAreFreshAndNonZero) {
    JsonObjectPtr first = JsonUtil::CreateIdentity();
    JsonObjectPtr second = JsonUtil::CreateIdentity();
    EXPECT_EQ(first->Count(), 1u);
    EXPECT_EQ(first->Get("identity").Kind(), ValueKind::Int32);
    EXPECT_NE(JsonUtil::GetIdentity(first), 0);
    EXPECT_NE(JsonUtil::GetIdentity(first), JsonUtil::GetIdentity(second));
    EXPECT_EQ(Text(JsonUtil::CreateIdentity(42)), R"({"identity":42})");
}

TEST(JsonUtilIdentityTest, GetIdentityReadsOnlyNumbers) {
    EXPECT_EQ(JsonUtil::GetIdentity(Obj(R"({"identity":17})")), 17);
    EXPECT_EQ(JsonUtil::GetIdentity(Obj(R"({"identity":"5"})")), 0);
    EXPECT_EQ(JsonUtil::GetIdentity(Obj(R"({})")), 0);
    EXPECT_EQ(JsonUtil::GetIdentity(nullptr), 0);
    // A stored 0 counts as no identity, while a negative number is a valid one.
    EXPECT_FALSE(JsonUtil::ContainsIdentity(Obj(R"({"identity":0})")));
    EXPECT_TRUE(JsonUtil::ContainsIdentity(Obj(R"({"identity":-3})")));
    EXPECT_FALSE(JsonUtil::ContainsIdentity(nullptr));
}

TEST(JsonUtilIdentityTest, SetAndExtractIdentity) {
    auto args = Obj(R"({"a":1,"identity":"x"})");
    // The text "x" is replaced in its place, so the member order stays as it was.
    JsonUtil::SetIdentity(args, 9);
    EXPECT_EQ(Text(args), R"({"a":1,"identity":9})");
    // Without a number, SetIdentity generates a new one and overwrites the 9.
    JsonUtil::SetIdentity(args);
    std::int32_t fresh = JsonUtil::GetIdentity(args);
    EXPECT_NE(fresh, 0);
    EXPECT_NE(fresh, 9);
    EXPECT_EQ(JsonUtil::ExtractIdentity(args), fresh);
    EXPECT_EQ(Text(args), R"({"a":1})");
    // The first extraction removed the member, so a second one gives 0 and leaves the rest alone.
    EXPECT_EQ(JsonUtil::ExtractIdentity(args), 0);
    EXPECT_EQ(Text(args), R"({"a":1})");
    // Reading from null gives 0, but the calls that modify the object throw.
    ExpectError<std::runtime_error>([] { JsonUtil::SetIdentity(nullptr, 1); }, kOriginError);
    ExpectError<std::runtime_error>([] { JsonUtil::ExtractIdentity(nullptr); }, kOriginError);
}

TEST(JsonUtilIdentityTest, PairingAcceptsOnlyTheMatchingAnswer) {
    auto args = JsonUtil::CreateIdentity();
    std::int32_t mine = JsonUtil::GetIdentity(args);
    // An answer is paired by copying the identity of the request into it.
    auto answer = JsonUtil::Append(JsonUtil::CreateIdentity(JsonUtil::GetIdentity(args)), "ok", 1);
    EXPECT_TRUE(JsonUtil::IsIdentity(answer, mine));
    EXPECT_FALSE(JsonUtil::IsIdentity(JsonUtil::CreateIdentity(), mine));
    // GetIdentity would give 0 here, yet asking for 0 must not match, so a missing identity is
    // ruled out first.
    EXPECT_FALSE(JsonUtil::IsIdentity(Obj("{}"), 0));
    EXPECT_FALSE(JsonUtil::IsIdentity(nullptr, 0));
}

TEST(JsonUtilIdentityTest, IsIntTestsMembershipFirst) {
    EXPECT_FALSE(JsonUtil::IsInt(Obj("{}"), "n", 0));
    // A member holding null reads as 0 and matches, while a missing member does not match even 0.
    EXPECT_TRUE(JsonUtil::IsInt(Obj(R"({"n":null})"), "n", 0));
    EXPECT_TRUE(JsonUtil::IsInt(Obj(R"({"n":3.0})"), "n", 3));
    EXPECT_FALSE(JsonUtil::IsInt(Obj(R"({"n":"3"})"), "n", 3));
}

TEST(JsonUtilIdentityTest, ReplyCodes) {
    EXPECT_EQ(Text(JsonUtil::CreateCode(201)), R"({"code":201})");
    // 201 satisfies CacheOk but not Ok, which accepts 200.
    EXPECT_TRUE(JsonUtil::CacheOk(JsonUtil::CreateCode(201)));
    EXPECT_FALSE(JsonUtil::Ok(JsonUtil::CreateCode(201)));
    EXPECT_TRUE(JsonUtil::Ok(JsonUtil::CreateCode(200)));
    EXPECT_TRUE(JsonUtil::IsCode(Obj(R"({"code":500})"), 500));
    EXPECT_FALSE(JsonUtil::CacheOk(Obj(R"({"code":"201"})")));
}

}  // namespace
}  // namespace dova
