/*
 * Runs small scripts in the sandbox to check which libraries they can reach, that precompiled
 * chunks are refused, that limits on memory and running time hold, and how errors and print output
 * come out. Most checks are written as Lua asserts, so a script that merely ends without error has
 * passed.
 */
#include "engine/script/LuaSandbox.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/runtime/Log.h"

namespace dova {
namespace {

// Runs code that returns its verdict by raising "ok" or another message.
std::string Verdict(LuaSandbox& sandbox, const std::string& code) {
    std::string error;
    if (sandbox.Run(code, "test", error)) return "ran";
    // The error carries a stack trace after its first line, which is cut off here. Without a line
    // break, find gives npos and the whole text is kept.
    return error.substr(0, error.find('\n'));
}

TEST(LuaSandboxTest, DangerousLibrariesAreAbsent) {
    LuaSandbox sandbox;
    ASSERT_NE(sandbox.State(), nullptr);
    for (const char* name : {"io", "os", "package", "debug", "dofile", "loadfile", "require"}) {
        // Reading a missing global gives nil in Lua, so a script that ends normally proves the
        // name is absent.
        const std::string code = std::string("if ") + name + " ~= nil then error('present') end";
        EXPECT_EQ(Verdict(sandbox, code), "ran") << name;
    }
    // The string library itself stays, but without dump, which would turn a function into a binary
    // chunk.
    EXPECT_EQ(Verdict(sandbox, "assert(string.dump == nil)"), "ran");
    EXPECT_EQ(Verdict(sandbox, "assert(debug == nil and _G.debug == nil)"), "ran");
    // Safe libraries stay usable.
    EXPECT_EQ(Verdict(sandbox,
                      "assert(string.format('%d', 7) == '7' and math.max(1, 2) == 2 and "
                      "table.concat({'a','b'}) == 'ab' and utf8.len('ab') == 2 and "
                      "coroutine.wrap(function() return 1 end)() == 1)"),
              "ran");
}

TEST(LuaSandboxTest, BinaryChunksAreRefused) {
    LuaSandbox sandbox;
    // A binary chunk starts with ESC "Lua"; the loader must refuse it as text-only.
    std::string error;
    // The length is given because the text ends in a zero byte; built from the bare literal, the
    // string would stop after five of its six bytes.
    EXPECT_FALSE(sandbox.Run(std::string("\x1bLua\x54\x00", 6), "bin", error));
    EXPECT_NE(error.find("binary"), std::string::npos) << error;
    // The script's own load has to refuse binary text as well. It returns nil and a message where
    // Run would report failure.
    EXPECT_EQ(
        Verdict(sandbox, "local f, e = load('\\27Lua') assert(f == nil and e:find('binary'))"),
        "ran");
    EXPECT_EQ(Verdict(sandbox, "assert(load('return 1 + 1')() == 2)"), "ran");
    // The environment argument still counts: x is found in env, not among the globals.
    EXPECT_EQ(
        Verdict(sandbox, "local env = {x = 5} assert(load('return x', 'c', 't', env)() == 5)"),
        "ran");
    // Standard load also accepts a reader function, but here that form yields nil.
    EXPECT_EQ(Verdict(sandbox, "assert(load(function() return nil end) == nil)"), "ran");
}

TEST(LuaSandboxTest, RunawayLoopsAndMemoryAreStopped) {
    LuaSandbox sandbox(LuaLimits{8u << 20, 2'000'000});
    EXPECT_NE(Verdict(sandbox, "while true do end").find("ran too long"), std::string::npos);
    // Appending i makes each string different, so every round needs about 1000 new bytes and 8 MiB
    // is used up after some 8,000 rounds.
    EXPECT_NE(
        Verdict(sandbox, "local t = {} for i = 1, 1e9 do t[i] = string.rep('x', 1000) .. i end")
            .find("not enough memory"),
        std::string::npos);
    // Each run gets a fresh budget, and the state still works after hitting a limit.
    EXPECT_EQ(Verdict(sandbox, "local n = 0 for i = 1, 1000 do n = n + i end assert(n == 500500)"),
              "ran");
    // A coroutine runs on a Lua thread of its own, so the limit has to hold there and not just on
    // the main one.
    EXPECT_NE(
        Verdict(sandbox, "coroutine.wrap(function() while true do end end)()").find("ran too long"),
        std::string::npos);
}

TEST(LuaSandboxTest, ErrorsCarryTheirStackAndPrintGoesToTheLog) {
    LuaSandbox sandbox;
    std::string error;
    EXPECT_FALSE(sandbox.Run("local function f() error('boom') end\nf()", "chunk", error));
    EXPECT_NE(error.find("chunk:1: boom"), std::string::npos) << error;
    EXPECT_NE(error.find("stack traceback"), std::string::npos) << error;
    EXPECT_FALSE(sandbox.Run("this is not lua", "bad", error));

    std::vector<std::string> lines;
    auto hook = Log::AddHook([&](const LogLine& line) { lines.push_back(line.Text); });
    EXPECT_TRUE(sandbox.Run("print('hello', 1, nil)", "p", error)) << error;
    Log::RemoveHook(hook);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("hello\t1\tnil"), std::string::npos) << lines.back();
}

}  // namespace
}  // namespace dova
