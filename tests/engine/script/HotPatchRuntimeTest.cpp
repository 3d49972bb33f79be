/*
 * Drives the runtime that lets Lua code replace named C++ methods and define components. C++
 * registers a default under a name, Load runs a script that may patch it, and Call then runs the
 * patch, or the default when there is no patch or the patch fails. Names must be registered before
 * the script that patches them is loaded. The tests tell default from patch by the returned value,
 * a call counter and captured log lines. The last ones cover script objects, which turn dead but
 * stay usable as C++ objects once their runtime is released or destroyed.
 */
#include "engine/script/HotPatchRuntime.h"

#include <gtest/gtest.h>

#include "json/JsonLite.h"
#include "engine/runtime/Log.h"

namespace dova {
namespace {

// Collects the log lines written while it lives.
class LogCapture {
public:
    LogCapture() {
        // The hook keeps a pointer to this object, so the destructor has to remove it before the
        // lines go away.
        id_ = Log::AddHook([this](const LogLine& line) { lines.push_back(line); });
    }
    ~LogCapture() { Log::RemoveHook(id_); }
    // The kind must match exactly, while the text may appear anywhere in the line.
    bool Has(LogKind kind, std::string_view text) const {
        for (const auto& line : lines) {
            if (line.Kind == kind && line.Text.find(text) != std::string::npos) return true;
        }
        return false;
    }
    std::vector<LogLine> lines;

private:
    Log::HookId id_;
};

// Registers two defaults before each test: one whose result depends on its argument, and one that
// counts its own calls.
class HotPatchRuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime_.RegisterPatchable("Lobby.RoomTitle", [](const PatchArgs& args) {
            // The argument is read with at(0), so calling this default without one throws instead
            // of reading past the end.
            return Value("room " + std::to_string(static_cast<int>(args.at(0).NumberAsDouble())));
        });
        runtime_.RegisterPatchable("Lobby.Count", [this](const PatchArgs&) {
            // The counter shows whether the C++ side really ran, which a returned 1 alone would
            // not prove.
            ++defaultCalls_;
            return Value(std::int64_t{1});
        });
    }

    // The first limit is 16 MiB of memory. The second bounds how long a script may run, so a patch
    // that loops forever ends in an error rather than hanging the test.
    HotPatchRuntime runtime_{LuaLimits{16u << 20, 1'000'000}};
    int defaultCalls_ = 0;
};

TEST_F(HotPatchRuntimeTest, UnpatchedCallsRunTheDefault) {
    EXPECT_EQ(runtime_.Call("Lobby.RoomTitle", {Value(3)}), Value("room 3"));
    EXPECT_FALSE(runtime_.IsPatched("Lobby.RoomTitle"));
    // Calling a name that was never registered is an error of the C++ caller and throws, unlike a
    // failing patch, which is logged.
    EXPECT_THROW(runtime_.Call("Lobby.Unknown"), std::invalid_argument);
}

TEST_F(HotPatchRuntimeTest, LoadedCodeReplacesAMethodByName) {
    auto loaded = runtime_.Load(R"(
        Hotfix.Patch("Lobby.RoomTitle", function(id, room)
            return "patched " .. id .. " " .. room.name .. " " .. #room.seats
        end))");
    ASSERT_TRUE(loaded.Ok()) << loaded.error;
    EXPECT_TRUE(runtime_.IsPatched("Lobby.RoomTitle"));
    EXPECT_EQ(runtime_.PatchedMethods(), std::vector<std::string>{"Lobby.RoomTitle"});
    auto room = JsonLite::DeserializeObject(R"({"name":"gold","seats":[1,2,3,4]})");
    // The JSON object arrives as a Lua table, so room.name and #room.seats work on it. Lua would
    // print a float as 7.0, so the text also shows that 7 crossed as an integer.
    EXPECT_EQ(runtime_.Call("Lobby.RoomTitle", {Value(7), room}), Value("patched 7 gold 4"));
    // Methods the code did not patch are untouched.
    EXPECT_EQ(runtime_.Call("Lobby.Count"), Value(std::int64_t{1}));
}

TEST_F(HotPatchRuntimeTest, PatchesCanWrapTheDefaultAndReturnData) {
    // CallDefault goes to the registered C++ function and not back to the patch, so a patch can
    // wrap the method it replaces without calling itself forever.
    ASSERT_TRUE(runtime_
                    .Load(R"(
        Hotfix.Patch("Lobby.Count", function(extra)
            local base = Hotfix.CallDefault("Lobby.Count")
            return { total = base + extra, list = { base, extra }, half = 0.5, flag = true }
        end))")
                    .Ok());
    Value result = runtime_.Call("Lobby.Count", {Value(41)});
    ASSERT_TRUE(result.IsObject());
    auto object = result.AsObject();
    EXPECT_EQ(object->Count(), 4u);  // Lua keeps no member order
    EXPECT_EQ(object->Get("total"), Value(std::int64_t{42}));
    // A table with keys 1 to n comes back as an array, while one with string keys comes back as an
    // object.
    EXPECT_EQ(JsonLite::SerializeObject(object->Get("list")), "[1,41]");
    EXPECT_EQ(object->Get("half"), Value(0.5));
    EXPECT_EQ(object->Get("flag"), Value(true));
    EXPECT_EQ(defaultCalls_, 1);
}

