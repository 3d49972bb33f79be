/*
 * Collects named assets and lays them out as one bundle file that Bundle can read. Add keeps names
 * valid and unique; Build computes all sizes first, then writes header, table and data in one
 * pass.
 */
#include "engine/bundle/BundleWriter.h"

#include <fmt/format.h>

#include <cstdint>

#include "engine/bundle/Bundle.h"
#include "engine/bundle/BundleName.h"

namespace dova {

namespace {

// Writes the lowest byte first; 0x1234 in two bytes becomes 34 12 (hex). Higher bytes that don't
// fit are dropped, so callers must pass a large enough size.
void PutInt(std::string& out, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

}  // namespace

BundleStatus BundleWriter::Add(std::string name, AssetKind kind, std::string bytes) {
    if (!IsValidAssetName(name)) return {fmt::format("invalid asset name '{}'", name)};
    for (const auto& item : items_) {
        if (item.name == name) {
            return {fmt::format("bundle {} holds two assets named '{}'", bundleName_, name)};
        }
    }
    items_.push_back({std::move(name), kind, std::move(bytes)});
    return {};
}

BundleStatus BundleWriter::Build(std::string& out) const {
    if (!IsValidBundleName(bundleName_))
        return {fmt::format("invalid bundle name '{}'", bundleName_)};
    if (items_.size() > Bundle::kMaxAssets) {
        return {fmt::format("bundle {} has too many assets", bundleName_)};
    }
    std::uint64_t tableSize = 0;
    // These sums must match the fields written below. For bundle "ui" with one 5-byte asset "a",
    // the header takes 28 bytes and the table 20, so data starts at 48 and the file is 53 long.
    for (const auto& item : items_) tableSize += 2 + item.name.size() + 1 + 8 + 8;
    const std::uint64_t dataStart =
        Bundle::kMagic.size() + 4 + 4 + 8 + 2 + bundleName_.size() + tableSize;
    std::uint64_t fileLength = dataStart;
    for (const auto& item : items_) fileLength += item.bytes.size();

    out.clear();
    out.reserve(static_cast<std::size_t>(fileLength));
    out.append(Bundle::kMagic);
    PutInt(out, Bundle::kFormatVersion, 4);
    PutInt(out, items_.size(), 4);
    PutInt(out, fileLength, 8);
    PutInt(out, bundleName_.size(), 2);
    out.append(bundleName_);
    std::uint64_t offset = dataStart;
    for (const auto& item : items_) {
        PutInt(out, item.name.size(), 2);
        out.append(item.name);
        PutInt(out, static_cast<std::uint8_t>(item.kind), 1);
        PutInt(out, offset, 8);
        PutInt(out, item.bytes.size(), 8);
        offset += item.bytes.size();
    }
    // Uses the same item order as the table, because the offsets there were summed in that order.
    for (const auto& item : items_) out.append(item.bytes);
    return {};
}

}  // namespace dova
