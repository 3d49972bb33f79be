#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Handle.h"
#include "rules/Card.h"
#include "json/JsonValue.h"

namespace dova {

class UIImage;

/// The flat picture of one tile in the 2D layers: the face sprite "card_tile_<code>" of
/// "MahjongAtlas". An id the tile model does not know shows a tile back and is logged.
class UIMahjong : public Component {
public:
    ComponentRef<UIImage> BG;
    ComponentRef<UIImage> View;
    ComponentRef<UIImage> Corner;

    void SetData(const CardPtr& card);
    void SetData(int cardId);
    /// Draws (true) or stops drawing both images; the node stays as it was.
    void SetState(bool state);
    /// The tile shown; null before the first `SetData` or for an unknown id.
    [[nodiscard]] const CardPtr& Data() const { return data_; }
    /// The face sprite name of a tile id; "card_tile_back" for an id that names no tile.
    [[nodiscard]] static std::string SpriteName(int cardId);

    void VisitFields(FieldVisitor& visitor) override;

private:
    void ShowFace(const std::string& sprite);
    CardPtr data_;
};

/// A fixed row of tile icons showing the first tiles of a list; the rest are hidden.
class UIMahjongList : public Component {
public:
    /// The icons are the `UIMahjong` children, in order.
    void SetMahjongs(const JsonArrayPtr& cardsData);
};

}  // namespace dova
