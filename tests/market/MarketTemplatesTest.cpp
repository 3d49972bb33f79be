/*
 * Parses the JSON template of each listed item window, instantiates it with the market components
 * registered, and fails on a parse error, a build error or a warning, naming the file in the
 * message.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/scene/Template.h"
#include "market/MarketComponents.h"
#include "tests/support/TestData.h"
#include "tests/ui/UIFixture.h"

namespace dova {
namespace {

namespace fs = std::filesystem;

class MarketTemplatesTest : public test::UiFixture {};

// Every item window template builds with this layer's components, without warnings.
TEST_F(MarketTemplatesTest, ItemWindowsBuildWithoutWarnings) {
    RegisterMarketComponents(ComponentRegistry::Default());
    fs::path root = fs::path(DOVA_SOURCE_DIR) / "assets" / "bundles" / "window";
    int built = 0;
    for (const char* name :
         {"GetItemsWindow", "BagWindow", "ItemExpireList", "ItemDetailWindow", "ItemComposeWindow",
          "ItemGiveWindow", "ItemToCashWindow", "BoxOpenWindow", "InputAddressWindow",
          "ExchangeConfirmAddressWindow", "AddPhoneWindow"}) {
        std::string lower;
        // Folders carry the lower-cased window name while the file keeps its case, as in
        // bagwindow/BagWindow.json.
        for (char c : std::string(name)) lower += static_cast<char>(std::tolower(c));
        fs::path file = root / lower / (std::string(name) + ".json");
        std::string error;
        auto tmpl = Template::Parse(name, test::ReadFile(file), &error);
        ASSERT_TRUE(tmpl) << file << ": " << error;
        TemplateResult result = tmpl->Instantiate();
        ASSERT_TRUE(result) << file << ": " << result.error;
        // The streamed message is evaluated only when the check fails, so warnings[0] is not read
        // from an empty list.
        EXPECT_TRUE(result.warnings.empty()) << file << ": " << result.warnings[0];
        ++built;
    }
    EXPECT_EQ(built, 11);
}

}  // namespace
}  // namespace dova