TEST_F(HotPatchRuntimeTest, ErrorsInAPatchAreLoggedAndFallBackToTheDefault) {
    // Loading succeeds because it just stores the two functions; their faults show when they are
    // called.
    ASSERT_TRUE(runtime_
                    .Load(R"(
        Hotfix.Patch("Lobby.Count", function() error("patch broke") end)
        Hotfix.Patch("Lobby.RoomTitle", function() while true do end end))")
                    .Ok());
    LogCapture log;
    // After the failed patch the default runs once in the same call, so the caller still gets a
    // usable result.
    EXPECT_EQ(runtime_.Call("Lobby.Count"), Value(std::int64_t{1}));
    EXPECT_EQ(defaultCalls_, 1);
    EXPECT_TRUE(log.Has(LogKind::Error, "Hot patch of Lobby.Count failed"));
    EXPECT_TRUE(log.Has(LogKind::Error, "patch broke"));
    // The default receives the original argument 2, even though the patch had already been started
    // with it.
    EXPECT_EQ(runtime_.Call("Lobby.RoomTitle", {Value(2)}), Value("room 2"));
    EXPECT_TRUE(log.Has(LogKind::Error, "ran too long"));
    // The patch stays in place; a later call tries it again.
    EXPECT_TRUE(runtime_.IsPatched("Lobby.Count"));
}

TEST_F(HotPatchRuntimeTest, AThrowingDefaultCalledFromLuaFallsBackCleanly) {
    // The C++ exception has to become a Lua error on its way through the script. That error fails
    // the patch of Lobby.Count, whose own default then supplies the 1.
    runtime_.RegisterPatchable("Lobby.Throws", [](const PatchArgs&) -> Value {
        throw std::runtime_error("default failed");
    });
    ASSERT_TRUE(runtime_
                    .Load(R"(
        Hotfix.Patch("Lobby.Count", function() return Hotfix.CallDefault("Lobby.Throws") end)
        Hotfix.Patch("Lobby.RoomTitle", function() return Hotfix.CallDefault("Lobby.Nothing") end))")
                    .Ok());
    LogCapture log;
    EXPECT_EQ(runtime_.Call("Lobby.Count"), Value(std::int64_t{1}));
    EXPECT_TRUE(log.Has(LogKind::Error, "default failed"));
    // An unknown name given to CallDefault likewise fails the patch that asked for it and does not
    // throw out of Call.
    EXPECT_EQ(runtime_.Call("Lobby.RoomTitle", {Value(1)}), Value("room 1"));
    EXPECT_TRUE(log.Has(LogKind::Error, "No patchable method named Lobby.Nothing"));
}

TEST_F(HotPatchRuntimeTest, FailingCodeLeavesNoPatches) {
    // Apart from the syntax error, which keeps the whole chunk from running, each script patches
    // Lobby.Count first and fails afterwards, so that patch has to be undone.
    struct Case {
        const char* what;
        const char* code;
    };
    for (const Case& c : {
             Case{"runtime error",
                  "Hotfix.Patch('Lobby.Count', function() return 5 end) error('x')"},
             Case{"syntax error", "Hotfix.Patch('Lobby.Count', function() return 5 end"},
             Case{"io use",
                  "Hotfix.Patch('Lobby.Count', function() return 5 end) io.open('/etc/passwd')"},
             Case{"os use",
                  "Hotfix.Patch('Lobby.Count', function() return 5 end) os.execute('true')"},
         }) {
        // A good patch is in place before each failing load. The empty list below shows that a
        // failed load drops earlier patches too, not just its own.
        ASSERT_TRUE(
            runtime_.Load("Hotfix.Patch('Lobby.RoomTitle', function() return 'x' end)").Ok());
        LogCapture log;
        auto loaded = runtime_.Load(c.code);
        EXPECT_FALSE(loaded.Ok()) << c.what;
        EXPECT_TRUE(runtime_.PatchedMethods().empty()) << c.what;
        EXPECT_EQ(runtime_.Call("Lobby.Count"), Value(std::int64_t{1})) << c.what;
        EXPECT_TRUE(log.Has(LogKind::Error, "failed to load")) << c.what;
    }
}

