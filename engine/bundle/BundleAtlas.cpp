/*
 * Builds a sprite atlas from the JSON description and PNG picture inside a bundle and registers it
 * for use. Read checks the description, decodes the picture and then adds the sprites one by one,
 * giving up on the whole atlas at the first bad one. Register tells a bundle without an atlas from
 * one with a broken atlas by whether the error text is empty.
 */
#include "engine/bundle/BundleAtlas.h"

#include <fmt/format.h>

#include "engine/bundle/Bundle.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Sprite.h"

namespace dova {

namespace {

// The -1 for a missing or non-numeric value fails the rectangle test in Read, so such a sprite is
// refused without a separate check.
float Number(const JsonObject& o, const char* key) {
    const Value& v = o.Get(key);
    return v.IsNumber() ? static_cast<float>(v.NumberAsDouble()) : -1;
}

}  // namespace

std::shared_ptr<SpriteAtlas> BundleAtlas::Read(const Bundle& bundle, std::string* error) {
    auto fail = [&](std::string why) -> std::shared_ptr<SpriteAtlas> {
        if (error) *error = fmt::format("bundle {}: {}", bundle.Name(), why);
        return nullptr;
    };
    // Clearing comes first because a null result with an empty text means that the bundle has no
    // atlas; old text left in the string would read as a failure.
    if (error) error->clear();
    AssetPtr descriptionAsset = bundle.LoadAsset("sprites");
    if (!descriptionAsset) return nullptr;
    JsonObjectPtr description = descriptionAsset->Json();
    if (!description) return fail("the atlas description is not a JSON object");
    const Value& nameValue = description->Get("atlas");
    const Value& textureValue = description->Get("texture");
    JsonObjectPtr sprites = description->Get("sprites").AsObject();
    if (!nameValue.IsString() || nameValue.AsString().empty() || !textureValue.IsString() ||
        !sprites)
        return fail("the atlas description lacks \"atlas\", \"texture\" or \"sprites\"");
    AssetPtr picture = bundle.LoadAsset(textureValue.AsString());
    if (!picture) return fail("no picture " + textureValue.AsString());
    std::string why;
    auto texture = Texture::FromPng(nameValue.AsString(),
                                    std::make_shared<const std::string>(picture->Bytes()), &why);
    if (!texture) return fail(why);
    auto atlas = std::make_shared<SpriteAtlas>(nameValue.AsString(), texture);
    for (const auto& [name, value] : *sprites) {
        JsonObjectPtr r = value.AsObject();
        if (!r) return fail("sprite " + std::string(name) + " has no rectangle");
        float x = Number(*r, "x"), y = Number(*r, "y"), w = Number(*r, "w"), h = Number(*r, "h");
        // Touching the edge is allowed: in a picture 64 wide, x 56 with w 8 passes, while x 60
        // with w 8 reaches 68 and is refused.
        if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > texture->Width() ||
            y + h > texture->Height())
            return fail("sprite " + std::string(name) + " lies outside the picture");
        float border[4] = {0, 0, 0, 0};
        // The border is optional. A list without exactly four elements leaves all sides at 0, and
        // an element that isn't a number leaves just its own side at 0.
        if (JsonArrayPtr list = r->Get("border").AsArray(); list && list->Count() == 4)
            for (int i = 0; i < 4; ++i)
                if ((*list)[i].IsNumber()) border[i] = static_cast<float>((*list)[i].NumberAsDouble());
        atlas->Add(std::string(name), {x, y, w, h}, border[0], border[1], border[2], border[3]);
    }
    return atlas;
}

bool BundleAtlas::Register(const Bundle& bundle) {
    std::string error;
    auto atlas = Read(bundle, &error);
    if (!atlas) {
        if (!error.empty()) Log::Error(error);
        // Having no atlas counts as success; a broken one gives false.
        return error.empty();
    }
    SpriteAtlas::Register(std::move(atlas));
    return true;
}

}  // namespace dova
