// The authored templates in assets/ build with the registered components and carry what their
// components need.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "engine/ui/Text.h"
#include "core/JsonUtil.h"
#include "json/JsonLite.h"
#include "tests/support/TestData.h"
#include "tests/ui/UIFixture.h"
#include "ui/UIBroadcast.h"
#include "ui/UIGameToastController.h"
#include "ui/UIMask.h"
#include "ui/UIMessageBox.h"
#include "ui/UIMessageBoxButton.h"
#include "ui/UISettingWindow.h"
#include "ui/UIWindow.h"

#ifdef DOVA_UI_TESTS_SOCIAL
#include "engine/scene/ComponentRegistry.h"
#include "social/SocialComponents.h"
#endif

namespace dova {
namespace {

namespace fs = std::filesystem;

class WindowTemplatesTest : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
#ifdef DOVA_UI_TESTS_SOCIAL
        // Has to follow the base SetUp. It adds to the same default registry that
        // OwnScriptIsUnknown asks, so windows using these components are built below instead of
        // skipped.
        RegisterSocialComponents(ComponentRegistry::Default());
#endif
    }
};

// Looks at the components of the root node alone. An unregistered type on a child node does not
// skip the template; the file goes on to be parsed and built.
bool OwnScriptIsUnknown(const std::string& text) {
    Value root;
    // Text that does not parse answers false, so it is not skipped: it goes on to Template::Parse,
    // where the assertion can report the path and the reason.
    if (!JsonLite::TryDeserializeObject(text, root)) return false;
    auto components = JsonUtil::GetArray(root, "components");
    if (!components) return false;
    for (const Value& component : *components) {
        // A component without a type gives the empty string and is passed over rather than counted
        // as unknown.
        auto type = JsonUtil::GetString(component, "type").value_or("");
        if (!type.empty() && !ComponentRegistry::Default().Contains(type)) return true;
    }
    return false;
}

TEST_F(WindowTemplatesTest, EveryTemplateBuildsWithoutWarnings) {
    fs::path root = fs::path(DOVA_SOURCE_DIR) / "assets" / "bundles";
    int built = 0;
    for (const char* folder : {"window", "prefab"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (entry.path().extension() != ".json") continue;
            // Gallery samples lie beside the templates; they are data, not templates.
            if (entry.path().stem().extension() == ".sample") continue;
            std::string error;
            auto text = test::ReadFile(entry.path());
            // A window whose own script belongs to a higher layer is built by that layer's tests.
            if (OwnScriptIsUnknown(text)) continue;
            auto tmpl = Template::Parse(entry.path().stem().string(), text, &error);
            ASSERT_TRUE(tmpl) << entry.path() << ": " << error;
            TemplateResult result = tmpl->Instantiate();
            ASSERT_TRUE(result) << entry.path() << ": " << result.error;
            // gtest evaluates the streamed message only when the check fails, so warnings[0] is
            // not read while the list is empty.
            EXPECT_TRUE(result.warnings.empty()) << entry.path() << ": " << result.warnings[0];
            // The root node carries the file's stem as its name, so the two have to be renamed
            // together.
            EXPECT_EQ(result.node->Name(), entry.path().stem().string());
            ++built;
        }
    }
    // Keeps the test from passing when the folders hold nothing to build or too many files are
    // skipped as unknown.
    EXPECT_GE(built, 8);
}

TEST_F(WindowTemplatesTest, BoxTemplatesNameTheirParts) {
    for (const char* name : {"MessageBox", "SyMessageBox", "MessageBox_ann", "MessageBox_Update"}) {
        AddAssetWindow(name);
        auto tmpl = windows.Find(name);
        ASSERT_TRUE(tmpl) << name;
        auto result = tmpl->Instantiate();
        ASSERT_TRUE(result);
        // ASSERT rather than EXPECT, because the pointer is dereferenced on the next lines.
        auto* box = result.node->GetComponent<UIMessageBox>();
        ASSERT_NE(box, nullptr) << name;
        EXPECT_TRUE(box->Content && box->Title && box->ButtonTemplate) << name;
        EXPECT_TRUE(box->ButtonGrid.Get() && box->CancelButton.Get()) << name;
        EXPECT_NE(result.node->GetComponent<UIWindow>(), nullptr);
    }
}

}  // namespace
}  // namespace dova
