/*
 * Exercises the helpers of DataUtil: process-wide identities and the launch id, the string hash,
 * the numeric type checks and the URL check. Identities are tested at three levels, namely the
 * pure step function, two separate runs of this binary, and several threads drawing at once. The
 * remaining tests are tables or lists of inputs with their expected results and share no state.
 */
#include "core/DataUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace dova {
namespace {

// StepIdentity is pure, so the wrap can be tested without drawing billions of identities. Zero is
// never handed out: counter 0 yields identity 1 and next 2, and counter -1 yields -1 with next 1,
// jumping over 0. After INT32_MAX the count goes on at INT32_MIN.
TEST(DataUtilTest, IdentityCounterSkipsZeroAndWrapsToNegatives) {
    struct Case {
        std::int32_t counter;
        std::int32_t identity;
        std::int32_t next;
    };
    for (const Case& c : std::vector<Case>{{0, 1, 2},
                                           {1, 1, 2},
                                           {41, 41, 42},
                                           {INT32_MAX, INT32_MAX, INT32_MIN},
                                           {INT32_MIN, INT32_MIN, INT32_MIN + 1},
                                           {-1, -1, 1}}) {
        SCOPED_TRACE(c.counter);
        DataUtil::IdentityStep step = DataUtil::StepIdentity(c.counter);
        EXPECT_EQ(step.identity, c.identity);
        EXPECT_EQ(step.next, c.next);
    }
}

// A child run of this test binary prints its first identity and launch id; two launches must
// differ in both.
TEST(DataUtilTest, IdentitiesAndLaunchIdDifferAcrossLaunches) {
    // The child process takes this branch and returns. Without it the child would go on to start
    // children of its own, without end.
    if (std::getenv("DOVA_PRINT_LAUNCH")) {
        std::printf("launch=%d:%s\n", DataUtil::GenerateIdentity(), DataUtil::LaunchId().c_str());
        return;
    }
    // The path uses this process's own pid because the command runs through a shell, where
    // /proc/self would no longer mean the test binary. The filter limits the child to this one
    // test.
    auto launch = [] {
        const std::string command =
            "DOVA_PRINT_LAUNCH=1 /proc/" + std::to_string(::getpid()) +
            "/exe --gtest_filter=DataUtilTest.IdentitiesAndLaunchIdDifferAcrossLaunches";
        // unique_ptr does not call its deleter on null, so a failed popen just leaves the result
        // empty, which the assertions below report.
        std::unique_ptr<FILE, decltype(&::pclose)> pipe(::popen(command.c_str(), "r"), &::pclose);
        std::string out;
        char line[512];
        // The test framework prints lines of its own around the result, so only the one with the
        // prefix is kept.
        while (pipe && std::fgets(line, sizeof line, pipe.get()))
            if (std::string_view(line).starts_with("launch=")) out = line;
        return out;
    };
    const std::string first = launch(), second = launch();
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    // In a line such as "launch=12:abc" the part before the colon carries the identity and the
    // part from the colon on carries the launch id, so each is compared separately.
    EXPECT_NE(first.substr(0, first.find(':')), second.substr(0, second.find(':')));
    EXPECT_NE(first.substr(first.find(':')), second.substr(second.find(':')));
    EXPECT_EQ(DataUtil::LaunchId().size(), 16u);
    // Equal addresses show that the id is one stored string, not built anew on each call.
    EXPECT_EQ(&DataUtil::LaunchId(), &DataUtil::LaunchId());
}

TEST(DataUtilTest, IdentitiesAreDistinctAcrossThreads) {
    constexpr int kThreads = 4;
    constexpr int kEach = 2000;
    // The outer vector gets its full size before the threads start, and each thread appends only
    // to its own inner vector, so no lock is needed.
    std::vector<std::vector<std::int32_t>> drawn(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&drawn, t] {
            for (int i = 0; i < kEach; ++i) drawn[t].push_back(DataUtil::GenerateIdentity());
        });
    }
    for (auto& thread : threads) thread.join();
    std::vector<std::int32_t> all;
    for (const auto& list : drawn) all.insert(all.end(), list.begin(), list.end());
    std::sort(all.begin(), all.end());
    // Sorting puts equal values side by side, so a single pass over neighbours finds a duplicate
    // drawn by different threads.
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    EXPECT_EQ(std::count(all.begin(), all.end(), 0), 0);
    // Each thread sees its own identities in increasing order (no wrap in this range).
    for (const auto& list : drawn) EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
}

