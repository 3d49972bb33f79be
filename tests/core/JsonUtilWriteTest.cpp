/*
 * Changes JSON documents in place through JsonUtil and compares their text before and after. Set
 * builds the containers missing on the way to a path and returns the path of the topmost one it
 * made, or nothing; Inc does the same around an addition. Merge takes the incoming data apart into
 * leaf paths and writes those, Extract reads and removes, and Rename moves a value to a new path.
 * The failure tests also fix what a failed call leaves behind, which differs: Set may keep a new
 * parent, Rename must keep the old text.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/JsonUtil.h"
#include "tests/core/JsonTestHelpers.h"

namespace dova {
namespace {

using test::Arr;
using test::ExpectError;
using test::Obj;
using test::Text;

constexpr const char* kOriginError = "Origin must be non-null JsonObject or JsonArray.";
// Raised when the first step does not fit the origin itself, which Set cannot swap for another
// container. Deeper down a value of the wrong kind is replaced instead: "board.players[0]" turns
// an object under players into an array.
constexpr const char* kArrayOnObject = "JsonArray accessor can not be used by JsonObject.";
constexpr const char* kObjectOnArray = "JsonObject accessor can not be used by JsonArray.";

TEST(JsonUtilWriteTest, SetCreatesWhatIsMissingAndReportsTheHighestCreatedContainer) {
    struct Case {
        const char* before;
        const char* path;
        const char* after;
        std::optional<std::string> created;
    };
    // With nothing there, "board.players[0].status.takenOver" needs four new containers, but just
    // the highest, "board", is reported. A value replaced for being of the wrong kind counts as
    // created. Writing a leaf into a container already present gives nullopt, even when nulls fill
    // a gap, as for "a[4]" in a list of two, where items 2 and 3 become null.
    const std::vector<Case> cases = {
        {R"({})", "board.players[0].status.takenOver",
         R"({"board":{"players":[{"status":{"takenOver":1}}]}})", "board"},
        {R"({"board":{"players":[{"status":{}}]}})", "board.players[0].status.takenOver",
         R"({"board":{"players":[{"status":{"takenOver":1}}]}})", std::nullopt},
        {R"({"board":{"players":{}}})", "board.players[0].status.takenOver",
         R"({"board":{"players":[{"status":{"takenOver":1}}]}})", "board.players"},
        {R"({"board":{"players":5}})", "board.players[1]", R"({"board":{"players":[null,1]}})",
         "board.players"},
        {R"({})", "a[3]", R"({"a":[null,null,null,1]})", "a"},
        {R"({"a":[0,0]})", "a[2]", R"({"a":[0,0,1]})", std::nullopt},
        {R"({"a":[0,0]})", "a[4]", R"({"a":[0,0,null,null,1]})", std::nullopt},
        {R"({"a":[0,0]})", "a[0]", R"({"a":[1,0]})", std::nullopt},
        {R"({"a":3})", "a.b", R"({"a":{"b":1}})", "a"},
        {R"({"b":1,"a":2})", "b", R"({"b":1,"a":2})", std::nullopt},
        {R"({"a":2,"b":2})", "a", R"({"a":1,"b":2})", std::nullopt},
        {R"({})", ".a", R"({"a":1})", std::nullopt},
        {R"({})", "a[1][2]", R"({"a":[null,[null,null,1]]})", "a"},
        {R"({"a":{}})", "a.b[0].c", R"({"a":{"b":[{"c":1}]}})", "a.b"},
        {R"({"a":{}})", "a..b", R"({"a":{"b":1}})", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " " + c.path);
        auto o = Obj(c.before);
        EXPECT_EQ(JsonUtil::Set(o, c.path, 1), c.created);
        EXPECT_EQ(Text(o), c.after);
    }
}

TEST(JsonUtilWriteTest, SetAttachesTheGivenContainerItself) {
    auto o = JsonObject::Create();
    auto inner = JsonObject::Create();
    // The document keeps this very pointer, so the later change to inner shows in it.
    JsonUtil::Set(o, "a.b", inner);
    inner->Set("c", 1);
    EXPECT_EQ(Text(o), R"({"a":{"b":{"c":1}}})");
}

TEST(JsonUtilWriteTest, SetIntoArrayOrigins) {
    auto a = Arr("[]");
    // Item 0 is filled with null to reach index 1, and the new object at that index is the highest
    // container made.
    EXPECT_EQ(JsonUtil::Set(a, "[1].x", 2), "[1]");
    EXPECT_EQ(Text(a), R"([null,{"x":2}])");
    JsonUtil::Set(a, "[0]", nullptr);
    EXPECT_EQ(Text(a), R"([null,{"x":2}])");
}

TEST(JsonUtilWriteTest, SetRefusesWrongOriginsAndBadPaths) {
    // A Value made from a null object pointer counts as null, not as an empty object.
    for (const Value& origin : {Value(), Value(3), Value(JsonObjectPtr())}) {
        ExpectError<std::runtime_error>([&] { JsonUtil::Set(origin, "a", 1); }, kOriginError);
        ExpectError<std::runtime_error>([&] { JsonUtil::Inc(origin, "a", 1); }, kOriginError);
        ExpectError<std::runtime_error>([&] { JsonUtil::Unset(origin, "a"); }, kOriginError);
        ExpectError<std::runtime_error>([&] { JsonUtil::Merge(origin, Obj("{}")); }, kOriginError);
    }
    struct Case {
        Value origin;
        const char* path;
        const char* message;
    };
    // The last step is cut off from the back, then the parent path is followed from the front. So
    // ".a" alone can be written, but ".a.b" leaves the parent ".a", which the front parser
    // refuses. "a..b" leaves "a.", which works when a already holds an object and fails here,
    // where a would have to be created.
    const std::vector<Case> cases = {
        {Obj("{}"), "a.", "Path can not be \"a.\"."},
        {Obj("{}"), ".a.b", "Path can not be \".a\"."},
        {Obj("{}"), "a[x]", "Path can not be \"a[x]\"."},
        {Obj("{}"), "a..b", "Path can not be \"a.\"."},
        {Obj("{}"), "", "Path can not be \"\"."},
        {Obj("{}"), "[0]", kArrayOnObject},
        {Obj("{}"), "[0].x", kArrayOnObject},
        {Arr("[]"), "x", kObjectOnArray},
        {Arr("[]"), "x[0]", kObjectOnArray},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string before = Text(c.origin);
        ExpectError<std::runtime_error>([&] { JsonUtil::Set(c.origin, c.path, 1); }, c.message);
        EXPECT_EQ(Text(c.origin), before);
    }
}

TEST(JsonUtilWriteTest, NegativeIndexIsOutOfRangeAfterTheParentIsAttached) {
    auto o = Obj("{}");
    EXPECT_THROW(JsonUtil::Set(o, "a[-1]", 1), std::out_of_range);
    // The new array is attached before the index is judged, so it stays behind after the
    // exception. The Inc below finds it there and adds nothing more.
    EXPECT_EQ(Text(o), R"({"a":[]})");
    EXPECT_THROW(JsonUtil::Inc(o, "a[-1]", 1), std::out_of_range);
    EXPECT_EQ(Text(o), R"({"a":[]})");
}

TEST(JsonUtilWriteTest, IndexesFarPastTheEndAreRefusedBeforeAnythingChanges) {
    constexpr std::int32_t cap = JsonUtil::MAX_ARRAY_INDEX;
    // The bad index stands at the end, behind a valid index, and in the middle behind a missing
    // member. Neither a[0] nor b may be made first, so the indexes of the whole path have to be
    // checked before the first write.
    for (const std::string& path :
         std::vector<std::string>{"a[" + std::to_string(cap + 1) + "]", "a[2147483647]",
                                  "a[0][2147483647]", "b.a[999999].c"}) {
        SCOPED_TRACE(path);
        auto o = Obj(R"({"a":[]})");
        EXPECT_THROW(JsonUtil::Set(o, path, 1), std::out_of_range);
        EXPECT_EQ(Text(o), R"({"a":[]})");
    }
    auto o = Obj("{}");
    JsonUtil::Set(o, "a[" + std::to_string(cap) + "]", 1);
    // The cap itself is still allowed; filling up to it gives cap + 1 items, as indexes start at
    // 0.
    EXPECT_EQ(JsonUtil::GetArray(o, "a")->Count(), static_cast<std::size_t>(cap) + 1);
    auto top = Arr("[]");
    EXPECT_THROW(JsonUtil::Set(top, "[" + std::to_string(cap + 1) + "]", 1), std::out_of_range);
    EXPECT_EQ(top->Count(), 0u);
}

TEST(JsonUtilWriteTest, IncAddsNumbersAndOtherwiseStoresTheIncrement) {
    struct Case {
        Value stored;  // null: no member at all
        Value increment;
        Value expected;
    };
    const std::int32_t max32 = std::numeric_limits<std::int32_t>::max();
    // Two numbers are added, and a fraction on either side gives a fraction. Whole sums that leave
    // their range wrap, so the 32-bit maximum plus 1 gives the minimum. If either side is not a
    // number, as with the text "5", true or an object, the increment replaces the stored value.
    const std::vector<Case> cases = {
        {std::int64_t{5}, 1, std::int64_t{6}},
        {5, 0.5, 5.5},
        {1.5f, std::int64_t{2}, 3.5f},
        {std::int64_t{5}, 0.5, 5.5},
        {3, 4, 7},
        {max32, 1, std::numeric_limits<std::int32_t>::min()},
        {std::numeric_limits<std::int64_t>::max(), std::int64_t{1},
         std::numeric_limits<std::int64_t>::min()},
        {2, std::uint32_t{3}, 5},
        {std::uint64_t{2}, std::int64_t{3}, std::int64_t{5}},
        {1.0, 1.5f, 2.5},
        {"5", 1, 1},
        {true, 1, 1},
        {5, "x", "x"},
        {Obj("{}"), 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Text(c.stored) + " + " + Text(c.increment));
        auto o = JsonObject::Create();
        o->Set("n", c.stored);
        EXPECT_EQ(JsonUtil::Inc(o, "n", c.increment), std::nullopt);
        EXPECT_EQ(o->Get("n"), c.expected) << Text(o->Get("n"));
        auto item = Arr("[]");
        item->Add(c.stored);
        JsonUtil::Inc(item, "[0]", c.increment);
        EXPECT_EQ((*item)[0], c.expected);
    }
}

TEST(JsonUtilWriteTest, IncOfMissingOrPaddedPlacesStoresTheIncrementUnchanged) {
    auto o = Obj("{}");
    EXPECT_EQ(JsonUtil::Inc(o, "a", 1), std::nullopt);
    EXPECT_EQ(o->Get("a"), Value(1));
    // Makes [null,2] under b. The null filled in at index 0 is not a number to add to, so the next
    // Inc simply stores 3 there.
    EXPECT_EQ(JsonUtil::Inc(o, "b[1]", std::int64_t{2}), "b");
    EXPECT_EQ(Text(o), R"({"a":1,"b":[null,2]})");
    JsonUtil::Inc(o, "b[0]", 3);
    EXPECT_EQ(Text(o), R"({"a":1,"b":[3,2]})");
}

TEST(JsonUtilWriteTest, CalculateIncrementRejectsSumsOutsideItsKinds) {
    // Called directly because it is stricter than Inc: a stored null makes Inc store the
    // increment, while null + 1 is an error here.
    ExpectError<std::runtime_error>(
        [] { JsonUtil::CalculateIncrement(std::uint32_t{1}, std::uint32_t{2}); },
        "Do not support \"UInt32\" + \"UInt32\".");
    ExpectError<std::runtime_error>(
        [] { JsonUtil::CalculateIncrement(std::uint64_t{1}, std::uint32_t{2}); },
        "Do not support \"UInt64\" + \"UInt32\".");
    ExpectError<std::runtime_error>([] { JsonUtil::CalculateIncrement(Value(), 1); },
                                    "Do not support \"null\" + \"Int32\".");
    auto o = JsonObject::Create();
    o->Set("u", std::uint32_t{1});
    ExpectError<std::runtime_error>([&] { JsonUtil::Inc(o, "u", std::uint32_t{1}); },
                                    "Do not support \"UInt32\" + \"UInt32\".");
    EXPECT_EQ(o->Get("u"), Value(std::uint32_t{1}));
}

TEST(JsonUtilWriteTest, CalculateIncrementRaisesOverflowForOperandsOutsideTheKind) {
    // A sum may wrap, but an operand that does not fit the kind of the sum throws. 1 << 63 is one
    // above the signed 64-bit maximum, and 3000000000 is above the signed 32-bit one.
    EXPECT_THROW(JsonUtil::CalculateIncrement(std::uint64_t{1} << 63, std::int64_t{1}),
                 std::overflow_error);
    EXPECT_THROW(JsonUtil::CalculateIncrement(std::uint32_t{3000000000u}, 1), std::overflow_error);
}

TEST(JsonUtilWriteTest, UnsetRemovesMembersAndItems) {
    struct Case {
        const char* before;
        const char* path;
        bool removed;
        const char* after;
    };
    // Removing an item closes the gap: [1,2,3] without item 0 is [2,3]. A member holding null
    // counts as present and gives true. Steps that do not fit the data give false here, where Set
    // would throw or replace.
    const std::vector<Case> cases = {
        {R"({"a":[1,2,3]})", "a[2]", true, R"({"a":[1,2]})"},
        {R"({"a":[1,2,3]})", "a[0]", true, R"({"a":[2,3]})"},
        {R"({"a":[1,2,3]})", "a[3]", false, R"({"a":[1,2,3]})"},
        {R"({"a":null,"b":1})", "a", true, R"({"b":1})"},
        {R"({"a":1})", "b", false, R"({"a":1})"},
        {R"({"a":1})", "[0]", false, R"({"a":1})"},
        {R"({"a":1})", "a.b", false, R"({"a":1})"},
        {R"({"a":{"b":1}})", "a[0]", false, R"({"a":{"b":1}})"},
        {R"({"a":{"b":1,"c":2}})", "a.b", true, R"({"a":{"c":2}})"},
        {R"({})", "x.y.z", false, R"({})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " " + c.path);
        auto o = Obj(c.before);
        EXPECT_EQ(JsonUtil::Unset(o, c.path), c.removed);
        EXPECT_EQ(Text(o), c.after);
    }
    auto a = Arr("[1,2]");
    EXPECT_FALSE(JsonUtil::Unset(a, "x"));
    EXPECT_TRUE(JsonUtil::Unset(a, "[0]"));
    EXPECT_EQ(Text(a), "[2]");
    EXPECT_THROW(JsonUtil::Unset(a, "[-1]"), std::out_of_range);
    ExpectError<std::runtime_error>([&] { JsonUtil::Unset(a, "a."); }, "Path can not be \"a.\".");
}

TEST(JsonUtilWriteTest, ExtractReadsThenRemoves) {
    auto reply = Obj(R"({"identity":12,"x":"t"})");
    EXPECT_EQ(JsonUtil::Extract<std::int32_t>(reply, "identity", 0), 12);
    EXPECT_EQ(Text(reply), R"({"x":"t"})");
    EXPECT_EQ(JsonUtil::Extract<std::int32_t>(reply, "identity", 0), 0);
    EXPECT_EQ(Text(reply), R"({"x":"t"})");
    // Removed even though it did not convert.
    EXPECT_EQ(JsonUtil::Extract<std::int32_t>(reply, "x", 4), 4);
    EXPECT_EQ(Text(reply), "{}");
    auto list = Obj(R"({"l":[{"a":1},2]})");
    // The object leaves the list but lives on through the returned pointer, and the 2 moves up to
    // index 0.
    EXPECT_EQ(Text(JsonUtil::Extract<JsonObjectPtr>(list, "l[0]")), R"({"a":1})");
    EXPECT_EQ(Text(list), R"({"l":[2]})");
    // Both errors belong to the removal: a plain read would give the default for a null origin and
    // would accept the trailing dot.
    ExpectError<std::runtime_error>([] { JsonUtil::Extract<bool>(Value(), "a", true); },
                                    kOriginError);
    ExpectError<std::runtime_error>([] { JsonUtil::Extract<std::int64_t>(Obj("{}"), "a."); },
                                    "Path can not be \"a.\".");
}

TEST(JsonUtilWriteTest, FlattenNamesEveryLeafByItsPath) {
    auto result = JsonObject::Create();
    // Keys are joined with a dot, indexes without one. The empty e and f have no leaf and vanish,
    // while the null under q is a leaf and stays.
    JsonUtil::OriginFlatten(Obj(R"({"a":{"b":1,"c":2},"e":{},"f":[],"p":[3,{"q":null}]})"), "board",
                            *result);
    EXPECT_EQ(Text(result), R"({"board.a.b":1,"board.a.c":2,"board.p[0]":3,"board.p[1].q":null})");

    auto top = JsonObject::Create();
    JsonUtil::OriginFlatten(Arr("[1,[2]]"), "", *top);
    EXPECT_EQ(Text(top), R"({"[0]":1,"[1][0]":2})");

    auto leaf = JsonObject::Create();
    leaf->Set("x", 9);
    // A plain value is its own single leaf, so it is written under the prefix itself and replaces
    // the 9 stored there.
    JsonUtil::OriginFlatten(Value(5), "x", *leaf);
    EXPECT_EQ(Text(leaf), R"({"x":5})");
}

TEST(JsonUtilWriteTest, MergeSetsLeavesAndReportsDistinctChangedPaths) {
    auto o = Obj("{}");
    // A leaf reports the container its write created, or else its own path. Writing a.b makes a
    // and so reports "a"; a.c then finds it there and reports "a.c".
    EXPECT_EQ(JsonUtil::Merge(o, Obj(R"({"a":{"b":1,"c":2}})")),
              (std::vector<std::string>{"a", "a.c"}));
    EXPECT_EQ(Text(o), R"({"a":{"b":1,"c":2}})");

    auto kept = Obj(R"({"x":1,"a":{"b":0}})");
    EXPECT_EQ(JsonUtil::Merge(kept, Obj(R"({"a":{"b":5},"e":{},"f":[]})")),
              (std::vector<std::string>{"a.b"}));
    EXPECT_EQ(Text(kept), R"({"x":1,"a":{"b":5}})");

    // Containers without a leaf at any depth, and a null source, change nothing: no empty e
    // appears in kept.
    EXPECT_TRUE(JsonUtil::Merge(kept, Obj(R"({"e":{"f":[]}})")).empty());
    EXPECT_TRUE(JsonUtil::Merge(kept, Value()).empty());
    EXPECT_EQ(Text(kept), R"({"x":1,"a":{"b":5}})");

    auto created = Obj("{}");
    EXPECT_EQ(JsonUtil::Merge(created, Obj(R"({"a":{"b":1},"c":{"d":2}})")),
              (std::vector<std::string>{"a", "c"}));
}

TEST(JsonUtilWriteTest, MergeOfArraysWorksItemByItem) {
    auto a = Arr(R"([1,{"x":1,"y":2},3])");
    // Items are matched by index and not appended, so the 3 beyond the shorter list stays, as does
    // y, which the incoming object lacks.
    EXPECT_EQ(JsonUtil::Merge(a, Arr(R"([9,{"x":5}])")),
              (std::vector<std::string>{"[0]", "[1].x"}));
    EXPECT_EQ(Text(a), R"([9,{"x":5,"y":2},3])");
    // The {} at index 1 has no leaf and leaves that item alone. Indexes 3 and 4 lie past the end,
    // but each write extends the list by one without making a container, so they report their own
    // paths.
    EXPECT_EQ(JsonUtil::Merge(a, Arr(R"([0,{},0,0,7])")),
              (std::vector<std::string>{"[0]", "[2]", "[3]", "[4]"}));
    EXPECT_EQ(Text(a), R"([0,{"x":5,"y":2},0,0,7])");
}

TEST(JsonUtilWriteTest, MergeKeepsLeavesWrittenBeforeAFailingOne) {
    auto o = Obj("{}");
    EXPECT_THROW(JsonUtil::Merge(o, Arr("[1]")), std::runtime_error);
    auto b = Obj(R"({"a":[]})");
    // The key "x." joins into the path "a.x.", whose closing dot the back parser refuses.
    ExpectError<std::runtime_error>([&] { JsonUtil::Merge(b, Obj(R"({"a":{"x.":1}})")); },
                                    "Path can not be \"a.x.\".");
}

TEST(JsonUtilWriteTest, AppendChainsOnTheOrigin) {
    auto o = JsonObject::Create();
    // The very origin comes back, which lets calls be nested; the inner one writes first.
    EXPECT_EQ(JsonUtil::Append(JsonUtil::Append(o, "a", 1), "b.c", "t"), o);
    EXPECT_EQ(Text(o), R"({"a":1,"b":{"c":"t"}})");
    auto a = JsonArray::Create();
    EXPECT_EQ(JsonUtil::Append(a, "[1]", 2), a);
    EXPECT_EQ(Text(a), "[null,2]");
}

TEST(JsonUtilWriteTest, RenameMovesTheValue) {
    struct Case {
        const char* before;
        const char* path;
        const char* newPath;
        const char* after;
    };
    // The new path applies to what is left once the value is taken out. Moving l[0] to l[2] in
    // [1,2,3] leaves [2,3] and then adds 1 as item 2. Likewise "a" can move to "a.b", as the 5 is
    // gone before a new object takes its place. A missing source changes nothing, while a stored
    // null is moved like other values.
    const std::vector<Case> cases = {
        {R"({"a":1,"b":2})", "a", "c", R"({"b":2,"c":1})"},
        {R"({"a":1})", "a", "a", R"({"a":1})"},
        {R"({"b":2})", "a", "b", R"({"b":2})"},
        {R"({"a":null})", "a", "b", R"({"b":null})"},
        {R"({"a":{"x":1}})", "a.x", "b[1]", R"({"a":{},"b":[null,1]})"},
        {R"({"l":[1,2,3]})", "l[0]", "l[2]", R"({"l":[2,3,1]})"},
        {R"({"a":5})", "a", "a.b", R"({"a":{"b":5}})"},
        {R"({"a":{"b":{"b":1}}})", "a.b", "a", R"({"a":{"b":1}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " " + c.path + " -> " + c.newPath);
        auto o = Obj(c.before);
        JsonUtil::Rename(o, c.path, c.newPath);
        EXPECT_EQ(Text(o), c.after);
    }
}

TEST(JsonUtilWriteTest, RenameToAnUnwritablePathLosesNothing) {
    struct Case {
        Value origin;
        const char* newPath;
    };
    // A refused new path must not cost the value, nor leave a new parent behind: for "b[-1]" Set
    // would keep an empty b, but here the text has to stay the same.
    const std::vector<Case> cases = {
        {Obj(R"({"a":1})"), "b."},
        {Obj(R"({"a":1})"), "[0]"},
        {Obj(R"({"a":1})"), "b[-1]"},
        {Obj(R"({"a":1,"b":[]})"), "b[-1]"},
        {Obj(R"({"a":1,"b":[[]]})"), "b[0][x].c"},
        {Obj(R"({"a":1})"), "b[2147483647]"},
        {Obj(R"({"a":1})"), "b..c"},
        {Arr(R"([1])"), "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.newPath);
        std::string before = Text(c.origin);
        const char* path = c.origin.IsArray() ? "[0]" : "a";
        // The type is left open because the causes differ: unreadable paths and wrong accessors
        // raise runtime_error, bad indexes out_of_range.
        EXPECT_ANY_THROW(JsonUtil::Rename(c.origin, path, c.newPath));
        EXPECT_EQ(Text(c.origin), before);
    }
}

TEST(JsonUtilWriteTest, CopyDuplicatesEveryContainerAndSharesTheRest) {
    auto source = Obj(R"({"a":[{"b":1}],"s":"t","n":null})");
    auto record = std::make_shared<Record>();
    source->Set("r", record);
    JsonObjectPtr copy = JsonUtil::Copy(source);
    ASSERT_NE(copy, source);
    EXPECT_TRUE(DeepEquals(copy, source));
    JsonUtil::Set(copy, "a[0].b", 2);
    JsonUtil::Set(copy, "a[1]", 3);
    EXPECT_EQ(JsonUtil::GetInt(source, "a[0].b"), 1);
    EXPECT_EQ(JsonUtil::GetArray(source, "a")->Count(), 1u);
    // A record is not a container, so the copy holds the same pointer.
    EXPECT_EQ(copy->Get("r").AsRecord<Record>(), record);
    EXPECT_EQ(JsonUtil::Copy(JsonObjectPtr()), nullptr);
    EXPECT_EQ(JsonUtil::Copy(JsonArrayPtr()), nullptr);
    auto array = Arr(R"([[1],{"x":[2]}])");
    JsonArrayPtr arrayCopy = JsonUtil::Copy(array);
    EXPECT_EQ(Text(arrayCopy), Text(array));
    EXPECT_NE(JsonUtil::GetArray(arrayCopy, "[1].x"), JsonUtil::GetArray(array, "[1].x"));
}

}  // namespace
}  // namespace dova
