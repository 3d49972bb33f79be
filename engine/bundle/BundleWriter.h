#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/bundle/Asset.h"

namespace dova {

/// Outcome of a build step: empty `error` means success.
struct [[nodiscard]] BundleStatus {
    std::string error;
    bool Ok() const noexcept { return error.empty(); }
};

/// Builds the bytes of one bundle file (the layout `Bundle` reads). Assets are written in the
/// order they were added, so equal input gives byte-identical output.
class BundleWriter {
public:
    /// A writer for a bundle of that name (checked when `Build` runs).
    explicit BundleWriter(std::string bundleName) : bundleName_(std::move(bundleName)) {}

    /// Adds an asset; refuses an invalid or repeated name.
    BundleStatus Add(std::string name, AssetKind kind, std::string bytes);
    /// The bundle file's bytes; refuses an invalid bundle name or too many assets.
    BundleStatus Build(std::string& out) const;

private:
    struct Item {
        std::string name;
        AssetKind kind;
        std::string bytes;
    };
    std::string bundleName_;
    std::vector<Item> items_;
};

}  // namespace dova