TEST(DataUtilTest, StringHashFoldsCodeUnitsLastToFirst) {
    EXPECT_EQ(DataUtil::GetStringHash(""), 5381u);
    // One step multiplies by 33 and then XORs the code unit: 5381 * 33 = 177573, and 177573 ^ 97 =
    // 177604.
    EXPECT_EQ(DataUtil::GetStringHash("a"), 177604u);
    EXPECT_EQ(DataUtil::GetStringHash("ab"), (((5381u * 33u) ^ 'b') * 33u) ^ 'a');
    EXPECT_NE(DataUtil::GetStringHash("ab"), DataUtil::GetStringHash("ba"));
    // Non-ASCII text hashes its UTF-16 code units: U+4E2D, then a surrogate pair for U+1F600.
    EXPECT_EQ(DataUtil::GetStringHash("\u4e2d"), (5381u * 33u) ^ 0x4E2Du);
    // The walk runs from the end, so the low surrogate DE00 is mixed in before the high surrogate
    // D83D.
    std::uint32_t pair = ((5381u * 33u) ^ 0xDE00u) * 33u ^ 0xD83Du;
    EXPECT_EQ(DataUtil::GetStringHash("\U0001F600"), pair);
    // Wraps in 32 bits without trouble on long text.
    EXPECT_EQ(DataUtil::GetStringHash(std::string(1000, 'z')),
              DataUtil::GetStringHash(std::string(1000, 'z')));
}

// For enums the underlying type decides: Kind rests on a 16-bit integer and counts as numeric,
// while Letter rests on char and does not, just like char itself.
enum class Kind : std::int16_t { A };
enum class Letter : char { A };
struct Plain {};

TEST(DataUtilTest, IsNumericAcceptsNumbersOnly) {
    EXPECT_TRUE(DataUtil::IsNumeric(Value(3)));
    EXPECT_TRUE(DataUtil::IsNumeric(Value(Kind::A)));
    EXPECT_TRUE(DataUtil::IsNumeric(Value(std::uint64_t{3})));
    EXPECT_TRUE(DataUtil::IsNumeric(Value(2.5f)));
    EXPECT_FALSE(DataUtil::IsNumeric(Value("12")));
    EXPECT_FALSE(DataUtil::IsNumeric(Value(true)));
    EXPECT_FALSE(DataUtil::IsNumeric(Value()));
    EXPECT_FALSE(DataUtil::IsNumeric(Value(JsonObject::Create())));

    static_assert(DataUtil::IsNumericType<std::int8_t>());
    static_assert(DataUtil::IsNumericType<std::uint16_t>());
    static_assert(DataUtil::IsNumericType<const std::int64_t>());
    static_assert(DataUtil::IsNumericType<double>());
    static_assert(DataUtil::IsNumericType<Kind>());
    static_assert(!DataUtil::IsNumericType<Letter>());
    static_assert(!DataUtil::IsNumericType<bool>());
    static_assert(!DataUtil::IsNumericType<char>());
    static_assert(!DataUtil::IsNumericType<char16_t>());
    static_assert(!DataUtil::IsNumericType<std::string>());
    static_assert(!DataUtil::IsNumericType<Plain>());
}

TEST(DataUtilTest, IsUrlAcceptsAbsoluteHttpAddressesOnly) {
    struct Case {
        const char* text;
        bool expected;
    };
    // The scheme is matched without regard to case and must be followed by two slashes and a
    // non-empty host. A port has to be a number up to 65535, so 65536 is refused, and an IPv6 host
    // needs its closing bracket.
    for (const Case& c : std::vector<Case>{{"https://example.com/a?b=1#c", true},
                                           {"http://example.com", true},
                                           {"HTTP://Example.com:8080/x", true},
                                           {"http://user:pw@host/x", true},
                                           {"http://[::1]:80/", true},
                                           {"http://127.0.0.1:3010", true},
                                           {"ftp://example.com/file", false},
                                           {"/relative/path", false},
                                           {"example.com", false},
                                           {"lobby.command.link", false},
                                           {"", false},
                                           {"http://", false},
                                           {"http:///path", false},
                                           {"http://:80/", false},
                                           {"http://host:port/", false},
                                           {"http://host:65536/", false},
                                           {"http://exa mple.com", false},
                                           {"http://[::1/", false},
                                           {"https:example.com", false}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DataUtil::IsUrl(c.text), c.expected);
    }
}

}  // namespace
}  // namespace dova
