/*
 * Checks a grid cell whose behaviour is written in Lua. A scene template names the script type and
 * its fields, the cell builds the script object from that record, and UpdateItem passes entries on
 * to it. The script logs its callbacks in a Lua table, which the C++ side reads back through a
 * patched function and compares as JSON text. The script runtime is a shared singleton, so the
 * script is loaded for each test and released after it.
 */
#include "ui/ScriptedGridItem.h"

#include <gtest/gtest.h>

#include "json/JsonLite.h"
#include "tests/ui/UIFixture.h"

namespace dova {
namespace {

// The callbacks append to Calls, so the log keeps their order. RankCell never sets prefix itself;
// it comes from "fields" in the template record.
constexpr const char* kCode = R"(
    Calls = {}
    local function note(name) Calls[#Calls + 1] = name end
    Hotfix.Component("RankCell", {
        Awake = function(self) note("Awake:" .. self.prefix) end,
        Start = function() note("Start") end,
        UpdateData = function(self, cell)
            note("UpdateData:" .. self.prefix .. cell.itemData.name .. "#" .. cell.index)
        end,
    })
    Hotfix.Patch("ScriptedGridItemTest.Calls", function() return Calls end))";

class ScriptedGridItemTest : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        HotPatchRuntime& runtime = HotPatchRuntime::Instance();
        // Registered before Load because the script patches this name while it loads. The native
        // body returns an empty Value; the patch replaces it with the log.
        runtime.RegisterPatchable("ScriptedGridItemTest.Calls",
                                  [](const PatchArgs&) { return Value(); });
        ASSERT_TRUE(runtime.Load(kCode).Ok());
    }
    void TearDown() override {
        // Releases the scripts while the world still exists, since the base teardown destroys it.
        HotPatchRuntime::Instance().ReleaseAll();
        UiFixture::TearDown();
    }

    static std::string Calls() {
        return JsonLite::SerializeObject(
            HotPatchRuntime::Instance().Call("ScriptedGridItemTest.Calls"));
    }

    // customizeData is pasted into the template unquoted, so it must be a complete JSON value.
    // Returns null if the node or the component is absent.
    ScriptedGridItem* CellFromTemplate(const std::string& customizeData) {
        world->Scenes().Templates().AddText(
            "Cells", R"({"nodes":[{"name":"Cell","components":[{"type":"RectTransform"},)"
                     R"({"type":"ScriptedGridItem","customizeData":)" +
                         customizeData + R"(}]}]})");
        std::string error;
        EXPECT_TRUE(world->Scenes().LoadScene("Cells", LoadSceneMode::Single, &error)) << error;
        Node* node = world->Find("Cell");
        return node ? node->GetComponent<ScriptedGridItem>() : nullptr;
    }
};

TEST_F(ScriptedGridItemTest, TemplateRecordBuildsOneObjectThatDrawsTheEntry) {
    ScriptedGridItem* cell = CellFromTemplate(R"({"type":"RankCell","fields":{"prefix":"No."}})");
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(cell->refType(), nullptr);
    // One frame lets Start run, so it is logged ahead of UpdateData.
    RunFrames(1);
    auto entry = JsonLite::DeserializeObject(R"({"itemData":{"name":"li"},"index":3})");
    // The script joins prefix "No.", name "li", "#" and index 3 into "UpdateData:No.li#3".
    cell->UpdateItem(entry);
    EXPECT_EQ(cell->index, 3);
    EXPECT_EQ(Calls(), R"(["Awake:No.","Start","UpdateData:No.li#3"])");
}

TEST_F(ScriptedGridItemTest, UnknownTypeStillStoresTheEntryAndDrawsNothing) {
    ScriptedGridItem* cell = CellFromTemplate(R"({"type":"Missing"})");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->refType(), nullptr);
    // The index is taken from the entry even though there is no script object to draw it.
    cell->UpdateItem(JsonLite::DeserializeObject(R"({"itemData":{"name":"li"},"index":5})"));
    EXPECT_EQ(cell->index, 5);
    EXPECT_EQ(Calls(), "{}");  // an empty Lua table
}

}  // namespace
}  // namespace dova
