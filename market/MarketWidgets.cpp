/*
 * Looks a sprite up by name across two atlases and toggles nodes, treating an unset image or node
 * handle as nothing to do.
 */
#include "market/MarketWidgets.h"

#include "engine/scene/Node.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIImage.h"
#include "ui/GameHelper.h"

namespace dova {

bool MarketWidgets::HasSprite(std::string_view atlas, std::string_view name) {
    if (name.empty()) return false;
    auto found = SpriteAtlas::Get(atlas);
    return found && found->GetSprite(name);
}

bool MarketWidgets::ShowShopSprite(const ComponentRef<UIImage>& image, std::string_view name,
                                   bool nativeSize) {
    UIImage* target = image.Get();
    if (!target) return false;
    // The order decides the winner: a name present in both atlases is drawn from the shop atlas,
    // and the search ends at that first hit whatever SetSprite returns.
    for (std::string_view atlas : {"ShopAtlas", "ItemAtlas"})
        if (HasSprite(atlas, name)) return GameHelper::SetSprite(target, atlas, name, nativeSize);
    return false;
}

void MarketWidgets::SetActive(const NodeHandle& node, bool active) {
    if (Node* n = node.Get()) n->SetActive(active);
}

}  // namespace dova
