#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/bundle/Asset.h"
#include "engine/runtime/Log.h"

namespace dova::test {

/// One bundle of a test set: its name, direct dependencies and assets.
struct BundleSpec {
    std::string name;
    std::vector<std::string> dependencies;
    std::vector<std::pair<std::string, AssetKind>> assets;
};

/// Writes a bundle set (bundles plus the "Android" manifest bundle) into a fresh local folder,
/// points the bundle manager at it and leaves the manager empty; clears it again at the end.
class BundleSetTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Writes the bundles and the manifest bundle; call again to replace the set.
    void WriteSet(const std::vector<BundleSpec>& bundles);
    /// Overwrites one bundle file with other bytes.
    void Corrupt(const std::string& bundleName, const std::string& bytes);

    /// "referenceCount" and "directReferenceCount" of a loaded bundle; {-1, -1} when unloaded.
    static std::pair<int, int> Counts(const std::string& bundleName);

    std::filesystem::path folder_;
    std::vector<LogLine> log_;

private:
    Log::HookId hook_ = 0;
};

/// The set most tests use: A needs B and C (B needs D); a scene bundle, a scene bundle without a
/// scene, a window bundle and an atlas.
std::vector<BundleSpec> StandardSet();

}  // namespace dova::test
