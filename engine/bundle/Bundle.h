#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "json/JsonValue.h"
#include "engine/bundle/Asset.h"

namespace dova {

class Bundle;
using BundlePtr = std::shared_ptr<Bundle>;

/// Outcome of opening a bundle file: the bundle, or a text saying what is wrong with the file.
struct [[nodiscard]] BundleOpenResult {
    BundlePtr bundle;
    std::string error;
    explicit operator bool() const noexcept { return bundle != nullptr; }
};

/// One bundle file: named assets with a table of contents.
///
/// File layout (all integers little-endian):
///   magic "DOVABNDL", u32 format version (1), u32 asset count, u64 file length,
///   u16 bundle name length + name bytes,
///   per asset: u16 name length + name bytes, u8 kind, u64 offset, u64 length,
///   then the asset bytes; every offset counts from the start of the file.
/// Opening checks every length and offset against the file, so a truncated or damaged file is
/// refused with a clear error and never read out of bounds.
class Bundle : public Record {
public:
    static constexpr std::string_view kMagic = "DOVABNDL";
    static constexpr std::uint32_t kFormatVersion = 1;
    /// Most assets one bundle may list.
    static constexpr std::uint32_t kMaxAssets = 65536;
    /// Largest bundle file `Open` reads; anything bigger is refused before it is read.
    static constexpr std::uintmax_t kMaxFileSize = std::uintmax_t{1} << 30;

    /// One entry of the table of contents.
    struct Entry {
        std::string name;
        AssetKind kind;
        std::uint64_t offset;
        std::uint64_t length;
    };

    /// Reads and checks a bundle file.
    static BundleOpenResult Open(const std::filesystem::path& path);
    /// Checks and takes over the bytes of a bundle file; `origin` names it in error texts.
    static BundleOpenResult FromBytes(std::string bytes, std::string_view origin = "bundle");

    std::string TypeName() const override { return "AssetBundle"; }

    /// The name written into the bundle by the packer.
    const std::string& Name() const noexcept { return name_; }
    /// False once `Unload` has run.
    bool IsLoaded() const noexcept { return storage_ != nullptr; }
    /// The table of contents in file order; empty once unloaded.
    const std::vector<Entry>& Entries() const noexcept { return entries_; }
    /// True when the loaded bundle holds an asset of exactly that name.
    bool Contains(std::string_view assetName) const noexcept;
    /// The asset of that name, or null when there is none or the bundle is unloaded.
    AssetPtr LoadAsset(std::string_view assetName) const;
    /// Names of the scene assets, in file order.
    std::vector<std::string> GetAllScenePaths() const;
    /// Drops the bundle's bytes and table. Assets already loaded keep their own bytes.
    void Unload() noexcept;

private:
    Bundle() = default;
    const Entry* Find(std::string_view assetName) const noexcept;

    std::string name_;
    std::shared_ptr<const std::string> storage_;
    std::vector<Entry> entries_;
};

}  // namespace dova
