/*
 * Builds real bundle files in a temporary folder so that tests can run the bundle manager against
 * them. WriteSet turns each spec into a file of small JSON assets, collects the dependency lists
 * into a graph, and writes the manifest made from it as one more bundle. SetUp has to run first,
 * since it makes the folder, points the manager at it and drops bundles that an earlier test may
 * have left loaded.
 */
#include "tests/net/bundle/BundleSet.h"

#include <fstream>

#include "json/JsonLite.h"
#include "engine/bundle/AssetBundleManifest.h"
#include "engine/bundle/BundleWriter.h"
#include "net/bundle/AssetBundleManager.h"
#include "tests/support/TestData.h"

namespace dova::test {

namespace fs = std::filesystem;

namespace {

// The two lists run in parallel, so kinds needs at least as many entries as assets. A failed
// assertion ends this helper alone; the caller goes on.
void WriteBundle(const fs::path& file, const std::string& name,
                 const std::vector<std::pair<std::string, std::string>>& assets,
                 const std::vector<AssetKind>& kinds) {
    BundleWriter writer(name);
    for (std::size_t i = 0; i < assets.size(); ++i) {
        ASSERT_TRUE(writer.Add(assets[i].first, kinds[i], assets[i].second).Ok());
    }
    std::string bytes;
    ASSERT_TRUE(writer.Build(bytes).Ok());
    // Names such as "scenes/gametable" contain a folder that has to exist before the stream can
    // create the file.
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace

void BundleSetTest::SetUp() {
    folder_ = MakeTempDir("bundleset") / "Android";
    fs::create_directories(folder_);
    AssetBundleManager::SetAssetPaths(folder_, folder_);
    AssetBundleManager::UnloadAllBundles();
    hook_ = Log::AddHook([this](const LogLine& line) { log_.push_back(line); });
}

void BundleSetTest::TearDown() {
    // The hook writes to log_ through this, so it must not outlive the fixture.
    Log::RemoveHook(hook_);
    AssetBundleManager::UnloadAllBundles();
}

void BundleSetTest::WriteSet(const std::vector<BundleSpec>& bundles) {
    std::vector<std::pair<std::string, std::vector<std::string>>> graph;
    for (const auto& bundle : bundles) {
        std::vector<std::pair<std::string, std::string>> assets;
        std::vector<AssetKind> kinds;
        for (const auto& [assetName, kind] : bundle.assets) {
            // Asset "A" gets the body {"asset":"A"}. The name goes in unescaped, so it must hold
            // no quote or backslash.
            assets.emplace_back(assetName, R"({"asset":")" + assetName + R"("})");
            kinds.push_back(kind);
        }
        WriteBundle(folder_ / bundle.name, bundle.name, assets, kinds);
        graph.emplace_back(bundle.name, bundle.dependencies);
    }
    auto manifest = AssetBundleManifest::Build(graph);
    ASSERT_TRUE(manifest) << manifest.error;
    WriteBundle(folder_ / "Android", "Android",
                {{"AssetBundleManifest", JsonLite::SerializeObject(manifest.manifest->ToJson())}},
                {AssetKind::Json});
}

void BundleSetTest::Corrupt(const std::string& bundleName, const std::string& bytes) {
    std::ofstream(folder_ / bundleName, std::ios::binary | std::ios::trunc) << bytes;
}

std::pair<int, int> BundleSetTest::Counts(const std::string& bundleName) {
    auto record = AssetBundleManager::FindRecord(bundleName);
    if (!record) return {-1, -1};
    return {static_cast<int>(record->Get("referenceCount").NumberAsDouble()),
            static_cast<int>(record->Get("directReferenceCount").NumberAsDouble())};
}

// "window/lonely" holds the asset "Other", so loading the window "Lonely" finds a bundle but no
// asset of that name.
std::vector<BundleSpec> StandardSet() {
    return {
        {"a", {"b", "c"}, {{"A", AssetKind::Json}}},
        {"b", {"d"}, {{"B", AssetKind::Json}}},
        {"c", {}, {{"C", AssetKind::Json}}},
        {"d", {}, {{"D", AssetKind::Json}}},
        {"scenes/gametable", {"c"}, {{"GameTable", AssetKind::Scene}}},
        {"scenes/noscene", {}, {{"Nothing", AssetKind::Json}}},
        {"window/messagebox", {"atlas/common"}, {{"MessageBox", AssetKind::Json}}},
        {"window/lonely", {}, {{"Other", AssetKind::Json}}},
        {"atlas/common", {}, {{"common", AssetKind::Json}}},
    };
}

}  // namespace dova::test
