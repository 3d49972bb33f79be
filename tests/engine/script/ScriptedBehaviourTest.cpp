/*
 * Checks how a C++ behaviour passes its life events and data on to a Lua object of a named type.
 * The scripts note each call in a Lua list that the tests read back as JSON, so both the events
 * and their order are compared. The behaviour builds its object from a type name and fields, on
 * loading or at Awake, and must cope with types that lack a method, do not exist or have been
 * released.
 */
#include "engine/script/ScriptedBehaviour.h"

#include <gtest/gtest.h>

#include "json/JsonLite.h"

namespace dova {
namespace {

// Loads two component types that share one call list: Everything handles each event, OnlyData just
// UpdateData.
class ScriptedBehaviourTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This default is a placeholder that gives the script a name to patch. It must be
        // registered before Load, since patches of unknown names are ignored.
        runtime_.RegisterPatchable("Test.Calls", [](const PatchArgs&) { return Value(); });
        ASSERT_TRUE(runtime_
                        .Load(R"(
            Calls = {}
            local function note(name) Calls[#Calls + 1] = name end
            Hotfix.Component("Everything", {
                Awake = function(self) note("Awake:" .. self.label) end,
                Start = function() note("Start") end,
                OnEnable = function() note("OnEnable") end,
                OnDisable = function() note("OnDisable") end,
                OnDestroy = function() note("OnDestroy") end,
                OnApplicationQuit = function() note("OnApplicationQuit") end,
                SetWindowData = function(self, data) note("SetWindowData:" .. data.title) end,
                UpdateData = function(self, cell) note("UpdateData:" .. cell.index) end,
            })
            Hotfix.Component("OnlyData", {
                UpdateData = function(self, cell) note("UpdateData:" .. cell.itemData.id) end,
            })
            Hotfix.Patch("Test.Calls", function() return Calls end))")
                        .Ok());
    }

    // The patched method is the way to the Lua list, so this works only until the runtime is
    // released.
    std::string Calls() { return JsonLite::SerializeObject(runtime_.Call("Test.Calls")); }

    HotPatchRuntime runtime_;
};

TEST_F(ScriptedBehaviourTest, LifeEventsAndDataReachTheScriptByName) {
    ScriptedBehaviour cell(ScriptCustomizeData::FromJson(JsonLite::DeserializeObject(
                               R"({"type":"Everything","fields":{"label":"gold"}})")),
                           runtime_);
    // OnAfterDeserialize was not called here, so Awake has to build the object itself. The label
    // in the result shows that the fields were set before the script's Awake ran.
    cell.Awake();
    cell.Start();
    cell.OnEnable();
    cell.SetWindowData(JsonLite::DeserializeObject(R"({"title":"t"})"));
    cell.UpdateData(JsonLite::DeserializeObject(R"({"index":4})"));
    cell.OnDisable();
    cell.OnDestroy();
    // The quit event still reaches the script after OnDestroy.
    cell.OnApplicationQuit();
    EXPECT_EQ(Calls(),
              R"(["Awake:gold","Start","OnEnable","SetWindowData:t","UpdateData:4","OnDisable",)"
              R"("OnDestroy","OnApplicationQuit"])");
}

TEST_F(ScriptedBehaviourTest, ATypeWithOnlyUpdateDataGetsOnlyThat) {
    ScriptedBehaviour cell({"OnlyData", Value()}, runtime_);
    // OnlyData has no Awake, OnEnable or OnDestroy, so these calls are passed over and leave no
    // entry.
    cell.Awake();
    cell.OnEnable();
    cell.UpdateData(JsonLite::DeserializeObject(R"({"itemData":{"id":7}})"));
    cell.UpdateData(JsonLite::DeserializeObject(R"({"itemData":{"id":8}})"));
    cell.OnDestroy();
    EXPECT_EQ(Calls(), R"(["UpdateData:7","UpdateData:8"])");
}

TEST_F(ScriptedBehaviourTest, AnUnknownTypeTakesPartWithoutDrawing) {
    ScriptedBehaviour cell({"NoSuchType", Value()}, runtime_);
    cell.OnAfterDeserialize();
    cell.Awake();
    // With no script object behind the behaviour, the null cell is never looked into.
    cell.UpdateData(Value());
    EXPECT_EQ(cell.refType(), nullptr);
    EXPECT_EQ(Calls(), "{}");  // an empty Lua table
}

TEST_F(ScriptedBehaviourTest, LoadedSettingsBuildTheObjectOnce) {
    ScriptedBehaviour cell({"Everything", JsonLite::DeserializeObject(R"({"label":"x"})")},
                           runtime_);
    cell.OnAfterDeserialize();
    ScriptObject* built = cell.refType();
    ASSERT_NE(built, nullptr);
    // Loading again and then waking must keep the first object. A second one would lose any state
    // the script had stored in self.
    cell.OnAfterDeserialize();
    cell.Awake();
    EXPECT_EQ(cell.refType(), built);
    EXPECT_EQ(Calls(), R"(["Awake:x"])");
    runtime_.ReleaseAll();
    // After the release refType gives null, and the pointer kept in built must not be used any
    // more.
    EXPECT_EQ(cell.refType(), nullptr);
    cell.Start();  // nothing left to call, and no crash
}

TEST(ScriptCustomizeDataTest, StoredFormRoundTrips) {
    auto data = ScriptCustomizeData::FromJson(
        JsonLite::DeserializeObject(R"({"type":"Cell","fields":{"a":1}})"));
    EXPECT_EQ(data.typeName, "Cell");
    EXPECT_EQ(JsonLite::SerializeObject(data.ToJson()), R"({"type":"Cell","fields":{"a":1}})");
    // A type that is not a string is read as an empty name, not converted to "3", and the missing
    // fields do no harm.
    EXPECT_EQ(ScriptCustomizeData::FromJson(JsonLite::DeserializeObject(R"({"type":3})")).typeName,
              "");
}

}  // namespace
}  // namespace dova
