/*
 * Pins how a path is cut into steps, from the front as reads do it, and from the back to split the
 * last step from its parent. Describe turns a step into one line of text, and Traverse repeats the
 * front cut until the path is used up, so tables of paths can be compared with plain strings. The
 * last tests cover the paths each parser refuses and the dot on which the two differ.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/JsonUtil.h"
#include "tests/core/JsonTestHelpers.h"

namespace dova {
namespace {

using test::ExpectError;

// Compact form of a step: "key:<Key>@<Fragment>" or "index:<Index>@<Fragment>".
std::string Describe(const JsonAccessor& a) {
    // Also checks the field this kind of step does not use: an index step must leave Key unset,
    // and a key step must leave Index at 0.
    if (a.IsArray) {
        EXPECT_FALSE(a.Key.has_value());
        return "index:" + std::to_string(a.Index) + "@" + a.Fragment;
    }
    EXPECT_EQ(a.Index, 0);
    return "key:" + a.Key.value_or("<none>") + "@" + a.Fragment;
}

// The whole front traversal, as a read does it when every step finds a container.
std::vector<std::string> Traverse(std::string path) {
    std::vector<std::string> steps;
    while (true) {
        JsonAccessor step = JsonUtil::GetFirstAccessor(path);
        steps.push_back(Describe(step));
        // The fragment covers the whole rest of the path, so this was the last step. Stopping here
        // keeps an empty path from reaching the parser, which would throw.
        if (step.Fragment == path) return steps;
        path = JsonUtil::GetPathWithoutFirstAccessor(path, step);
    }
}

TEST(JsonUtilPathTest, NewAccessorIsAnEmptyKeyStep) {
    JsonAccessor a;
    EXPECT_FALSE(a.IsArray);
    EXPECT_EQ(a.Index, 0);
    EXPECT_TRUE(a.Fragment.empty());
    EXPECT_FALSE(a.Key.has_value());
}

TEST(JsonUtilPathTest, FrontTraversalYieldsEachStepWithItsFragment) {
    struct Case {
        std::string path;
        std::vector<std::string> steps;
    };
    // A dot after a step belongs to that step's fragment, a following bracket does not:
    // "board.players[0]" gives "board." and then "players". Whitespace and a sign are accepted
    // inside the brackets, and a lone "]" is an ordinary key character.
    const std::vector<Case> cases = {
        {"board.players[0].status.takenOver",
         {"key:board@board.", "key:players@players", "index:0@[0].", "key:status@status.",
          "key:takenOver@takenOver"}},
        {"costs[0].ways[0]", {"key:costs@costs", "index:0@[0].", "key:ways@ways", "index:0@[0]"}},
        {"players[0]", {"key:players@players", "index:0@[0]"}},
        {"resource.initing", {"key:resource@resource.", "key:initing@initing"}},
        {"identity", {"key:identity@identity"}},
        {"a.", {"key:a@a."}},
        {"[2]x", {"index:2@[2]", "key:x@x"}},
        {"a]", {"key:a]@a]"}},
        {"a[1][2]", {"key:a@a", "index:1@[1]", "index:2@[2]"}},
        {"[ 2 ]", {"index:2@[ 2 ]"}},
        {"[+2]", {"index:2@[+2]"}},
        {"[-1]", {"index:-1@[-1]"}},
        {"[-2147483648]", {"index:-2147483648@[-2147483648]"}},
        {"[\t7\n]", {"index:7@[\t7\n]"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Traverse(c.path), c.steps);
    }
}

TEST(JsonUtilPathTest, BackSplitYieldsLastStepAndParentPath) {
    struct Case {
        std::string path;
        std::string last;
        std::string parent;
    };
    // Here the dot goes with the step behind it, so cutting ".b" from "a..b" leaves the parent
    // "a.". Without a closing "]" the last step is a key reaching back to the last dot, which
    // makes "[2]x" one key here but two steps from the front.
    const std::vector<Case> cases = {
        {"board.players[0].status.takenOver", "key:takenOver@.takenOver",
         "board.players[0].status"},
        {"costs[0].ways[0]", "index:0@[0]", "costs[0].ways"},
        {"board.players[0].cards", "key:cards@.cards", "board.players[0]"},
        {"players[0]", "index:0@[0]", "players"},
        {"identity", "key:identity@identity", ""},
        {"[0]", "index:0@[0]", ""},
        {"board.players[2].sex", "key:sex@.sex", "board.players[2]"},
        {".a", "key:a@.a", ""},
        {"a..b", "key:b@.b", "a."},
        {"[2]x", "key:[2]x@[2]x", ""},
        {"a[2", "key:a[2@a[2", ""},
        {"a[1][2]", "index:2@[2]", "a[1]"},
        {"a.[3]", "index:3@[3]", "a."},
        {"x[ +5 ]", "index:5@[ +5 ]", "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        JsonAccessor last = JsonUtil::GetLastAccessor(c.path);
        EXPECT_EQ(Describe(last), c.last);
        EXPECT_EQ(JsonUtil::GetPathWithoutLastAccessor(c.path, last), c.parent);
    }
}

TEST(JsonUtilPathTest, FrontParserRejectsWhatItCannotRead) {
    // 2147483648 is one more than a signed 32-bit index can hold.
    for (std::string path : {"", ".a", "[x]", "[]", "[1.5]", "[0x1]", "[2147483648]", "[2", "[",
                             "[+]", "[1 2]", "[--1]"}) {
        SCOPED_TRACE(path);
        ExpectError<std::runtime_error>([&] { JsonUtil::GetFirstAccessor(path); },
                                        "Path can not be \"" + path + "\".");
    }
}

TEST(JsonUtilPathTest, BackParserRejectsWhatItCannotRead) {
    // "a]" is refused only from this side: the closing "]" announces an index, but there is no "["
    // to match it.
    for (std::string path : {"", "a.", "a[x]", "a[]", "a]", "[2147483648]", "a[1.5]", "."}) {
        SCOPED_TRACE(path);
        ExpectError<std::runtime_error>([&] { JsonUtil::GetLastAccessor(path); },
                                        "Path can not be \"" + path + "\".");
    }
}

TEST(JsonUtilPathTest, EachParserAcceptsTheOtherEndsDot) {
    EXPECT_EQ(Describe(JsonUtil::GetFirstAccessor("a.")), "key:a@a.");
    EXPECT_EQ(Describe(JsonUtil::GetLastAccessor(".a")), "key:a@.a");
}

}  // namespace
}  // namespace dova
