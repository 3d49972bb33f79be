#include "engine/bundle/Asset.h"

#include <algorithm>
#include <cctype>

#include "json/JsonLite.h"

namespace dova {

const char* AssetKindName(AssetKind kind) noexcept {
    switch (kind) {
        case AssetKind::Bytes:
            return "bytes";
        case AssetKind::Json:
            return "json";
        case AssetKind::Image:
            return "image";
        case AssetKind::Font:
            return "font";
        case AssetKind::Sound:
            return "sound";
        case AssetKind::Scene:
            return "scene";
    }
    return "unknown";
}

std::optional<AssetKind> AssetKindFromCode(std::uint8_t code) noexcept {
    if (code > static_cast<std::uint8_t>(AssetKind::Scene)) return std::nullopt;
    return static_cast<AssetKind>(code);
}

AssetKind AssetKindForExtension(std::string_view extension) noexcept {
    std::string ext(extension);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".json") return AssetKind::Json;
    if (ext == ".png" || ext == ".jpg" || ext == ".jpeg") return AssetKind::Image;
    if (ext == ".ttf" || ext == ".otf" || ext == ".ttc") return AssetKind::Font;
    if (ext == ".wav" || ext == ".ogg" || ext == ".mp3") return AssetKind::Sound;
    if (ext == ".scene") return AssetKind::Scene;
    return AssetKind::Bytes;
}

Asset::Asset(std::string name, AssetKind kind, std::shared_ptr<const std::string> storage,
             std::size_t offset, std::size_t size)
    : name_(std::move(name)),
      kind_(kind),
      storage_(std::move(storage)),
      offset_(offset),
      size_(size) {}

std::string_view Asset::Bytes() const noexcept {
    if (!storage_) return {};
    return std::string_view(*storage_).substr(offset_, size_);
}

JsonObjectPtr Asset::Json() const {
    Value value;
    if (!JsonLite::TryDeserializeObject(Bytes(), value)) return nullptr;
    return value.AsObject();
}

}  // namespace dova