TEST_F(HotPatchRuntimeTest, UnknownPatchTargetsAreIgnoredWithAWarning) {
    LogCapture log;
    // Patch returns false for an unknown name and true for a known one. A wrong result would trip
    // the assert and make the load fail, and the second line shows that one unknown name does not
    // stop the rest.
    auto loaded = runtime_.Load(R"(
        assert(Hotfix.Patch("Lobby.Gone", function() end) == false)
        assert(Hotfix.Patch("Lobby.Count", function() return 9 end) == true))");
    ASSERT_TRUE(loaded.Ok()) << loaded.error;
    EXPECT_TRUE(log.Has(LogKind::Warning, "Hot patch of unknown method Lobby.Gone ignored"));
    EXPECT_EQ(runtime_.Call("Lobby.Count"), Value(std::int64_t{9}));
}

TEST_F(HotPatchRuntimeTest, ReleaseAllRestoresTheDefaults) {
    ASSERT_TRUE(runtime_.Load("Hotfix.Patch('Lobby.Count', function() return 9 end)").Ok());
    runtime_.ReleaseAll();
    EXPECT_FALSE(runtime_.IsPatched("Lobby.Count"));
    EXPECT_EQ(runtime_.Call("Lobby.Count"), Value(std::int64_t{1}));
    // A release asked for inside a patched call waits until that call has returned.
    runtime_.RegisterPatchable("Lobby.Release", [this](const PatchArgs&) {
        runtime_.ReleaseAll();
        return Value(true);
    });
    // The runtime can load new code after a release.
    ASSERT_TRUE(runtime_
                    .Load(R"(
        Hotfix.Patch("Lobby.Count", function()
            Hotfix.CallDefault("Lobby.Release")
            return 10
        end))")
                    .Ok());
    // The release is requested while the patch is still running in Lua. The function finishes and
    // returns its 10, and the patch is gone afterwards.
    EXPECT_EQ(runtime_.Call("Lobby.Count"), Value(std::int64_t{10}));
    EXPECT_FALSE(runtime_.IsPatched("Lobby.Count"));
}

TEST_F(HotPatchRuntimeTest, ScriptedComponentsAreBuiltAndCalledByMethodName) {
    // Awake counts its own runs in a field, so a second call would show up as 2.
    ASSERT_TRUE(runtime_
                    .Load(R"(
        Hotfix.Component("RankCell", {
            Awake = function(self) self.awoken = (self.awoken or 0) + 1 end,
            UpdateData = function(self, cell)
                self.shown = self.prefix .. cell.itemData.name .. "#" .. cell.index
                return self.shown
            end,
        }))")
                    .Ok());
    EXPECT_TRUE(runtime_.HasComponentType("RankCell"));
    EXPECT_FALSE(runtime_.HasComponentType("Other"));
    EXPECT_EQ(runtime_.CreateObject("Other", Value()), nullptr);

    auto object =
        runtime_.CreateObject("RankCell", JsonLite::DeserializeObject(R"({"prefix":"No."})"));
    ASSERT_TRUE(object);
    EXPECT_TRUE(object->TryCall("Awake").called);
    EXPECT_EQ(object->GetField("awoken"), Value(std::int64_t{1}));
    auto cell = JsonLite::DeserializeObject(R"({"itemData":{"name":"li"},"index":3})");
    auto updated = object->TryCall("UpdateData", cell);
    EXPECT_TRUE(updated.called);
    EXPECT_EQ(updated.result, Value("No.li#3"));
    // A method the type lacks is passed over without error.
    auto missing = object->TryCall("OnEnable");
    EXPECT_FALSE(missing.called);
    EXPECT_TRUE(missing.error.empty());
    // An error inside a method is reported, not raised.
    LogCapture log;
    // The null arrives as nil, so indexing cell raises an error. As called is false for a missing
    // method too, the error text is what tells the two cases apart.
    auto broken = object->TryCall("UpdateData", Value());
    EXPECT_FALSE(broken.called);
    EXPECT_FALSE(broken.error.empty());
    EXPECT_TRUE(log.Has(LogKind::Error, "Script method UpdateData failed"));

    runtime_.ReleaseAll();
    // The C++ object survives the release, but its Lua side is gone, so calls on it do nothing and
    // report that.
    EXPECT_FALSE(object->Alive());
    EXPECT_FALSE(object->TryCall("Awake").called);
}

TEST(HotPatchRuntimeLifetimeTest, ObjectsMayOutliveTheRuntime) {
    std::unique_ptr<ScriptObject> object;
    {
        HotPatchRuntime runtime;
        ASSERT_TRUE(runtime.Load("Hotfix.Component('T', { Start = function() end })").Ok());
        // The object is held outside the inner block, so the runtime is destroyed first and the
        // object's own destructor runs after it.
        object = runtime.CreateObject("T", Value());
        ASSERT_TRUE(object);
    }
    EXPECT_FALSE(object->Alive());
    EXPECT_FALSE(object->TryCall("Start").called);
}

}  // namespace
}  // namespace dova
