/*
 * Wraps one Lua state with a memory limit, an instruction limit and a reduced set of libraries.
 * The constructor creates the state and opens the libraries, and a failure in either leaves state_
 * null. Run loads and runs source text itself; code that makes its own protected calls brackets
 * them with Enter and Leave. Allocate and CountHook enforce the limits through Lua errors, so
 * scripts have to run inside a protected call.
 */
#include "engine/script/LuaSandbox.h"

#include <lua.hpp>

#include <algorithm>
#include <cstdlib>

#include "engine/runtime/Log.h"

namespace dova {

namespace {

constexpr int kHookInterval = 1000;

// Runs as the message handler, while the failed call's stack is still there to list. An error
// value that is neither string nor number is shown by its type, such as "table".
int Traceback(lua_State* state) {
    const char* message = lua_tostring(state, 1);
    if (!message) {
        message = luaL_typename(state, 1);
    }
    luaL_traceback(state, state, message, 1);
    return 1;
}

// print(...): one information line in the client log.
int Print(lua_State* state) {
    const int count = lua_gettop(state);
    luaL_Buffer buffer;
    luaL_buffinit(state, &buffer);
    for (int i = 1; i <= count; ++i) {
        if (i > 1) luaL_addchar(&buffer, '\t');
        luaL_tolstring(state, i, nullptr);
        luaL_addvalue(&buffer);
    }
    luaL_pushresult(&buffer);
    std::size_t length = 0;
    const char* text = lua_tolstring(state, -1, &length);
    try {
        Log::Information(std::string_view(text, length));
    } catch (...) {
        // A log that cannot take the line loses it; the script goes on.
    }
    return 0;
}

// load(text [, name [, mode [, env]]]): text chunks only.
int LoadText(lua_State* state) {
    std::size_t length = 0;
    const char* code = lua_tolstring(state, 1, &length);
    if (!code || lua_type(state, 1) != LUA_TSTRING) {
        luaL_pushfail(state);
        lua_pushliteral(state, "only source text can be loaded");
        return 2;
    }
    const char* name = luaL_optstring(state, 2, code);
    const bool hasEnv = !lua_isnone(state, 4);
    // The script's mode argument is not read: "t" applies whatever it passes.
    int status = luaL_loadbufferx(state, code, length, name, "t");
    if (status != LUA_OK) {
        luaL_pushfail(state);
        lua_insert(state, -2);
        return 2;
    }
    if (hasEnv) {
        lua_pushvalue(state, 4);
        if (!lua_setupvalue(state, -2, 1)) lua_pop(state, 1);
    }
    return 1;
}

// Opens the safe libraries and removes what reaches files or binary chunks.
int OpenSafeLibraries(lua_State* state) {
    const luaL_Reg libraries[] = {
        {LUA_GNAME, luaopen_base},       {LUA_COLIBNAME, luaopen_coroutine},
        {LUA_TABLIBNAME, luaopen_table}, {LUA_STRLIBNAME, luaopen_string},
        {LUA_MATHLIBNAME, luaopen_math}, {LUA_UTF8LIBNAME, luaopen_utf8},
    };
    for (const auto& library : libraries) {
        luaL_requiref(state, library.name, library.func, 1);
        lua_pop(state, 1);
    }
    // Nothing that reaches files or binary chunks stays reachable.
    for (const char* name : {"dofile", "loadfile", "require"}) {
        lua_pushnil(state);
        lua_setglobal(state, name);
    }
    // These two replace the functions that luaopen_base set, so they must come after the loop
    // above.
    lua_pushcfunction(state, LoadText);
    lua_setglobal(state, "load");
    lua_pushcfunction(state, Print);
    lua_setglobal(state, "print");
    lua_getglobal(state, LUA_STRLIBNAME);
    lua_pushnil(state);
    lua_setfield(state, -2, "dump");
    lua_pop(state, 1);
    // luaL_requiref records the libraries in the registry's loaded table; without package
    // nothing reads it, but drop it so no script can reach a library through it.
    lua_pushnil(state);
    lua_setfield(state, LUA_REGISTRYINDEX, LUA_LOADED_TABLE);
    return 0;
}

}  // namespace

LuaSandbox::LuaSandbox(LuaLimits limits) : limits_(limits) {
    state_ = lua_newstate(&LuaSandbox::Allocate, this);
    if (!state_) return;
    lua_atpanic(state_, [](lua_State* state) -> int {
        // Only reached when code outside a protected call fails: a fault of ours, not of a script.
        Log::Error(std::string("Lua panic: ") +
                   (lua_tostring(state, -1) ? lua_tostring(state, -1) : "unknown error"));
        std::abort();
    });
    // New threads copy the main thread's extra space, so coroutines find their sandbox too.
    *static_cast<LuaSandbox**>(lua_getextraspace(state_)) = this;
    // CountHook finds the sandbox through the extra space, so that is filled before the hook can
    // fire.
    lua_sethook(state_, &LuaSandbox::CountHook, LUA_MASKCOUNT, kHookInterval);
    OpenLibraries();
}

LuaSandbox::~LuaSandbox() {
    if (state_) lua_close(state_);
}

void LuaSandbox::OpenLibraries() {
    const int top = lua_gettop(state_);
    lua_pushcfunction(state_, OpenSafeLibraries);
    if (lua_pcall(state_, 0, 0, 0) != LUA_OK) {
        Log::Error(std::string("Lua libraries could not be opened: ") +
                   (lua_tostring(state_, -1) ? lua_tostring(state_, -1) : "?"));
        lua_close(state_);
        state_ = nullptr;
        return;
    }
    lua_settop(state_, top);
}

void* LuaSandbox::Allocate(void* ud, void* ptr, std::size_t oldSize, std::size_t newSize) noexcept {
    auto* self = static_cast<LuaSandbox*>(ud);
    // For a new block Lua passes a type code in oldSize, not a size, so it counts as 0.
    const std::size_t old = ptr ? oldSize : 0;
    if (newSize == 0) {
        std::free(ptr);
        self->used_ -= old;
        return nullptr;
    }
    // With a limit of 1000 and 900 in use, growing a block from 50 to 200 gives 900 - 50 + 200 =
    // 1050 and is refused, which Lua reports as a memory error. Shrinking skips this test.
    if (newSize > old && self->used_ - old + newSize > self->limits_.memoryBytes) return nullptr;
    void* grown = std::realloc(ptr, newSize);
    if (grown) self->used_ = self->used_ - old + newSize;
    return grown;
}

// Runs after every 1000 instructions: with a limit of 2500 the count goes 1000, 2000, 3000 and the
// error comes at 3000. The error does not reset the count, so a script that catches it meets it
// again at the next hook.
void LuaSandbox::CountHook(lua_State* state, lua_Debug*) {
    LuaSandbox* self = From(state);
    if (!self) return;
    self->executed_ += kHookInterval;
    if (self->executed_ > self->limits_.instructions) {
        luaL_error(
            state, "script ran too long (more than %d instructions)",
            static_cast<int>(std::min<std::uint64_t>(self->limits_.instructions, 2147483647)));
    }
}

LuaSandbox* LuaSandbox::From(lua_State* state) noexcept {
    return *static_cast<LuaSandbox**>(lua_getextraspace(state));
}

void LuaSandbox::PushTraceback(lua_State* state) {
    lua_pushcfunction(state, Traceback);
}

// Only the outermost entry resets the count, so a patch that calls a default which calls another
// patch spends one shared budget. Each Enter needs its Leave, or later calls carry on from the old
// count.
void LuaSandbox::Enter() noexcept {
    if (depth_++ == 0) executed_ = 0;
}

void LuaSandbox::Leave() noexcept {
    --depth_;
}

bool LuaSandbox::Run(std::string_view code, std::string_view chunkName, std::string& error) {
    if (!state_) {
        error = "the script state could not be made";
        return false;
    }
    const int top = lua_gettop(state_);
    if (!lua_checkstack(state_, 4)) {
        error = "script stack exhausted";
        return false;
    }
    PushTraceback(state_);
    // The leading = makes Lua show the chunk name as given in its messages.
    const std::string name = "=" + std::string(chunkName);
    int status = luaL_loadbufferx(state_, code.data(), code.size(), name.c_str(), "t");
    if (status == LUA_OK) {
        Enter();
        status = lua_pcall(state_, 0, 0, top + 1);
        Leave();
    }
    if (status != LUA_OK) {
        // Syntax errors and run errors both leave their message on top; it is copied out before
        // the stack is cut back.
        const char* message = lua_tostring(state_, -1);
        error = message ? message : "unknown script error";
    }
    lua_settop(state_, top);
    return status == LUA_OK;
}

}  // namespace dova
