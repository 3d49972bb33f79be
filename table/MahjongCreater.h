#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "rules/Card.h"
#include "table/MjState.h"

namespace dova {

class MahjongView;
class Node;

/// The only factory of table tiles. While active it keeps the tile model templates (its node's
/// children, found by name, "Mahjong_" + tile code; code 0 is the back) for the whole process and
/// makes tiles and models as copies of them. With `GenerateModels` it first builds the standard
/// models when its node has none: one textured box from the 3D tile texture "MahjongTile" when
/// that atlas is there, else an ivory body, a face from "MahjongAtlas" (plain without it) and a
/// green back plate.
class MahjongCreater : public Component {
public:
    static constexpr const char* kFrontKey = "Mahjong_";
    static constexpr const char* kAtlas = "MahjongAtlas";
    /// The 3D tile texture: "face_<code>", "body" and "back".
    static constexpr const char* kTileAtlas = "MahjongTile";

    bool GenerateModels = true;

    /// A new tile under `parent` in `state`, or null (logged "Has not key <key>.") when no
    /// template has the tile's key. `name` replaces the tile's text as the node name.
    static MahjongView* CreateMahjongView(const CardPtr& card, Node* parent, MjState state,
                                          std::string_view name = {});
    static MahjongView* Create(const CardPtr& card, Node* parent, MjState state,
                               std::string_view name = {});
    /// A copy of the tile's model template under `parent`, or null (logged).
    static Node* CreateMahjongModel(const CardPtr& card, Node* parent);
    /// The model key of a tile: "Mahjong_" + code (a missing tile is the back, code 0).
    static std::string KeyOf(const CardPtr& card);
    /// Whether a template of that key is held.
    [[nodiscard]] static bool HasKey(std::string_view key);
    /// The sprite name of a tile face in the atlas: "card_tile_" + code.
    static std::string FaceSpriteName(int code);
    /// Builds the standard model templates (every code of every deck and 0) under `holder`,
    /// each inactive so it never draws.
    static void BuildStandardModels(Node& holder);

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace dova
