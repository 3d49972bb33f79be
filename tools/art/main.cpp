// dova-art: draws the pictures the views name (tile faces from the Mahjong Tiles font, the other
// atlases from shapes and the CJK font) as folders of PNG files that dova-pack turns into atlas
// bundles: OUT/bundles/atlas/<atlas in lower case>/<sprite>.png plus atlas.json.
#include <fmt/format.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "json/JsonLite.h"
#include "engine/sdl/ImageCodec.h"
#include "tools/art/GameArt.h"

namespace fs = std::filesystem;
using namespace dova;

namespace {

// Wrong arguments exit with 2, while failures to draw or write exit with 1, so a calling script
// can tell them apart.
int Usage() {
    std::cerr << "usage: dova-art --out DIR [--symbola FONT] [--cjk FONT]\n";
    return 2;
}

std::string Lower(std::string s) {
    // The cast matters because tolower is undefined for negative values, which a plain char can
    // hold for bytes above 127.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool WriteFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Replaces the atlas's folder with one PNG per sprite and a description. On failure it fills
// `error` and leaves what it had already written.
bool WriteAtlas(const fs::path& root, const art::AtlasArt& atlas, std::string* error) {
    const fs::path folder = root / "bundles" / "atlas" / Lower(atlas.name);
    std::error_code ec;
    // Clears pictures of an earlier run, which the packer would otherwise take in as sprites,
    // since it reads every PNG in the folder.
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    if (ec) {
        *error = "cannot make " + folder.string();
        return false;
    }
    auto meta = JsonObject::Create();
    meta->Set("atlas", atlas.name);
    auto borders = JsonObject::Create();
    for (const auto& sprite : atlas.sprites) {
        std::string png;
        try {
            png = ImageCodec::EncodePng(sprite.image);
        } catch (const std::exception& e) {
            *error = sprite.name + ": " + e.what();
            return false;
        }
        if (!WriteFile(folder / (sprite.name + ".png"), png)) {
            *error = "cannot write " + (folder / (sprite.name + ".png")).string();
            return false;
        }
        // Four zeros mean an unsliced picture, which gets no entry. Others are listed under the
        // sprite's name, matching the PNG's stem by which the packer looks the borders up.
        if (sprite.border != std::array<int, 4>{}) {
            auto list = JsonArray::Create();
            for (int b : sprite.border) list->Add(Value(b));
            borders->Set(sprite.name, Value(list));
        }
    }
    if (borders->Count() > 0) meta->Set("borders", Value(borders));
    if (!WriteFile(folder / "atlas.json", JsonLite::SerializeObject(Value(meta)))) {
        *error = "cannot write the atlas description of " + atlas.name;
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path out;
    art::ArtFonts fonts;
    // Options come in pairs, so the loop stops before a last word that has no value.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string_view arg = argv[i];
        if (arg == "--out") out = argv[i + 1];
        else if (arg == "--symbola") fonts.symbola = argv[i + 1];
        else if (arg == "--cjk") fonts.cjk = argv[i + 1];
        else return Usage();
    }
    // With the program's name counted, complete pairs make argc odd. A lone "--out" gives argc 2,
    // which the loop skips and this test catches.
    if (out.empty() || argc % 2 == 0) return Usage();
    art::Fonts opened;
    std::string error;
    std::vector<art::AtlasArt> atlases;
    atlases.push_back(art::DrawMahjongAtlas(opened, fonts, &error));
    // An atlas without sprites counts as failure here, so a missing tile font stops the run before
    // the other drawing starts.
    if (atlases.back().sprites.empty()) {
        std::cerr << "dova-art: " << error << "\n";
        return 1;
    }
    atlases.push_back(art::DrawTileTexture(opened, fonts, &error));
    for (auto& atlas : art::DrawInterfaceAtlases(opened, fonts, &error)) atlases.push_back(std::move(atlas));
    // The later drawing calls share one error text, checked once. WriteAtlas has not run yet, so a
    // drawing error leaves earlier output folders alone.
    if (!error.empty()) {
        std::cerr << "dova-art: " << error << "\n";
        return 1;
    }
    std::size_t count = 0;
    for (const auto& atlas : atlases) {
        if (!WriteAtlas(out, atlas, &error)) {
            std::cerr << "dova-art: " << error << "\n";
            return 1;
        }
        count += atlas.sprites.size();
    }
    std::cout << fmt::format("dova-art: {} atlases, {} pictures in {}\n", atlases.size(), count,
                             out.string());
    return 0;
}
