/*
 * Checks how a dependency graph becomes a manifest, how the manifest answers queries, and how it
 * travels through JSON. Build and FromJson both give a result that tests as true or false, holding
 * a manifest on success and an error text on failure, so each test looks at the result before it
 * dereferences the manifest.
 */
#include "engine/bundle/AssetBundleManifest.h"

#include <gtest/gtest.h>

#include "json/JsonLite.h"

namespace dova {
namespace {

using Names = std::vector<std::string>;

// The order is depth first with each bundle placed after its own needs. For window/lobby the walk
// enters atlas/common and yields font/main, then atlas/common; texture/bg then adds atlas/icons
// and itself, as font/main is already listed. The bundle asked about is not part of its own
// answer.
TEST(AssetBundleManifestTest, DependenciesComeInFixedOrderWithTheirOwnFirst) {
    auto built = AssetBundleManifest::Build({
        {"window/lobby", {"atlas/common", "texture/bg"}},
        {"atlas/common", {"font/main"}},
        {"texture/bg", {"font/main", "atlas/icons"}},
        {"font/main", {}},
        {"atlas/icons", {}},
    });
    ASSERT_TRUE(built) << built.error;
    const auto& manifest = *built.manifest;
    EXPECT_EQ(manifest.GetAllDependencies("window/lobby"),
              (Names{"font/main", "atlas/common", "atlas/icons", "texture/bg"}));
    EXPECT_EQ(manifest.GetAllDependencies("texture/bg"), (Names{"font/main", "atlas/icons"}));
    EXPECT_EQ(manifest.GetAllDependencies("font/main"), Names{});
    // An unknown name gives the same empty list as a bundle without dependencies, so Contains is
    // the way to tell them apart.
    EXPECT_EQ(manifest.GetAllDependencies("unknown"), Names{});
    // The listing is sorted by name, not kept in the order given to Build.
    EXPECT_EQ(manifest.GetAllAssetBundles(),
              (Names{"atlas/common", "atlas/icons", "font/main", "texture/bg", "window/lobby"}));
    EXPECT_TRUE(manifest.Contains("atlas/icons"));
    EXPECT_FALSE(manifest.Contains("atlas"));
}

TEST(AssetBundleManifestTest, JsonFormRoundTrips) {
    auto built = AssetBundleManifest::Build({{"a", {"b"}}, {"b", {"c"}}, {"c", {}}});
    ASSERT_TRUE(built);
    const std::string text = JsonLite::SerializeObject(built.manifest->ToJson());
    // The written form holds the full dependency list in load order, not the direct one: a names
    // just b in the graph, yet its entry reads c, b.
    EXPECT_EQ(text, R"({"bundles":[{"name":"a","dependencies":["c","b"]},)"
                    R"({"name":"b","dependencies":["c"]},{"name":"c","dependencies":[]}]})");
    auto read = AssetBundleManifest::FromJson(JsonLite::DeserializeObject(text));
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.manifest->GetAllDependencies("a"), (Names{"c", "b"}));
}

TEST(AssetBundleManifestTest, BuildRefusesBrokenDependencyGraphs) {
    struct Case {
        std::vector<std::pair<std::string, Names>> graph;
        const char* expected;
    };
    // The expected texts are fragments, so the wording around them may change. The three-bundle
    // ring shows that a cycle is found beyond direct neighbours.
    const std::vector<Case> cases = {
        {{{"a", {"b"}}, {"b", {"a"}}}, "cycle"},
        {{{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}}, "cycle"},
        {{{"a", {"a"}}}, "needs itself"},
        {{{"a", {"z"}}}, "not a bundle"},
        {{{"a", {}}, {"a", {}}}, "listed twice"},
        {{{"../a", {}}}, "invalid bundle name"},
    };
    for (const auto& c : cases) {
        auto built = AssetBundleManifest::Build(c.graph);
        EXPECT_FALSE(built);
        EXPECT_NE(built.error.find(c.expected), std::string::npos) << built.error;
    }
}

TEST(AssetBundleManifestTest, FromJsonRefusesUnsafeOrInconsistentLists) {
    // In turn: no list, a list of the wrong type, missing dependencies, a name that climbs out, an
    // unlisted dependency, a number as a name, a bundle needing itself, and a duplicate.
    for (const char* text : {
             R"({})",
             R"({"bundles":{}})",
             R"({"bundles":[{"name":"a"}]})",
             R"({"bundles":[{"name":"../x","dependencies":[]}]})",
             R"({"bundles":[{"name":"a","dependencies":["b"]}]})",
             R"({"bundles":[{"name":"a","dependencies":[1]}]})",
             R"({"bundles":[{"name":"a","dependencies":["a"]}]})",
             R"({"bundles":[{"name":"a","dependencies":[]},{"name":"a","dependencies":[]}]})",
         }) {
        EXPECT_FALSE(AssetBundleManifest::FromJson(JsonLite::DeserializeObject(text))) << text;
    }
}

}  // namespace
}  // namespace dova
