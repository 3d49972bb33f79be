/*
 * Lets Lua code replace named C++ methods and define component types, with the C++ default as the
 * fallback when a patch fails. Load runs the code in a sandbox, and its calls to the Hotfix table
 * store functions and tables in the Lua registry; methods_ keeps integer references to the
 * functions. Calls, object creation and field reads each fill a Protected job, which RunProtected
 * runs under lua_pcall so that Lua errors come back as text. callDepth_ holds back a release while
 * calls are running, and generation_ tells script objects whether their reference belongs to the
 * live state.
 */
#include "engine/script/HotPatchRuntime.h"

#include <fmt/format.h>

#include <lua.hpp>

#include <stdexcept>

#include "engine/runtime/Log.h"
#include "engine/script/LuaValue.h"

namespace dova {

namespace {

// Registry key of the table of component types.
const char kComponentsKey = 0;

void LogSafely(LogKind kind, std::string_view text) noexcept {
    try {
        Log::Write(kind, text);
    } catch (...) {
        // Losing a log line must not break the script or the caller.
    }
}

}  // namespace

// One job run inside a protected call. Everything it needs is reachable from here,
// so the C function that does it keeps no C++ object alive across Lua calls.
struct HotPatchRuntime::Protected {
    enum class Op { CallRef, CallMethod, GetField, CreateObject, Unref, Setup };
    Op op = Op::CallRef;
    HotPatchRuntime* runtime = nullptr;
    int ref = LUA_NOREF;              // function, object or reference to drop
    std::string_view name;            // method, field or type name
    const PatchArgs* args = nullptr;  // arguments of CallRef
    const Value* arg = nullptr;       // optional argument of CallMethod, fields of CreateObject
    bool missing = false;             // no such method or type
    int createdRef = LUA_NOREF;       // result of CreateObject

