#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "json/JsonValue.h"

namespace dova {

/// What an asset of a bundle holds. The packer picks the kind from the source file's extension;
/// the bytes are kept as they were packed.
enum class AssetKind : std::uint8_t {
    Bytes = 0,  ///< anything else, kept as raw bytes
    Json = 1,   ///< a JSON template or document (checked to parse when packed)
    Image = 2,  ///< PNG or JPEG
    Font = 3,   ///< TrueType or OpenType
    Sound = 4,  ///< WAV, OGG or MP3
    Scene = 5,  ///< a scene description; its name is the scene path of the bundle
};

/// Name of a kind ("bytes", "json", ...), as logs and error texts write it.
const char* AssetKindName(AssetKind kind) noexcept;

/// The kind stored under a numeric code in a bundle file, or nothing for an unknown code.
std::optional<AssetKind> AssetKindFromCode(std::uint8_t code) noexcept;

/// The kind the packer gives a source file of this extension (with its dot, any case).
AssetKind AssetKindForExtension(std::string_view extension) noexcept;

/// One asset loaded from a bundle: its name, kind and bytes. An asset shares the bundle's
/// storage, so it stays valid after its bundle has been unloaded.
class Asset : public Record {
public:
    Asset(std::string name, AssetKind kind, std::shared_ptr<const std::string> storage,
          std::size_t offset, std::size_t size);

    std::string TypeName() const override { return "Asset"; }

    const std::string& Name() const noexcept { return name_; }
    AssetKind Kind() const noexcept { return kind_; }
    /// The asset's bytes.
    std::string_view Bytes() const noexcept;
    /// The asset parsed as a JSON object, or null when it is not a JSON object. Parsed afresh on
    /// every call, so callers own what they get.
    JsonObjectPtr Json() const;

private:
    std::string name_;
    AssetKind kind_;
    std::shared_ptr<const std::string> storage_;
    std::size_t offset_;
    std::size_t size_;
};

using AssetPtr = std::shared_ptr<const Asset>;

}  // namespace dova
