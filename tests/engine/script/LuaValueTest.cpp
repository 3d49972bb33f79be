/*
 * Sends values through a Lua function that returns its argument and compares what comes back,
 * covering nesting, number types, null and a table that contains itself.
 */
#include "engine/script/LuaValue.h"

#include <gtest/gtest.h>

#include "json/JsonLite.h"
#include "engine/script/HotPatchRuntime.h"

namespace dova {
namespace {

TEST(LuaValueTest, ValuesCrossIntoLuaAndBackUnchanged) {
    HotPatchRuntime runtime;
    runtime.RegisterPatchable("Echo", [](const PatchArgs& args) { return args.at(0); });
    ASSERT_TRUE(runtime.Load("Hotfix.Patch('Echo', function(v) return v end)").Ok());
    // Each object has a single member because Lua tables keep no key order; with more, the text
    // comparison could fail by chance.
    const char* nested = R"({"a":{"b":["c",true,{"d":-1}]}})";
    EXPECT_EQ(
        JsonLite::SerializeObject(runtime.Call("Echo", {JsonLite::DeserializeObject(nested)})),
        nested);
    // The last number is one beyond 2^53 in size, which a double cannot hold, so it survives only
    // as a 64-bit integer.
    Value numbers =
        runtime.Call("Echo", {JsonLite::DeserializeObject("[1,2.5,-9007199254740993]")});
    EXPECT_EQ(JsonLite::SerializeObject(numbers), "[1,2.5,-9007199254740993]");
    EXPECT_EQ(runtime.Call("Echo", {Value(std::uint32_t{4000000000u})}),
              Value(std::int64_t{4000000000}));
    EXPECT_EQ(runtime.Call("Echo", {Value("text")}), Value("text"));
    EXPECT_TRUE(runtime.Call("Echo", {Value()}).IsNull());
}

TEST(LuaValueTest, SelfHoldingTablesDoNotLoop) {
    HotPatchRuntime runtime;
    runtime.RegisterPatchable(
        "Echo", [](const PatchArgs& args) { return args.empty() ? Value() : args[0]; });
    ASSERT_TRUE(
        runtime.Load("Hotfix.Patch('Echo', function() local t = {} t.t = t t[1] = 2 return t end)")
            .Ok());
    Value result = runtime.Call("Echo");
    ASSERT_TRUE(result.IsObject());
    // Number keys next to a string key make an object, so index 1 becomes the member "1".
    EXPECT_TRUE(result.AsObject()->Contains("1"));
}

}  // namespace
}  // namespace dova
