#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct lua_State;
struct lua_Debug;

namespace dova {

/// Limits of one sandbox.
struct LuaLimits {
    /// Most bytes the state may hold; an allocation beyond fails as "not enough memory".
    std::size_t memoryBytes = 64u << 20;
    /// Most virtual-machine instructions one entry from C++ (a chunk run or a call) may take,
    /// so a looping script cannot hang the client.
    std::uint64_t instructions = 50'000'000;
};

/// A Lua 5.4 state for downloaded code: only the base (without dofile, loadfile or binary
/// chunks), coroutine, table, string (without dump), math and utf8 libraries; no io, os, package
/// or debug. `print` writes to the client log. Memory and instructions are bounded by `LuaLimits`.
///
/// Every entry into Lua from C++ must be protected (`Run` or a `lua_pcall` below `Enter`);
/// a Lua error never unwinds through C++ frames.
class LuaSandbox {
public:
    explicit LuaSandbox(LuaLimits limits = {});
    ~LuaSandbox();
    LuaSandbox(const LuaSandbox&) = delete;
    LuaSandbox& operator=(const LuaSandbox&) = delete;

    /// The raw state, for the bindings of this folder; null when the state could not be made.
    lua_State* State() const noexcept { return state_; }
    /// Bytes the state holds now.
    std::size_t MemoryInUse() const noexcept { return used_; }

    /// Compiles text (binary chunks are refused) and runs it. False with `error` set on a
    /// syntax error, a runtime error (with its stack), or a limit reached.
    [[nodiscard]] bool Run(std::string_view code, std::string_view chunkName, std::string& error);

    /// Marks the start of an entry from C++ into Lua: the instruction budget starts afresh at the
    /// outermost entry. Pair with `Leave`.
    void Enter() noexcept;
    void Leave() noexcept;

    /// Pushes the message handler that adds a stack trace; use it as the handler of lua_pcall.
    static void PushTraceback(lua_State* state);
    /// The sandbox that owns a state.
    static LuaSandbox* From(lua_State* state) noexcept;

private:
    static void* Allocate(void* ud, void* ptr, std::size_t oldSize, std::size_t newSize) noexcept;
    static void CountHook(lua_State* state, lua_Debug* debug);
    void OpenLibraries();

    LuaLimits limits_;
    lua_State* state_ = nullptr;
    std::size_t used_ = 0;
    std::uint64_t executed_ = 0;
    int depth_ = 0;
};

}  // namespace dova