    static int Run(lua_State* state) {
        auto* work = static_cast<Protected*>(lua_touserdata(state, 1));
        switch (work->op) {
            case Op::CallRef: {
                lua_rawgeti(state, LUA_REGISTRYINDEX, work->ref);
                const int count = static_cast<int>(work->args->size());
                // A C function is promised only 20 free slots, so a longer argument list needs
                // room first. Running out raises a Lua error, which CallPatch turns into a run of
                // the default.
                luaL_checkstack(state, count + 2, "too many arguments");
                for (const auto& value : *work->args) PushLuaValue(state, value);
                // Asking for exactly one result makes Lua pad with nil or drop extras, so the
                // caller can read index -1 whatever the function returned.
                lua_call(state, count, 1);
                return 1;
            }
            case Op::CallMethod: {
                lua_rawgeti(state, LUA_REGISTRYINDEX, work->ref);
                lua_pushlstring(state, work->name.data(), work->name.size());
                // lua_gettable follows __index, so the method is found in the component type
                // unless the object has its own field of that name. A field holding 5 under the
                // name Start hides the type's Start and counts as missing.
                lua_gettable(state, -2);
                if (!lua_isfunction(state, -1)) {
                    work->missing = true;
                    return 0;
                }
                lua_insert(state, -2);  // the method, then the object as self
                if (work->arg) PushLuaValue(state, *work->arg);
                lua_call(state, work->arg ? 2 : 1, 1);
                return 1;
            }
            case Op::GetField: {
                lua_rawgeti(state, LUA_REGISTRYINDEX, work->ref);
                lua_pushlstring(state, work->name.data(), work->name.size());
                // A raw read sees only the object's own table: values and methods that live in the
                // component type come back as nil.
                lua_rawget(state, -2);
                return 1;
            }
            case Op::CreateObject: {
                lua_rawgetp(state, LUA_REGISTRYINDEX, &kComponentsKey);
                lua_pushlstring(state, work->name.data(), work->name.size());
                lua_rawget(state, -2);
                if (!lua_istable(state, -1)) {
                    work->missing = true;
                    return 0;
                }
                const int type = lua_gettop(state);
                lua_newtable(state);
                if (work->arg && work->arg->IsObject()) {
                    for (const auto& member : *work->arg->ObjectPtr()) {
                        lua_pushlstring(state, member.first.data(), member.first.size());
                        PushLuaValue(state, member.second);
                        lua_rawset(state, -3);
                    }
                }
                // The metatable's one entry, __index, points at the type table, so objects share
                // its methods by reference. Objects made before a type is defined again under the
                // same name keep the earlier table.
                lua_createtable(state, 0, 1);
                lua_pushvalue(state, type);
                lua_setfield(state, -2, "__index");
                lua_setmetatable(state, -2);
                work->createdRef = luaL_ref(state, LUA_REGISTRYINDEX);
                return 0;
            }
            case Op::Unref:
                luaL_unref(state, LUA_REGISTRYINDEX, work->ref);
                return 0;
            case Op::Setup: {
                lua_newtable(state);
                lua_rawsetp(state, LUA_REGISTRYINDEX, &kComponentsKey);
                lua_newtable(state);
                const luaL_Reg functions[] = {{"Patch", &HotPatchRuntime::LuaPatch},
                                              {"CallDefault", &HotPatchRuntime::LuaCallDefault},
                                              {"Component", &HotPatchRuntime::LuaComponent}};
                for (const auto& function : functions) {
                    lua_pushlightuserdata(state, work->runtime);
                    lua_pushcclosure(state, function.func, 1);
                    lua_setfield(state, -2, function.name);
                }
                const std::pair<const char*, LogKind> logs[] = {{"Log", LogKind::Information},
                                                                {"LogWarning", LogKind::Warning},
                                                                {"LogError", LogKind::Error}};
                for (const auto& [name, kind] : logs) {
                    lua_pushinteger(state, static_cast<lua_Integer>(kind));
                    lua_pushcclosure(state, &HotPatchRuntime::LuaLog, 1);
                    lua_setfield(state, -2, name);
                }
                lua_setglobal(state, "Hotfix");
                return 0;
            }
        }
        return 0;
    }
};

HotPatchRuntime::HotPatchRuntime(LuaLimits limits) : limits_(limits) {}

HotPatchRuntime::~HotPatchRuntime() = default;

HotPatchRuntime& HotPatchRuntime::Instance() {
    static HotPatchRuntime runtime;
    return runtime;
}

// A name has to be registered before code that patches it is loaded, since LuaPatch ignores names
// it cannot find.
void HotPatchRuntime::RegisterPatchable(std::string name, PatchMethod defaultImplementation) {
    auto it = methods_.find(name);
    if (it == methods_.end()) {
        methods_.emplace(std::move(name), Method{std::move(defaultImplementation), LUA_NOREF});
    } else {
        it->second.implementation = std::move(defaultImplementation);
    }
}

bool HotPatchRuntime::IsPatchable(std::string_view name) const {
    return methods_.find(name) != methods_.end();
}

bool HotPatchRuntime::IsPatched(std::string_view name) const {
    auto it = methods_.find(name);
    return it != methods_.end() && it->second.patchRef != LUA_NOREF;
}

std::vector<std::string> HotPatchRuntime::PatchedMethods() const {
    std::vector<std::string> names;
    for (const auto& [name, method] : methods_) {
        if (method.patchRef != LUA_NOREF) names.push_back(name);
    }
    return names;
}

bool HotPatchRuntime::EnsureState() {
    if (sandbox_) return true;
    auto sandbox = std::make_unique<LuaSandbox>(limits_);
    if (!sandbox->State()) return false;
    // The sandbox is stored before the setup because RunProtected works through sandbox_. A failed
    // setup clears it again, so the next Load starts afresh instead of using a state without the
    // Hotfix table.
    sandbox_ = std::move(sandbox);
    Protected setup;
    setup.op = Protected::Op::Setup;
    setup.runtime = this;
    std::string error;
    if (RunProtected(setup, error) != LUA_OK) {
        Log::Error("Hot-patch runtime could not start: " + error);
        sandbox_.reset();
        return false;
    }
    return true;
}

int HotPatchRuntime::RunProtected(Protected& work, std::string& error) {
    lua_State* state = sandbox_->State();
    // With top at 0, the handler sits at 1, Run at 2 and the job at 3. After a call with one
    // result the handler is at 1 and the result at 2; removing the handler moves the result to 1.
    // Callers read it there and then restore top themselves.
    const int top = lua_gettop(state);
    if (!lua_checkstack(state, 4)) {
        error = "script stack exhausted";
        return LUA_ERRMEM;
    }
    // None of these pushes allocate, so they cannot raise outside the protected call.
    LuaSandbox::PushTraceback(state);
    lua_pushcfunction(state, &Protected::Run);
    lua_pushlightuserdata(state, &work);
    sandbox_->Enter();
    const int status = lua_pcall(state, 1, LUA_MULTRET, top + 1);
    sandbox_->Leave();
    if (status != LUA_OK) {
        const char* message = lua_tostring(state, -1);
        error = message ? message : "unknown script error";
        lua_settop(state, top);
    } else {
        lua_remove(state, top + 1);  // the message handler; results stay above `top`
    }
    return status;
}

Value HotPatchRuntime::Call(std::string_view name, const PatchArgs& args) {
    auto it = methods_.find(name);
    if (it == methods_.end()) {
        throw std::invalid_argument(fmt::format("No patchable method named {}", name));
    }
    const std::string key = it->first;
    // The depth covers the patch and the default alike, so a ReleaseAll from either waits for the
    // guard, which also runs when the default throws.
    ++callDepth_;
    struct Guard {
        HotPatchRuntime* self;
        ~Guard() { self->EndCall(); }
    } guard{this};
    if (it->second.patchRef != LUA_NOREF && sandbox_) {
        Value result;
        // Whatever a failed patch did before its error stays done, and the default then runs in
        // full with the same arguments.
        if (CallPatch(key, it->second.patchRef, args, result)) return result;
    }
    auto found = methods_.find(key);
    return CallDefault(key, found->second, args);
}

Value HotPatchRuntime::CallDefault(const std::string& name, const Method& method,
                                   const PatchArgs& args) {
    // A copy: the default may re-register its own name while it runs.
    PatchMethod implementation = method.implementation;
    if (!implementation) return Value();
    return implementation(args);
}

bool HotPatchRuntime::CallPatch(std::string_view name, int ref, const PatchArgs& args,
                                Value& result) {
    Protected work;
    work.op = Protected::Op::CallRef;
    work.runtime = this;
    work.ref = ref;
    work.args = &args;
    std::string error;
    lua_State* state = sandbox_->State();
    const int top = lua_gettop(state);
    if (RunProtected(work, error) != LUA_OK) {
        Log::Error(fmt::format("Hot patch of {} failed, running the default: {}", name, error));
        return false;
    }
    // The result becomes a client value here, while the state still exists: the guard in Call may
    // close the state afterwards.
    result = ToClientValue(state, -1);
    lua_settop(state, top);
    return true;
}

// Example: a default running at depth 1 calls a method at depth 2, which asks for a release.
// Leaving the inner call gives 1 and nothing happens; leaving the outer one gives 0 and the
// release is done.
void HotPatchRuntime::EndCall() {
    if (--callDepth_ == 0 && releasePending_) {
        releasePending_ = false;
        ReleaseAll();
    }
}

ScriptLoadResult HotPatchRuntime::Load(std::string_view code, std::string_view symbols,
                                       std::string_view chunkName) {
    if (!EnsureState()) return {"the script state could not be made"};
    std::string error;
    // Raising the depth keeps a ReleaseAll made by the running code from destroying the sandbox
    // under it. The decrement must come before the ReleaseAll calls below, which would otherwise
    // only mark the release as pending.
    ++callDepth_;
    bool ok = sandbox_->Run(code, chunkName, error);
    --callDepth_;
    if (!ok) {
        Log::Error(fmt::format("Hot-patch code {} failed to load: {}", chunkName, error));
        ReleaseAll();
        return {error};
    }
    // The code may have asked for a release (through a default) while it ran.
    if (callDepth_ == 0 && releasePending_) {
        releasePending_ = false;
        ReleaseAll();
    }
    return {};
}

// Registered names and their defaults stay, so Call goes on working with the defaults. The
// references are numbers into the state being closed and mean nothing after it, hence the reset;
// the new generation makes existing script objects report that they are not alive.
void HotPatchRuntime::ReleaseAll() {
    if (callDepth_ > 0) {
        releasePending_ = true;
        return;
    }
    for (auto& [name, method] : methods_) method.patchRef = LUA_NOREF;
    sandbox_.reset();
    ++generation_;
    scratch_ = Value();
}

bool HotPatchRuntime::HasComponentType(std::string_view typeName) const {
    if (!sandbox_) return false;
    lua_State* state = sandbox_->State();
    lua_rawgetp(state, LUA_REGISTRYINDEX, &kComponentsKey);
    // Read without allocating: walk the table instead of pushing the name.
    bool found = false;
    lua_pushnil(state);
    while (!found && lua_next(state, -2) != 0) {
        std::size_t length = 0;
        // The type is checked first because lua_tolstring turns a number key into a string in
        // place, which would confuse the next lua_next.
        if (lua_type(state, -2) == LUA_TSTRING) {
            const char* key = lua_tolstring(state, -2, &length);
            found = std::string_view(key, length) == typeName && lua_istable(state, -1);
        }
        lua_pop(state, 1);
    }
    // On a match the table and the key are left, so -3 drops two slots. When the walk runs out,
    // lua_next has already popped the last key, so -2 drops just the table.
    lua_settop(state, found ? -3 : -2);
    return found;
}

std::unique_ptr<ScriptObject> HotPatchRuntime::CreateObject(std::string_view typeName,
                                                            const Value& fields) {
    if (!sandbox_) return nullptr;
    Protected work;
    work.op = Protected::Op::CreateObject;
    work.runtime = this;
    work.name = typeName;
    work.arg = &fields;
    std::string error;
    if (RunProtected(work, error) != LUA_OK) {
        Log::Error(fmt::format("Script object {} could not be made: {}", typeName, error));
        return nullptr;
    }
    if (work.missing || work.createdRef == LUA_NOREF) return nullptr;
    return std::unique_ptr<ScriptObject>(
        new ScriptObject(this, work.createdRef, generation_, std::string(typeName)));
}

// Callers check ScriptObject::Alive first: sandbox_ is used here without a test, and objectRef has
// meaning only in the state that made it. The guard ends after the result is converted, so a
// release asked for by the method closes the state only then.
ScriptCallResult HotPatchRuntime::CallObject(int objectRef, std::string_view method,
                                             const Value* arg) {
    ScriptCallResult outcome;
    Protected work;
    work.op = Protected::Op::CallMethod;
    work.runtime = this;
    work.ref = objectRef;
    work.name = method;
    work.arg = arg;
    lua_State* state = sandbox_->State();
    const int top = lua_gettop(state);
    ++callDepth_;
    struct Guard {
        HotPatchRuntime* self;
        ~Guard() { self->EndCall(); }
    } guard{this};
    if (RunProtected(work, outcome.error) != LUA_OK) {
        Log::Error(fmt::format("Script method {} failed: {}", method, outcome.error));
        return outcome;
    }
    if (!work.missing) {
        outcome.called = true;
        outcome.result = ToClientValue(state, -1);
    }
    lua_settop(state, top);
    return outcome;
}

Value HotPatchRuntime::ObjectField(int objectRef, std::string_view field) {
    Protected work;
    work.op = Protected::Op::GetField;
    work.ref = objectRef;
    work.name = field;
    std::string error;
    lua_State* state = sandbox_->State();
    const int top = lua_gettop(state);
    if (RunProtected(work, error) != LUA_OK) return Value();
    Value value = ToClientValue(state, -1);
    lua_settop(state, top);
    return value;
}

// Registry references are small integers that each state hands out anew. An object with reference
// 7 from generation 1 must not drop slot 7 in the state of generation 2, where it may hold a
// patch, so a stale generation does nothing.
void HotPatchRuntime::ReleaseObject(int objectRef, std::uint64_t generation) {
    if (!sandbox_ || generation != generation_) return;
    Protected work;
    work.op = Protected::Op::Unref;
    work.ref = objectRef;
    std::string error;
    (void)RunProtected(work, error);
}

// Returns 0 with the value in scratch_, or 1 with the text in scratchError_. C++ exceptions end
// here, and the local strings and arguments are destroyed on return, before LuaCallDefault raises
// a Lua error that would skip their destructors.
int HotPatchRuntime::RunDefaultFromLua(lua_State* state) noexcept {
    try {
        std::size_t length = 0;
        const char* text = lua_tolstring(state, 1, &length);
        const std::string name(text, length);
        auto it = methods_.find(name);
        if (it == methods_.end()) {
            scratchError_ = fmt::format("No patchable method named {}", name);
            return 1;
        }
        PatchArgs args;
        for (int i = 2, top = lua_gettop(state); i <= top; ++i) {
            args.push_back(ToClientValue(state, i));
        }
        ++callDepth_;
        struct Guard {
            HotPatchRuntime* self;
            ~Guard() { self->EndCall(); }
        } guard{this};
        // scratch_ is filled last: nested CallDefault calls made while the default ran have
        // finished with it by then.
        scratch_ = CallDefault(name, it->second, args);
        return 0;
    } catch (const std::exception& e) {
        scratchError_ = e.what();
    } catch (...) {
        scratchError_ = "unknown error";
    }
    return 1;
}

int HotPatchRuntime::LuaPatch(lua_State* state) {
    auto* self = static_cast<HotPatchRuntime*>(lua_touserdata(state, lua_upvalueindex(1)));
    luaL_checktype(state, 1, LUA_TSTRING);
    luaL_checktype(state, 2, LUA_TFUNCTION);
    std::size_t length = 0;
    const char* name = lua_tolstring(state, 1, &length);
    auto it = self->methods_.find(std::string_view(name, length));
    if (it == self->methods_.end()) {
        LogSafely(LogKind::Warning, fmt::format("Hot patch of unknown method {} ignored",
                                                std::string_view(name, length)));
        lua_pushboolean(state, 0);
        return 1;
    }
    // luaL_ref pops the top of the stack, where extra arguments may lie above the function, so a
    // copy is pushed. The new reference is taken before the old one is dropped: if luaL_ref runs
    // out of memory, the method still has its earlier patch.
    lua_pushvalue(state, 2);
    const int ref = luaL_ref(state, LUA_REGISTRYINDEX);
    if (it->second.patchRef != LUA_NOREF) luaL_unref(state, LUA_REGISTRYINDEX, it->second.patchRef);
    it->second.patchRef = ref;
    lua_pushboolean(state, 1);
    return 1;
}

int HotPatchRuntime::LuaCallDefault(lua_State* state) {
    auto* self = static_cast<HotPatchRuntime*>(lua_touserdata(state, lua_upvalueindex(1)));
    luaL_checktype(state, 1, LUA_TSTRING);
    if (self->RunDefaultFromLua(state) != 0) {
        lua_pushlstring(state, self->scratchError_.data(), self->scratchError_.size());
        return lua_error(state);
    }
    PushLuaValue(state, self->scratch_);
    self->scratch_ = Value();
    return 1;
}

int HotPatchRuntime::LuaComponent(lua_State* state) {
    luaL_checktype(state, 1, LUA_TSTRING);
    luaL_checktype(state, 2, LUA_TTABLE);
    // Dropping extra arguments leaves the type table on top once the work below is popped. It is
    // the return value, so a script can write local T = Hotfix.Component(...).
    lua_settop(state, 2);
    lua_rawgetp(state, LUA_REGISTRYINDEX, &kComponentsKey);
    lua_pushvalue(state, 1);
    lua_pushvalue(state, 2);
    lua_rawset(state, -3);
    lua_pop(state, 1);
    return 1;
}

int HotPatchRuntime::LuaLog(lua_State* state) {
    const auto kind = static_cast<LogKind>(lua_tointeger(state, lua_upvalueindex(1)));
    std::size_t length = 0;
    const char* text = luaL_tolstring(state, 1, &length);
    LogSafely(kind, std::string_view(text, length));
    return 0;
}

ScriptObject::~ScriptObject() {
    // The token expires with the runtime, after which runtime_ must not be followed.
    if (!token_.expired()) runtime_->ReleaseObject(ref_, generation_);
}

// The token is tested first, as the other two tests read through runtime_. The generation differs
// once a release has happened, even if a later Load made a new sandbox.
bool ScriptObject::Alive() const noexcept {
    return !token_.expired() && runtime_->sandbox_ && runtime_->generation_ == generation_;
}

ScriptCallResult ScriptObject::TryCall(std::string_view method) {
    if (!Alive()) return {};
    return runtime_->CallObject(ref_, method, nullptr);
}

ScriptCallResult ScriptObject::TryCall(std::string_view method, const Value& arg) {
    if (!Alive()) return {};
    return runtime_->CallObject(ref_, method, &arg);
}

Value ScriptObject::GetField(std::string_view name) const {
    if (!Alive()) return Value();
    return runtime_->ObjectField(ref_, name);
}

}  // namespace dova
