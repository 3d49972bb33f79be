#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "json/JsonValue.h"
#include "engine/script/LuaSandbox.h"

namespace dova {

class ScriptObject;

/// Arguments and result of a patchable method: client values (JSON data and numbers).
using PatchArgs = std::vector<Value>;
/// A C++ implementation of a patchable method.
using PatchMethod = std::function<Value(const PatchArgs&)>;

/// Outcome of loading hot-patch code: empty `error` means it ran.
struct [[nodiscard]] ScriptLoadResult {
    std::string error;
    bool Ok() const noexcept { return error.empty(); }
};

/// Outcome of calling a method of a script object.
struct ScriptCallResult {
    bool called = false;  ///< the object had a method of that name and it ran without error
    Value result;         ///< its first result
    std::string error;    ///< what went wrong, when the method failed
};

/// The hot-patch runtime: client code registers patchable methods by name with a default
/// implementation and calls them through the runtime; downloaded Lua code may replace them and
/// define scripted component types.
///
/// Lua side (global table `Hotfix`):
///     Hotfix.Patch("Lobby.RoomTitle", function(room) return "..." end)  -- replace a method
///     Hotfix.CallDefault("Lobby.RoomTitle", room)                       -- the C++ one
///     Hotfix.Component("GoldRankCell", { UpdateData = function(self, cell) ... end })
///     Hotfix.Log("text"), Hotfix.LogWarning("text"), Hotfix.LogError("text")
/// A patch of a name the client does not register is logged and ignored. An error inside a patch
/// (or a limit reached) is logged and the call falls back to the default implementation.
///
/// Main thread only. Calls may nest (a default may call another patchable method);
/// `ReleaseAll` during a call takes effect when the outermost call returns.
class HotPatchRuntime {
public:
    /// The life-event method names of scripted components, in order: creation, first frame,
    /// enable, disable, destruction, application quit.
    static constexpr std::array<std::string_view, 6> kLifeEvents = {
        "Awake", "Start", "OnEnable", "OnDisable", "OnDestroy", "OnApplicationQuit"};

    explicit HotPatchRuntime(LuaLimits limits = {});
    ~HotPatchRuntime();
    HotPatchRuntime(const HotPatchRuntime&) = delete;
    HotPatchRuntime& operator=(const HotPatchRuntime&) = delete;

    /// The client's runtime.
    static HotPatchRuntime& Instance();

    /// Registers (or re-registers) a patchable method with its default implementation. A patch
    /// already loaded for the name stays in place.
    void RegisterPatchable(std::string name, PatchMethod defaultImplementation);
    /// True when the name is registered.
    bool IsPatchable(std::string_view name) const;
    /// True when loaded code replaces the method.
    bool IsPatched(std::string_view name) const;
    /// Names of the registered methods that loaded code replaces.
    std::vector<std::string> PatchedMethods() const;

    /// Calls the method: the patch when there is one, else (or when the patch fails) the
    /// default. Throws std::invalid_argument for a name that is not registered.
    Value Call(std::string_view name, const PatchArgs& args = {});

    /// Runs hot-patch code (Lua source; binary chunks are refused) in the runtime's state,
    /// making it on first use. `symbols` is accepted for the loader's sake: Lua source carries
    /// its own line information, so it is not used. On any error every patch and component type
    /// is released, so failing code leaves the runtime with none.
    ScriptLoadResult Load(std::string_view code, std::string_view symbols = {},
                          std::string_view chunkName = "hot.dll.bytes");
    /// Releases every patch, component type and script object; the Lua state goes with them.
    void ReleaseAll();

    /// True when loaded code defines a component type of that name.
    bool HasComponentType(std::string_view typeName) const;
    /// A new object of a scripted component type with the given field values (a JSON object or
    /// null); null when the type does not exist. The object dies with `ReleaseAll`.
    std::unique_ptr<ScriptObject> CreateObject(std::string_view typeName, const Value& fields);

private:
    friend class ScriptObject;
    struct Method {
        PatchMethod implementation;
        int patchRef = -1;  // Lua registry reference of the replacement, or none
    };
    struct Protected;

    Value CallDefault(const std::string& name, const Method& method, const PatchArgs& args);
    bool CallPatch(std::string_view name, int ref, const PatchArgs& args, Value& result);
    ScriptCallResult CallObject(int objectRef, std::string_view method, const Value* arg);
    Value ObjectField(int objectRef, std::string_view field);
    void ReleaseObject(int objectRef, std::uint64_t generation);
    int RunProtected(Protected& work, std::string& error);
    int RunDefaultFromLua(lua_State* state) noexcept;
    void EndCall();
    bool EnsureState();

    // Lua entry points, static so they can be pushed as C functions.
    static int LuaPatch(lua_State* state);
    static int LuaCallDefault(lua_State* state);
    static int LuaComponent(lua_State* state);
    static int LuaLog(lua_State* state);

    LuaLimits limits_;
    std::shared_ptr<int> token_ = std::make_shared<int>(0);  // expires with the runtime
    std::map<std::string, Method, std::less<>> methods_;
    std::unique_ptr<LuaSandbox> sandbox_;
    std::uint64_t generation_ = 1;  // changes with every release, so stale objects do nothing
    int callDepth_ = 0;
    bool releasePending_ = false;
    // Values handed across a Lua C function, kept here rather than in C++ locals because a Lua
    // error unwinds past that function without running destructors.
    Value scratch_;
    std::string scratchError_;
};

/// A script object built from a scripted component type: a Lua table of field values whose
/// methods come from the type. Holds no Lua state of its own; after the runtime releases its
/// patches the object does nothing.
class ScriptObject {
public:
    ~ScriptObject();
    ScriptObject(const ScriptObject&) = delete;
    ScriptObject& operator=(const ScriptObject&) = delete;

    /// Name of the component type it was built from.
    const std::string& TypeName() const noexcept { return typeName_; }
    /// True while the runtime that made it still holds its code.
    bool Alive() const noexcept;
    /// Calls the method with no argument, or with one; a type without that method is passed
    /// over (`called` false, no error). An error inside the method is logged and returned.
    ScriptCallResult TryCall(std::string_view method);
    ScriptCallResult TryCall(std::string_view method, const Value& arg);
    /// A field of the object as a client value (null when absent or not data).
    Value GetField(std::string_view name) const;

private:
    friend class HotPatchRuntime;
    ScriptObject(HotPatchRuntime* runtime, int ref, std::uint64_t generation, std::string type)
        : runtime_(runtime),
          token_(runtime->token_),
          ref_(ref),
          generation_(generation),
          typeName_(std::move(type)) {}

    HotPatchRuntime* runtime_;
    std::weak_ptr<int> token_;
    int ref_;
    std::uint64_t generation_;
    std::string typeName_;
};

}  // namespace dova
