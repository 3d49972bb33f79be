/*
 * Turns tile ids or card objects into face sprites. Ids are parsed into a card first, then both
 * kinds of input take the same path to the image, and the list feeds its children through the id
 * path.
 */
#include "overlay/UIMahjong.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "core/JsonUtil.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIImage.h"

namespace dova {

namespace {
// Turns the exception for an unknown id into a null card, which the callers display as a tile
// back.
CardPtr ParseCard(int id) {
    try {
        return Card::Create(id);
    } catch (const std::invalid_argument& e) {
        Log::Warning(std::string("tile icon: ") + e.what());
        return nullptr;
    }
}
}  // namespace

std::string UIMahjong::SpriteName(int cardId) {
    if (!ParseCard(cardId)) return "card_tile_back";
    // The last digit of an id is dropped, so valid ids 120 and 121 would share "card_tile_12".
    return "card_tile_" + std::to_string(cardId / 10);
}

void UIMahjong::ShowFace(const std::string& sprite) {
    UIImage* view = View.Get();
    if (!view) return;
    auto atlas = SpriteAtlas::Get("MahjongAtlas");
    if (!atlas) return;  // keeps its previous face
    auto found = atlas->GetSprite(sprite);
    view->SetSprite(found);
    // Sizing needs a sprite; without one the view keeps its size.
    if (found) view->SetNativeSize();
}

void UIMahjong::SetData(const CardPtr& card) {
    data_ = card;
    ShowFace(card ? "card_tile_" + std::to_string(card->Code()) : "card_tile_back");
}

void UIMahjong::SetData(int cardId) { SetData(ParseCard(cardId)); }

void UIMahjong::SetState(bool state) {
    if (UIImage* bg = BG.Get()) bg->SetEnabled(state);
    if (UIImage* view = View.Get()) view->SetEnabled(state);
}

void UIMahjong::VisitFields(FieldVisitor& v) {
    v.Field("BG", BG);
    v.Field("View", View);
    v.Field("Corner", Corner);
}

void UIMahjongList::SetMahjongs(const JsonArrayPtr& cardsData) {
    std::vector<UIMahjong*> icons;
    // Inactive children are collected too, otherwise icons hidden by a short list could not return
    // for a longer one.
    GetNode().GetComponentsInChildren(icons, true);
    const std::size_t count = cardsData ? cardsData->Count() : 0;
    for (std::size_t i = 0; i < icons.size(); ++i) {
        icons[i]->GetNode().SetActive(i < count);
        if (i < count) icons[i]->SetData(JsonUtil::ConvertTo<int>((*cardsData)[i], -1));
    }
}

}  // namespace dova
